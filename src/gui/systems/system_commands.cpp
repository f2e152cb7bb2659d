// SPDX-License-Identifier: GPL-3.0-or-later
// The systems page and its commands: showing the page, the local system
// files (list, add, view or edit, delete) and the two ways of staking the
// system of the combination set's digits. Systems with a catalogue number
// came from the catalogue and are only shown; those made here are edited.
#include <filesystem>

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QTabWidget>

#include "online/systems_online.h"
#include "shell/command_set.h"
#include "shell/cp1251.h"
#include "shell/error.h"
#include "shell/file_io.h"
#include "shell/operation.h"
#include "shell/template_main.h"
#include "stakes/multi_stake_dialog.h"
#include "stats/stat_texts.h"
#include "systems/system_dialog.h"
#include "systems/system_play.h"
#include "systems/system_texts.h"
#include "systems/systems_model.h"
#include "systems/systems_pane.h"
#include "widgets/gui_texts.h"
#include "widgets/qt_text.h"

namespace pentad {
namespace {

// Registers the systems page's commands and menu and carries them out against either the online
// list or the local system files in the workspace folder. Each command's enabled and checked state
// comes from a lambda, so the page's visibility, the current row and the ledger are read again
// whenever the command set asks. Local adds and edits go through SystemDialog, then mayReplace and
// the store, and end with a reload that selects the touched file. The model's remember and forget
// keep the dialog's fields for rows whose file alone cannot fill them. The menu looks the actions
// up by name, so the commands are added before it is built.
bool tabShown(const QTabWidget* tabs, QWidget* page) {
    return tabs->isTabVisible(tabs->indexOf(page));
}

// A system made in this program has no catalogue number.
bool ownSystem(const tSystemInfo& info) {
    // A zero Id is not negative, so only negative ids count as made here and can be edited.
    return info.Id < 0;
}

// Only one system per count of numbers is kept: storing `info` replaces any
// other. True when there is none or the user agreed.
bool mayReplace(Shell& shell, const std::string& folder, const tSystemInfo& info) {
    // The record's own file name is skipped, so storing a system over its own file asks nothing.
    // The first other file for the same count decides: the user is asked once and the loop stops
    // there.
    const std::string own = systemFileName(info);
    for (const std::string& name :
         findFiles(joinPath(folder, kSystemsFolder), SystemMask(info.Nums))) {
        if (name != own) {
            return shell.confirmNo(format(texts::kConfirmReplaceSystem, int{info.Nums}));
        }
    }
    return true;
}

}  // namespace

// The picker handed to the dialog and the online list: `save` true asks for a target file, false
// for a source, both with the same filter and suffix.
std::function<QString(bool save)> TTemplateMain::systemFileChooser() {
    return [this](bool save) {
        const QString filter = uiText(texts::kSystemTextFilter);
        const QString suffix = uiText(texts::kSystemTextExtension);
        return save ? chooseSaveFile(uiText(texts::kSystemSaveTitle), filter, suffix)
                    : chooseOpenFile(uiText(texts::kSystemLoadTitle), filter, suffix);
    };
}

void TTemplateMain::createSystemCommands() {
    // Read on every call, so the commands follow the tab's visibility as it changes.
    auto shown = [this] { return tabShown(m_rightTabs, m_systemsPane); };
    // Made before the commands below, since the refresh command and the online list's own commands
    // call it.
    m_systemsOnline = std::make_unique<SystemsOnline>(m_workspace, *m_systemsPane, this);
    auto rowFocused = [this, shown] {
        const int row = m_systemsPane->currentRow();
        // A current row of -1 means none; the row must also lie below rowCount(), and the page
        // must be visible.
        return shown() && row >= 0 && row < m_systemsPane->model()->rowCount();
    };
    auto canStake = [this] {
        // Staking needs at least one combination in the set and an open ledger.
        return !m_workspace.combs().empty() && m_workspace.stakes().ledger().isOpen();
    };
    m_commands->add({.name = "SystemsOn",
                     .caption = texts::kCmdSystemsOn,
                     .execute = [this] { systemsToggle(); },
                     .checked = shown});
    m_commands->add({.name = "SystemsRefresh",
                     .caption = texts::kCmdSystemsRefresh,
                     .enabled = shown,
                     .execute = [this] {
                         // While the online list is active, refreshing it takes the place of
                         // rereading the folder.
                         if (m_systemsOnline->active()) {
                             m_systemsOnline->refresh();
                             return;
                         }
                         OperationScope op(shell(), texts::kStatusSystemsList);
                         // The current row's file name is passed on so the reload selects the same
                         // system again; an empty name when no row is current.
                         const int row = m_systemsPane->currentRow();
                         m_systemsPane->reload(
                             row >= 0 ? systemFileName(m_systemsPane->model()->system(row))
                                      : std::string());
                     }});
    // The online list adds its own commands, enabled by the same visibility test.
    m_systemsOnline->createCommands(*m_commands, shown);
    m_commands->add({.name = "SystemsAdd",
                     .caption = texts::kCmdSystemsAdd,
                     .enabled = shown,
                     .execute = [this] { systemsAdd(); }});
    m_commands->add({.name = "SystemsProp",
                     .caption = texts::kCmdSystemsProp,
                     .enabled = rowFocused,
                     .execute = [this] { systemsProp(); }});
    m_commands->add({.name = "SystemsDel",
                     .caption = texts::kCmdSystemsDel,
                     .enabled = rowFocused,
                     .execute = [this] { systemsDelete(); }});
    // Ctrl+Alt+J stakes the whole system; Alt+J below stakes it filtered by the list.
    QAction* all = m_commands->add({.name = "SystemStakeAll",
                                    .caption = texts::kCmdSystemStakeAll,
                                    .key = QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_J),
                                    .enabled = canStake,
                                    .execute = [this] { systemStake(false); }});
    QAction* byList = m_commands->add({.name = "SystemStakeFilter",
                                       .caption = texts::kCmdSystemStakeFilter,
                                       .key = QKeySequence(Qt::ALT | Qt::Key_J),
                                       .enabled = canStake,
                                       .execute = [this] { systemStake(true); }});
    // The stake commands come and go with the page.
    all->setVisible(false);
    byList->setVisible(false);
}

void TTemplateMain::createSystemMenu(QMenu* view) {
    // The nullptr entries mark where the separators go among the named commands.
    const char* names[] = {"SystemsOn",   nullptr,      "SystemsRefresh",
                           "SystemsDownload", "SystemsAdd", "SystemsProp",
                           "SystemsDel",  nullptr,      "SystemStakeAll",
                           "SystemStakeFilter"};
    auto* menu = new QMenu(uiText(texts::kMenuSystems), this);
    // The new menu goes just before the view menu in the menu bar.
    menuBar()->insertMenu(view->menuAction(), menu);
    // The list offers everything below the page switch and its separator.
    m_systemsPane->bindCommands(fillMenu(*menu, names).mid(2));

    // The view menu shows the same switch as the tab's item.
    QAction* on = action(QStringLiteral("SystemsOn"));
    auto* tabItem = new QAction(uiText(texts::kCmdSystemsTab), this);
    tabItem->setObjectName(QStringLiteral("SystemsOnTab"));
    tabItem->setCheckable(true);
    // Every change of the switch, such as its check after a toggle, is copied to the view menu's
    // item.
    connect(on, &QAction::changed, tabItem, [on, tabItem] {
        tabItem->setEnabled(on->isEnabled());
        tabItem->setChecked(on->isChecked());
    });
    connect(tabItem, &QAction::triggered, on, [on, tabItem] {
        // The switch decides the check mark, not the click.
        tabItem->setChecked(on->isChecked());
        // Triggering runs systemsToggle, whose new state comes back to the item through the
        // changed connection above.
        on->trigger();
    });
    view->addAction(tabItem);
}

void TTemplateMain::systemsToggle() {
    // The new state is the opposite of what the tab shows now.
    const bool show = !tabShown(m_rightTabs, m_systemsPane);
    {
        OperationScope op(shell(), texts::kPleaseWait);
        const int index = m_rightTabs->indexOf(m_systemsPane);
        if (show) {
            // The rows are loaded before the tab is made visible and current, so it does not first
            // appear empty.
            if (m_systemsOnline->active()) {
                m_systemsOnline->refresh();
            } else {
                m_systemsPane->reload();
            }
            m_rightTabs->setTabVisible(index, true);
            m_rightTabs->setCurrentIndex(index);
        } else {
            m_rightTabs->setTabVisible(index, false);
            // A hidden page keeps no rows; showing it again reloads them.
            m_systemsPane->clear();
        }
        // The two stake commands are visible exactly while the page is.
        action(QStringLiteral("SystemStakeAll"))->setVisible(show);
        action(QStringLiteral("SystemStakeFilter"))->setVisible(show);
    }
    // The view option is written after the wait scope above has closed.
    m_workspace.setViewOption("SystemsEnabled", show);
}

void TTemplateMain::systemsAdd() {
    // With the online list active, adding goes there with the same file picker.
    if (m_systemsOnline->active()) {
        m_systemsOnline->add(systemFileChooser());
        return;
    }
    // An empty record opens the dialog as a new, editable system.
    tSystemData data;
    auto chooser = [this](bool save) {
        const QString filter = uiText(texts::kSystemTextFilter);
        const QString suffix = uiText(texts::kSystemTextExtension);
        return save ? chooseSaveFile(uiText(texts::kSystemSaveTitle), filter, suffix)
                    : chooseOpenFile(uiText(texts::kSystemLoadTitle), filter, suffix);
    };
    SystemDialog dialog(shell(), data, true, chooser, this);
    if (dialog.exec() != QDialog::Accepted) {
        return;
    }
    data = dialog.data();
    // Declining the replacement stops before anything is written.
    if (!mayReplace(shell(), m_workspace.folder(), data.Info)) {
        return;
    }
    // guard returns false when the store throws, after showing the error under kErrorAddSystem.
    const bool stored = shell().guard(texts::kErrorAddSystem,
                                      [&] { storeLocalSystem(m_workspace.folder(), data); });
    if (stored) {
        // Remembered only when stored, so a failed store leaves no entry for a file that was never
        // written.
        m_systemsPane->model()->remember(data.Info);
    }
    // The reload runs either way and selects the new system's file name.
    m_systemsPane->reload(systemFileName(data.Info));
}

void TTemplateMain::systemsProp() {
    // Rows of the online list have no local file; their properties come from the online list.
    if (m_systemsPane->model()->online()) {
        m_systemsOnline->properties(systemFileChooser());
        return;
    }
    SystemsModel& model = *m_systemsPane->model();
    const int row = m_systemsPane->currentRow();
    if (row < 0 || row >= model.rowCount()) {
        return;
    }
    tSystemData data;
    data.Info = model.system(row);
    const std::string oldPath = model.filePath(row);
    // The lines are read from the file as cp1251 bytes and converted to UTF-8; a read failure
    // shows the error and stops.
    if (!shell().guard(texts::kErrorEditSystem,
                       [&] { data.CList = cp1251ToUtf8(readFileBytes(oldPath)); })) {
        return;
    }
    // Catalogue systems open read-only, only to be shown.
    const bool editable = ownSystem(data.Info);
    auto chooser = [this](bool save) {
        const QString filter = uiText(texts::kSystemTextFilter);
        const QString suffix = uiText(texts::kSystemTextExtension);
        return save ? chooseSaveFile(uiText(texts::kSystemSaveTitle), filter, suffix)
                    : chooseOpenFile(uiText(texts::kSystemLoadTitle), filter, suffix);
    };
    SystemDialog dialog(shell(), data, editable, chooser, this);
    // A read-only dialog has nothing to store, whichever button closed it.
    if (dialog.exec() != QDialog::Accepted || !editable) {
        return;
    }
    const tSystemData edited = dialog.data();
    // With the count unchanged the check is skipped: under the one-system-per-count rule, the file
    // for that count is the one being edited.
    if (edited.Info.Nums != data.Info.Nums &&
        !mayReplace(shell(), m_workspace.folder(), edited.Info)) {
        return;
    }
    // The new file is written before the old one is deleted, so a failed store leaves the old file
    // in place.
    shell().guard(texts::kErrorEditSystem, [&] {
        storeLocalSystem(m_workspace.folder(), edited);
        // New numbers or block rename the file.
        if (SystemFileName(m_workspace.folder(), edited.Info) != oldPath) {
            deleteFile(oldPath);
        }
        // Forget comes before remember, so when both records map to the same file name the edited
        // one stays.
        model.forget(data.Info);
        model.remember(edited.Info);
    });
    m_systemsPane->reload(systemFileName(edited.Info));
}

void TTemplateMain::systemsDelete() {
    // Online rows are removed through the online list.
    if (m_systemsPane->model()->online()) {
        m_systemsOnline->remove();
        return;
    }
    SystemsModel& model = *m_systemsPane->model();
    const int row = m_systemsPane->currentRow();
    if (row < 0 || row >= model.rowCount()) {
        return;
    }
    const tSystemInfo info = model.system(row);
    // The user must agree to deleting the system named by its title.
    if (!shell().confirmNo(format(texts::kConfirmDeleteSystem, info.Title))) {
        return;
    }
    shell().guard(texts::kErrorDeleteSystem, [&] {
        const std::string path = model.filePath(row);
        if (!deleteFile(path)) {
            // deleteFile reports failure by returning false; errno's text becomes the error that
            // guard shows.
            throw Error(systemErrorText(errno));
        }
        // Reached only when the file was deleted, since the throw above skips it.
        model.forget(info);
    });
    // No file is selected after the reload, since the deleted one is gone.
    m_systemsPane->reload();
}

void TTemplateMain::systemStake(bool filterByList) {
    const CombinationSet& combs = m_workspace.combs();
    StakeBook& book = m_workspace.stakes();
    // An empty plan ends the command before any dialog is shown.
    const std::optional<SystemPlan> plan =
        prepareSystemStakes(shell(), m_workspace.folder(), combs, filterByList);
    if (!plan) {
        return;
    }
    const std::optional<MultiStakeInput> input =
        MultiStakeDialog::ask(this, book.nextDraw(), plan->comment);
    if (!input) {
        return;
    }
    // The stakes are made for the draw number, the draw count and the comment the user entered.
    MakeSystemStakes(shell(), book, combs, m_workspace.config(), *plan, filterByList,
                     input->drawNumber, input->draws, input->comment);
}

}  // namespace pentad
