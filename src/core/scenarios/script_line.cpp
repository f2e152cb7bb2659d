// SPDX-License-Identifier: GPL-3.0-or-later
#include "scenarios/script_line.h"

#include "filters/filter_item.h"
#include "scenarios/scenario_texts.h"
#include "shell/cp1251.h"
#include "shell/error.h"
#include "shell/format_args.h"
#include "shell/language_module.h"
#include "shell/text_utils.h"

namespace pentad {

// Writes every field, including DrawsExclude for any start list, and turns an out-of-range
// StartList or StakeMode into an empty code instead of indexing past the tables; for example
// StartList 1, DrawsExclude 5, StakeMode 3 and NewOnly give start code 1, ":5#", stake code 3,
// then "#NEX".
std::string OptionsToText(const TScriptOptions& o) {
    std::string text = std::string(o.StartList < 3 ? texts::kStartCodes[o.StartList] : "") + ":" +
                       std::to_string(o.DrawsExclude) + "#" +
                       (o.StakeMode < 9 ? texts::kStakeModeCodes[o.StakeMode] : "");
    if (o.ClearStakes) {
        text += "#CLR";
    }
    if (o.NewOnly) {
        text += "#NEX";
    }
    return text;
}

// Parsing is lenient: each field keeps its default when its word is missing or unrecognised, so an
// empty or garbled text yields full list, exclusion 0, stake mode RAND and no flags.
TScriptOptions TextToOptions(const std::string& text) {
    TScriptOptions o;
    std::vector<std::string> words = scenarioWords(text, '#');
    if (!words.empty()) {
        std::string upper = utf8Upper(words[0]);
        // The start code is matched as a prefix of the upper-cased first word, so the ":N" tail
        // does not block the match; the first table entry that matches wins.
        for (uint8_t i = 0; i < 3; ++i) {
            if (upper.rfind(texts::kStartCodes[i], 0) == 0) {
                o.StartList = i;
                break;
            }
        }
        // The count is the part after the first ':'; a word without ':' gives 0, and a negative
        // count is clamped to 0.
        std::vector<std::string> parts = scenarioWords(words[0], ':');
        o.DrawsExclude = parts.size() > 1 ? textToInt(parts[1]) : 0;
        if (o.DrawsExclude < 0) {
            o.DrawsExclude = 0;
        }
    }
    if (words.size() > 1) {
        // Unlike the start code, the stake mode must equal the whole second word, ignoring case.
        for (uint8_t i = 0; i < 9; ++i) {
            if (sameTextNoCase(words[1], texts::kStakeModeCodes[i])) {
                o.StakeMode = i;
                break;
            }
        }
    }
    // Flags may come in any order from the third word on; unknown words are skipped and repeats
    // are harmless.
    for (size_t i = 2; i < words.size(); ++i) {
        if (sameTextNoCase(words[i], "CLR")) {
            o.ClearStakes = true;
        } else if (sameTextNoCase(words[i], "NEX")) {
            o.NewOnly = true;
        }
    }
    return o;
}

// Leaves out CLR and writes the count only for EXCL, so reading this form back with TextToOptions
// never restores ClearStakes and gives 0 exclusions for other lists.
std::string OptionsToShortText(const TScriptOptions& o) {
    std::string text = o.StartList < 3 ? texts::kStartCodes[o.StartList] : "";
    if (o.StartList == kStartExcl) {
        text += ":" + std::to_string(o.DrawsExclude);
    }
    text += std::string("#") + (o.StakeMode < 9 ? texts::kStakeModeCodes[o.StakeMode] : "");
    if (o.NewOnly) {
        text += "#NEX";
    }
    return text;
}

// A mode outside 0..2 returns the index-error text instead of reading past the caption table.
std::string startListCaption(int mode, int n) {
    if (mode < 0 || mode > 2) {
        return texts::kIndexError;
    }
    return formatIndexed(texts::kStartListCaptions[mode], {static_cast<long long>(n)});
}

std::string stakeModeCaption(int mode) {
    return mode >= 0 && mode < 9 ? texts::kStakeModeCaptions[mode] : texts::kIndexError;
}

std::string stakeModeShortCaption(int mode) {
    return mode >= 0 && mode < 9 ? texts::kStakeModeShort[mode] : texts::kIndexError;
}

std::string OptionsCaption(const TScriptOptions& o) {
    // Each part is translated on its own: the joined text is in no module.
    std::string text = translated(startListCaption(o.StartList, o.DrawsExclude)) + "; " +
                       translated(stakeModeShortCaption(o.StakeMode));
    if (o.ClearStakes) {
        text += "; " + translated(texts::kClearStakesCaption);
    }
    // The clear-stakes part appears only when set, but a new-only or all-stakes part is always
    // added.
    text += "; " + translated(o.NewOnly ? texts::kNewOnlyCaption : texts::kAllStakesCaption);
    return text;
}

// Every filter, used or not, is followed by "|", so the comment always lands in the ninth field.
std::string LineToText(const TScriptLine& line) {
    std::string text = OptionsToText(line.Options) + "|";
    for (const std::string& f : line.Filters) {
        text += (trim(f).empty() ? std::string(" ") : f) + "|";
    }
    if (!trim(line.Comment).empty()) {
        text += line.Comment;
    }
    return text;
}

// Missing fields come back empty and fields past the ninth are ignored, so short or over-long
// lines still parse.
TScriptLine TextToLine(const std::string& text) {
    TScriptLine line;
    std::vector<std::string> words = scenarioWords(text, '|');
    auto word = [&](size_t i) { return i < words.size() ? words[i] : std::string(); };
    line.Options = TextToOptions(word(0));
    for (size_t i = 0; i < 7; ++i) {
        line.Filters[i] = word(1 + i);
    }
    line.Comment = word(8);
    return line;
}

// Whitespace-only text also counts as a separator.
bool isSeparatorLine(const std::string& text) {
    return trim(text).empty();
}

}  // namespace pentad
