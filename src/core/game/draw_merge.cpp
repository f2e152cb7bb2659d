// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/draw_merge.h"

#include <algorithm>

#include "game/date_time.h"
#include "shell/cp1251.h"
#include "shell/error.h"
#include "shell/text_utils.h"

namespace pentad {
namespace {

// The first day the download asks for when nothing is stored.
constexpr int kFirstDay = 20160801;

}  // namespace

DrawMerge::DrawMerge(const TDrawsArray& stored) {
    m_stored.reserve(stored.size() * 2 + 64);
    // The newest day starts at kFirstDay only for an empty archive. Otherwise it starts at the
    // day-0 value, and add() raises it to the newest stored date.
    m_newestDay = stored.empty() ? kFirstDay : DateToYMD(0);
    for (const TDrawRec& d : stored) {
        add(d);
    }
}

std::string DrawMerge::keyOf(const std::string& dateText) {
    // The key is the date text trimmed and upper-cased, so case and surrounding blanks never make
    // a draw new.
    return utf8Upper(trim(dateText));
}

void DrawMerge::add(const TDrawRec& draw) {
    const std::string text = draw.dateText();
    m_stored.insert(keyOf(text));
    // The key is stored before the date is read, so a date text that does not parse still counts
    // as stored.
    try {
        m_newestDay = std::max(m_newestDay, DateToYMD(DrawTextToDate(text)));
    } catch (const Error&) {
        // a day that does not exist (02/30) moves nothing
    }
}

TDrawsArray DrawMerge::newDraws(std::vector<ResultsDraw> page, int fromYmd, int toYmd,
                                int firstNumber) const {
    // Rows are sorted by day, with midday 'M' before evening 'E'. The stable sort keeps page order
    // among equal rows, so the first one listed is the one kept.
    std::stable_sort(page.begin(), page.end(), [](const ResultsDraw& a, const ResultsDraw& b) {
        return a.ymd != b.ymd ? a.ymd < b.ymd : a.kind == 'M' && b.kind == 'E';
    });
    TDrawsArray added;
    std::unordered_set<std::string> taken;
    for (const ResultsDraw& row : page) {
        if (row.ymd < fromYmd || row.ymd > toYmd) {
            continue;
        }
        const std::string text = row.dateText();
        const std::string key = keyOf(text);
        // A row is skipped when its key is stored or was taken by an earlier row of this page.
        if (m_stored.count(key) != 0 || !taken.insert(key).second) {
            continue;
        }
        TDrawRec draw;
        // Numbers run on without gaps from firstNumber, in the sorted order.
        draw.Number = firstNumber + static_cast<int>(added.size());
        draw.Digits = row.digits;
        draw.setDateText(text);
        added.push_back(draw);
    }
    return added;
}

void DrawMerge::remember(const TDrawsArray& draws) {
    for (const TDrawRec& d : draws) {
        add(d);
    }
}

}  // namespace pentad
