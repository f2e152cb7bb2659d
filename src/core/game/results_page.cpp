// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/results_page.h"

#include <optional>

#include "game/date_time.h"
#include "shell/error.h"
#include "shell/format_args.h"
#include "shell/text_cut.h"
#include "shell/text_utils.h"

namespace pentad {
namespace {

// The placeholders pick arguments by index, so each date is sent as month, day, year with each
// slash written as %2F; fromYmd 20240305 becomes fromDateIn=03%2F05%2F2024.
constexpr const char* kQuery =
    "?searchTypeIn=range&gameNameIn=PICK5&singleDateIn="
    "&fromDateIn=%1:.2d%%2F%0:.2d%%2F%2:.4d&toDateIn=%4:.2d%%2F%3:.2d%%2F%5:.4d"
    "&n1In=&n2In=&n3In=&n4In=&n5In=&submitForm=Submit";

constexpr std::string_view kSectionStart = "<section class=\"winningNumbersResults\">";
constexpr std::string_view kSectionEnd = "<footer id=\"footerMain\">";
constexpr std::string_view kBodyStart = "</thead><tbody>";
constexpr std::string_view kBodyEnd = "</tbody></table>";
// There is no closing bracket, so rows that carry attributes, such as <tr class=...>, match too.
constexpr std::string_view kRowStart = "<tr";
constexpr std::string_view kRowEnd = "</tr>";
constexpr std::string_view kCellStart = "<div>";
constexpr std::string_view kCellEnd = "</div>";

// The day of a "MM/DD/YYYY" cell; empty when it names no calendar day.
std::optional<int> dayOf(const std::string& text) {
    // Only the exact ten-character form passes, so "3/5/2024" fails; encodeDate must then accept
    // the fields, so "02/30/2024" fails while "03/05/2024" gives 20240305.
    if (text.size() != 10 || text[2] != '/' || text[5] != '/') {
        return std::nullopt;
    }
    int month = 0, day = 0, year = 0;
    if (!parseInt32(std::string_view(text).substr(0, 2), month) ||
        !parseInt32(std::string_view(text).substr(3, 2), day) ||
        !parseInt32(std::string_view(text).substr(6, 4), year) || !encodeDate(year, month, day)) {
        return std::nullopt;
    }
    return year * 10000 + month * 100 + day;
}

// Adds the draw of one cell when it holds five digits.
void collect(int ymd, char kind, const std::string& cell, std::vector<ResultsDraw>& draws) {
    if (cell.empty() || cell == "-") {
        return;
    }
    std::vector<std::string> words = splitAny(cell, "-");
    // Anything but exactly kPositions parts, as in "1-2-3-4", drops the cell.
    if (words.size() != static_cast<size_t>(kPositions)) {
        return;
    }
    ResultsDraw draw{ymd, kind, {}};
    for (size_t i = 0; i < words.size(); ++i) {
        const int value = textToInt(trim(words[i]));
        // One value outside 0..9 drops the whole draw: the partly filled local is discarded and
        // nothing is pushed.
        if (value < 0 || value > 9) {
            return;
        }
        draw.digits[i] = static_cast<uint8_t>(value);
    }
    draws.push_back(draw);
}

}  // namespace

std::string ResultsDraw::dateText() const {
    // 20240305 with kind 'E' gives "03/05/2024 E".
    return format("%02d/%02d/%04d %c", ymd / 100 % 100, ymd % 100, ymd / 10000, kind);
}

std::string resultsRangeAddress(std::string_view site, int fromYmd, int toYmd) {
    // Every trailing slash is removed, so kResultsPath, which starts with one, is not doubled.
    while (!site.empty() && site.back() == '/') {
        site.remove_suffix(1);
    }
    std::string address(site);
    address += kResultsPath;
    address += formatIndexed(kQuery, {fromYmd % 100, fromYmd / 100 % 100, fromYmd / 10000,
                                      toYmd % 100, toYmd / 100 % 100, toYmd / 10000});
    return address;
}

std::vector<ResultsDraw> readResultsPage(std::string_view page) {
    // Narrows the page to the results section, then to the table body within it; per the header,
    // no section yields no draws and an unclosed start marker throws.
    const std::string body =
        cutTwice(page, kSectionStart, kSectionEnd, CutMode::Strict, kBodyEnd, kBodyStart);
    std::vector<ResultsDraw> draws;
    std::string_view rows(body);
    // The search ignores case; each cutNext below takes the next row out of rows.
    while (findNoCase(rows, kRowStart) != std::string_view::npos) {
        const std::string row = cutNext(rows, kRowStart, kRowEnd, CutMode::Strict);
        std::string_view cells(row);
        // The first three div cells are read by position as date, midday and evening; a row with a
        // bad date adds neither draw.
        const std::string date = cutNext(cells, kCellStart, kCellEnd, CutMode::Strict);
        const std::string midday = cutNext(cells, kCellStart, kCellEnd, CutMode::Strict);
        const std::string evening = cutNext(cells, kCellStart, kCellEnd, CutMode::Strict);
        if (std::optional<int> ymd = dayOf(date)) {
            collect(*ymd, 'M', midday, draws);
            collect(*ymd, 'E', evening, draws);
        }
    }
    return draws;
}

}  // namespace pentad
