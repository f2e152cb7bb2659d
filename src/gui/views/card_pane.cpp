// SPDX-License-Identifier: GPL-3.0-or-later
#include "views/card_pane.h"

#include <QAction>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include "app/workspace.h"
#include "filters/filter_texts.h"
#include "shell/command_set.h"
#include "views/card_model.h"
#include "views/view_controls.h"
#include "views/view_pane_texts.h"
#include "views/view_sheets.h"
#include "views/view_texts.h"
#include "widgets/action_button.h"

namespace pentad {
namespace {

// Builds the card tab and keeps its DrawCard in step with the workspace archive. The CardModel
// reads m_card and m_options by reference. refresh therefore rebuilds the card and then resets the
// model, and repaint copies the form's colour settings into m_options before asking the model to
// redraw. createCommands registers the filter, export and colour commands, binds the two buttons
// and the context menu, and applies the current colour options. Both selection changes and model
// resets emit selectionChanged.
constexpr int kDigitColumnWidth = 30;
constexpr int kNumberColumnWidth = 60;

}  // namespace

CardPane::CardPane(Workspace& workspace, QWidget* parent)
    : QWidget(parent), m_workspace(workspace) {
    setObjectName(QStringLiteral("tsCard"));
    // The model keeps references to m_card and m_options, which are members of this pane and so
    // live as long as it does.
    m_model = new CardModel(m_card, m_options, this);
    m_view = makeGridView("sgCard", m_model, this);
    m_view->verticalHeader()->hide();
    m_view->setColumnWidth(0, kNumberColumnWidth);
    for (int c = 1; c < CardModel::kColumnCount; ++c) {
        m_view->setColumnWidth(c, kDigitColumnWidth);
    }
    m_include = new QPushButton(this);
    m_include->setObjectName(QStringLiteral("btnCardInclude"));
    m_exclude = new QPushButton(this);
    m_exclude->setObjectName(QStringLiteral("btnCardExclude"));

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_include);
    buttons->addWidget(m_exclude);
    buttons->addStretch(1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(m_view, 1);
    layout->addLayout(buttons);

    connect(m_view->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &CardPane::selectionChanged);
    // A reset drops the view's selection, so the pane reports a selection change here as well.
    connect(m_model, &QAbstractItemModel::modelReset, this, &CardPane::selectionChanged);
}

QList<QAction*> CardPane::createCommands(
    CommandSet& commands, const std::function<void(const SheetTable&)>& exportSheet) {
    const MainFormSettings& form = m_workspace.form();
    // form is captured by reference, so each check reads the setting as it is at that moment.
    auto shown = [&form] { return form.TabCard; };
    // The filters are enabled only while the tab is shown and every selected cell lies in a digit
    // column. Their values are taken from the card for the selected ranges.
    const ViewFilterCommands filters = addViewFilterCommands(
        commands, m_workspace, "CardFilter_Include", "CardFilter_Exclude", texts::kTabCard,
        [this, shown] { return shown() && selectionInDigits(); },
        [this] { return cardSelectionValues(m_card, selectionRanges(*m_view->selectionModel())); });
    QAction* exportCard = commands.add({.name = "CardXlsExport",
                                        .caption = texts::kCmdCardXlsExport,
                                        .enabled = [this] { return m_model->columnCount() > 2; },
                                        .execute =
                                            [this, exportSheet] {
                                                // Brings the card up to date before the export. It
                                                // rebuilds only when marked dirty or when the draw
                                                // count differs.
                                                refresh(false);
                                                exportSheet(cardSheet(m_card));
                                            }});
    // Each colour toggle stores the flipped option in the workspace and then repaints, which
    // rereads the form's settings.
    auto toggle = [this](const char* key, bool value) {
        m_workspace.setViewOption(key, value);
        repaint();
    };
    commands.add({.name = "ViewColorCard",
                  .caption = texts::kCmdViewColorCard,
                  .enabled = shown,
                  .execute = [&form, toggle] { toggle("ColorCard", !form.ColorCard); },
                  .checked = [&form] { return form.ColorCard; }});
    commands.add(
        {.name = "ViewColorCardSequences",
         .caption = texts::kCmdViewColorCardSequences,
         .enabled = shown,
         .execute = [&form, toggle] { toggle("ColorCardSequences", !form.ColorCardSequences); },
         .checked = [&form] { return form.ColorCardSequences; }});
    bindButton(m_include, filters.include);
    bindButton(m_exclude, filters.exclude);
    const QList<QAction*> menu = {filters.include, filters.exclude, makeSeparator(this),
                                  exportCard};
    m_view->addActions(menu);
    // Paints with the saved options from the start, before any toggle.
    repaint();
    return menu;
}

void CardPane::refresh(bool force) {
    // The rebuild is skipped only when it is not forced, not marked dirty, and the card already
    // has one row per archived draw, for example 5000 rows for 5000 draws. m_dirty starts true, so
    // the first call builds the card.
    if (!force && !m_dirty && m_card.rowCount() == m_workspace.archive().count()) {
        return;
    }
    OperationScope op(m_workspace.shell(), texts::kStatusCard);
    m_dirty = false;
    m_card.update(m_workspace.archive().draws(), true);
    m_model->reload();
}

void CardPane::repaint() {
    const MainFormSettings& form = m_workspace.form();
    // The channel size comes from the configuration, so this call also serves a change of it.
    m_options = {form.ColorCard, form.ColorCardSequences, m_workspace.config().ChannelSize};
    m_model->repaint();
}

bool CardPane::selectionInDigits() const {
    const QItemSelection selection = m_view->selectionModel()->selection();
    if (selection.isEmpty()) {
        return false;
    }
    for (const QItemSelectionRange& r : selection) {
        // A range that starts in column 0 includes draw numbers, which are not digits, so the
        // whole selection is refused.
        if (r.left() < 1) {
            return false;
        }
    }
    return true;
}

}  // namespace pentad
