// SPDX-License-Identifier: GPL-3.0-or-later
// The manual stake dialog: fields prefilled from the stake, the running sum
// and the checks on OK.
#include "stakes/stake_dialog.h"

#include <algorithm>
#include <limits>
#include <optional>

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QSpinBox>
#include <QStringList>
#include <QVBoxLayout>

#include "shell/shell.h"
#include "stakes/regular_stakes.h"
#include "stakes/stake_texts.h"
#include "widgets/button_texts.h"
#include "widgets/gui_texts.h"
#include "widgets/qt_text.h"

namespace pentad {
namespace {

// Upper bound on the comment's length, applied to the line edit below.
constexpr int kCommentLength = 64;

QString stakeDigitsText(const TNumberSet& digits) {
    QStringList words;
    // The loop stops at Count or at the array's size, whichever comes first. Count 0 gives "", and
    // Count 5 with digits 1,2,3,4,5 gives "1;2;3;4;5".
    for (int i = 0; i < digits.Count && i < static_cast<int>(digits.Digits.size()); ++i) {
        words.append(QString::number(digits.Digits[static_cast<size_t>(i)]));
    }
    return words.join(QLatin1Char(';'));
}

}  // namespace

StakeDialog::StakeDialog(Shell& shell, const TStakeRec& stake, QWidget* parent)
    : QDialog(parent), m_shell(shell), m_stake(stake) {
    setWindowTitle(uiText(texts::kStakeDialogCaption));

    m_drawNumber = new QSpinBox(this);
    m_drawNumber->setObjectName(QStringLiteral("edDrawNumber"));
    // A draw number can be any positive int.
    m_drawNumber->setRange(1, std::numeric_limits<int>::max());
    m_drawNumber->setValue(stake.DrawNumber);
    m_drawNumber->setMinimumWidth(120);

    m_digits = new QLineEdit(this);
    m_digits->setObjectName(QStringLiteral("edDigits"));
    m_digits->setText(stakeDigitsText(stake.Stake));

    m_sum = new QLineEdit(this);
    m_sum->setObjectName(QStringLiteral("edSum"));
    m_sum->setReadOnly(true);
    // The sum is shown read-only and takes no focus, so Tab moves from the digits straight on to
    // the comment.
    m_sum->setFocusPolicy(Qt::NoFocus);
    m_sum->setMaximumWidth(60);

    m_comment = new QLineEdit(this);
    m_comment->setObjectName(QStringLiteral("edComment"));
    m_comment->setMaxLength(kCommentLength);
    m_comment->setText(toQString(stake.Comment));

    m_draws = new QSpinBox(this);
    m_draws->setObjectName(QStringLiteral("edDraws"));
    // The number of draws runs from 1 to 65535 and always starts at 1, whatever the stake held.
    m_draws->setRange(1, 65535);
    m_draws->setValue(1);
    m_draws->setMinimumWidth(120);

    // Long captions read best above their fields.
    auto* layout = new QVBoxLayout(this);
    auto addField = [&](const char* caption, QWidget* field, QWidget* beside = nullptr) {
        auto* label = new QLabel(uiText(caption), this);
        label->setBuddy(field);
        layout->addWidget(label);
        auto* row = new QHBoxLayout;
        // Only the comment and digits fields get stretch factor 1; the other rows end in a stretch
        // that keeps their fields at their own width.
        row->addWidget(field, field == m_comment || field == m_digits ? 1 : 0);
        if (beside != nullptr) {
            row->addSpacing(12);
            row->addWidget(new QLabel(uiText(texts::kStakeDialogSum), this));
            row->addWidget(beside);
        }
        if (field != m_comment && field != m_digits) {
            row->addStretch(1);
        }
        layout->addLayout(row);
    };
    addField(texts::kStakeDialogDraw, m_drawNumber);
    addField(texts::kStakeDialogDigits, m_digits, m_sum);
    addField(texts::kStakeDialogComment, m_comment);
    addField(texts::kStakeDialogDraws, m_draws);

    QDialogButtonBox* buttons = dialogButtons(*this);

    layout->addSpacing(8);
    layout->addWidget(buttons);

    // The sum is recomputed on every edit. The direct call fills it in for the prefilled digits,
    // because setText ran before this connection existed.
    connect(m_digits, &QLineEdit::textChanged, this, &StakeDialog::updateSum);
    updateSum();
    m_digits->setFocus();
    m_digits->selectAll();
    setMinimumWidth(460);
}

int StakeDialog::draws() const {
    return m_draws->value();
}

void StakeDialog::updateSum() {
    // Every word that reads as a number counts, whether or not the whole
    // text is a valid combination yet.
    long long sum = 0;
    // Words are split on ";" or ",", and empty words are dropped. For "1; 2,x;3", the words are
    // "1", " 2", "x", "3"; trimming makes " 2" read as 2, and "x" fails, so the sum is 6.
    const QStringList words =
        m_digits->text().split(QRegularExpression(QStringLiteral("[;,]")), Qt::SkipEmptyParts);
    for (const QString& word : words) {
        bool ok = false;
        const int value = word.trimmed().toInt(&ok);
        if (ok) {
            sum += value;
        }
    }
    m_sum->setText(QString::number(sum));
}

void StakeDialog::accept() {
    // The digits start at zero and are passed to validateRule by pointer; only after it refuses
    // nothing are they copied into the stake.
    std::array<uint8_t, 5> digits{};
    // The rule checks are the same as for a stake, with no rules to clash.
    const std::optional<std::string> refused = validateRule(
        toStdString(m_comment->text()), true, toStdString(m_digits->text()), {}, &digits);
    if (refused) {
        m_shell.error(*refused);
        // Only a missing comment sends the focus to the comment; every other refusal sends it to
        // the digits.
        QLineEdit* field = *refused == texts::kNeedComment ? m_comment : m_digits;
        field->setFocus();
        field->selectAll();
        return;
    }
    m_stake.DrawNumber = m_drawNumber->value();
    // The stake always holds exactly five digits. fill(0) clears any slots past the five copied,
    // since the loop above shows the array may be longer than five.
    m_stake.Stake.Count = 5;
    m_stake.Stake.Digits.fill(0);
    std::copy(digits.begin(), digits.end(), m_stake.Stake.Digits.begin());
    m_stake.Comment = toStdString(m_comment->text());
    QDialog::accept();
}

}  // namespace pentad
