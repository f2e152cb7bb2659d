// SPDX-License-Identifier: GPL-3.0-or-later
// Window position and state to and from the placement entries of a window's
// section in "Pentad.frm".
#include "shell/window_placement.h"

#include <algorithm>
#include <vector>

#include <QAbstractItemModel>
#include <QGuiApplication>
#include <QScreen>
#include <QTableView>
#include <QWidget>

#include "shell/view_state.h"
#include "widgets/column_fit.h"

namespace pentad {
namespace {

// Falls back to the primary screen when the widget has no screen of its own; callers still check
// for null, since there may be no screen at all.
QScreen* screenOf(const QWidget& window) {
    QScreen* screen = window.screen();
    return screen != nullptr ? screen : QGuiApplication::primaryScreen();
}

}  // namespace

// Without a screen nothing is read or moved and the result is false. readWindowPlacement gets the
// screen's pixel size and rounded dpi, and an empty result counts as a first start.
bool restoreWindowPlacement(QWidget& window, const IniFile& frm, const std::string& section,
                            double firstStartShare) {
    QScreen* screen = screenOf(window);
    if (screen == nullptr) {
        return false;
    }
    const QSize size = screen->size();
    // Rounds to the nearest whole dpi: 95.6 becomes 96.1, which truncates to 96.
    const int dpi = static_cast<int>(screen->logicalDotsPerInchY() + 0.5);
    std::optional<WindowPlacement> p =
        readWindowPlacement(frm, section, size.width(), size.height(), dpi);
    if (!p) {
        // A share of 0 or less leaves the window as it is on a first start.
        if (firstStartShare <= 0) {
            return false;
        }
        // First start: centred, never smaller than the window needs.
        const QRect available = screen->availableGeometry();
        // Example: an available area of 1600x900 with a share of 0.5 gives 800x450. The minimum
        // size hint may enlarge that before it is centred. A first start always reports "not
        // maximised".
        QRect rect(QPoint(0, 0), (QSizeF(available.size()) * firstStartShare).toSize());
        rect.setSize(rect.size().expandedTo(window.minimumSizeHint()));
        rect.moveCenter(available.center());
        window.setGeometry(rect);
        return false;
    }
    const auto& [left, top, right, bottom] = p->NormPos;
    // NormPos stores exclusive right and bottom edges, but this QRect constructor takes inclusive
    // corners. Left 10 and right 810 therefore give a width of 800.
    QRect rect(QPoint(left, top), QPoint(right - 1, bottom - 1));
    // A saved rect under 100 pixels in either direction is not applied, but the saved maximised
    // state is still returned.
    if (rect.width() >= 100 && rect.height() >= 100) {
        const QRect available = screen->availableGeometry();
        // A rect that touches no part of this screen's available area keeps its size and is
        // centred on it.
        if (!available.intersects(rect)) {
            rect.moveCenter(available.center());
        }
        window.setGeometry(rect);
    }
    return p->maximised();
}

void saveWindowPlacement(const QWidget& window, IniFile& frm, const std::string& section) {
    QScreen* screen = screenOf(window);
    WindowPlacement p;
    // Writes 3 for a maximised window and 2 for a minimised one; otherwise ShowCmd keeps the
    // default of WindowPlacement.
    if (window.isMaximized()) {
        p.ShowCmd = 3;
    } else if (window.isMinimized()) {
        p.ShowCmd = 2;
    }
    p.PixelsPerInch =
        screen != nullptr ? static_cast<int>(screen->logicalDotsPerInchY() + 0.5) : 96;
    // For a maximised window the normal geometry is the size to return to. When it is not valid,
    // the current geometry is saved instead.
    QRect rect = window.normalGeometry();
    if (!rect.isValid()) {
        rect = window.geometry();
    }
    // Converts back to exclusive edges, the inverse of the restore: a width of 800 at left 10
    // stores right 810.
    p.NormPos = {rect.left(), rect.top(), rect.right() + 1, rect.bottom() + 1};
    // Uses a screen size of 0x0 when there is no screen.
    const QSize size = screen != nullptr ? screen->size() : QSize(0, 0);
    writeWindowPlacement(frm, section, p, size.width(), size.height());
}

// Gives one width per model column, in column order; without a model the list is empty.
std::vector<int> columnWidths(const QTableView& view) {
    const int columns = view.model() != nullptr ? view.model()->columnCount() : 0;
    std::vector<int> widths;
    for (int c = 0; c < columns; ++c) {
        widths.push_back(view.columnWidth(c));
    }
    return widths;
}

void setColumnWidths(QTableView& view, const std::vector<int>& widths) {
    const int columns = view.model() != nullptr ? view.model()->columnCount() : 0;
    // Stops at whichever is shorter, the columns or the widths. Negative widths are set as 0.
    for (int c = 0; c < columns && c < static_cast<int>(widths.size()); ++c) {
        view.setColumnWidth(c, std::max(0, widths[static_cast<size_t>(c)]));
    }
}

void restoreColumnWidths(QTableView& view, const IniFile& frm, const std::string& section) {
    // ColumnFit is installed before anything is read, so the widths the view has now are what it
    // takes as designed.
    ColumnFit* fit = ColumnFit::install(view);
    // Starts with one zero per current column, and readColumnWidths fills the entries from the
    // section.
    std::vector<int> widths(columnWidths(view).size(), 0);
    readColumnWidths(frm, section, view.objectName().toStdString(), widths);
    fit->applySaved(widths);
}

void saveColumnWidths(const QTableView& view, IniFile& frm, const std::string& section) {
    // When restoreColumnWidths never installed a ColumnFit on this view, the view's current widths
    // are written instead.
    const ColumnFit* fit = ColumnFit::of(view);
    writeColumnWidths(frm, section, view.objectName().toStdString(),
                      fit != nullptr ? fit->widthsToSave() : columnWidths(view));
}

}  // namespace pentad
