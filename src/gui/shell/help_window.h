// SPDX-License-Identifier: GPL-3.0-or-later
// A window of help pages inside the program: the pages of the compiled help
// file, or the same pages as HTML files, with a Close button. The help
// command shows the start page here when the desktop has no program for
// either; the method description window is one too.
#pragma once

#include <QDialog>

namespace pentad {

class HelpBrowser;

class HelpWindow : public QDialog {
    Q_OBJECT

public:
    explicit HelpWindow(const QString& caption, QWidget* parent = nullptr);

    HelpBrowser* browser() const { return m_browser; }

private:
    HelpBrowser* m_browser;
};

}  // namespace pentad
