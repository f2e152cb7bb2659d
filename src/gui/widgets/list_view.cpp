// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/list_view.h"

#include <algorithm>

#include <QItemSelectionModel>
#include <QStyleOptionHeader>
#include <QTableView>

namespace pentad {
namespace {

constexpr int kRowPadding = 4;
constexpr int kMinimumColumnWidth = 16;
// A last column this many times wider than its caption shows the caption at
// its left.
constexpr int kWideColumnFactor = 2;

}  // namespace

// The header is drawn as a plain QHeaderView, so a click on a caption sorts the list as the
// default header of a table view does.
ListHeader::ListHeader(QWidget* parent) : QHeaderView(Qt::Horizontal, parent) {
    // As the header a table view makes for itself: a click sorts.
    setSectionsClickable(true);
}

Qt::Alignment ListHeader::captionAlignment(int section) const {
    // Walks back from the last visual position past hidden sections, so the rule applies to the
    // column the user actually sees last; when every section is hidden, last ends at -1 and the
    // default alignment is returned.
    int last = count() - 1;
    while (last >= 0 && isSectionHidden(logicalIndex(last))) {
        --last;
    }
    // Compares the column's width with twice the width its caption needs: with a hint of 60, a
    // column 130 wide shows its caption at the left, while one 120 wide keeps the default.
    if (last >= 0 && section == logicalIndex(last) &&
        sectionSize(section) > kWideColumnFactor * sectionSizeHint(section)) {
        return Qt::AlignLeft | Qt::AlignVCenter;
    }
    return defaultAlignment();
}

void ListHeader::initStyleOptionForIndex(QStyleOptionHeader* option, int logicalIndex) const {
    QHeaderView::initStyleOptionForIndex(option, logicalIndex);
    const Qt::Alignment alignment = captionAlignment(logicalIndex);
    // Only a differing alignment is written, so every other caption keeps the alignment the base
    // class chose for it.
    if (alignment != defaultAlignment()) {
        option->textAlignment = alignment;
    }
}

QTableView* makeListView(const char* name, QAbstractItemModel* model,
                         QAbstractItemView::SelectionMode selection, QWidget* parent) {
    auto* view = new QTableView(parent);
    view->setObjectName(QString::fromUtf8(name));
    // Replaces the view's own header before the model is set.
    view->setHorizontalHeader(new ListHeader(view));
    view->setModel(model);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setSelectionMode(selection);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The context menu lists the QActions added to the view itself.
    view->setContextMenuPolicy(Qt::ActionsContextMenu);
    view->setWordWrap(false);
    view->setCornerButtonEnabled(false);
    view->verticalHeader()->hide();
    // Fixed mode with a height taken from the font gives every row one height: a 16-pixel line
    // gives 20-pixel rows.
    view->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    view->verticalHeader()->setDefaultSectionSize(view->fontMetrics().height() + kRowPadding);
    view->horizontalHeader()->setHighlightSections(false);
    view->horizontalHeader()->setMinimumSectionSize(kMinimumColumnWidth);
    return view;
}

// Needs the selection model that setModel gave the view; with no selection the result is empty.
std::vector<int> selectedRows(const QTableView& view) {
    std::vector<int> rows;
    for (const QItemSelectionRange& range : view.selectionModel()->selection()) {
        for (int r = range.top(); r <= range.bottom(); ++r) {
            rows.push_back(r);
        }
    }
    // Ranges can cover the same rows more than once, e.g. when a selection is split by column, so
    // the rows are sorted and repeats removed.
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    return rows;
}

}  // namespace pentad
