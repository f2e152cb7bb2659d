// SPDX-License-Identifier: GPL-3.0-or-later
// Cells of the draw list, formatted from the archive on request.
#include "draws/draws_model.h"

#include <QBrush>
#include <QColor>

#include "app/workspace.h"
#include "game/routines.h"
#include "widgets/gui_texts.h"
#include "widgets/qt_text.h"

namespace pentad {

// The row count is read once here; later changes in the archive reach the view only through
// reload().
DrawsModel::DrawsModel(const Workspace& workspace, QObject* parent)
    : QAbstractTableModel(parent), m_workspace(workspace), m_rows(workspace.archive().count()) {}

int DrawsModel::rowCount(const QModelIndex& parent) const {
    // A table has no child rows, so a valid parent index gets zero rows.
    return parent.isValid() ? 0 : m_rows;
}

int DrawsModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : kColumnCount;
}

QVariant DrawsModel::data(const QModelIndex& index, int role) const {
    const DrawArchive& archive = m_workspace.archive();
    const int row = index.row();
    // The row is checked against the archive itself, not m_rows, because the archive can shrink
    // under a running command before reload() runs.
    if (!index.isValid() || !archive.validRow(row)) {
        return {};
    }
    const TDrawRec& draw = archive.atRow(row);
    const MainFormSettings& form = m_workspace.form();
    const int column = index.column();
    // Digit columns run from FirstDigitColumn up to SumColumn (1..5), so column 3 reads digit
    // index 2.
    const bool digitColumn = column >= FirstDigitColumn && column < SumColumn;
    auto digit = [&]() -> int {
        // With SortedDraws on, a column shows the draw's digits in sorted order instead of drawn
        // order. The lambda is called only for digit columns, which keeps the index in 0..4.
        auto digits = form.SortedDraws ? sortedDigits(draw) : draw.Digits;
        return digits[static_cast<size_t>(column - FirstDigitColumn)];
    };

    switch (role) {
        case Qt::DisplayRole:
            if (column == NumberColumn) {
                return draw.Number;
            }
            if (digitColumn) {
                return digit();
            }
            if (column == SumColumn) {
                return draw.sum();
            }
            if (column == DateColumn) {
                return toQString(draw.dateText());
            }
            return {};
        case Qt::TextAlignmentRole:
            if (column == DateColumn) {
                return QVariant(Qt::AlignLeft | Qt::AlignVCenter);
            }
            return QVariant(Qt::AlignCenter);
        case Qt::BackgroundRole:
            // The offset row's highlight is tested first, so it covers channel colouring even in
            // the digit columns.
            if (row == archive.offset()) {
                return QBrush(QColor(QRgb(kOffsetRowColor)));
            }
            if (form.ColorDraws) {
                if (digitColumn) {
                    // The colour depends on the digit and on ChannelSize from the configuration,
                    // so changing the channel size recolours the same digit.
                    return QBrush(
                        QColor(QRgb(groupColorRgb(digit(), m_workspace.config().ChannelSize))));
                }
                // With colouring on, the number, sum and date cells are painted white, so the
                // black text set below stays readable on them too.
                return QBrush(Qt::white);
            }
            // An empty variant leaves the view's own background.
            return {};
        case Qt::ForegroundRole:
            // The painted backgrounds are light; keep the text dark on them
            // whatever the desktop's colour scheme is.
            if (row == archive.offset() || form.ColorDraws) {
                return QBrush(Qt::black);
            }
            return {};
        default:
            return {};
    }
}

QVariant DrawsModel::headerData(int section, Qt::Orientation orientation, int role) const {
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
        return uiText(texts::kColumnDrawNumber);
    }
    if (section >= FirstDigitColumn && section < SumColumn) {
        // Digit headers count from 1: section 1 shows "1" and section 5 shows "5".
        return QString::number(section - FirstDigitColumn + 1);
    }
    if (section == SumColumn) {
        return uiText(texts::kColumnDrawSum);
    }
    if (section == DateColumn) {
        return uiText(texts::kColumnDrawDate);
    }
    return {};
}

void DrawsModel::reload() {
    // m_rows changes only between begin and end of the reset. The view drops its rows and asks
    // rowCount again only after endResetModel.
    beginResetModel();
    m_rows = m_workspace.archive().count();
    endResetModel();
}

void DrawsModel::repaint() {
    // On an empty list there is no valid cell to name, so no signal is sent. Otherwise one signal
    // covers every row the view knows and all eight columns.
    if (m_rows > 0) {
        emit dataChanged(index(0, 0), index(m_rows - 1, kColumnCount - 1));
    }
}

}  // namespace pentad
