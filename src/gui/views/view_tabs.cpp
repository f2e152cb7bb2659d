// SPDX-License-Identifier: GPL-3.0-or-later
#include "views/view_tabs.h"

#include <algorithm>

#include <QAction>
#include <QChart>
#include <QHeaderView>
#include <QLegend>
#include <QMenu>
#include <QMenuBar>
#include <QTabWidget>
#include <QTableView>

#include "app/workspace.h"
#include "shell/command_set.h"
#include "shell/shell.h"
#include "shell/window_placement.h"
#include "views/card_pane.h"
#include "views/graph_pane.h"
#include "views/graph_window.h"
#include "views/layout_pane.h"
#include "views/repeats_window.h"
#include "views/sum_distribution.h"
#include "views/view_controls.h"
#include "views/view_pane_texts.h"
#include "views/view_texts.h"
#include "views/week_pane.h"
#include "widgets/gui_texts.h"
#include "widgets/qt_text.h"
#include "widgets/window_fit.h"

namespace pentad {
namespace {

// Wide enough for the chart and the range captions beside it.
constexpr int kSumsWindowWidth = 1250;

// Inserts `actions` into `menu` after `anchor` (at the end when it is not there).
void insertAfter(QMenu& menu, QAction* anchor, const QList<QAction*>& actions) {
    // The menu's current actions in order; indexOf gives -1 when `anchor` is not among them.
    const QList<QAction*> items = menu.actions();
    const qsizetype at = items.indexOf(anchor);
    // Example: for [A, anchor, B], at = 1 and `before` is B; for [A, anchor] or a missing anchor
    // it is null, and insertActions with null appends at the end.
    QAction* before = at >= 0 && at + 1 < items.size() ? items[at + 1] : nullptr;
    menu.insertActions(before, actions);
}

}  // namespace

ViewTabs::ViewTabs(Workspace& workspace, QTabWidget* tabs, QWidget* window)
    : QObject(window), m_workspace(workspace), m_tabs(tabs), m_window(window) {
    m_graph = new GraphPane(workspace, tabs);
    m_card = new CardPane(workspace, tabs);
    m_layout = new LayoutPane(workspace, tabs);
    m_week = new WeekPane(workspace, tabs);
    const MainFormSettings& form = workspace.form();
    // The order of this table fixes the order of the tabs; each pane is paired with its caption
    // and its saved visibility.
    const std::pair<QWidget*, std::pair<const char*, bool>> pages[] = {
        {m_graph, {texts::kTabGraphs, form.TabGraphs}},
        {m_card, {texts::kTabCard, form.TabCard}},
        {m_layout, {texts::kTabLayout, form.TabLayout}},
        {m_week, {texts::kTabWeek, form.TabWeek}},
    };
    for (const auto& [pane, tab] : pages) {
        const int index = tabs->addTab(pane, uiText(tab.first));
        // Hidden tabs are still added, so setTabShown can later find them through indexOf and show
        // them.
        tabs->setTabVisible(index, tab.second);
    }
    // Only the card, layout and week panes forward their selection changes; the graph pane is not
    // connected here.
    connect(m_card, &CardPane::selectionChanged, this, &ViewTabs::selectionChanged);
    connect(m_layout, &LayoutPane::selectionChanged, this, &ViewTabs::selectionChanged);
    connect(m_week, &WeekPane::selectionChanged, this, &ViewTabs::selectionChanged);
    // Only the tab in front is kept up to date; a tab brought to front
    // catches up with what changed while it was behind.
    connect(tabs, &QTabWidget::currentChanged, this, [this] {
        // While the shell is busy, switching tabs does not refresh; the busy work is expected to
        // refresh afterwards.
        if (m_workspace.shell().isIdle()) {
            refreshCurrent(false);
        }
    });
}

void ViewTabs::createCommands(CommandSet& commands,
                              std::function<void(const SheetTable&)> exportSheet) {
    // Kept for fillMenus, which looks actions up by name through it, so createCommands must run
    // before fillMenus.
    m_commands = &commands;
    m_graphMenu = m_graph->createCommands(commands);
    m_cardMenu = m_card->createCommands(commands, exportSheet);
    m_layoutMenu = m_layout->createCommands(commands, exportSheet);
    m_weekMenu = m_week->createCommands(commands);

    MainFormSettings& form = m_workspace.form();
    struct TabSwitch {
        const char* name;
        const char* caption;
        const char* key;
        QWidget* pane;
        bool* shown;
    };
    // The command name, such as "TabGraps", and the settings key are separate fields; fillMenus
    // looks the switches up by the command names exactly as written here.
    const TabSwitch switches[] = {
        {"TabGraps", texts::kCmdTabGraphs, "TabGraphs", m_graph, &form.TabGraphs},
        {"TabCard", texts::kCmdTabCard, "TabCard", m_card, &form.TabCard},
        {"TabLayout", texts::kCmdTabLayout, "TabLayout", m_layout, &form.TabLayout},
        {"TabWeek", texts::kCmdTabWeek, "TabWeek", m_week, &form.TabWeek},
    };
    for (const TabSwitch& s : switches) {
        // `s` is captured by value, but it holds a pointer to the settings flag, so execute
        // inverts the current value and checked always reads the live one.
        commands.add({.name = s.name,
                      .caption = s.caption,
                      .execute = [this, s] { setTabShown(s.pane, s.key, !*s.shown); },
                      .checked = [shown = s.shown] { return *shown; }});
    }
    // The repeats analysis needs at least one draw in the archive.
    commands.add({.name = "AnalyzeRepeats",
                  .caption = texts::kRepeatsCaption,
                  .enabled = [this] { return !m_workspace.archive().empty(); },
                  .execute = [this] { openRepeats(); }});
    // No enabled predicate is given for the sum distribution command.
    commands.add({.name = "TotalSumCombs", .caption = texts::kSumsCaption, .execute = [this] {
                      showSumDistribution();
                  }});
}

void ViewTabs::fillMenus(QMenuBar& bar, QMenu& view, QAction* colourAnchor, QAction* tabsAnchor) {
    QMenu* stats = nullptr;
    // The loop does not stop at the first match, so the last top-level menu captioned as the
    // statistics menu is used; a new one is added only when none exists.
    for (QAction* item : bar.actions()) {
        if (item->menu() != nullptr && item->text() == uiText(texts::kMenuStats)) {
            stats = item->menu();
        }
    }
    if (stats == nullptr) {
        stats = bar.addMenu(uiText(texts::kMenuStats));
    }
    stats->addSeparator();
    const std::pair<const char*, const QList<QAction*>*> submenus[] = {
        {texts::kTabGraphs, &m_graphMenu},
        {texts::kTabCard, &m_cardMenu},
        {texts::kTabLayout, &m_layoutMenu},
        {texts::kTabWeek, &m_weekMenu},
    };
    for (const auto& [title, actions] : submenus) {
        QMenu* submenu = stats->addMenu(uiText(title));
        // A section heading may come first.
        submenu->setSeparatorsCollapsible(false);
        submenu->addActions(*actions);
    }
    QMenu* extra = stats->addMenu(uiText(texts::kMenuExtraStats));
    // Both actions exist only after createCommands has added them.
    extra->addAction(m_commands->action(QStringLiteral("AnalyzeRepeats")));
    extra->addAction(m_commands->action(QStringLiteral("TotalSumCombs")));

    QList<QAction*> colours;
    for (const char* name : {"ViewColorCard", "ViewColorCardSequences", "ViewShemaGradient",
                             "ViewWeekChartMode", "ViewWeekChartType"}) {
        colours.append(m_commands->action(QString::fromUtf8(name)));
    }
    // The colour options go after their anchor, while the tab switches below go before theirs;
    // insertActions with a null anchor appends.
    insertAfter(view, colourAnchor, colours);
    QList<QAction*> tabs;
    for (const char* name : {"TabGraps", "TabCard", "TabLayout", "TabWeek"}) {
        tabs.append(m_commands->action(QString::fromUtf8(name)));
    }
    view.insertActions(tabsAnchor, tabs);
}

void ViewTabs::applyChanges(unsigned changes) {
    // New draws or view changes invalidate all four panes, including hidden and background ones,
    // so each rebuilds when next refreshed.
    if ((changes & (kChangeDraws | kChangeViews)) != 0) {
        m_graph->invalidate();
        m_card->invalidate();
        m_layout->invalidate();
        m_week->invalidate();
    }
    if ((changes & (kChangeViews | kChangeSettings)) != 0) {
        // View or settings changes repaint the card and layout without rebuilding their data.
        m_card->repaint();
        m_layout->repaint();
    }
    // The regular-stake test moves the offset draw by draw; nothing follows it.
    if (m_workspace.shell().isIdle() && !m_workspace.stakes().refreshSuspended()) {
        // An unforced refresh rebuilds the front pane only if it was invalidated or its window
        // moved.
        refreshCurrent(false);
    }
}

void ViewTabs::refreshCurrent(bool force) {
    // The front page is matched by pointer; any other widget in the tab bar is left alone.
    QWidget* current = m_tabs->currentWidget();
    if (current == m_graph) {
        m_graph->refresh(force);
    } else if (current == m_card) {
        m_card->refresh(force);
    } else if (current == m_layout) {
        m_layout->refresh(force);
    } else if (current == m_week) {
        m_week->refresh(force);
    }
}

void ViewTabs::setTabShown(QWidget* pane, const char* key, bool shown) {
    // The whole switch runs inside a busy scope of the shell.
    BusyScope busy(m_workspace.shell());
    // Stores the flag that the switch command's checked state reads.
    m_workspace.setViewOption(key, shown);
    m_tabs->setTabVisible(m_tabs->indexOf(pane), shown);
    if (shown) {
        // A tab being shown is brought to front and rebuilt in full; hiding a tab leaves the
        // choice of the new front tab to QTabWidget.
        m_tabs->setCurrentWidget(pane);
        refreshCurrent(true);
    }
}

void ViewTabs::setIdle(bool idle) {
    // The card pane gets no idle state here.
    m_graph->setIdle(idle);
    m_layout->setIdle(idle);
    m_week->setIdle(idle);
}

void ViewTabs::followNumberColumn(const QTableView& drawList) {
    QTableView* card = m_card->view();
    // The first column starts at the draw list's current width; the connection below keeps it in
    // step, and because the card is the context object, Qt drops the connection when the card is
    // destroyed.
    card->setColumnWidth(0, drawList.columnWidth(0));
    connect(drawList.horizontalHeader(), &QHeaderView::sectionResized, card,
            [card](int section, int, int width) {
                if (section == 0) {
                    card->setColumnWidth(0, width);
                }
            });
}

void ViewTabs::restoreLayout() {
    const MainFormSettings& form = m_workspace.form();
    // A stored height of zero or less counts as none saved, so the designed height is used.
    m_week->setChartHeight(form.WeekHeight > 0 ? form.WeekHeight : kDesignedWeekHeight);
    m_layout->setCompareHeight(form.LayoutCompareHeight > 0 ? form.LayoutCompareHeight
                                                            : kDesignedCompareHeight);
    for (int i = 0; i < kCompareLists; ++i) {
        // All compare lists restore their column widths from the same settings section.
        restoreColumnWidths(*m_layout->compareView(i), m_workspace.frm(), kMainFormSection);
    }
}

void ViewTabs::storeLayout() {
    // The heights only go into the form settings here; writing them out happens elsewhere.
    m_layout->storeHeights();
    m_week->storeHeights();
    for (int i = 0; i < kCompareLists; ++i) {
        saveColumnWidths(*m_layout->compareView(i), m_workspace.frm(), kMainFormSection);
    }
}

RepeatsWindow* ViewTabs::repeatsWindow() const {
    // The QPointer is null before the first open and becomes null again once the window object is
    // destroyed.
    return m_repeats.data();
}

void ViewTabs::openRepeats() {
    // Created on first use and reused afterwards; each open recalculates.
    if (m_repeats == nullptr) {
        m_repeats = new RepeatsWindow(m_workspace, m_window);
    }
    showChildWindow(*m_repeats);
    m_repeats->calculate();
}

void ViewTabs::showSumDistribution() {
    GraphData data;
    {
        // The status operation covers only the collection, and its scope ends before the window is
        // built.
        OperationScope op(m_workspace.shell(), texts::kStatusCollecting);
        data = sumDistributionGraphData(sumDistribution(m_workspace.archive().draws()));
    }
    // Each call builds a new window, parented to the main window and made application-modal below.
    auto* window = new GraphWindow(data, &m_workspace.frm(), m_window);
    window->setObjectName(QStringLiteral("TotalSumCombsWindow"));
    // The range captions carry the sums: the legend goes beside the chart,
    // where they fit in full.
    window->chart()->legend()->setAlignment(Qt::AlignRight);
    window->chart()->legend()->setShowToolTips(true);
    // Widened to at least 1250 pixels; a wider window keeps its own width.
    window->resize(std::max(window->width(), kSumsWindowWidth), window->height());
    window->setWindowModality(Qt::ApplicationModal);
    showChildWindow(*window);
}

}  // namespace pentad
