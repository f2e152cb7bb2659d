// SPDX-License-Identifier: GPL-3.0-or-later
// The lists of the main window share one look: whole rows selected, cells
// read-only, the commands of the list in its context menu, one line per row
// of a fixed height, no row numbers and a plain header whose last caption
// stays at the left of a wide column (a comment or a list of draws), where it
// can be seen without scrolling.
#pragma once

#include <vector>

#include <QAbstractItemView>
#include <QHeaderView>

class QAbstractItemModel;
class QTableView;
class QWidget;

namespace pentad {

class ListHeader : public QHeaderView {
    Q_OBJECT

public:
    explicit ListHeader(QWidget* parent);

    // Where the caption of a column is drawn: at the left in the last
    // visible column when that column is much wider than its caption,
    // else as the list's captions are.
    Qt::Alignment captionAlignment(int section) const;

protected:
    void initStyleOptionForIndex(QStyleOptionHeader* option, int logicalIndex) const override;
};

// A list named `name` (the name its column widths are saved under) showing
// `model`.
QTableView* makeListView(const char* name, QAbstractItemModel* model,
                         QAbstractItemView::SelectionMode selection, QWidget* parent);

// The selected rows, ascending. Read by ranges, not by indexes: selecting all
// of a 100 000-row list stays cheap.
std::vector<int> selectedRows(const QTableView& view);

}  // namespace pentad
