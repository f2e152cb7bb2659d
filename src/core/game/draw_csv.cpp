// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/draw_csv.h"

#include <unordered_set>

#include "game/game_texts.h"
#include "shell/cp1251.h"
#include "shell/error.h"
#include "shell/file_io.h"
#include "shell/text_utils.h"

namespace pentad {
namespace {

// Any byte from 1 to 32 is blank, which covers spaces, tabs and line controls. A NUL byte and
// bytes from 0x80 are field text because of the unsigned compare.
bool isBlank(char c) {
    return c != '\0' && static_cast<unsigned char>(c) <= ' ';
}

// Each inner quote is doubled: a"b becomes "a""b", which splitDrawFields reads back as a"b.
std::string quoted(std::string_view text) {
    std::string out = "\"";
    for (char c : text) {
        out += c;
        if (c == '"') {
            out += '"';
        }
    }
    out += '"';
    return out;
}

}  // namespace

// Example: ` 5 ; "01.02 12:00" ;1` gives "5", "01.02 12:00" and "1". An unquoted field also ends
// at a blank, so `1 2` gives two fields.
std::vector<std::string> splitDrawFields(std::string_view line) {
    std::vector<std::string> fields;
    size_t p = 0;
    const size_t n = line.size();
    while (p < n && isBlank(line[p])) {
        ++p;
    }
    while (p < n) {
        std::string field;
        if (line[p] == '"') {
            // A quote that is never closed makes the field run to the end of the line. Text right
            // after a closing quote starts the next field, so `"a"b` gives "a" and "b".
            ++p;
            while (p < n) {
                if (line[p] == '"') {
                    if (p + 1 < n && line[p + 1] == '"') {
                        field += '"';
                        p += 2;
                        continue;
                    }
                    ++p;
                    break;
                }
                field += line[p++];
            }
        } else {
            size_t start = p;
            while (p < n && !isBlank(line[p]) && line[p] != ';') {
                ++p;
            }
            field.assign(line.substr(start, p - start));
        }
        fields.push_back(std::move(field));
        while (p < n && isBlank(line[p])) {
            ++p;
        }
        if (p < n && line[p] == ';') {
            // Only a ";" as the very last byte adds the empty field. "1;2;" gives three fields,
            // but "1;2; " gives two, because the trailing blanks are skipped and the loop ends.
            if (p + 1 == n) {
                fields.emplace_back();
            }
            ++p;
            while (p < n && isBlank(line[p])) {
                ++p;
            }
        }
    }
    return fields;
}

std::string exportDrawsText(const TDrawsArray& draws) {
    std::string text;
    text.reserve(draws.size() * 32);
    for (const TDrawRec& d : draws) {
        text += std::to_string(d.Number);
        text += ';';
        text += quoted(d.dateText());
        for (uint8_t digit : d.Digits) {
            text += ';';
            text += std::to_string(digit);
        }
        text += "\r\n";
    }
    // The text is built as UTF-8 and converted to cp1251 in one step at the end.
    return utf8ToCp1251(text);
}

void DrawImport::Skipped::add(int line) {
    ++count;
    // The count always rises, but the list stops at kLinesKept line numbers.
    if (lines.size() < kLinesKept) {
        lines.push_back(line);
    }
}

// Gives one line per reason that has a count, in the fixed order wrong fields, bad number, bad
// digits, joined by CR LF. ", ..." marks lines counted but not listed.
std::string DrawImport::skippedText() const {
    std::string text;
    auto reason = [&](const Skipped& s, const char* why) {
        if (s.count == 0) {
            return;
        }
        std::vector<std::string> numbers;
        for (int line : s.lines) {
            numbers.push_back(std::to_string(line));
        }
        std::string list = join(numbers, ", ");
        if (s.count > static_cast<int>(s.lines.size())) {
            list += ", ...";
        }
        if (!text.empty()) {
            text += "\r\n";
        }
        text += format(texts::kImportSkipped, s.count, why, list);
    };
    reason(wrongFields, texts::kImportWrongFields);
    reason(badNumber, texts::kImportBadNumber);
    reason(badDigits, texts::kImportBadDigits);
    return text;
}

DrawImport importDrawsText(DrawArchive& archive, std::string_view bytes) {
    DrawImport report;
    // Numbers stored before and during the import: one look-up per line
    // instead of a walk over the archive.
    std::unordered_set<int32_t> stored;
    // The extra room is for the numbers the import itself adds.
    stored.reserve(static_cast<size_t>(archive.count()) * 2 + 1024);
    for (const TDrawRec& d : archive.draws()) {
        stored.insert(d.Number);
    }
    int lineNumber = 0;
    for (const std::string& line : splitLines(cp1251ToUtf8(bytes))) {
        ++lineNumber;
        if (trim(line).empty()) {
            continue;
        }
        std::vector<std::string> f = splitDrawFields(line);
        size_t first = 0;
        TDrawRec draw;
        if (f.size() == 6) {
            // A six-field line takes the next number after the archive's current count, which
            // grows as lines are appended. With 100 draws the first such line gets 101. A number
            // already stored goes to alreadyStored.
            draw.Number = archive.count() + 1;
            draw.setDateText(f[0]);
            first = 1;
        } else if (f.size() == 7) {
            draw.Number = textToInt(f[0]);
            draw.setDateText(f[1]);
            first = 2;
        } else {
            report.wrongFields.add(lineNumber);
            continue;
        }
        bool digitsValid = true;
        for (int i = 0; i < kPositions; ++i) {
            int v = textToInt(f[first + static_cast<size_t>(i)]);
            if (v < 0 || v > 9) {
                digitsValid = false;
                break;
            }
            draw.Digits[static_cast<size_t>(i)] = static_cast<uint8_t>(v);
        }
        // Checks run in order, so a line with both bad digits and a bad number counts once, as bad
        // digits.
        if (!digitsValid) {
            report.badDigits.add(lineNumber);
        } else if (draw.Number <= 0) {
            report.badNumber.add(lineNumber);
        } else if (!stored.insert(draw.Number).second) {
            ++report.alreadyStored;
        } else {
            archive.append(draw);
            ++report.added;
        }
    }
    return report;
}

}  // namespace pentad
