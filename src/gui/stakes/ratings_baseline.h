// SPDX-License-Identifier: GPL-3.0-or-later
// The figures of the comparison of rating rows with fair draws for the
// ratings page: computed when the page shows them, again once the ratings,
// the ledger or the prize table changed, but never while another operation
// runs (a scenario test changes the ratings after every line), and the band
// chart of one row.
#pragma once

#include <array>
#include <string>
#include <vector>

#include <QObject>

#include "scenarios/baseline.h"

namespace pentad {

class Workspace;

class RatingsBaseline : public QObject {
    Q_OBJECT

public:
    explicit RatingsBaseline(Workspace& workspace, QObject* parent = nullptr);

    // The window option: the columns are shown.
    bool shown() const;
    // Stores the option; the figures are computed when next due.
    void setShown(bool on);

    // The cells "Ожидание", "Шанс, %", "Шанс лучшего, %" of a rating row;
    // empty while the figures are not computed.
    std::array<std::string, 3> cells(int row) const;

    // The figures no longer hold (ratings, ledger or prize table changed).
    void invalidate();
    // Computes the figures when they are shown and out of date and nothing
    // else runs; true when it computed them.
    bool update();

    // The band chart of the row's stakes; false (the error box was shown)
    // when it cannot be drawn.
    bool bandGraph(int row, GraphData& data);

signals:
    // New figures, or the columns were switched: the list redraws them.
    void changed();

private:
    Workspace& m_workspace;
    std::vector<StakesBaseline> m_rows;
    bool m_stale = true;
};

}  // namespace pentad
