// SPDX-License-Identifier: GPL-3.0-or-later
// Exchange of draws with semicolon-separated text files (cp1251, CR LF):
// export writes Number;"DateText";d1;d2;d3;d4;d5 per draw, import adds the
// draws whose numbers are not stored yet and never changes stored draws.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "game/draw_archive.h"

namespace pentad {

// Splits one line into fields: blanks and control characters around fields
// are skipped, a field starting with a double quote runs to its closing quote
// (doubled quotes stand for one), any other field ends at ";", a blank or a
// control character; a ";" at the very end adds one empty field.
std::vector<std::string> splitDrawFields(std::string_view line);

// The export file's bytes (cp1251) for the draws in archive order.
std::string exportDrawsText(const TDrawsArray& draws);

// What an import made of a file: the draws it added, the draw lines whose
// number was stored already, and the lines that hold no draw, by reason.
struct DrawImport {
    // Lines skipped for one reason: how many, and the first few line numbers
    // (from 1).
    struct Skipped {
        static constexpr size_t kLinesKept = 5;
        int count = 0;
        std::vector<int> lines;
        void add(int line);
    };

    int added = 0;
    int alreadyStored = 0;
    Skipped wrongFields;  // neither six nor seven fields
    Skipped badNumber;    // the number is not a whole number above 0
    Skipped badDigits;    // a digit outside 0..9

    int skipped() const { return wrongFields.count + badNumber.count + badDigits.count; }
    // True when some line held a draw, new or stored.
    bool anyDraw() const { return added + alreadyStored > 0; }
    // The skipped lines for the user, one reason a line ("" when none).
    std::string skippedText() const;
};

// Adds the draws of a file's bytes (cp1251) to the archive. Lines that do not
// fit are skipped, and so are lines whose digits fall outside 0..9.
DrawImport importDrawsText(DrawArchive& archive, std::string_view bytes);

}  // namespace pentad
