// SPDX-License-Identifier: GPL-3.0-or-later
// The commands of the menu "Сценарий": scenario files, the lines of the
// current scenario, the forecast and test runs with their Stop, and the run
// log. The runner reports its progress to the scenario status bar and the
// line it runs to the list; while it runs, the pages it works on are locked.
#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QTabWidget>
#include <QTableView>

#include "draws/draws_pane.h"
#include "filters/combs_pane.h"
#include "online/catalogue_panel.h"
#include "scenarios/line_dialog.h"
#include "scenarios/scenario_pane.h"
#include "scenarios/scenario_texts.h"
#include "shell/command_set.h"
#include "shell/template_main.h"
#include "stakes/test_count_dialog.h"
#include "stats/stat_pane.h"
#include "systems/system_texts.h"
#include "systems/systems_pane.h"
#include "widgets/gui_texts.h"
#include "widgets/qt_text.h"

namespace pentad {
namespace {

// The Qt form of a file filter written "description|pattern".
QString dialogFilter(const char* filter) {
    // Keeps the text before the first "|"; a filter without one comes back whole.
    return uiText(filter).section(QLatin1Char('|'), 0, 0);
}

// Disables widgets for the life of the scope, whatever way it is left.
class DisabledScope {
public:
    // Every pointer must be non-null; each widget is disabled here and enabled again in the
    // destructor, also when the scope ends by an exception.
    explicit DisabledScope(std::initializer_list<QWidget*> widgets) : m_widgets(widgets) {
        for (QWidget* w : m_widgets) {
            w->setEnabled(false);
        }
    }
    ~DisabledScope() {
        for (QWidget* w : m_widgets) {
            w->setEnabled(true);
        }
    }
    // Not copyable, so one scope enables its widgets exactly once.
    DisabledScope(const DisabledScope&) = delete;
    DisabledScope& operator=(const DisabledScope&) = delete;

private:
    std::vector<QWidget*> m_widgets;
};

}  // namespace

void TTemplateMain::createScenarioPages() {
    // The systems pane is built over the workspace's folder, and the catalogue panel is parented
    // to the scenario pane.
    m_systemsPane = new SystemsPane(m_workspace.folder(), this);
    m_scenarioPane = new ScenarioPane(m_workspace, this);
    m_cataloguePanel = new CataloguePanel(m_workspace, m_scenarioPane);
    // The catalogue panel sits below the scenario list at the height saved in the form.
    m_scenarioPane->addLowerPanel(m_cataloguePanel, m_workspace.form().ScriptLibraryHeight);
    connect(m_cataloguePanel, &CataloguePanel::selectionChanged, this,
            &TTemplateMain::updateActions);
    // When the catalogue replaces the scenario, the list reloads first and the actions are
    // re-evaluated against the new lines.
    connect(m_cataloguePanel, &CataloguePanel::scenarioReplaced, this, [this] {
        m_scenarioPane->refresh();
        updateActions();
    });
    const int systems = m_rightTabs->addTab(m_systemsPane, uiText(texts::kSystemsTab));
    m_systemsPane->setObjectName(QStringLiteral("tabSystems"));
    // The systems page waits for "Системная игра".
    m_rightTabs->setTabVisible(systems, false);
    m_rightTabs->addTab(m_scenarioPane, uiText(texts::kTabScenario));
    m_scenarioPane->setObjectName(QStringLiteral("tabScenario"));

    connect(m_scenarioPane, &ScenarioPane::selectionChanged, this, &TTemplateMain::updateActions);
    // Activating a row triggers ScriptEdit only while it is enabled, so a separator or an
    // out-of-range row opens nothing.
    connect(m_scenarioPane, &ScenarioPane::rowActivated, this, [this] {
        QAction* edit = action(QStringLiteral("ScriptEdit"));
        if (edit != nullptr && edit->isEnabled()) {
            edit->trigger();
        }
    });
    connect(m_systemsPane, &SystemsPane::selectionChanged, this, &TTemplateMain::updateActions);
    // The same for the systems list: activation goes through SystemsProp and its enabled test.
    connect(m_systemsPane, &SystemsPane::rowActivated, this, [this] {
        QAction* prop = action(QStringLiteral("SystemsProp"));
        if (prop != nullptr && prop->isEnabled()) {
            prop->trigger();
        }
    });
}

void TTemplateMain::bindScenarioRunner() {
    ScenarioRunner& runner = m_workspace.runner();
    // Each runner status change refreshes the status bar and the commands' enabled state, which is
    // how Stop becomes available.
    runner.onStatus = [this] { updateRunState(); };
    // The list follows the line the runner is working on.
    runner.onLine = [this](int index) { m_scenarioPane->selectRow(index); };
    // Log documents open through the shell.
    m_workspace.scriptLog().openDocument = [this](const std::string& path) {
        shell().openDocument(path);
    };
}

void TTemplateMain::createScenarioCommands() {
    bindScenarioRunner();
    // The lambdas below keep raw pointers to the scenario and the runner, so the workspace must
    // outlive the commands.
    Scenario* scenario = &m_workspace.scenario();
    ScenarioRunner* runner = &m_workspace.runner();
    auto notEmpty = [scenario] { return !scenario->empty(); };
    // True only for a current row inside the scenario that is not a separator; Clone and Edit
    // share it.
    auto filterLine = [this, scenario] {
        const int row = m_scenarioPane->currentRow();
        return row >= 0 && row < scenario->count() && !isSeparatorLine(scenario->lines()[row]);
    };
    // Commands given this context react to their keys only while focus is in the widget holding
    // the action or in its children.
    auto listKey = Qt::WidgetWithChildrenShortcut;
    m_commands->add({.name = "ScriptOpen",
                     .caption = texts::kCmdScriptOpen,
                     .key = QKeySequence(Qt::CTRL | Qt::Key_J),
                     .execute = [this] { scriptOpen(); }});
    m_commands->add({.name = "ScriptSave",
                     .caption = texts::kCmdScriptSave,
                     .key = QKeySequence(Qt::CTRL | Qt::Key_I),
                     .enabled = notEmpty,
                     .execute = [this] { scriptSave(); }});
    // The run goes through runScenario, so the panes are locked and the window active while it
    // lasts.
    m_commands->add(
        {.name = "ScriptRun",
         .caption = texts::kCmdScriptRun,
         .key = QKeySequence(Qt::Key_F10),
         .enabled = [runner] { return runner->CanRun(); },
         .execute = [this, runner] { runScenario([runner] { runner->ScriptRun(); }); }});
    m_commands->add({.name = "ScriptTest",
                     .caption = texts::kCmdScriptTest,
                     .key = QKeySequence(Qt::CTRL | Qt::Key_F10),
                     .enabled = [runner] { return runner->CanRun(); },
                     .execute = [this] { scriptTest(); }});
    m_commands->add({.name = "ScriptStop",
                     .caption = texts::kCmdScriptStop,
                     .key = QKeySequence(Qt::CTRL | Qt::Key_X),
                     .enabled = [runner] { return runner->CanStop(); },
                     .execute = [runner] { runner->ScriptStop(); },
                     .idleTest = false});
    // Index -1 makes scriptLineDialog start a new line with default options.
    m_commands->add({.name = "ScriptAdd",
                     .caption = texts::kCmdScriptAdd,
                     .key = QKeySequence(Qt::CTRL | Qt::Key_Insert),
                     .execute = [this] { scriptLineDialog(-1, false); }});
    m_commands->add({.name = "ScriptEmpty",
                     .caption = texts::kCmdScriptEmpty,
                     .key = QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_Insert),
                     .enabled = notEmpty,
                     .execute = [this] { scriptEmpty(); }});
    m_commands->add({.name = "ScriptLoad", .caption = texts::kCmdScriptLoad, .execute = [this] {
                         scriptLoad();
                     }});
    m_commands->add({.name = "ScriptClone",
                     .caption = texts::kCmdScriptClone,
                     .key = QKeySequence(Qt::CTRL | Qt::Key_K),
                     .enabled = filterLine,
                     .execute = [this] { scriptLineDialog(m_scenarioPane->currentRow(), false); }});
    QAction* edit = m_commands->add(
        {.name = "ScriptEdit",
         .caption = texts::kCmdScriptEdit,
         .key = QKeySequence(Qt::CTRL | Qt::Key_Enter),
         .enabled = filterLine,
         .execute = [this] { scriptLineDialog(m_scenarioPane->currentRow(), true); }});
    // Either Enter key of the keyboard.
    edit->setShortcuts(
        {QKeySequence(Qt::CTRL | Qt::Key_Enter), QKeySequence(Qt::CTRL | Qt::Key_Return)});
    // The keys that other lists use too work only in the scenario list.
    m_commands->add({.name = "ScriptDel",
                     .caption = texts::kCmdScriptDel,
                     .key = QKeySequence(Qt::CTRL | Qt::Key_Delete),
                     .keyContext = listKey,
                     .enabled = [this] { return !m_scenarioPane->selectedRows().empty(); },
                     .execute = [this] { scriptDelete(); }});
    m_commands->add({.name = "ScriptClr",
                     .caption = texts::kCmdScriptClr,
                     .enabled = notEmpty,
                     .execute = [this] { scriptClear(); }});
    m_commands->add({.name = "ScriptUp",
                     .caption = texts::kCmdScriptUp,
                     .key = QKeySequence(Qt::CTRL | Qt::Key_Up),
                     .keyContext = listKey,
                     .enabled =
                         [this, scenario] {
                             const int row = m_scenarioPane->currentRow();
                             return row > 0 && row < scenario->count();
                         },
                     .execute = [this] { scriptMove(true); }});
    m_commands->add({.name = "ScriptDown",
                     .caption = texts::kCmdScriptDown,
                     .key = QKeySequence(Qt::CTRL | Qt::Key_Down),
                     .keyContext = listKey,
                     .enabled =
                         [this, scenario] {
                             const int row = m_scenarioPane->currentRow();
                             return row >= 0 && row + 1 < scenario->count();
                         },
                     .execute = [this] { scriptMove(false); }});
    // Both log commands are disabled while a run is going.
    m_commands->add({.name = "LogToggle",
                     .caption = texts::kCmdLogToggle,
                     .enabled = [runner] { return !runner->running(); },
                     .execute =
                         [this] {
                             // The busy state lasts while the log option changes.
                             BusyScope busy(shell());
                             m_workspace.setViewOption("ScriptLogEnabled",
                                                       !m_workspace.form().ScriptLogEnabled);
                         },
                     .checked = [this] { return m_workspace.form().ScriptLogEnabled; }});
    m_commands->add({.name = "LogsDelete",
                     .caption = texts::kCmdLogsDelete,
                     .enabled = [runner] { return !runner->running(); },
                     .execute = [this] { m_workspace.scriptLog().DeleteLogs(); }});
    m_cataloguePanel->createCommands(*m_commands);
}

void TTemplateMain::createScenarioMenu(QMenu* view) {
    // Each nullptr marks a separator between groups; fillMenu also returns the actions that become
    // the scenario list's context menu.
    const char* names[] = {"ScriptOpen",  "ScriptSave", nullptr,     "ScriptRun",   "ScriptTest",
                           "ScriptStop",  nullptr,      "ScriptAdd", "ScriptEmpty", "ScriptLoad",
                           "ScriptClone", "ScriptEdit", "ScriptDel", "ScriptClr",   nullptr,
                           "ScriptUp",    "ScriptDown", nullptr,     "LogToggle",   "LogsDelete"};
    auto* menu = new QMenu(uiText(texts::kMenuScenario), this);
    // The scenario menu goes in front of the View menu.
    menuBar()->insertMenu(view->menuAction(), menu);
    const QList<QAction*> contextMenu = fillMenu(*menu, names);
    m_scenarioPane->bindCommands(contextMenu);
    menu->addSeparator();
    // The catalogue's own submenu comes last, after a separator.
    menu->addMenu(m_cataloguePanel->createMenu(*m_commands, menu));
}

void TTemplateMain::updateRunState() {
    m_scenarioPane->showStatus();
    // Stop becomes available once the run is under way.
    m_commands->update();
}

void TTemplateMain::runScenario(const std::function<void()>& run) {
    // The keyboard must reach Stop during the run: the window takes the
    // activation back from the dialog that may just have closed, which a
    // window manager does not always hand back by itself.
    activateWindow();
    {
        // The inner block ends the lock before the final status, so the panes are enabled again
        // even if the run throws.
        DisabledScope locked({m_drawsPane, m_combsPane, m_statPane, m_scenarioPane->view()});
        run();
    }
    m_scenarioPane->showStatus();
}

void TTemplateMain::scriptOpen() {
    const QString path = chooseOpenFile(uiText(texts::kOpenScenarioTitle),
                                        dialogFilter(texts::kScenarioFilter),
                                        uiText(texts::kScenarioExtension));
    // An empty path or a failed Open leaves the list as it was.
    if (!path.isEmpty() && m_workspace.scenario().Open(toStdString(path))) {
        m_scenarioPane->refresh();
        // After opening, the first line is selected.
        m_scenarioPane->selectRow(0);
    }
}

void TTemplateMain::scriptSave() {
    const QString path = chooseSaveFile(uiText(texts::kSaveScenarioTitle),
                                        dialogFilter(texts::kScenarioFilter),
                                        uiText(texts::kScenarioExtension));
    if (!path.isEmpty()) {
        // An empty path means the save dialog was cancelled.
        m_workspace.scenario().SaveScenario(toStdString(path));
    }
}

void TTemplateMain::scriptLoad() {
    const QString path = chooseOpenFile(uiText(texts::kAddScenarioTitle),
                                        dialogFilter(texts::kScenarioFilter),
                                        uiText(texts::kScenarioExtension));
    if (path.isEmpty()) {
        return;
    }
    // The count before adding points at the first added line: with 5 lines and 3 added, row 5 is
    // selected; min keeps the row within the scenario.
    const int before = m_workspace.scenario().count();
    if (m_workspace.scenario().AddScenario(toStdString(path))) {
        m_scenarioPane->refresh();
        m_scenarioPane->selectRow(std::min(before, m_workspace.scenario().count() - 1));
    }
}

void TTemplateMain::scriptLineDialog(int index, bool replace) {
    Scenario& scenario = m_workspace.scenario();
    TScriptLine line;
    if (index >= 0) {
        // An existing line is parsed from its text; a new line starts from the form's
        // draws-exclude value, clamped to 0.
        line = TextToLine(scenario.GetLine(index));
    } else {
        line.Options.DrawsExclude = std::max(0, m_workspace.form().DrawsExclude);
    }
    LineDialog dialog(shell(), m_workspace.stats(), m_workspace.statPage(),
                      uiText(replace ? texts::kEditLineCaption : texts::kNewLineCaption),
                      line, this);
    if (dialog.exec() != QDialog::Accepted) {
        return;
    }
    // An edit stays on its row; an added line is selected at the row AddLine returns.
    int row = index;
    if (replace) {
        scenario.Edit(index, dialog.lineText());
    } else {
        row = scenario.AddLine(dialog.lineText());
    }
    m_scenarioPane->refresh();
    m_scenarioPane->selectRow(row);
}

void TTemplateMain::scriptEmpty() {
    // The new separator row is selected after the list reloads.
    const int row = m_workspace.scenario().AddSeparator();
    m_scenarioPane->refresh();
    m_scenarioPane->selectRow(row);
}

void TTemplateMain::scriptDelete() {
    const std::vector<int> rows = m_scenarioPane->selectedRows();
    if (m_workspace.scenario().Delete(rows)) {
        m_scenarioPane->refresh();
        // The selection is cleared because the deleted rows shift the indices of those after them.
        m_scenarioPane->view()->clearSelection();
    }
}

void TTemplateMain::scriptClear() {
    if (m_workspace.scenario().Clear()) {
        m_scenarioPane->refresh();
    }
}

void TTemplateMain::scriptMove(bool up) {
    const int row = m_scenarioPane->currentRow();
    Scenario& scenario = m_workspace.scenario();
    // A move at the list's edge returns false, and nothing is refreshed; otherwise the selection
    // follows the moved line.
    if (up ? scenario.MoveUp(row) : scenario.MoveDown(row)) {
        m_scenarioPane->refresh();
        m_scenarioPane->selectRow(up ? row - 1 : row + 1);
    }
}

void TTemplateMain::scriptTest() {
    // The count asked for is bounded by the archive's draw count less one; nullopt means the user
    // cancelled.
    const std::optional<int> tests = TestCountDialog::ask(this, m_workspace.archive().count() - 1);
    if (!tests) {
        return;
    }
    ScenarioRunner& runner = m_workspace.runner();
    // The count is captured by value; the runner by reference is enough because runScenario calls
    // the lambda before it returns.
    runScenario([&runner, count = *tests] { runner.ScriptTest(count); });
}

}  // namespace pentad
