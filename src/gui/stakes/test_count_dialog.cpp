// SPDX-License-Identifier: GPL-3.0-or-later
// The test-count dialog: one number within 1..maximum.
#include "stakes/test_count_dialog.h"

#include <algorithm>

#include <QDialogButtonBox>
#include <QLabel>
#include <QSpinBox>
#include <QVBoxLayout>

#include "scenarios/scenario_texts.h"
#include "stakes/stake_texts.h"
#include "widgets/button_texts.h"
#include "widgets/qt_text.h"

namespace pentad {
namespace {

// Offered when the maximum allows it. Example: with maximum 4 the spin box starts at 4.
constexpr int kDefaultTests = 10;

}  // namespace

TestCountDialog::TestCountDialog(int maximum, QWidget* parent) : QDialog(parent) {
    setWindowTitle(uiText(texts::kTestCountCaption));
    // A maximum of 0 or less is raised to 1 so the range 1..maximum stays valid. ask never gets
    // that far with such a value.
    maximum = std::max(1, maximum);
    m_count = new QSpinBox(this);
    m_count->setObjectName(QStringLiteral("edTestCount"));
    m_count->setRange(1, maximum);
    m_count->setValue(std::min(kDefaultTests, maximum));
    m_count->setMinimumWidth(120);
    auto* label = new QLabel(uiText(texts::kTestCountPrompt), this);
    label->setBuddy(m_count);

    QDialogButtonBox* buttons = dialogButtons(*this);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label);
    layout->addWidget(m_count);
    layout->addSpacing(8);
    layout->addWidget(buttons);
    // With the number selected, typing replaces it instead of appending to it.
    m_count->setFocus();
    m_count->selectAll();
}

std::optional<int> TestCountDialog::ask(QWidget* parent, int maximum) {
    // Below 1 there is nothing to run, so the dialog is not shown.
    if (maximum < 1) {
        return std::nullopt;
    }
    TestCountDialog dialog(maximum, parent);
    if (dialog.exec() != QDialog::Accepted) {
        return std::nullopt;
    }
    // Read while the dialog object still exists, after exec has returned.
    return dialog.count();
}

int TestCountDialog::count() const {
    return m_count->value();
}

}  // namespace pentad
