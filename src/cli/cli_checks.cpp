// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli_checks.h"

#include <algorithm>
#include <filesystem>

#include "cli_context.h"
#include "cli_texts.h"
#include "cli_usage.h"
#include "filters/filter_item.h"
#include "game/draw_archive.h"
#include "game/game_texts.h"
#include "scenarios/line_check.h"
#include "scenarios/script_line.h"
#include "shell/error.h"
#include "shell/text_utils.h"
#include "stats/custom_stat.h"
#include "stats/stat_class.h"
#include "stats/stat_list.h"
#include "stats/stat_page.h"
#include "stats/stat_texts.h"

namespace pentad::cli {
namespace {

// Most values of a table listed in a message.
constexpr size_t kListedValues = 60;
// Most numbers a range of --values may span.
constexpr long long kMaxRange = 100000;

// Joins the words, each in double quotes, with ", " between them: {"ab", "c"} gives "ab", "c", and
// an empty vector gives an empty string.
std::string quoted(const std::vector<std::string>& words) {
    std::string out;
    for (const std::string& w : words) {
        out += (out.empty() ? "\"" : ", \"") + w + "\"";
    }
    return out;
}

// The values of the table in ascending order, the first ones of a long list.
std::string tableValues(const StatPage& page) {
    // The first cell of each row is its value, translated so that the list shows what the user
    // sees in the run's language.
    std::vector<std::string> values;
    for (int r = 0; r < page.rowCount(); ++r) {
        values.push_back(tr(page.cells(r)[0]));
    }
    if (values.empty()) {
        return tr(clitext::kNoRows);
    }
    // compareStatCells sets the order, not the plain byte order of the translated texts.
    std::sort(values.begin(), values.end(), [](const std::string& a, const std::string& b) {
        return compareStatCells(a, b) < 0;
    });
    std::string list;
    // With 75 rows, the first 60 sorted values are joined and kManyValues adds the total 75. With
    // 60 or fewer, kTheValues shows them all.
    for (size_t i = 0; i < values.size() && i < kListedValues; ++i) {
        list += (i > 0 ? ", " : "") + values[i];
    }
    if (values.size() > kListedValues) {
        return trFormat(clitext::kManyValues, list, static_cast<int>(values.size()));
    }
    return trFormat(clitext::kTheValues, list);
}

// "A-B" with whole numbers A <= B.
bool parseRange(const std::string& text, int& from, int& to) {
    // The search starts at position 1 so that a leading minus belongs to the first number: "-3-5"
    // splits at index 2 into -3 and 5, while "-3" has no separator and is refused here. The span
    // is computed in long long so that to - from cannot overflow: "1-100000" (99999) passes and
    // "0-100000" is refused.
    const size_t dash = text.find('-', 1);
    return dash != std::string::npos && parseInt32(trim(text.substr(0, dash)), from) &&
           parseInt32(trim(text.substr(dash + 1)), to) && from <= to &&
           static_cast<long long>(to) - from < kMaxRange;
}

// Rows a whole number names; see rowsOfValues.
void addRowsOfNumber(const StatPage& page, const TCustomStat& stat, int number,
                     std::vector<int>& rows, bool& found) {
    // A cell matches when it equals the decimal text or, for a numeric method, when it starts with
    // that text and ParseValue reads it as the number. Every matching row is appended. found is
    // only ever set and never cleared, so the caller has to reset it.
    const std::string text = std::to_string(number);
    const bool numeric = stat.statClass().hasNumericValue;
    for (int r = 0; r < page.rowCount(); ++r) {
        const std::string& cell = page.cells(r)[0];
        if (cell == text ||
            (numeric && cell.rfind(text, 0) == 0 && stat.ParseValue(cell) == number)) {
            rows.push_back(r);
            found = true;
        }
    }
}

std::string numberText(long long value) {
    return std::to_string(value);
}

}  // namespace

// The check runs on the trimmed input but leaves the input as typed. An empty return accepts the
// value and any other string is the refusal, which quotes the input. Both bounds are inclusive:
// inRange(1, 10) accepts 1 and 10 and refuses 0 and 11.
CLI::Validator inRange(long long minimum, long long maximum) {
    return CLI::Validator(
        [minimum, maximum](std::string& input) {
            long long value = 0;
            if (!parseInteger(trim(input), value)) {
                return trFormat(clitext::kValueNotInteger, input);
            }
            if (value < minimum || value > maximum) {
                return trFormat(clitext::kValueOutOfRange, input, numberText(minimum),
                                numberText(maximum));
            }
            return std::string();
        },
        std::string());
}

// Works like inRange, but only the lower bound is checked.
CLI::Validator atLeast(long long minimum) {
    return CLI::Validator(
        [minimum](std::string& input) {
            long long value = 0;
            if (!parseInteger(trim(input), value)) {
                return trFormat(clitext::kValueNotInteger, input);
            }
            if (value < minimum) {
                return trFormat(clitext::kValueBelow, input, numberText(minimum));
            }
            return std::string();
        },
        std::string());
}

// The value is read as a long double and compared with the double bounds. The bounds are printed
// with %g, so 0.5 shows as "0.5" and 1000000 as "1e+06".
CLI::Validator inRealRange(double minimum, double maximum) {
    return CLI::Validator(
        [minimum, maximum](std::string& input) {
            long double value = 0;
            if (!parseReal(trim(input), value)) {
                return trFormat(clitext::kValueNotNumber, input);
            }
            if (value < minimum || value > maximum) {
                return trFormat(clitext::kValueOutOfRange, input, format("%g", minimum),
                                format("%g", maximum));
            }
            return std::string();
        },
        std::string());
}

// The match is exact, with no trimming and case counting, so " en" and "EN" are refused when words
// holds "en".
CLI::Validator oneOf(std::vector<std::string> words) {
    return CLI::Validator(
        [words](std::string& input) {
            if (std::find(words.begin(), words.end(), input) != words.end()) {
                return std::string();
            }
            return trFormat(clitext::kValueNotOneOf, input, join(words, ", "));
        },
        std::string());
}

int requireMethod(const TStatList& list, const std::string& code) {
    // IndexOfCode gives a negative entry for an unknown code. The function returns only on a hit
    // and otherwise always throws.
    const int entry = list.IndexOfCode(code);
    if (entry >= 0) {
        return entry;
    }
    std::string message = trFormat(texts::kUnknownMethod, code);
    // Every code of the list is a candidate for the suggestion. When nearestWord returns an empty
    // string, the message names only the unknown code.
    std::vector<std::string> codes;
    for (int i = 0; i < list.Count(); ++i) {
        codes.push_back(list.Item(i).Code());
    }
    // Codes are compared without regard to case.
    std::string upper = code;
    std::transform(upper.begin(), upper.end(), upper.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    const std::string nearest = nearestWord(upper, codes);
    if (!nearest.empty()) {
        message += "\n" + trFormat(clitext::kDidYouMean, nearest);
    }
    throw UsageError(message);
}

void requireDataFolder(const std::optional<std::string>& dir) {
    // An absent --dir passes here. An empty value, or a path that is not an existing directory, is
    // refused. The error_code overload keeps a failing filesystem query from throwing: the query
    // then reads as not a directory and gets the same refusal.
    if (!dir) {
        return;
    }
    std::error_code ec;
    if (dir->empty() || !std::filesystem::is_directory(*dir, ec)) {
        throw UsageError(trFormat(clitext::kNoSuchFolder, *dir));
    }
}

std::array<uint8_t, 5> requireDigits(const std::string& text) {
    // Pieces are split at ',' or ';', trimmed, and empty ones are dropped. So "1, 2;;3,4,5" gives
    // five digits, while "1,2,3,4" and "1,2,3,4,5,6" are refused.
    std::vector<std::string> words;
    for (const std::string& w : splitAny(text, ",;")) {
        if (!trim(w).empty()) {
            words.push_back(trim(w));
        }
    }
    std::array<uint8_t, 5> digits{};
    if (words.size() != digits.size()) {
        throw UsageError(texts::kBadDrawDigits);
    }
    for (size_t i = 0; i < digits.size(); ++i) {
        int v = 0;
        // Each piece must be a whole number from 0 to 9. "10" and "a" get the same message as a
        // wrong count.
        if (!parseInt32(words[i], v) || v < 0 || v > 9) {
            throw UsageError(texts::kBadDrawDigits);
        }
        digits[i] = static_cast<uint8_t>(v);
    }
    return digits;
}

void requireOffset(const DrawArchive& archive, int offset) {
    // Offset 0 always passes, even on an empty archive. Any other offset must be below the count,
    // so with 5 draws, 4 passes and 5 is refused.
    if (offset < 0 || (offset > 0 && offset >= archive.count())) {
        throw UsageError(
            trFormat("--offset: %d не меньше количества тиражей (%d)", offset, archive.count()));
    }
}

std::vector<int> rowsOfValues(const StatPage& page, const TCustomStat& stat,
                              const std::string& values) {
    // Values are split as in requireDigits. Each word is matched by its text first, then as a
    // range, then as a single number, and the first word that names no row throws.
    std::vector<int> rows;
    std::vector<std::string> words;
    for (const std::string& w : splitAny(values, ",;")) {
        if (!trim(w).empty()) {
            words.push_back(trim(w));
        }
    }
    if (words.empty()) {
        throw UsageError(trFormat(clitext::kNoValues, tableValues(page)));
    }
    for (const std::string& w : words) {
        bool found = false;
        for (int r = 0; r < page.rowCount(); ++r) {
            // The text as printed in the language of the run, or as stored.
            if (page.cells(r)[0] == w || tr(page.cells(r)[0]) == w) {
                rows.push_back(r);
                found = true;
            }
        }
        int from = 0;
        int to = 0;
        // parseRange is tried before parseInt32 because "3-5" is not a single number, while "-3"
        // fails parseRange and is read as the number -3.
        if (!found && parseRange(w, from, to)) {
            found = true;
            // Every number of the range must name a row. found is cleared before each number, and
            // the loop stops at the first number that names none, so "3-5" with no row for 4
            // refuses the whole word.
            for (long long n = from; n <= to && found; ++n) {
                found = false;
                addRowsOfNumber(page, stat, static_cast<int>(n), rows, found);
            }
        } else if (!found && parseInt32(w, from)) {
            addRowsOfNumber(page, stat, from, rows, found);
        }
        if (!found) {
            throw UsageError(trFormat(clitext::kValueNamesNoRow, w, tableValues(page)));
        }
    }
    // A row named by several values appears once, and rows come in table order whatever order they
    // were typed in.
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    return rows;
}

void requireFilterItem(const std::string& text, const TStatList& list) {
    // The three checks run in order: a blank text, then words the reader passes over (all listed
    // and quoted), then the problem that validateFilterItem reports for the parsed item.
    if (trim(text).empty()) {
        throw UsageError(tr("--item: пустой фильтр"));
    }
    const std::vector<std::string> unread = unreadFilterWords(text, list);
    if (!unread.empty()) {
        throw UsageError(trFormat(clitext::kItemNotUnderstood, text, quoted(unread)));
    }
    if (std::optional<FilterProblem> problem = validateFilterItem(TextToFilterItem(text, list))) {
        throw UsageError(format(clitext::kItemRefused, text, translated(problem->message)));
    }
}

void requireScriptLine(const std::string& text, const TStatList& list) {
    // There is no blank-text check here. After the unread words, each non-blank filter of the
    // parsed line is parsed against list and checked, and the first refused filter throws with
    // both the line and the filter named.
    const std::vector<std::string> unread = unreadLineWords(text, list);
    if (!unread.empty()) {
        throw UsageError(trFormat(clitext::kLineNotUnderstood, text, quoted(unread)));
    }
    const TScriptLine line = TextToLine(text);
    for (const std::string& f : line.Filters) {
        if (trim(f).empty()) {
            continue;
        }
        if (std::optional<FilterProblem> problem = validateFilterItem(TextToFilterItem(f, list))) {
            throw UsageError(
                trFormat(clitext::kLineFilterRefused, text, f, translated(problem->message)));
        }
    }
}

void requireIndexes(const std::vector<int>& numbers, int count, const char* option) {
    // When count is below 1, any given number is refused as pointing into an empty list. An empty
    // numbers vector passes whatever count is. Otherwise, valid numbers run from 1 to count
    // inclusive.
    for (int n : numbers) {
        if (count < 1) {
            throw UsageError(trFormat("%s: %d, но список пуст", option, n));
        }
        if (n < 1 || n > count) {
            throw UsageError(trFormat("%s: %d не входит в 1..%d", option, n, count));
        }
    }
}

}  // namespace pentad::cli
