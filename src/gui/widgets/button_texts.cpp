// SPDX-License-Identifier: GPL-3.0-or-later
// Russian captions of the standard buttons, applied to button boxes and
// message boxes after they are built.
#include "widgets/button_texts.h"

#include <QAbstractButton>
#include <QDialog>
#include <QDialogButtonBox>
#include <QMessageBox>
#include <QPushButton>

#include "widgets/gui_texts.h"
#include "widgets/qt_text.h"

namespace pentad {
namespace {

// Maps a standard button to its caption constant; any other button, NoButton included, gets
// nullptr and keeps Qt's own caption.
const char* textOf(QDialogButtonBox::StandardButton which) {
    switch (which) {
        case QDialogButtonBox::Ok:
            return texts::kButtonOk;
        case QDialogButtonBox::Cancel:
            return texts::kButtonCancel;
        case QDialogButtonBox::Yes:
            return texts::kButtonYes;
        case QDialogButtonBox::No:
            return texts::kButtonNo;
        case QDialogButtonBox::Close:
            return texts::kButtonClose;
        default:
            return nullptr;
    }
}

}  // namespace

void applyButtonTexts(QDialogButtonBox& box) {
    for (QAbstractButton* button : box.buttons()) {
        if (const char* text = textOf(box.standardButton(button))) {
            button->setText(uiText(text));
        }
    }
}

void applyButtonTexts(QMessageBox& box) {
    for (QAbstractButton* button : box.buttons()) {
        // The two StandardButton enums share their values in Qt, so after the cast one table
        // serves both kinds of box.
        auto which = static_cast<QDialogButtonBox::StandardButton>(box.standardButton(button));
        if (const char* text = textOf(which)) {
            button->setText(uiText(text));
        }
    }
}

QDialogButtonBox* dialogButtons(QDialog& dialog, QDialogButtonBox::StandardButtons which) {
    // Parented to the dialog, so the dialog owns and deletes it; the captions are set before the
    // caller shows it.
    auto* box = new QDialogButtonBox(which, &dialog);
    applyButtonTexts(*box);
    // Ok and Yes accept the dialog; Cancel, Close and No reject it, because Qt emits rejected for
    // both RejectRole and NoRole buttons.
    QObject::connect(box, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(box, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    return box;
}

}  // namespace pentad
