// SPDX-License-Identifier: GPL-3.0-or-later
// Cells of the ratings list, formatted from the ratings on request.
#include "stakes/ratings_model.h"

#include <QLocale>

#include "app/workspace.h"
#include "scenarios/baseline_texts.h"
#include "stakes/ratings_baseline.h"
#include "stakes/stake_texts.h"
#include "widgets/qt_text.h"

namespace pentad {
namespace {

// "Среднее", "Профит", "Ср. профит", the efficiency and the comparison
// columns hold reals.
bool isRealRatingColumn(int column) {
    // Example: columns 3, 4, 5 and 12 up to the last are reals, while column 6 is not. The
    // comparison columns from 18 on fall under "12 and above".
    return (column >= 3 && column <= 5) || column >= 12;
}

}  // namespace

// m_rows is a snapshot of the ratings count. It changes only in reload, so the row count the views
// see stays fixed between resets.
RatingsModel::RatingsModel(Workspace& workspace, QObject* parent)
    : QAbstractTableModel(parent),
      m_workspace(workspace),
      m_rows(static_cast<int>(workspace.stakes().ratings().size())),
      m_decimalPoint(QLocale().decimalPoint()) {}

int RatingsModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : m_rows;
}

int RatingsModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : kColumnCount;
}

// Looks up the live ratings and checks the row against their real size, not m_rows, so a row
// beyond the current ratings yields an empty value.
QVariant RatingsModel::data(const QModelIndex& index, int role) const {
    const TRatingsArray& ratings = m_workspace.stakes().ratings();
    const auto row = static_cast<size_t>(index.row());
    if (!index.isValid() || row >= ratings.size()) {
        return {};
    }
    const int column = index.column();
    if (role == Qt::TextAlignmentRole) {
        // The first column is aligned left and all others right.
        return column == 0 ? QVariant(Qt::AlignLeft | Qt::AlignVCenter)
                           : QVariant(Qt::AlignRight | Qt::AlignVCenter);
    }
    if (role != Qt::DisplayRole) {
        return {};
    }
    QString text;
    try {
        // Columns from kBaselineColumn on are taken from the comparison figures: column 19 is cell
        // 1. They stay empty when no RatingsBaseline is set.
        if (column >= kBaselineColumn) {
            if (m_baseline != nullptr) {
                text = toQString(
                    m_baseline->cells(index.row())[static_cast<size_t>(column - kBaselineColumn)]);
            }
        } else {
            // Formats the whole row in the current efficiency mode and keeps the one cell this
            // column needs.
            text = toQString(ratingCells(
                ratings[row], m_workspace.form().RatingsEffMode)[static_cast<size_t>(column)]);
        }
    } catch (const std::exception&) {
        // When formatting throws, the first column shows the bad-data text and the other columns
        // stay empty.
        return column == 0 ? uiText(texts::kBadData) : QString();
    }
    // Cells are formatted with '.', which is swapped for the locale's decimal point. In a comma
    // locale "12.5" becomes "12,5", and integer columns are left alone.
    if (isRealRatingColumn(column) && m_decimalPoint != QLatin1String(".")) {
        text.replace(QLatin1Char('.'), m_decimalPoint);
    }
    return text;
}

QVariant RatingsModel::headerData(int section, Qt::Orientation orientation, int role) const {
    // Only horizontal headers with a section in 0..20 have captions, and only for the display
    // role.
    if (orientation != Qt::Horizontal || section < 0 || section >= kColumnCount) {
        return {};
    }
    if (role == Qt::DisplayRole) {
        return section >= kBaselineColumn
                   ? uiText(texts::kBaselineColumns[section - kBaselineColumn])
                   : uiText(texts::kRatingColumns[section]);
    }
    return {};
}

void RatingsModel::sort(int column, Qt::SortOrder order) {
    if (m_sorter) {
        // Passes on whether the order is descending. Without a sorter a header click changes
        // nothing.
        m_sorter(column, order == Qt::DescendingOrder);
    }
}

void RatingsModel::reload() {
    // Resetting the model drops the views' rows and selection before the new count is taken.
    beginResetModel();
    m_rows = static_cast<int>(m_workspace.stakes().ratings().size());
    endResetModel();
}

void RatingsModel::repaint() {
    // An empty table emits nothing, since index(-1, …) would not be valid.
    if (m_rows > 0) {
        emit dataChanged(index(0, 0), index(m_rows - 1, kColumnCount - 1));
    }
}

}  // namespace pentad
