// SPDX-License-Identifier: GPL-3.0-or-later
// Buttons bound to commands.
#include "widgets/action_button.h"

#include <QAction>
#include <QPushButton>

namespace pentad {

void bindButton(QPushButton* button, QAction* action, bool keepText) {
    if (!keepText) {
        button->setText(action->text());
    }
    // A tooltip equal to the caption adds nothing, so the button then keeps its own tooltip.
    if (action->toolTip() != action->text()) {
        button->setToolTip(action->toolTip());
    }
    button->setEnabled(action->isEnabled());
    // QAction::changed fires on any property change, so the button keeps following the action's
    // enabled state; the button as context ends the connection when it is destroyed.
    QObject::connect(action, &QAction::changed, button,
                     [button, action] { button->setEnabled(action->isEnabled()); });
    QObject::connect(button, &QPushButton::clicked, action, &QAction::trigger);
}

}  // namespace pentad
