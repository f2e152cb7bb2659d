// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/first_run_dialog.h"

#include <utility>

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "shell/shell.h"
#include "widgets/button_texts.h"
#include "widgets/gui_texts.h"
#include "widgets/qt_text.h"

namespace pentad {

// Builds, top to bottom, the text, the help button, one button for each link that has an address,
// a gap, the check box and a Close button. The link buttons keep `shell` by reference, so it must
// outlive the dialog.
FirstRunDialog::FirstRunDialog(Shell& shell, std::function<void()> openHelp,
                               const std::vector<Link>& links, QWidget* parent)
    : QDialog(parent) {
    setWindowTitle(uiText(texts::kFirstRunCaption));
    auto* layout = new QVBoxLayout(this);
    auto* text = new QLabel(uiText(texts::kFirstRunText), this);
    text->setWordWrap(true);
    layout->addWidget(text);

    auto* help = new QPushButton(uiText(texts::kFirstRunHelp), this);
    help->setObjectName(QStringLiteral("btnHelp"));
    // The help button stays in the layout even with no help, only disabled; it is connected only
    // when `openHelp` is set, because calling an empty std::function throws.
    help->setEnabled(static_cast<bool>(openHelp));
    if (openHelp) {
        connect(help, &QPushButton::clicked, this, std::move(openHelp));
    }
    layout->addWidget(help);
    for (const Link& link : links) {
        if (link.address.empty()) {
            continue;
        }
        auto* button = new QPushButton(uiText(link.caption), this);
        // The object name is "btn" followed by the link's name, so "urlBlog" gives "btnurlBlog".
        button->setObjectName(QStringLiteral("btn") + QString::fromUtf8(link.name));
        button->setToolTip(toQString(link.address));
        // The lambda holds its own copy of the address, so the button still works after `links` is
        // gone.
        connect(button, &QPushButton::clicked, this,
                [&shell, address = link.address] { shell.openAddress(address); });
        layout->addWidget(button);
    }

    layout->addSpacing(8);
    m_noMore = new QCheckBox(uiText(texts::kFirstRunNoMore), this);
    m_noMore->setObjectName(QStringLiteral("cbNoMore"));
    layout->addWidget(m_noMore);
    layout->addWidget(dialogButtons(*this, QDialogButtonBox::Close));
    setMinimumWidth(420);
}

// The caller reads this after exec() to decide whether to keep showing the dialog.
bool FirstRunDialog::dontShowAgain() const {
    return m_noMore->isChecked();
}

}  // namespace pentad
