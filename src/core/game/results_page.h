// SPDX-License-Identifier: GPL-3.0-or-later
// The lottery operator's results search page: the address of the request
// for a date range, and the reader that turns the page's results table into
// draws. Each table row holds the date, the midday digits and the evening
// digits ("-" separated; a cell "-" means the draw has not taken place yet).
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "game/records.h"

namespace pentad {

// The operator's public results host, used when the configuration names none.
inline constexpr const char* kDefaultResultsSite = "http://www.flalottery.com";
inline constexpr const char* kResultsPath = "/site/winningNumberSearch";

// One draw of the results table.
struct ResultsDraw {
    int ymd = 0;      // the day, YYYYMMDD
    char kind = 'M';  // 'M' midday, 'E' evening
    std::array<uint8_t, kPositions> digits{};

    // "MM/DD/YYYY M" or "MM/DD/YYYY E", the date text the archive keeps.
    std::string dateText() const;
};

// The request for the draws from `fromYmd` to `toYmd` (YYYYMMDD) at `site`
// (scheme, host and port; a trailing "/" is ignored).
std::string resultsRangeAddress(std::string_view site, int fromYmd, int toYmd);

// Every draw of the results table of `page` (8-bit text), rows in page
// order, midday before evening within a row. A cell that is empty or "-", or
// that does not hold five values of 0..9, gives no draw (a word that is not
// a number reads as 0); neither does a row whose date is not a calendar day.
// A page without the results section or table gives none; a start marker
// without its end marker throws pentad::Error (the pair message).
std::vector<ResultsDraw> readResultsPage(std::string_view page);

}  // namespace pentad
