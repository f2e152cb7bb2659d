// SPDX-License-Identifier: GPL-3.0-or-later
// The scenario line dialog: option fields, the seven filter fields with
// their edit buttons, and the round trip of a field through the filter
// dialog.
#include "scenarios/line_dialog.h"

#include <algorithm>
#include <climits>

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QSpinBox>
#include <QVBoxLayout>

#include "filters/filter_dialog.h"
#include "filters/filter_item.h"
#include "scenarios/scenario_texts.h"
#include "stats/stat_list.h"
#include "widgets/button_texts.h"
#include "widgets/gui_texts.h"
#include "widgets/qt_text.h"

namespace pentad {
namespace {

// A stored start list or stake mode at or above these counts is not used as an index; the
// constructor shows kStartFull or kStakeRand instead.
constexpr int kStartListCount = 3;
constexpr int kStakeModeCount = 9;

// "|" separates the fields of a line, so no field may hold one.
QValidator* fieldValidator(QObject* parent) {
    // The validator needs the whole text to match, so any text holding "|" is refused while
    // typing, which keeps the line's fields separable.
    return new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[^|]*")), parent);
}

}  // namespace

LineDialog::LineDialog(Shell& shell, const TStatList& list, const StatPage& page,
                       const QString& title, const TScriptLine& line, QWidget* parent)
    : QDialog(parent), m_shell(shell), m_list(list), m_page(page) {
    // An empty title falls back to the default caption.
    setWindowTitle(title.isEmpty() ? uiText(texts::kLineDialogCaption) : title);

    m_comment = new QLineEdit(this);
    m_comment->setObjectName(QStringLiteral("edComment"));
    // The validator is parented to its field and so is deleted with it.
    m_comment->setValidator(fieldValidator(m_comment));
    m_comment->setText(toQString(line.Comment));
    auto* commentLabel = new QLabel(uiText(texts::kLineComment), this);
    commentLabel->setBuddy(m_comment);

    m_startList = new QComboBox(this);
    m_startList->setObjectName(QStringLiteral("cbStartList"));
    for (const char* caption : texts::kStartDialogCaptions) {
        m_startList->addItem(uiText(caption));
    }
    // For example, a stored StartList of 5 shows as kStartFull rather than as an index that may
    // not exist in the combo box.
    m_startList->setCurrentIndex(
        line.Options.StartList < kStartListCount ? int{line.Options.StartList} : int{kStartFull});
    m_drawsExclude = new QSpinBox(this);
    m_drawsExclude->setObjectName(QStringLiteral("edDrawsExclude"));
    m_drawsExclude->setRange(0, INT_MAX);
    // A negative DrawsExclude from the line shows as 0; the upper bound is INT_MAX.
    m_drawsExclude->setValue(std::max(0, int{line.Options.DrawsExclude}));
    m_drawsExclude->setMinimumWidth(80);

    m_stakeMode = new QComboBox(this);
    m_stakeMode->setObjectName(QStringLiteral("cbStakeMode"));
    for (const char* caption : texts::kStakeModeCaptions) {
        m_stakeMode->addItem(uiText(caption));
    }
    m_stakeMode->setCurrentIndex(
        line.Options.StakeMode < kStakeModeCount ? int{line.Options.StakeMode} : int{kStakeRand});

    m_clearStakes = new QCheckBox(uiText(texts::kLineClearStakes), this);
    m_clearStakes->setObjectName(QStringLiteral("cbClearStakes"));
    m_clearStakes->setChecked(line.Options.ClearStakes);
    m_newOnly = new QCheckBox(uiText(texts::kLineNewOnly), this);
    m_newOnly->setObjectName(QStringLiteral("cbNewOnly"));
    m_newOnly->setChecked(line.Options.NewOnly);

    auto* options = new QGridLayout;
    auto* startLabel = new QLabel(uiText(texts::kLineStartLabel), this);
    startLabel->setBuddy(m_startList);
    auto* excludeLabel = new QLabel(uiText(texts::kLineExcludeLabel), this);
    excludeLabel->setBuddy(m_drawsExclude);
    auto* stakeLabel = new QLabel(uiText(texts::kLineStakeLabel), this);
    stakeLabel->setBuddy(m_stakeMode);
    options->addWidget(startLabel, 0, 0);
    options->addWidget(excludeLabel, 0, 1);
    options->addWidget(m_startList, 1, 0);
    options->addWidget(m_drawsExclude, 1, 1);
    options->addWidget(stakeLabel, 2, 0, 1, 2);
    options->addWidget(m_stakeMode, 3, 0, 1, 2);
    // Column 0 takes the spare width, leaving the draw count column narrow.
    options->setColumnStretch(0, 1);

    auto* filterBox = new QGroupBox(uiText(texts::kLineFiltersGroup), this);
    auto* filterGrid = new QGridLayout(filterBox);
    const QString hint = uiText(texts::kLineFilterHint);
    // Slot i gets edFilter(i+1), btnFilter(i+1) and its caption from kScenarioColumns[i+2], so
    // slot 0 uses the third column caption.
    for (int slot = 0; slot < kFilterCount; ++slot) {
        auto* field = new QLineEdit(filterBox);
        field->setObjectName(QStringLiteral("edFilter%1").arg(slot + 1));
        field->setValidator(fieldValidator(field));
        field->setText(toQString(line.Filters[static_cast<size_t>(slot)]));
        field->setToolTip(hint);
        // The dialog watches each field so that eventFilter can turn a double click into
        // editFilter.
        field->installEventFilter(this);
        auto* button = new QPushButton(uiText(texts::kBrowseButton), filterBox);
        button->setObjectName(QStringLiteral("btnFilter%1").arg(slot + 1));
        button->setToolTip(hint);
        // Not auto-default, so a focused browse button does not take Enter away from OK.
        button->setAutoDefault(false);
        // The width of four dots plus a margin keeps the button small next to its field.
        button->setFixedWidth(button->fontMetrics().horizontalAdvance(QStringLiteral("....")) + 16);
        auto* label =
            new QLabel(uiText(texts::kScenarioColumns[slot + 2]) + QLatin1Char(':'), filterBox);
        label->setBuddy(field);
        filterGrid->addWidget(label, slot, 0);
        filterGrid->addWidget(field, slot, 1);
        filterGrid->addWidget(button, slot, 2);
        // slot is captured by value, so each button opens its own field.
        connect(button, &QPushButton::clicked, this, [this, slot] { editFilter(slot); });
        m_filters[static_cast<size_t>(slot)] = field;
        m_filterButtons[static_cast<size_t>(slot)] = button;
    }
    filterGrid->setColumnStretch(1, 1);

    QDialogButtonBox* buttons = dialogButtons(*this);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(commentLabel);
    layout->addWidget(m_comment);
    layout->addSpacing(4);
    layout->addLayout(options);
    layout->addWidget(m_clearStakes);
    layout->addWidget(m_newOnly);
    layout->addSpacing(4);
    layout->addWidget(filterBox);
    layout->addSpacing(8);
    layout->addWidget(buttons);
    setMinimumWidth(560);
    m_comment->setFocus();
}

TScriptLine LineDialog::line() const {
    TScriptLine line;
    line.Comment = toStdString(m_comment->text());
    // currentIndex is -1 when nothing is chosen; it is clamped to 0 before narrowing to uint8_t.
    line.Options.StartList = static_cast<uint8_t>(std::max(0, m_startList->currentIndex()));
    line.Options.DrawsExclude = m_drawsExclude->value();
    line.Options.StakeMode = static_cast<uint8_t>(std::max(0, m_stakeMode->currentIndex()));
    line.Options.ClearStakes = m_clearStakes->isChecked();
    line.Options.NewOnly = m_newOnly->isChecked();
    for (size_t slot = 0; slot < m_filters.size(); ++slot) {
        // The filter fields are trimmed; the comment keeps its spaces.
        line.Filters[slot] = toStdString(m_filters[slot]->text().trimmed());
    }
    return line;
}

void LineDialog::editFilter(int slot) {
    // editFilter is public, so a slot outside 0..6 is ignored rather than indexing past the array.
    if (slot < 0 || slot >= kFilterCount) {
        return;
    }
    QLineEdit* field = m_filters[static_cast<size_t>(slot)];
    // The dialog starts from the field's current text, parsed against the statistics list.
    const TFilterItem item = TextToFilterItem(toStdString(field->text().trimmed()), m_list);
    FilterDialog dialog(m_shell, m_list, m_page, item, this);
    if (dialog.exec() == QDialog::Accepted) {
        // On Cancel the field's text stays as it was.
        field->setText(toQString(FilterItemToText(dialog.item())));
    }
    // Focus returns to the field whatever the dialog's result.
    field->setFocus();
}

bool LineDialog::eventFilter(QObject* watched, QEvent* event) {
    // Only a double click on one of the filter fields is consumed; returning true keeps the field
    // from handling it itself, and every other event or object goes to QDialog.
    if (event->type() == QEvent::MouseButtonDblClick) {
        for (int slot = 0; slot < kFilterCount; ++slot) {
            if (watched == m_filters[static_cast<size_t>(slot)]) {
                editFilter(slot);
                return true;
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}

}  // namespace pentad
