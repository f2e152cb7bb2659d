// SPDX-License-Identifier: GPL-3.0-or-later
// Windows as a user meets them: every window and dialog the program opens
// lies on its screen, no larger than the screen's free area, and is wide
// enough for its whole title (the main window keeps the place and size the
// user gave it); a child window (a chart, the repeats analysis) opens in
// front of the main window and active.
#pragma once

class QWidget;

namespace pentad {

// The width a window needs to show its whole title: the caption in the
// title bar's font, with room for the window's icon and buttons on both
// sides (window managers centre the title).
int titleBarWidth(const QWidget& window);

// Sizes and moves a top-level window so that it and its frame lie inside the
// available area of its screen, never smaller than its minimum size; a window
// not placed yet is centred on the window that owns it.
void fitToScreen(QWidget& window);

// Shows a child window fitted to the screen, in front and active.
void showChildWindow(QWidget& window);

// From now on every window of the program, dialogs and message boxes
// included, gets the width of its title and the fit to the screen when it is
// shown, and the window the user works in is followed. Calling it again
// changes nothing.
void installWindowFitting();

// The window the user works in: of the program's windows still shown, the
// one shown or activated last, apart from `except`; nullptr when none. Unlike
// the active window it is known at once when a window has just been opened,
// before the window system has activated it.
QWidget* frontWindow(const QWidget* except = nullptr);

}  // namespace pentad
