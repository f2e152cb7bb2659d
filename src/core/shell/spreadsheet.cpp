// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/spreadsheet.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <filesystem>
#include <map>
#include <memory>
#include <stdlib.h>
#include <unistd.h>
#include <xlsxwriter.h>

#include "shell/error.h"
#include "shell/file_io.h"
#include "shell/messages.h"

namespace pentad {
namespace {

// Each of these bytes in a title becomes an underscore in sheetName.
constexpr std::string_view kSheetForbidden = ":\\/?*[]";
// Each of these bytes in a title or timestamp becomes an underscore in spreadsheetFileName.
constexpr std::string_view kFileForbidden = "<>:\"/\\|?*";
// sheetName stops copying the title at this many characters.
constexpr size_t kSheetNameLength = 31;
// Spreadsheet programs keep 15 significant digits.
constexpr size_t kMaxIntegerDigits = 15;
// Column widths in characters: a floor that keeps short captions readable and
// a ceiling that keeps one long comment from pushing the rest off the screen.
constexpr double kMinColumnWidth = 4;
constexpr double kMaxColumnWidth = 60;
// Bold captions and the cell padding take a little more than their letters.
constexpr double kColumnPadding = 2;

// UTF-8 continuation bytes (10xxxxxx) are not counted, so "abé" is 4 bytes but 3 characters, and
// columns are sized by visible letters.
size_t characterCount(std::string_view text) {
    return static_cast<size_t>(std::count_if(text.begin(), text.end(), [](char c) {
        return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    }));
}

// Everything but tab, line feed and carriage return below 0x20 is not allowed
// in XML 1.0; the rest of the text is kept exactly.
std::string cellText(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        // The bytes of multi-byte UTF-8 sequences are all 0x80 or above, so they pass unchanged.
        if (static_cast<unsigned char>(c) >= 0x20 || c == '\t' || c == '\n' || c == '\r') {
            out += c;
        }
    }
    return out;
}

// The number format that shows `decimals` places ("0.00" for two).
std::string decimalsFormat(size_t decimals) {
    // For example, 3 decimals give "0.000".
    return decimals == 0 ? std::string("0") : "0." + std::string(decimals, '0');
}

// A failure of the workbook library in the program's words (its own texts
// are English).
Error workbookFailure(lxw_error code) {
    return Error(format(texts::kWorkbookFailed, static_cast<int>(code)));
}

void check(lxw_error code) {
    if (code != LXW_NO_ERROR) {
        throw workbookFailure(code);
    }
}

// The workbook being built in a temporary file, removed on every path.
class TemporaryWorkbook {
public:
    TemporaryWorkbook() {
        std::error_code ec;
        std::filesystem::path folder = std::filesystem::temp_directory_path(ec);
        // The code falls back to /tmp when no temporary folder can be found. mkstemp rewrites the
        // six X's in place, so the pattern must be a mutable string.
        std::string pattern = (ec ? std::filesystem::path("/tmp") : folder) / "pentad-XXXXXX";
        int fd = ::mkstemp(pattern.data());
        if (fd < 0) {
            throw Error(systemErrorText(errno));
        }
        ::close(fd);
        m_path = pattern;
    }
    // A book that was opened but never finished is closed here. The file is unlinked on every
    // path, including after close() has read its bytes.
    ~TemporaryWorkbook() {
        if (m_book != nullptr) {
            workbook_close(m_book);
        }
        ::unlink(m_path.c_str());
    }
    TemporaryWorkbook(const TemporaryWorkbook&) = delete;
    TemporaryWorkbook& operator=(const TemporaryWorkbook&) = delete;

    // Call this once, before any sheet is added. If close() never runs, the destructor closes the
    // book.
    lxw_workbook* open() {
        lxw_workbook_options options{};
        // Rows are written in order: each goes to the file at once.
        options.constant_memory = LXW_TRUE;
        m_book = workbook_new_opt(m_path.c_str(), &options);
        if (m_book == nullptr) {
            throw workbookFailure(LXW_ERROR_CREATING_XLSX_FILE);
        }
        return m_book;
    }
    // Finishes the file and returns its bytes.
    std::string close() {
        lxw_error code = workbook_close(m_book);
        // The pointer is cleared before check can throw, so the destructor will not close the book
        // a second time.
        m_book = nullptr;
        check(code);
        return readFileBytes(m_path);
    }

private:
    std::string m_path;
    lxw_workbook* m_book = nullptr;
};

}  // namespace

// Returns the text in a form from_chars accepts, or "" when the cell should stay text. The
// accepted form is an optional minus, 1 to 15 integer digits with no leading zero, then optionally
// a point or comma and at least one digit. "-12,50" gives "-12.50"; "007", "+3", "1e5", "12." and
// "" all give "".
std::string cellNumber(std::string_view text) {
    size_t i = 0;
    std::string number;
    if (i < text.size() && text[i] == '-') {
        number += '-';
        ++i;
    }
    const size_t firstDigit = i;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
        number += text[i++];
    }
    const size_t intDigits = i - firstDigit;
    if (intDigits == 0 || intDigits > kMaxIntegerDigits ||
        (intDigits > 1 && text[firstDigit] == '0')) {
        return {};
    }
    if (i < text.size() && (text[i] == '.' || text[i] == ',')) {
        number += '.';
        ++i;
        const size_t firstDecimal = i;
        while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
            number += text[i++];
        }
        if (i == firstDecimal) {
            return {};
        }
    }
    // Anything left after the number, such as a space, a second point or a unit, turns the whole
    // cell into text.
    return i == text.size() ? number : std::string{};
}

std::string sheetName(const std::string& title) {
    std::string name;
    size_t characters = 0;
    for (const char c : title) {
        // Count characters, not the continuation bytes of UTF-8.
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) {
            // The check runs on a lead byte, so the cut never splits a multi-byte character:
            // continuation bytes follow their counted lead byte.
            if (characters == kSheetNameLength) {
                break;
            }
            ++characters;
        }
        // Only single-byte characters can match the forbidden set or fall below 0x20.
        const bool refused = kSheetForbidden.find(c) != std::string_view::npos ||
                             static_cast<unsigned char>(c) < 0x20;
        name += refused ? '_' : c;
    }
    // A name may neither begin nor end with an apostrophe.
    if (!name.empty() && name.front() == '\'') {
        name.front() = '_';
    }
    if (!name.empty() && name.back() == '\'') {
        name.back() = '_';
    }
    // An empty title, or one made only of UTF-8 continuation bytes, gives "Sheet1".
    return name.empty() ? std::string("Sheet1") : name;
}

// The workbook is built in a temporary file and only then handed to writeFileAtomic. On any throw
// the temporary file is removed and writeFileAtomic is not reached.
void writeWorkbook(const SheetTable& table, const std::string& path) {
    TemporaryWorkbook file;
    lxw_workbook* book = file.open();
    const std::string name = sheetName(table.title);
    lxw_worksheet* sheet = workbook_add_worksheet(book, name.c_str());
    if (sheet == nullptr) {
        throw workbookFailure(LXW_ERROR_PARAMETER_VALIDATION);
    }
    lxw_format* bold = workbook_add_format(book);
    format_set_bold(bold);
    std::map<size_t, lxw_format*> decimalFormats;
    // Each number of decimals gets one format, made on first use and shared by every cell with
    // that count.
    auto formatFor = [&](size_t decimals) {
        auto [it, added] = decimalFormats.try_emplace(decimals, nullptr);
        if (added) {
            it->second = workbook_add_format(book);
            format_set_num_format(it->second, decimalsFormat(decimals).c_str());
        }
        return it->second;
    };

    // The widest of the header and all rows sets the column count; shorter rows leave their
    // trailing cells empty.
    size_t columns = table.headers.size();
    for (const auto& row : table.rows) {
        columns = std::max(columns, row.size());
    }
    // The +1 counts the header row, which is always allowed for even when there are no headers.
    if (columns > LXW_COL_MAX || table.rows.size() + 1 > LXW_ROW_MAX) {
        throw workbookFailure(LXW_ERROR_WORKSHEET_INDEX_OUT_OF_RANGE);
    }
    // Widths first: the file gets its column list before the rows.
    std::vector<double> widths(columns, kMinColumnWidth);
    auto widen = [&](size_t column, const std::string& text, double extra) {
        widths[column] = std::max(widths[column], static_cast<double>(characterCount(text)) + extra);
    };
    for (size_t c = 0; c < table.headers.size(); ++c) {
        // Headers get one extra character because they are bold.
        widen(c, table.headers[c], kColumnPadding + 1);
    }
    for (const auto& row : table.rows) {
        for (size_t c = 0; c < row.size(); ++c) {
            widen(c, row[c], kColumnPadding);
        }
    }
    for (size_t c = 0; c < columns; ++c) {
        const auto col = static_cast<lxw_col_t>(c);
        // The ceiling is applied only here, after the widest text is known.
        check(worksheet_set_column(sheet, col, col, std::min(widths[c], kMaxColumnWidth), nullptr));
    }

    lxw_row_t row = 0;
    if (!table.headers.empty()) {
        for (size_t c = 0; c < table.headers.size(); ++c) {
            check(worksheet_write_string(sheet, 0, static_cast<lxw_col_t>(c),
                                         cellText(table.headers[c]).c_str(), bold));
        }
        // The header row stays in view while the rows scroll; this happens only when headers
        // exist.
        worksheet_freeze_panes(sheet, 1, 0);
        row = 1;
    }
    for (const auto& cells : table.rows) {
        for (size_t c = 0; c < cells.size(); ++c) {
            const auto col = static_cast<lxw_col_t>(c);
            const std::string number = cellNumber(cells[c]);
            // Empty cells are left blank rather than written as empty strings.
            if (number.empty()) {
                if (!cells[c].empty()) {
                    check(worksheet_write_string(sheet, row, col, cellText(cells[c]).c_str(),
                                                 nullptr));
                }
                continue;
            }
            double value = 0;
            // This parse only reads what cellNumber produced: an optional minus, digits and at
            // most one point.
            std::from_chars(number.data(), number.data() + number.size(), value);
            const size_t point = number.find('.');
            // Decimals are counted from the text, so "12.50" gives 2 and the format "0.00" shows
            // the trailing zero that the double itself drops.
            const size_t decimals = point == std::string::npos ? 0 : number.size() - point - 1;
            check(worksheet_write_number(sheet, row, col, value,
                                         decimals == 0 ? nullptr : formatFor(decimals)));
        }
        ++row;
    }
    writeFileAtomic(path, file.close());
}

// A space joins the title and timestamp: "A/B" with "12:00" gives "A_B 12_00.xlsx". No length
// limit is applied.
std::string spreadsheetFileName(const std::string& title, const std::string& timestamp) {
    std::string name;
    for (char c : title + " " + timestamp) {
        const bool refused = kFileForbidden.find(c) != std::string_view::npos ||
                             (static_cast<unsigned char>(c) < 0x20);
        name += refused ? '_' : c;
    }
    return name + ".xlsx";
}

}  // namespace pentad
