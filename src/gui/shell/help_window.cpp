// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/help_window.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QVBoxLayout>

#include "shell/help_browser.h"
#include "widgets/button_texts.h"

namespace pentad {

// A resizable dialog in which the browser takes all the spare height (stretch 1) above a Close
// button; Close rejects, so exec() returns Rejected.
HelpWindow::HelpWindow(const QString& caption, QWidget* parent) : QDialog(parent) {
    setWindowTitle(caption);
    setSizeGripEnabled(true);

    m_browser = new HelpBrowser(this);
    m_browser->setFont(QApplication::font("QMenu"));

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    applyButtonTexts(*buttons);
    connect(buttons, &QDialogButtonBox::rejected, this, &HelpWindow::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_browser, 1);
    layout->addWidget(buttons);
    resize(720, 560);
}

}  // namespace pentad
