// SPDX-License-Identifier: GPL-3.0-or-later
// The regular stake rule dialog: the start field follows the choice of
// start, and OK runs the checks of the rule list.
#include "stakes/rule_dialog.h"

#include <optional>

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "game/game_texts.h"
#include "game/routines.h"
#include "shell/shell.h"
#include "stakes/stake_texts.h"
#include "widgets/button_texts.h"
#include "widgets/gui_texts.h"
#include "widgets/qt_text.h"

namespace pentad {
namespace {

// Upper bound on the comment's length, applied to the line edit below, so longer text can't be
// typed at all.
constexpr int kCommentLength = 64;

}  // namespace

// m_startText starts as the rule's start combination joined with ";" and keeps the typed start
// while the field shows a placeholder instead.
RuleDialog::RuleDialog(Shell& shell, const TTableRec& rule, const TTableArray& rules,
                       int selectedCount, QWidget* parent)
    : QDialog(parent),
      m_shell(shell),
      m_rule(rule),
      m_rules(rules),
      m_selectedCount(selectedCount),
      m_startText(toQString(digitsToText(rule.Start, ";"))) {
    setWindowTitle(uiText(texts::kRuleDialogCaption));

    m_comment = new QLineEdit(this);
    m_comment->setObjectName(QStringLiteral("edComment"));
    m_comment->setMaxLength(kCommentLength);
    m_comment->setText(toQString(rule.Comment));

    m_constant = new QRadioButton(uiText(texts::kRuleConstantStart), this);
    m_constant->setObjectName(QStringLiteral("rbConstant"));
    m_fromDraw = new QRadioButton(uiText(texts::kRuleFromDraw), this);
    m_fromDraw->setObjectName(QStringLiteral("rbFromDraw"));
    (rule.FromDraw != 0 ? m_fromDraw : m_constant)->setChecked(true);

    m_start = new QLineEdit(this);
    m_start->setObjectName(QStringLiteral("edStart"));

    m_step = new QSpinBox(this);
    m_step->setObjectName(QStringLiteral("edStep"));
    // A step takes one signed digit, so -9..9, prefilled from the rule.
    m_step->setRange(-9, 9);
    m_step->setValue(rule.Step);

    auto* form = new QFormLayout;
    form->addRow(uiText(texts::kRuleCommentLabel), m_comment);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(m_constant);
    auto* startRow = new QFormLayout;
    // The 20-pixel left margin sets the start field under the constant-start radio button it
    // belongs to.
    startRow->setContentsMargins(20, 0, 0, 0);
    startRow->addRow(m_start);
    layout->addLayout(startRow);
    layout->addWidget(m_fromDraw);
    auto* stepForm = new QFormLayout;
    stepForm->addRow(uiText(texts::kRuleStepLabel), m_step);
    layout->addLayout(stepForm);

    QDialogButtonBox* buttons = dialogButtons(*this);
    layout->addSpacing(8);
    layout->addWidget(buttons);

    // Only m_constant is connected: the two radio buttons share a parent and are auto-exclusive,
    // so choosing either one toggles m_constant as well.
    connect(m_constant, &QRadioButton::toggled, this, &RuleDialog::updateStartField);
    // This first call sets the field's initial state; m_startShown is still false, so the empty
    // field cannot overwrite m_startText.
    updateStartField();
    m_comment->setFocus();
    m_comment->selectAll();
    setMinimumWidth(440);
}

bool RuleDialog::startEditable() const {
    // With two or more combinations selected, the start is never typed, even when the constant
    // start is chosen.
    return m_selectedCount == 1 && m_constant->isChecked();
}

void RuleDialog::updateStartField() {
    // The text is saved only while the field held a typed start; otherwise the placeholder would
    // be saved. Example: choosing "from draw" saves "1;2;3;4;5" and shows the placeholder, and
    // choosing constant again puts "1;2;3;4;5" back.
    if (m_startShown) {
        m_startText = m_start->text();
    }
    const bool editable = startEditable();
    m_startShown = editable;
    m_start->setEnabled(editable);
    m_start->setText(editable ? m_startText : uiText(texts::kRuleSelectedCombs));
}

void RuleDialog::accept() {
    const bool editable = startEditable();
    // start begins as the prefilled rule's start and is passed to validateRule by pointer with
    // `editable`; whatever it holds afterwards becomes both Start and Last.
    std::array<uint8_t, 5> start = m_rule.Start;
    const std::optional<std::string> refused = validateRule(
        toStdString(m_comment->text()), editable, toStdString(m_start->text()), m_rules, &start);
    if (refused) {
        m_shell.error(*refused);
        // Only the digits error sends the focus to the start field; any other refusal sends it to
        // the comment.
        QLineEdit* field = *refused == texts::kBadDrawDigits ? m_start : m_comment;
        field->setFocus();
        field->selectAll();
        return;
    }
    m_rule.Comment = toStdString(m_comment->text());
    m_rule.FromDraw = m_fromDraw->isChecked() ? 1 : 0;
    m_rule.Step = m_step->value();
    m_rule.Start = start;
    // Last and Count are reset, so the confirmed rule carries no position or count over from the
    // prefill.
    m_rule.Last = start;
    m_rule.Count = 0;
    QDialog::accept();
}

}  // namespace pentad
