// SPDX-License-Identifier: GPL-3.0-or-later
// How downloaded draws join the archive. The results pages list a range of
// days in whatever order the site likes and ranges overlap, so a draw is new
// only when no stored draw has its date text and kind; the new ones follow
// the stored draws in date order, midday before evening.
#pragma once

#include <string>
#include <unordered_set>
#include <vector>

#include "game/records.h"
#include "game/results_page.h"

namespace pentad {

class DrawMerge {
public:
    // Remembers the date texts of `stored` (compared without regard to case).
    explicit DrawMerge(const TDrawsArray& stored);

    // The day of the newest stored draw by date, YYYYMMDD: 20160801 when
    // nothing is stored; a stored date text that is not a date counts as day
    // 0 (12/30/1899).
    int newestDay() const { return m_newestDay; }

    // The draws of `page` that are new and fall on a day of from..to, in date
    // order, midday before evening, each day's draw once (the first one the
    // page lists), numbered from `firstNumber` on. Nothing is remembered.
    TDrawsArray newDraws(std::vector<ResultsDraw> page, int fromYmd, int toYmd,
                         int firstNumber) const;

    // Counts `draws` as stored from now on (once they are in the archive).
    void remember(const TDrawsArray& draws);

private:
    static std::string keyOf(const std::string& dateText);
    void add(const TDrawRec& draw);

    std::unordered_set<std::string> m_stored;
    int m_newestDay = 0;
};

}  // namespace pentad
