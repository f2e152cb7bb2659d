// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/about_dialog.h"

#include <QApplication>
#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "widgets/button_texts.h"
#include "widgets/gui_texts.h"
#include "widgets/qt_text.h"

namespace pentad {
namespace {

constexpr int kIconSize = 64;

}  // namespace

// The dialog puts the application's window icon on the left and the title, version, data folder
// and licence text on the right, with a single OK button below.
AboutDialog::AboutDialog(const QString& title, const QString& version, const QString& dataFolder,
                         QWidget* parent)
    : QDialog(parent) {
    setWindowTitle(uiText(texts::kCmdAbout));
    auto* icon = new QLabel(this);
    icon->setPixmap(QApplication::windowIcon().pixmap(kIconSize, kIconSize));
    icon->setAlignment(Qt::AlignTop);

    auto* name = new QLabel(title, this);
    name->setObjectName(QStringLiteral("lbTitle"));
    QFont bold = name->font();
    bold.setBold(true);
    // The title is bold and 1.2 times the label's default point size.
    bold.setPointSizeF(bold.pointSizeF() * 1.2);
    name->setFont(bold);
    name->setWordWrap(true);
    // The "%s" placeholder in the version text is replaced by the given version string.
    auto* versionLabel =
        new QLabel(uiText(texts::kAboutVersion).replace(QStringLiteral("%s"), version),
                   this);
    versionLabel->setObjectName(QStringLiteral("lbVersion"));
    // The data folder is shown with the platform's path separators, and it can be selected with
    // the mouse for copying.
    auto* folder = new QLabel(uiText(texts::kAboutDataFolder) + QLatin1Char(' ') +
                                  QDir::toNativeSeparators(dataFolder),
                              this);
    folder->setTextInteractionFlags(Qt::TextSelectableByMouse);
    folder->setWordWrap(true);
    auto* license = new QLabel(uiText(texts::kAboutLicense), this);
    license->setWordWrap(true);

    auto* text = new QVBoxLayout;
    text->addWidget(name);
    text->addWidget(versionLabel);
    text->addSpacing(8);
    text->addWidget(folder);
    text->addWidget(license);
    // The trailing stretch keeps the labels packed at the top of the text column.
    text->addStretch(1);
    auto* row = new QHBoxLayout;
    row->addWidget(icon);
    row->addSpacing(12);
    row->addLayout(text, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(row);
    layout->addWidget(dialogButtons(*this, QDialogButtonBox::Ok));
    setMinimumWidth(520);
}

}  // namespace pentad
