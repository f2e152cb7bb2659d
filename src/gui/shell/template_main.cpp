// SPDX-License-Identifier: GPL-3.0-or-later
// The frame of the main window: panes, status bar, menus, the start-up stage
// and the layout kept in "Pentad.frm".
#include "shell/template_main.h"

#include <algorithm>

#include <QAction>
#include <QClipboard>
#include <QFileDialog>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QSplitter>
#include <QStatusBar>
#include <QTabWidget>
#include <QTimer>

#include "draws/draws_pane.h"
#include "filters/combination_texts.h"
#include "filters/combs_pane.h"
#include "game/game_texts.h"
#include "online/catalogue_panel.h"
#include "online/systems_online.h"
#include "online/update_commands.h"
#include "scenarios/scenario_pane.h"
#include "shell/command_set.h"
#include "shell/error.h"
#include "shell/language_menu.h"
#include "shell/messages.h"
#include "shell/qt_user_interface.h"
#include "shell/spreadsheet_export.h"
#include "shell/view_state.h"
#include "shell/window_placement.h"
#include "stakes/stake_texts.h"
#include "stats/stat_pane.h"
#include "stats/stat_texts.h"
#include "systems/systems_pane.h"
#include "views/view_tabs.h"
#include "widgets/gui_texts.h"
#include "widgets/qt_text.h"
#include "widgets/window_fit.h"

namespace pentad {
namespace {

// The statistics list has no view to save, so its column widths and sort are stored in the frm
// file under this name through explicit width vectors.
constexpr const char* kStatListName = "lvStat";
// initialise is not called directly; startInitialisation queues it on the event loop this many
// milliseconds later.
constexpr int kStartTimerMs = 100;
// This index is the seventh panel, the stretching status line; it is the same index
// status_hints.cpp passes to statusPanel.
constexpr int kStatusLinePanel = 6;
// The share of the screen's width and height the window takes at first start.
constexpr double kFirstStartScreenShare = 0.9;
// Minimum widths of status panels 1..6; the status line takes the rest.
constexpr std::array<int, 6> kPanelWidths = {130, 140, 90, 120, 90, 90};

// The longest texts status panels 1..6 are expected to show.
std::array<std::string, 6> longestPanelTexts() {
    // Sample texts with the widest numbers each panel is expected to show; the third panel holds a
    // semicolon list, not a formatted text.
    return {format(texts::kPanelDraws, 999999),
            format(texts::kPanelNextDraw, 999999),
            "9;9;9;9;9",
            format(texts::kPanelCombs, 100000),
            format(texts::kPanelStakes, 9999999),
            format(texts::kPanelRatings, 999999)};
}

// Widens a status panel to hold `text` whole: a cut number reads as another.
void holdText(QLabel& panel, const QString& text) {
    // The needed width is the text's advance plus the contents margins, the frame and the label
    // margin on both sides.
    const QMargins margins = panel.contentsMargins();
    const int width = panel.fontMetrics().horizontalAdvance(text) + margins.left() +
                      margins.right() + 2 * panel.frameWidth() + 2 * panel.margin();
    // Panels only ever grow, so a shorter text never makes them jump narrower.
    if (width > panel.minimumWidth()) {
        panel.setMinimumWidth(width);
    }
}

// Command names are UTF-8 C strings; action() looks them up as QString.
QString fromUtf8(const char* text) {
    return QString::fromUtf8(text);
}

// The open or save dialog of a command; empty when cancelled.
// It starts in `start`, a folder or a file to propose.
QString runFileDialog(QWidget* parent, const QString& start, QFileDialog::AcceptMode mode,
                      const QString& title, const QString& filter, const QString& suffix) {
    const bool open = mode == QFileDialog::AcceptOpen;
    QFileDialog dialog(parent, title, start, filter);
    dialog.setAcceptMode(mode);
    // An open dialog accepts only an existing file; a save dialog also accepts a new name.
    dialog.setFileMode(open ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    // A name typed without an extension gets `suffix` appended by the dialog.
    dialog.setDefaultSuffix(suffix);
    // Every dialog label is set through uiText, so the dialog follows the interface language
    // rather than the platform's.
    dialog.setLabelText(QFileDialog::Accept,
                        uiText(open ? texts::kFileDialogOpen : texts::kFileDialogSave));
    dialog.setLabelText(QFileDialog::Reject, uiText(texts::kButtonCancel));
    dialog.setLabelText(QFileDialog::FileName, uiText(texts::kFileDialogFileName));
    dialog.setLabelText(QFileDialog::FileType, uiText(texts::kFileDialogFileType));
    dialog.setLabelText(QFileDialog::LookIn, uiText(texts::kFileDialogLookIn));
    // Both cancelling and an accept with nothing selected give an empty string, which callers take
    // as cancel.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return {};
    }
    return dialog.selectedFiles().first();
}

}  // namespace

// The order matters. Panes come before commands because the commands use m_viewTabs, and commands
// before menus because the menus look actions up by name. restoreLayout runs last because it sizes
// panes that must already exist.
TTemplateMain::TTemplateMain(Workspace& workspace, QtUserInterface& ui, QWidget* parent)
    : QMainWindow(parent),
      m_workspace(workspace),
      m_ui(ui),
      m_commands(new CommandSet(workspace.shell(), this)) {
    // Set first, so that any box shown during construction already has this window as its owner.
    m_ui.setWindow(this);
    installWindowFitting();
    // A default size only; restoreLayout may replace it with the saved placement.
    resize(1100, 720);
    createPanes();
    createStatusBar();
    createCommands();
    createMenus();
    restoreLayout();

    // After every command, applyChanges pulls the workspace's change flags into the views and
    // re-enables actions.
    m_commands->setAfterCommand([this] { applyChanges(); });
    connect(&m_ui, &QtUserInterface::busyStateChanged, this, [this](bool busy) {
        updateActions();
        // A close asked for while busy happens once the operation is over.
        if (!busy && m_closePending) {
            // The close is queued rather than called, so it runs after this signal handler has
            // returned and closeEvent sees the idle state.
            QTimer::singleShot(0, this, &QWidget::close);
        }
    });
    connect(m_drawsPane, &DrawsPane::selectionChanged, this, &TTemplateMain::updateActions);
    connect(m_drawsPane, &DrawsPane::offsetEdited, this, &TTemplateMain::offsetEdited);
    // Activating a draw row goes through the DrawsInfo action, so it obeys the same enabling as
    // the menu item.
    connect(m_drawsPane, &DrawsPane::rowActivated, this, [this] {
        QAction* info = action(QStringLiteral("DrawsInfo"));
        if (info != nullptr && info->isEnabled()) {
            info->trigger();
        }
    });
    connect(m_statPane, &StatPane::methodChosen, this, &TTemplateMain::statMethodChosen);
    connect(m_statPane, &StatPane::lengthEntered, this, &TTemplateMain::statLengthEntered);
    connect(m_statPane, &StatPane::selectionChanged, this, &TTemplateMain::updateActions);
    connect(m_combsPane, &CombsPane::selectionChanged, this, &TTemplateMain::updateActions);
    connect(m_viewTabs, &ViewTabs::selectionChanged, this, &TTemplateMain::updateActions);
    // The exclude count is written to the form at once so CombsDelExists is evaluated against the
    // new value.
    connect(m_combsPane, &CombsPane::excludeCountChanged, this, [this](int value) {
        m_workspace.form().DrawsExclude = value;
        updateActions();
    });
    // Enter in the exclude field runs CombsDelExists only while that action is enabled.
    connect(m_combsPane, &CombsPane::excludeEntered, this, [this] {
        QAction* exclude = action(QStringLiteral("CombsDelExists"));
        if (exclude != nullptr && exclude->isEnabled()) {
            exclude->trigger();
        }
    });
    // "Вставить из буфера" is enabled while the clipboard holds text.
    connect(QGuiApplication::clipboard(), &QClipboard::dataChanged, this,
            &TTemplateMain::updateActions);
    // Runs after every pane and menu exists, so each widget with only a tooltip also gets it as a
    // status tip.
    mirrorHintsToStatusLine();
    // The first pass fills the panes and status panels before the window is shown.
    applyChanges();
}

// The runner and the interface object are not owned by this window and can outlive it, so they
// drop every reference to it here.
TTemplateMain::~TTemplateMain() {
    m_workspace.runner().onStatus = nullptr;
    m_workspace.runner().onLine = nullptr;
    m_ui.setStatusPanel(nullptr);
    m_ui.setWindow(nullptr);
}

void TTemplateMain::createPanes() {
    m_drawsPane = new DrawsPane(m_workspace, this);
    m_combsPane = new CombsPane(m_workspace, this);
    m_leftTabs = new QTabWidget(this);
    m_leftTabs->setObjectName(QStringLiteral("pcLeft"));
    m_leftTabs->addTab(m_drawsPane, uiText(texts::kTabDraws));
    m_leftTabs->addTab(m_combsPane, uiText(texts::kTabCombs));

    // The further analysis pages are added here as they come.
    m_statPane = new StatPane(m_workspace.statPage(), this);
    m_rightTabs = new QTabWidget(this);
    m_rightTabs->setObjectName(QStringLiteral("pcRight"));
    m_rightTabs->addTab(m_statPane, uiText(texts::kStatPageCaption));
    m_viewTabs = new ViewTabs(m_workspace, m_rightTabs, this);
    // Stake pages are added before the scenario pages, which keeps the tabs in their designed
    // order.
    createStakePages();
    // The systems and scenario pages close the row of tabs.
    createScenarioPages();

    m_splitter = new QSplitter(Qt::Horizontal, this);
    m_splitter->setObjectName(QStringLiteral("spMain"));
    // Neither side can be dragged down to zero width.
    m_splitter->setChildrenCollapsible(false);
    m_splitter->addWidget(m_leftTabs);
    m_splitter->addWidget(m_rightTabs);
    // Extra width goes to the analysis pages; the draw list keeps its width.
    m_splitter->setStretchFactor(0, 0);
    m_splitter->setStretchFactor(1, 1);
    setCentralWidget(m_splitter);
}

void TTemplateMain::createStatusBar() {
    // Panels below kPanelWidths.size() get fixed minimum widths. Any later panel, including the
    // status line at index 6, takes stretch 1.
    for (size_t i = 0; i < m_panels.size(); ++i) {
        auto* panel = new QLabel(this);
        // Object names count from one: sbPanel1 to sbPanel7.
        panel->setObjectName(QStringLiteral("sbPanel%1").arg(i + 1));
        panel->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
        panel->setContentsMargins(2, 0, 2, 0);
        if (i < kPanelWidths.size()) {
            panel->setMinimumWidth(kPanelWidths[i]);
            // The starting width is raised to fit the longest expected text in the interface
            // language.
            holdText(*panel, uiText(longestPanelTexts()[i]));
            statusBar()->addWidget(panel);
        } else {
            // A long status text is cut, never widens the window.
            panel->setMinimumWidth(1);
            statusBar()->addWidget(panel, 1);
        }
        m_panels[i] = panel;
    }
    // setStatusText of the interface object writes into this panel from now on.
    m_ui.setStatusPanel(m_panels[kStatusLinePanel]);
}

void TTemplateMain::createCommands() {
    // Exit goes through close(), so closeEvent's checks for a running script or operation still
    // apply.
    m_commands->add({.name = "ExitProgram",
                     .caption = texts::kCmdExitProgram,
                     .key = QKeySequence(Qt::ALT | Qt::Key_F4),
                     .execute = [this] { close(); }});
    createDrawCommands();
    createDownloadCommands();
    createCombCommands();
    createStatCommands();
    createStakeCommands();
    createRatingCommands();
    createScenarioCommands();
    createSystemCommands();
    createExportCommands();
    // m_export is only dereferenced when a tab's export command runs, never during this call.
    m_viewTabs->createCommands(*m_commands,
                               [this](const SheetTable& t) { m_export->exportTable(t); });
    createHelpCommands();
    m_updates = std::make_unique<UpdateCommands>(m_workspace, this, [this] { restart(); });
    m_updates->createCommands(*m_commands);
}

QList<QAction*> TTemplateMain::fillMenu(QMenu& menu, std::span<const char* const> names) {
    QList<QAction*> items;
    for (const char* name : names) {
        // A null entry becomes a separator. The returned list keeps separators in place, so it can
        // serve as a context menu in the same order.
        if (name == nullptr) {
            items.append(menu.addSeparator());
        } else {
            items.append(action(fromUtf8(name)));
            menu.addAction(items.back());
        }
    }
    return items;
}

void TTemplateMain::createMenus() {
    QMenu* file = menuBar()->addMenu(uiText(texts::kMenuFile));
    file->addAction(action(QStringLiteral("EditConfig")));
    file->addAction(action(QStringLiteral("EditShredding")));
    file->addSeparator();
    file->addAction(action(QStringLiteral("ExitProgram")));

    const char* drawCommands[] = {"DrawsDownload",  nullptr, "DrawsAdd",    "DrawsEdit",
                                  "DrawsDel",       nullptr, "DrawsImport", "DrawsExport",
                                  "DrawsXlsExport", nullptr, "DrawsInfo",   nullptr,
                                  "DrawsSorted"};
    QMenu* draws = menuBar()->addMenu(uiText(texts::kMenuDraws));
    // The same actions back both the Draws menu and the draws pane's context menu, so their
    // enabling is shared.
    const QList<QAction*> contextMenu = fillMenu(*draws, drawCommands);
    m_drawsPane->bindCommands(action(QStringLiteral("DrawsAdd")),
                              action(QStringLiteral("DrawsDel")), contextMenu);
    createDownloadMenus(file, draws);
    // "Язык интерфейса" stands apart between the settings and "Выход".
    QAction* exitItem = action(QStringLiteral("ExitProgram"));
    // The language menu is inserted before Exit, and then a separator goes between it and Exit.
    // The File menu ends with: separator, language menu, separator, Exit.
    m_languageMenu = new LanguageMenu(m_workspace, *file, exitItem, [this] { restart(); });
    file->insertSeparator(exitItem);

    createCombMenu();
    createStatMenu();
    createStakeMenus();

    QMenu* view = menuBar()->addMenu(uiText(texts::kMenuView));
    view->addAction(action(QStringLiteral("ViewColorDraws")));
    view->addAction(action(QStringLiteral("ViewColorCombs")));
    view->addSeparator();
    view->addAction(action(QStringLiteral("TabTables")));
    // The view tabs place their menus and items relative to these two actions.
    m_viewTabs->fillMenus(*menuBar(), *view, action(QStringLiteral("ViewColorCombs")),
                          action(QStringLiteral("TabTables")));
    // Both go before "Вид" in the menu bar.
    createSystemMenu(view);
    // Both calls insert their menus ahead of "Вид".
    createScenarioMenu(view);
    createHelpMenu();
}

void TTemplateMain::restoreLayout() {
    // A read failure is reported by the guard, and the remaining items keep their defaults.
    shell().guard(texts::kErrorLoadParameters, [&] {
        IniFile& frm = m_workspace.frm();
        // With no saved placement, the window takes 0.9 of the screen; the result tells whether to
        // show it maximised.
        m_startMaximised =
            restoreWindowPlacement(*this, frm, kMainFormSection, kFirstStartScreenShare);
        // The left side gets at least 50 pixels and the right the rest, at least 1. A width of
        // 1100 with a stored 300 gives {300, 800}; a stored 0 gives {50, 1050}.
        const int left = std::max(50, m_workspace.form().LeftPanelWidth);
        m_splitter->setSizes({left, std::max(1, width() - left)});
        restoreColumnWidths(*m_drawsPane->view(), frm, kMainFormSection);
        m_viewTabs->followNumberColumn(*m_drawsPane->view());
        // The statistics list keeps the norm columns to the comparison option.
        std::vector<int> widths = m_statPane->columnWidths();
        // Reading starts from the pane's current widths, which stay as they are when nothing is
        // stored.
        readColumnWidths(frm, kMainFormSection, kStatListName, widths);
        m_statPane->setColumnWidths(widths);
        restoreColumnWidths(*m_combsPane->view(), frm, kMainFormSection);
        restoreColumnWidths(*m_combsPane->filtersView(), frm, kMainFormSection);
        int column = 0;
        int direction = 0;
        // A nonzero direction sorts descending; without a stored sort the page keeps its own.
        if (readSortType(frm, kMainFormSection, kStatListName, column, direction)) {
            m_workspace.statPage().sortBy(column, direction != 0);
        }
        const MainFormSettings& form = m_workspace.form();
        // Only on the first start is the comparison option written back along with the flag, so
        // later starts keep the user's choice.
        if (!form.PrefetchsInit) {
            // The first start records the comparison option it started with.
            m_workspace.setViewOption("PrefetchsInit", true);
            m_workspace.setViewOption("PrefetchsEnabled", form.PrefetchsEnabled);
        }
        // A stored height of zero or less falls back to the designed height.
        m_statPane->setChartHeight(form.DrawsStatHeight > 0 ? form.DrawsStatHeight
                                                            : kDesignedStatHeight);
        m_combsPane->setFiltersHeight(form.FiltersHeight > 0 ? form.FiltersHeight
                                                             : kDesignedFiltersHeight);
        restoreStakeLayout();
        restoreColumnWidths(*m_scenarioPane->view(), frm, kMainFormSection);
        restoreColumnWidths(*m_systemsPane->view(), frm, kMainFormSection);
        m_viewTabs->restoreLayout();
    });
}

void TTemplateMain::saveLayout() {
    // One-shot. initialise sets the flag when another copy owns the data folder, so that copy's
    // layout file is not overwritten here.
    if (m_layoutSaved) {
        return;
    }
    m_layoutSaved = true;
    shell().guard(texts::kErrorWriteConfig, [&] {
        IniFile& frm = m_workspace.frm();
        saveWindowPlacement(*this, frm, kMainFormSection);
        MainFormSettings& form = m_workspace.form();
        const QList<int> sizes = m_splitter->sizes();
        // A collapsed or empty splitter leaves the stored width unchanged.
        if (!sizes.isEmpty() && sizes.first() > 0) {
            form.LeftPanelWidth = sizes.first();
        }
        form.DrawsStatLen = m_workspace.statPage().length();
        form.DrawsStatHeight = m_statPane->chartHeight();
        form.FiltersHeight = m_combsPane->filtersHeight();
        // The catalogue height is kept only while the panel is visible and has a height, so a
        // hidden panel does not store zero.
        if (m_cataloguePanel->isVisible() && m_cataloguePanel->height() > 0) {
            form.ScriptLibraryHeight = m_cataloguePanel->height();
        }
        m_viewTabs->storeLayout();
        form.saveLayout(frm);
        // The form's fields are written first; the column and sort writes that follow are grouped
        // under one IniFile::Batch.
        IniFile::Batch batch(frm);
        saveColumnWidths(*m_drawsPane->view(), frm, kMainFormSection);
        writeColumnWidths(frm, kMainFormSection, kStatListName, m_statPane->columnWidths());
        saveColumnWidths(*m_combsPane->view(), frm, kMainFormSection);
        saveColumnWidths(*m_combsPane->filtersView(), frm, kMainFormSection);
        saveStakeLayout();
        saveColumnWidths(*m_scenarioPane->view(), frm, kMainFormSection);
        saveColumnWidths(*m_systemsPane->view(), frm, kMainFormSection);
        const StatPage& page = m_workspace.statPage();
        // The same 1/0 encoding readSortType yields in restoreLayout.
        writeSortType(frm, kMainFormSection, kStatListName, page.sortColumn(),
                      page.sortDescending() ? 1 : 0);
    });
}

void TTemplateMain::showRestored() {
    // The flag comes from restoreLayout, so the show call must follow construction.
    if (m_startMaximised) {
        showMaximized();
    } else {
        show();
    }
}

void TTemplateMain::startInitialisation() {
    // Queued on a timer, so initialise runs from the event loop after the window has been shown.
    QTimer::singleShot(kStartTimerMs, this, &TTemplateMain::initialise);
}

QAction* TTemplateMain::action(const QString& name) const {
    return m_commands->action(name);
}

void TTemplateMain::updateActions() {
    m_commands->update();
    // Commands are updated first, then each pane is told whether it may accept edits.
    const bool idle = m_workspace.shell().isIdle();
    m_drawsPane->setIdle(idle);
    m_statPane->setIdle(idle);
    m_combsPane->setIdle(idle);
    m_viewTabs->setIdle(idle);
}

void TTemplateMain::applyChanges() {
    // takeChanges hands over the pending flags, so each change is applied by one call only.
    const unsigned changes = m_workspace.takeChanges();
    m_drawsPane->refresh((changes & kChangeDraws) != 0);
    // Everything computed from the archive follows its changes.
    // The regular-stake test moves the offset draw by draw; nothing follows it.
    if ((changes & (kChangeDraws | kChangeOffset | kChangeViews)) != 0 &&
        !m_workspace.stakes().refreshSuspended()) {
        computeStatistics(true);
    }
    m_statPane->refresh(m_workspace.statPage().PrefetchsEnabled);
    m_viewTabs->applyChanges(changes);
    m_combsPane->refresh(m_workspace.combs().TakeChanged());
    refreshStakeViews(m_workspace.stakes().takeChanges());
    m_scenarioPane->refresh();
    updateStatusPanels();
    updateActions();
}

void TTemplateMain::updateStatusPanels() {
    // The first three panels show the archive's texts; panels 3 to 5 show combinations, stakes and
    // ratings.
    const std::array<std::string, 3> archive = m_workspace.archive().statusTexts();
    for (size_t i = 0; i < archive.size(); ++i) {
        m_panels[i]->setText(uiText(archive[i]));
    }
    m_panels[3]->setText(uiText(m_workspace.combs().StatusPanelText()));
    m_panels[4]->setText(uiText(m_workspace.stakes().stakesPanelText()));
    m_panels[5]->setText(uiText(m_workspace.stakes().ratingsPanelText()));
    // Re-measured after every update, so a larger number widens its panel instead of being cut.
    for (size_t i = 0; i < kPanelWidths.size(); ++i) {
        holdText(*m_panels[i], m_panels[i]->text());
    }
}

void TTemplateMain::offsetEdited(int value) {
    // The offset is accepted only when idle. applyChanges runs either way, so a refused value is
    // replaced by the current offset in the editor.
    if (shell().isIdle()) {
        m_workspace.setOffset(value);
    }
    // A value refused while busy snaps back to the current offset.
    applyChanges();
}

QString TTemplateMain::chooseOpenFile(const QString& title, const QString& filter,
                                      const QString& suffix) {
    // Open and save dialogs start in the workspace's data folder.
    return runFileDialog(this, toQString(m_workspace.folder()), QFileDialog::AcceptOpen, title,
                         filter, suffix);
}

QString TTemplateMain::chooseSaveFile(const QString& title, const QString& filter,
                                      const QString& suffix) {
    return runFileDialog(this, toQString(m_workspace.folder()), QFileDialog::AcceptSave, title,
                         filter, suffix);
}

QString TTemplateMain::chooseExportFile(const QString& title, const QString& filter,
                                        const QString& proposedPath) {
    // The export dialog starts at the proposed file, folder and name together, and adds xlsx to a
    // name typed without an extension.
    return runFileDialog(this, proposedPath, QFileDialog::AcceptSave, title, filter,
                         QStringLiteral("xlsx"));
}

}  // namespace pentad
