// SPDX-License-Identifier: GPL-3.0-or-later
#include "views/repeats_model.h"

#include "views/view_texts.h"
#include "widgets/qt_text.h"

namespace pentad {

RepeatsModel::RepeatsModel(QObject* parent) : QAbstractTableModel(parent) {}

int RepeatsModel::rowCount(const QModelIndex& parent) const {
    // One row per analysis row, and none under any parent.
    return parent.isValid() ? 0 : static_cast<int>(m_analysis.rows.size());
}

int RepeatsModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : 4;
}

QVariant RepeatsModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount()) {
        return {};
    }
    const RepeatRow& row = m_analysis.rows[static_cast<size_t>(index.row())];
    if (role == Qt::DisplayRole) {
        switch (index.column()) {
            case 0:
                return row.draw;
            case 1:
                return row.matches;
            case 2:
                return row.count;
            default:
                // Any column past 2 shows the text of the earlier draws.
                return toQString(row.earlierText());
        }
    }
    // The three number columns are centred; the list column keeps the default alignment.
    if (role == Qt::TextAlignmentRole && index.column() < 3) {
        return QVariant(Qt::AlignCenter);
    }
    return {};
}

QVariant RepeatsModel::headerData(int section, Qt::Orientation orientation, int role) const {
    // Only the four horizontal headers have text, so kRepeatsColumns is indexed only with sections
    // 0 to 3.
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section > 3) {
        return {};
    }
    return uiText(texts::kRepeatsColumns[section]);
}

void RepeatsModel::show(RepeatsAnalysis analysis) {
    beginResetModel();
    // The analysis is moved in inside the reset, so views never see the old rows with the new
    // count.
    m_analysis = std::move(analysis);
    endResetModel();
}

}  // namespace pentad
