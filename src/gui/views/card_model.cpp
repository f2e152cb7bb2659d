// SPDX-License-Identifier: GPL-3.0-or-later
#include "views/card_model.h"

#include <QBrush>
#include <QColor>

namespace pentad {

// Serves the draw card to a table view cell by cell: data reads a cell's number, digit and colour
// from the referenced DrawCard and CardOptions only when the view asks, while m_rows holds the row
// count the view was last told. The card and options are held by reference, so the owner must keep
// them alive. After rebuilding the card the owner calls reload, which resets the model with the
// new count; after changing the options it calls repaint, which reports a colour change over the
// digit columns.
CardModel::CardModel(const DrawCard& card, const CardOptions& options, QObject* parent)
    : QAbstractTableModel(parent), m_card(card), m_options(options), m_rows(card.rowCount()) {}

int CardModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : m_rows;
}

int CardModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : kColumnCount;
}

QVariant CardModel::data(const QModelIndex& index, int role) const {
    const int row = index.row();
    const int column = index.column();
    // Checking against the card's live count rejects rows that the cached m_rows still reports
    // after the card shrank but before reload.
    if (!index.isValid() || row >= m_card.rowCount()) {
        return {};
    }
    // Column 1 holds digit 0, so column 4 is digit 3. For column 0 the value is -1, which none of
    // the cases below use.
    const int digit = column - 1;
    switch (role) {
        case Qt::DisplayRole:
            if (column == 0) {
                return m_card.number(row);
            }
            // An empty cell returns no value rather than a blank string.
            return m_card.has(row, digit) ? QVariant(digit) : QVariant();
        case Qt::TextAlignmentRole:
            return QVariant(Qt::AlignHCenter | Qt::AlignTop);
        case Qt::BackgroundRole:
            if (column > 0) {
                if (std::optional<uint32_t> rgb = m_card.cellColor(row, digit, m_options)) {
                    return QBrush(QColor(QRgb(*rgb)));
                }
            }
            return {};
        case Qt::ForegroundRole:
            // Coloured cells are light whatever the desktop's scheme.
            if (column > 0 && (m_options.channels || m_options.sequences)) {
                return QBrush(Qt::black);
            }
            return {};
        default:
            return {};
    }
}

QVariant CardModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal) {
        return {};
    }
    if (role == Qt::DisplayRole) {
        // Column 0 has a blank header; column n is headed by digit n-1.
        return section == 0 ? QVariant(QString()) : QVariant(section - 1);
    }
    if (role == Qt::TextAlignmentRole) {
        return QVariant(Qt::AlignCenter);
    }
    return {};
}

void CardModel::reload() {
    beginResetModel();
    m_rows = m_card.rowCount();
    endResetModel();
}

void CardModel::repaint() {
    // An empty card emits nothing, since index(-1, …) would be invalid. Only the two colour roles
    // are reported as changed.
    if (m_rows > 0) {
        emit dataChanged(index(0, 1), index(m_rows - 1, kColumnCount - 1),
                         {Qt::BackgroundRole, Qt::ForegroundRole});
    }
}

}  // namespace pentad
