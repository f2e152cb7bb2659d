// SPDX-License-Identifier: GPL-3.0-or-later
#include "views/week_model.h"

#include <QBrush>
#include <QColor>
#include <QLocale>

#include "views/view_texts.h"
#include "widgets/qt_text.h"

namespace pentad {

// Day 0 is Monday; QLocale numbers the days 1 = Monday through 7 = Sunday, hence the +1.
QString WeekModel::dayCaption(int day) {
    // In another language the days are named as its locale names them.
    return activeLanguageModule() != nullptr
               ? QLocale().standaloneDayName(day + 1, QLocale::ShortFormat)
               : QString::fromUtf8(texts::kWeekDays[day]);
}

WeekModel::WeekModel(const WeekTable& table, QObject* parent)
    : QAbstractTableModel(parent), m_table(table) {}

int WeekModel::rowCount(const QModelIndex& parent) const {
    // A flat table: an item under a valid parent has no rows.
    return parent.isValid() ? 0 : kWeekDays;
}

int WeekModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : kDigitCount;
}

QVariant WeekModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) {
        return {};
    }
    // The row is the day and the column is the digit.
    const int value =
        m_table.counts[static_cast<size_t>(index.row())][static_cast<size_t>(index.column())];
    switch (role) {
        case Qt::DisplayRole:
            // A zero count shows as an empty cell.
            return value > 0 ? QVariant(value) : QVariant();
        case Qt::TextAlignmentRole:
            return QVariant(Qt::AlignCenter);
        case Qt::BackgroundRole:
            // The shade is computed from the count relative to the table's maximum; when no colour
            // is returned, the view's default background stays.
            if (std::optional<uint32_t> rgb = weekCellColor(value, m_table.maximum)) {
                return QBrush(QColor(QRgb(*rgb)));
            }
            return {};
        case Qt::ForegroundRole:
            return value > 0 ? QVariant(QBrush(Qt::black)) : QVariant();
        default:
            return {};
    }
}

QVariant WeekModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role == Qt::TextAlignmentRole) {
        return QVariant(Qt::AlignCenter);
    }
    if (role != Qt::DisplayRole) {
        return {};
    }
    if (orientation == Qt::Horizontal) {
        // A column header is the digit itself, starting from 0.
        return section;
    }
    return section >= 0 && section < kWeekDays ? dayCaption(section) : QString();
}

void WeekModel::reload() {
    // The grid's shape never changes, so a single dataChanged covering every cell is enough and no
    // model reset is needed.
    emit dataChanged(index(0, 0), index(kWeekDays - 1, kDigitCount - 1));
}

}  // namespace pentad
