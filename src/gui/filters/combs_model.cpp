// SPDX-License-Identifier: GPL-3.0-or-later
// Cells of the combination list and of the applied-filters list, formatted
// from the combination set on request.
#include "filters/combs_model.h"

#include <QBrush>
#include <QColor>

#include "app/workspace.h"
#include "filters/combination_texts.h"
#include "game/routines.h"
#include "widgets/gui_texts.h"
#include "widgets/qt_text.h"

namespace pentad {

// The row count is read once here; later changes in the set reach the view only through reload().
CombsModel::CombsModel(const Workspace& workspace, QObject* parent)
    : QAbstractTableModel(parent), m_workspace(workspace), m_rows(workspace.combs().CombsCount()) {}

int CombsModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : m_rows;
}

int CombsModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : kColumnCount;
}

QVariant CombsModel::data(const QModelIndex& index, int role) const {
    const CombinationSet& combs = m_workspace.combs();
    const int row = index.row();
    // isValid is tested first, so a valid index has row 0 or more. A row past the current
    // CombsCount covers the set shrinking before reload().
    if (!index.isValid() || row >= combs.CombsCount()) {
        return {};
    }
    const TCombRec& comb = combs.at(row);
    const int column = index.column();
    const bool digitColumn = column >= FirstDigitColumn && column < SumColumn;
    const bool colour = m_workspace.form().ColorCombs;
    // The digit is widened to int so the variant holds a number rather than a byte.
    auto digit = [&] { return int{comb.Digits[static_cast<size_t>(column - FirstDigitColumn)]}; };

    switch (role) {
        case Qt::DisplayRole:
            if (column == NumberColumn) {
                // The number column is the 1-based list position, not a stored value: row 0 shows
                // 1.
                return row + 1;
            }
            if (digitColumn) {
                return digit();
            }
            if (column == SumColumn) {
                // The sum is computed on each request from all digits: digits 1, 2, 3, 4 and 5
                // give 15.
                int sum = 0;
                for (uint8_t d : comb.Digits) {
                    sum += d;
                }
                return sum;
            }
            return {};
        case Qt::TextAlignmentRole:
            if (column == NumberColumn) {
                // The row number is right-aligned and every other column is centred.
                return QVariant(Qt::AlignRight | Qt::AlignVCenter);
            }
            return QVariant(Qt::AlignCenter);
        case Qt::BackgroundRole:
            // With colouring off there is no painted background, and unlike the draw list no row
            // is highlighted.
            if (!colour) {
                return {};
            }
            if (digitColumn) {
                return QBrush(
                    QColor(QRgb(groupColorRgb(digit(), m_workspace.config().ChannelSize))));
            }
            // With colouring on, the number and sum cells are painted white, so the black text
            // stays readable on every cell.
            return QBrush(Qt::white);
        case Qt::ForegroundRole:
            // The channel colours are light: keep the text dark on them.
            return colour ? QVariant(QBrush(Qt::black)) : QVariant();
        default:
            return {};
    }
}

QVariant CombsModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal) {
        return {};
    }
    if (role == Qt::TextAlignmentRole) {
        return QVariant(Qt::AlignCenter);
    }
    if (role != Qt::DisplayRole) {
        return {};
    }
    if (section == NumberColumn) {
        return uiText(texts::kColumnCombNumber);
    }
    if (section >= FirstDigitColumn && section < SumColumn) {
        // Digit headers count from 1: section 1 shows "1" and section 5 shows "5".
        return QString::number(section - FirstDigitColumn + 1);
    }
    if (section == SumColumn) {
        return uiText(texts::kColumnDrawSum);
    }
    return {};
}

void CombsModel::reload() {
    beginResetModel();
    // m_rows changes only inside the reset, so the view asks for the new count after
    // endResetModel.
    m_rows = m_workspace.combs().CombsCount();
    endResetModel();
}

void CombsModel::repaint() {
    // On an empty list no signal is sent. Otherwise one signal covers every known row and all
    // columns.
    if (m_rows > 0) {
        emit dataChanged(index(0, 0), index(m_rows - 1, kColumnCount - 1));
    }
}

// One row per entry in the set's Entries(), with the count read once here.
AppliedFiltersModel::AppliedFiltersModel(const Workspace& workspace, QObject* parent)
    : QAbstractTableModel(parent),
      m_workspace(workspace),
      m_rows(static_cast<int>(workspace.combs().Entries().size())) {}

int AppliedFiltersModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : m_rows;
}

int AppliedFiltersModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : kColumnCount;
}

QVariant AppliedFiltersModel::data(const QModelIndex& index, int role) const {
    const std::vector<FilterEntry>& entries = m_workspace.combs().Entries();
    const auto row = static_cast<size_t>(index.row());
    // isValid is tested before the cast is compared, so an invalid index never reaches the size
    // check as a wrapped value.
    if (!index.isValid() || row >= entries.size()) {
        return {};
    }
    const FilterEntry& entry = entries[row];
    if (role == Qt::DisplayRole) {
        // Column 0 shows the caption, column 1 the value and column 2 the count, each taken as
        // stored text.
        switch (index.column()) {
            case 0:
                return toQString(entry.Caption);
            case 1:
                return toQString(entry.Value);
            case 2:
                return toQString(entry.Count);
            default:
                return {};
        }
    }
    if (role == Qt::TextAlignmentRole && index.column() == 2) {
        return QVariant(Qt::AlignRight | Qt::AlignVCenter);
    }
    // Rollback entries are greyed in every column; other entries keep the view's default text
    // colour.
    if (role == Qt::ForegroundRole && entry.EntryKind == FilterEntry::Kind::Rollback) {
        return QBrush(Qt::darkGray);
    }
    return {};
}

QVariant AppliedFiltersModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) {
        return {};
    }
    // Captions are indexed by section; sections outside 0..2 get an empty variant.
    static const char* const kCaptions[kColumnCount] = {texts::kColumnAppliedFilters,
                                                        texts::kColumnValues, texts::kColumnCombs};
    return section >= 0 && section < kColumnCount ? uiText(kCaptions[section])
                                                  : QVariant();
}

// Entry changes reach the view only through this reset; this model has no repaint.
void AppliedFiltersModel::reload() {
    beginResetModel();
    m_rows = static_cast<int>(m_workspace.combs().Entries().size());
    endResetModel();
}

}  // namespace pentad
