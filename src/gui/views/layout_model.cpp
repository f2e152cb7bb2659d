// SPDX-License-Identifier: GPL-3.0-or-later
#include "views/layout_model.h"

#include <algorithm>

#include <QBrush>
#include <QColor>

#include "views/view_texts.h"
#include "widgets/qt_text.h"

namespace pentad {

// Keeps references to the grid and the gradient flag rather than copies, so both must outlive the
// model. A toggled flag shows on the next paint without a reset.
LayoutModel::LayoutModel(const LayoutGrid& grid, const bool& gradient, QObject* parent)
    : QAbstractTableModel(parent), m_grid(grid), m_gradient(gradient) {}

int LayoutModel::rowCount(const QModelIndex& parent) const {
    // Reports the row count cached by the last reload(), not the grid's current size, so views see
    // a resized grid only after reload() wraps the change in a reset.
    return parent.isValid() ? 0 : m_rows;
}

int LayoutModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : m_columns;
}

QVariant LayoutModel::data(const QModelIndex& index, int role) const {
    // Also checks the live grid size, so if the grid shrinks before reload() an index inside the
    // stale counts returns nothing instead of reading past the grid.
    if (!index.isValid() || index.row() >= m_grid.rowCount() ||
        index.column() >= m_grid.columnCount()) {
        return {};
    }
    switch (role) {
        case Qt::DisplayRole:
            return toQString(m_grid.cell(index.row(), index.column()));
        case Qt::TextAlignmentRole:
            return QVariant(Qt::AlignCenter);
        case Qt::BackgroundRole:
            // The cell colour comes from layoutCellColor with the current gradient flag and is
            // wrapped as a QRgb.
            return QBrush(
                QColor(QRgb(layoutCellColor(m_grid, index.row(), index.column(), m_gradient))));
        case Qt::ForegroundRole:
            // Black text is forced so the digits stay readable whatever background layoutCellColor
            // gives.
            return QBrush(Qt::black);
        default:
            return {};
    }
}

QVariant LayoutModel::headerData(int section, Qt::Orientation orientation, int role) const {
    // Alignment is answered for every section and orientation, before the range check below.
    if (role == Qt::TextAlignmentRole) {
        return QVariant(Qt::AlignCenter);
    }
    if (role != Qt::DisplayRole) {
        return {};
    }
    // Column headers show the grid's draw numbers and row headers its counts. A section outside
    // that vector gets an empty header.
    const auto& values = orientation == Qt::Horizontal ? m_grid.draws : m_grid.counts;
    if (section < 0 || section >= static_cast<int>(values.size())) {
        return {};
    }
    return values[static_cast<size_t>(section)];
}

// Must follow every change to the grid. The reset makes views drop their indexes and requery both
// counts cached here.
void LayoutModel::reload() {
    beginResetModel();
    m_rows = m_grid.rowCount();
    m_columns = m_grid.columnCount();
    endResetModel();
}

void LayoutModel::repaint() {
    // On an empty table nothing is emitted, since index(-1, -1) would be invalid. Only the
    // background role is named, so views repaint colours without re-reading texts or sizes.
    if (m_rows > 0 && m_columns > 0) {
        emit dataChanged(index(0, 0), index(m_rows - 1, m_columns - 1), {Qt::BackgroundRole});
    }
}

CompareModel::CompareModel(QObject* parent) : QAbstractTableModel(parent) {}

int CompareModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(m_rows.size());
}

int CompareModel::columnCount(const QModelIndex& parent) const {
    // Always two columns: the count, then the digit text.
    return parent.isValid() ? 0 : 2;
}

QVariant CompareModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount()) {
        return {};
    }
    const auto& row = m_rows[static_cast<size_t>(index.row())];
    if (role == Qt::DisplayRole) {
        // Column 0 shows the count and any other column shows the digit text.
        return index.column() == 0 ? QVariant(row.first) : QVariant(row.second);
    }
    if (role == Qt::TextAlignmentRole && index.column() == 0) {
        return QVariant(Qt::AlignCenter);
    }
    return {};
}

QVariant CompareModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) {
        return {};
    }
    // The second header is the caption of the list last shown, which show() announces through
    // headerDataChanged.
    return section == 0 ? uiText(texts::kCompareCountColumn) : m_caption;
}

// Called when a header is clicked. The column and order are kept, so later calls to show() sort
// new lists the same way.
void CompareModel::sort(int column, Qt::SortOrder order) {
    beginResetModel();
    m_sortColumn = column;
    m_order = order;
    applySort();
    endResetModel();
}

void CompareModel::show(const CompareList& list) {
    beginResetModel();
    m_caption = toQString(list.caption);
    m_rows.clear();
    for (const auto& [count, digits] : list.rows) {
        m_rows.emplace_back(count, toQString(digits));
    }
    applySort();
    endResetModel();
    // Only the caption header of column 1 changes with a new list.
    emit headerDataChanged(Qt::Horizontal, 1, 1);
}

void CompareModel::applySort() {
    const bool descending = m_order == Qt::DescendingOrder;
    // With stable_sort, equal keys keep the list's own order in both directions, because
    // descending swaps the operands instead of negating less. For example, counts 3, 5, 3 sorted
    // descending give 5, 3, 3 with the two 3s still in their first order.
    std::stable_sort(m_rows.begin(), m_rows.end(), [&](const auto& a, const auto& b) {
        // Any column other than 0 sorts by the digit text, compared as strings.
        const bool less = m_sortColumn == 0 ? a.first < b.first : a.second < b.second;
        const bool greater = m_sortColumn == 0 ? b.first < a.first : b.second < a.second;
        return descending ? greater : less;
    });
}

}  // namespace pentad
