// SPDX-License-Identifier: GPL-3.0-or-later
#include "stakes/ratings_baseline.h"

#include "app/workspace.h"
#include "stakes/baseline_texts_gui.h"

namespace pentad {

RatingsBaseline::RatingsBaseline(Workspace& workspace, QObject* parent)
    : QObject(parent), m_workspace(workspace) {}

bool RatingsBaseline::shown() const {
    // The option lives in the workspace form, so every reader sees the same setting.
    return m_workspace.form().RatingsBaseline;
}

// Does not mark the figures stale. Listeners redraw on changed, and the computation waits for the
// next update.
void RatingsBaseline::setShown(bool on) {
    m_workspace.setViewOption("RatingsBaseline", on);
    emit changed();
}

std::array<std::string, 3> RatingsBaseline::cells(int row) const {
    // Returns three empty strings while stale or for a row outside the computed figures.
    if (m_stale || row < 0 || row >= static_cast<int>(m_rows.size())) {
        return {};
    }
    return baselineCells(m_rows[static_cast<size_t>(row)]);
}

void RatingsBaseline::invalidate() {
    // Only the first call after a computation clears the figures and emits changed, so repeated
    // invalidations cost nothing.
    if (!m_stale) {
        m_stale = true;
        m_rows.clear();
        emit changed();
    }
}

bool RatingsBaseline::update() {
    Shell& shell = m_workspace.shell();
    // Returns false without work unless the figures are stale, the columns are shown and the shell
    // is idle.
    if (!m_stale || !shown() || !shell.isIdle()) {
        return false;
    }
    StakeBook& book = m_workspace.stakes();
    std::vector<StakesBaseline> rows;
    // The immediately run lambda confines OperationScope, so the operation has ended before
    // changed is emitted below.
    const bool done = [&] {
        OperationScope op(shell, texts::kStatusBaseline);
        return shell.guard(texts::kErrorBaseline, [&] {
            rows = ratingsBaseline(book.ratings(), book.ledger().readAll(), m_workspace.config(),
                                   BaselineSettings{});
        });
    }();
    // A failure is not retried until something changes.
    m_rows = done ? std::move(rows) : std::vector<StakesBaseline>(book.ratings().size());
    m_stale = false;
    emit changed();
    return done;
}

// Checks the row against the live ratings, not the computed figures. The band is computed on each
// call under a status text, and the result is what guard returns.
bool RatingsBaseline::bandGraph(int row, GraphData& data) {
    StakeBook& book = m_workspace.stakes();
    if (row < 0 || row >= static_cast<int>(book.ratings().size())) {
        return false;
    }
    Shell& shell = m_workspace.shell();
    StatusTextScope status(shell, texts::kStatusBaseline);
    return shell.guard("%s", [&] {
        data = fairBandGraph(book.ratings()[static_cast<size_t>(row)].Comment,
                             book.ledger().readAll(), m_workspace.config(), BaselineSettings{},
                             texts::kCmdRatingsGraphBaseline);
    });
}

}  // namespace pentad
