// SPDX-License-Identifier: GPL-3.0-or-later
// The commands of the menu "Статистика": computing the statistics table,
// the comparison with the full set and its ideal line, the favourite
// methods and their descriptions, and the filters that cut the combination
// set by the selected rows or by one filter item.
//
// F7 and Ctrl+F7 belong to two commands each: the keep / delete filters of
// the statistics table and the favourites commands. Inside the table the
// keys run the table's command (the favourites one when the filter cannot
// run); everywhere else they run the favourites command.
#include <QAction>
#include <QDialog>
#include <QMenu>
#include <QMenuBar>

#include "filters/favourites_dialog.h"
#include "filters/filter_dialog.h"
#include "filters/filter_texts.h"
#include "shell/command_set.h"
#include "shell/template_main.h"
#include "stats/description_dialog.h"
#include "stats/stat_pane.h"
#include "stats/stat_texts.h"
#include "widgets/gui_texts.h"
#include "widgets/qt_text.h"

namespace pentad {
namespace {

// Restores the list's weights when a filter item brought its own.
class SavedWeights {
public:
    // Saves the weights at construction and restores them in the destructor, so the restore runs
    // on every exit from the enclosing scope, an exception included.
    explicit SavedWeights(TStatList& list) : m_list(list) { m_list.SaveWeights(); }
    ~SavedWeights() { m_list.RestoreWeights(); }
    // Copying is deleted so that one saved state is restored exactly once.
    SavedWeights(const SavedWeights&) = delete;
    SavedWeights& operator=(const SavedWeights&) = delete;

private:
    TStatList& m_list;
};

}  // namespace

// Registers the statistics commands by name; createStatMenu looks the actions up again by these
// same names, so the strings in both places must match.
void TTemplateMain::createStatCommands() {
    StatPage* page = &m_workspace.statPage();
    // Shared by the calculate and filter-dialog commands: true only with a non-empty archive and a
    // non-negative selectedEntry(), that is, a chosen method row.
    auto methodChosen = [this, page] {
        return !m_workspace.archive().empty() && page->selectedEntry() >= 0;
    };
    m_commands->add({.name = "DrawsStatCalc",
                     .caption = texts::kCmdStatCalc,
                     .enabled = methodChosen,
                     .execute = [this] { computeStatistics(true); }});
    // The total-line toggle can be used only while prefetches are on; its check mark follows the
    // page's ShowTotalLine flag.
    m_commands->add({.name = "DrawsStatShowTotalLine",
                     .caption = texts::kCmdShowTotalLine,
                     .enabled = [page] { return page->PrefetchsEnabled; },
                     .execute = [this] { toggleTotalLine(); },
                     .checked = [page] { return page->ShowTotalLine; }});
    m_commands->add({.name = "DrawsStatePrefetchsEnabled",
                     .caption = texts::kCmdPrefetchsEnabled,
                     .execute = [this] { togglePrefetchs(); },
                     .checked = [page] { return page->PrefetchsEnabled; }});
    m_commands->add({.name = "FiltersManager",
                     .caption = texts::kCmdFiltersManager,
                     .key = QKeySequence(Qt::Key_F7),
                     .hint = texts::kHintFiltersManager,
                     .execute = [this] { filtersManager(); }});
    m_commands->add({.name = "FiltersReset",
                     .caption = texts::kCmdFiltersReset,
                     .key = QKeySequence(Qt::CTRL | Qt::Key_F7),
                     .hint = texts::kHintFiltersReset,
                     .execute = [this] { filtersReset(); }});
    m_commands->add({.name = "FiltersInfo",
                     .caption = texts::kCmdFiltersInfo,
                     .key = QKeySequence(Qt::Key_F8),
                     .hint = texts::kHintFiltersInfo,
                     .enabled =
                         [this, page] {
                             // The description needs both a chosen method row and a non-empty help
                             // file name.
                             return page->selectedEntry() >= 0 &&
                                    !m_workspace.stats().HelpFile.empty();
                         },
                     .execute = [this] { filtersInfo(); }});
    // The table's keys work only inside the table (see the top of the file).
    auto canFilter = [this] { return m_workspace.filters().CanStatFilter(); };
    // With Qt::WidgetShortcut the key works only in a widget the action is added to (the table,
    // through its context menu), not window-wide like the favourites commands that carry the same
    // keys.
    m_commands->add({.name = "StatFilter_Include",
                     .caption = texts::kKeepSelected,
                     .key = QKeySequence(Qt::Key_F7),
                     .keyContext = Qt::WidgetShortcut,
                     .hint = texts::kHintStatInclude,
                     .enabled = canFilter,
                     .execute = [this] { m_workspace.filters().StatFilter(false); }});
    m_commands->add({.name = "StatFilter_Exclude",
                     .caption = texts::kDeleteSelected,
                     .key = QKeySequence(Qt::CTRL | Qt::Key_F7),
                     .keyContext = Qt::WidgetShortcut,
                     .hint = texts::kHintStatExclude,
                     .enabled = canFilter,
                     .execute = [this] { m_workspace.filters().StatFilter(true); }});
    m_commands->add(
        {.name = "StatFilter_Dialog",
         .caption = texts::kFilterDialogCaption,
         .hint = texts::kHintStatFilterDialog,
         .enabled = [this, methodChosen] { return methodChosen() && !m_workspace.combs().empty(); },
         .execute = [this] { statFilterDialog(); }});
}

void TTemplateMain::createStatMenu() {
    const char* names[] = {"DrawsStatCalc",
                           nullptr,
                           "DrawsStatShowTotalLine",
                           "DrawsStatePrefetchsEnabled",
                           nullptr,
                           "FiltersManager",
                           "FiltersReset",
                           "FiltersInfo",
                           nullptr,
                           "StatFilter_Include",
                           "StatFilter_Exclude",
                           "StatFilter_Dialog",
                           nullptr,
                           "DrawsStatExportToExcel"};
    QMenu* menu = menuBar()->addMenu(uiText(texts::kMenuStats));
    fillMenu(*menu, names);
    // The same action objects go into the menu and the table's context menu, so their enabled
    // state and captions are shared.
    QAction* include = action(QStringLiteral("StatFilter_Include"));
    QAction* exclude = action(QStringLiteral("StatFilter_Exclude"));
    // Parented to the window, which therefore owns it; in the context menu it divides the filter
    // entries from the calculate entry.
    auto* separator = new QAction(this);
    separator->setSeparator(true);
    // FiltersManager and FiltersReset are passed as the fallbacks the table uses for F7 and
    // Ctrl+F7 when its keep or delete command is disabled.
    m_statPane->bindCommands(action(QStringLiteral("DrawsStatCalc")), include, exclude,
                             action(QStringLiteral("FiltersManager")),
                             action(QStringLiteral("FiltersReset")),
                             {include, exclude, action(QStringLiteral("StatFilter_Dialog")),
                              separator, action(QStringLiteral("DrawsStatCalc"))});
}

void TTemplateMain::computeStatistics(bool force) {
    // Commands pass force = true; the chooser and the length field pass false.
    shell().guard("%s", [&] { m_workspace.statPage().Compute(force); });
}

void TTemplateMain::statMethodChosen(int item) {
    // Chooser and length input recompute only while the shell is idle, but applyChanges runs in
    // both cases.
    if (shell().isIdle()) {
        m_workspace.statPage().setChoiceIndex(item);
        computeStatistics(false);
    }
    applyChanges();
}

void TTemplateMain::statLengthEntered() {
    if (shell().isIdle()) {
        computeStatistics(false);
    }
    applyChanges();
}

void TTemplateMain::togglePrefetchs() {
    // The workspace builds the missing prefetch files when switched on.
    m_workspace.setPrefetchsEnabled(!m_workspace.statPage().PrefetchsEnabled);
    // The switch is forced through a full recompute so the table matches the new prefetch state.
    computeStatistics(true);
}

void TTemplateMain::toggleTotalLine() {
    {
        // The status text lasts only for the toggle inside this block and is gone before the
        // recomputation starts.
        StatusTextScope status(shell(), texts::kStatusCharts);
        m_workspace.setShowTotalLine(!m_workspace.statPage().ShowTotalLine);
    }
    computeStatistics(true);
}

void TTemplateMain::filtersManager() {
    // These locals are captured by reference in the file-chooser callbacks; they are declared
    // before the dialog and so outlive it.
    const QString namesFilter = uiText(texts::kFavNamesFilter);
    const QString namesSuffix = uiText(texts::kFavNamesExtension);
    FavouritesDialog dialog(
        shell(), m_workspace.stats(), m_workspace.favouritesPath(),
        [&] {
            return chooseOpenFile(uiText(texts::kFavHintNamesImport), namesFilter,
                                  namesSuffix);
        },
        [&] {
            return chooseSaveFile(uiText(texts::kFavHintNamesExport), namesFilter,
                                  namesSuffix);
        },
        this);
    // A cancelled dialog leaves favourites, method list and statistics untouched.
    if (dialog.exec() != QDialog::Accepted) {
        return;
    }
    {
        // The wait indicator covers saving the favourites and rebuilding the method list, and ends
        // before the recompute, which runs under its own guard.
        OperationScope op(shell(), texts::kPleaseWait);
        m_workspace.stats().SaveFavourites(shell(), m_workspace.favouritesPath(), true, false);
        m_workspace.rebuildMethodList(false);
    }
    // The chooser starts again at its first item, whatever method that is now.
    computeStatistics(true);
}

void TTemplateMain::filtersReset() {
    // Nothing changes unless the user confirms.
    if (!shell().confirm(texts::kConfirmFiltersReset)) {
        return;
    }
    {
        OperationScope op(shell(), texts::kPleaseWait);
        TStatList& list = m_workspace.stats();
        // Selects every entry of the list, saves that as the favourites, then refills the choosers
        // before the recompute.
        list.SelectAll();
        list.SaveFavourites(shell(), m_workspace.favouritesPath(), true, false);
        m_workspace.statPage().FillChoosers(false);
    }
    computeStatistics(true);
}

void TTemplateMain::filtersInfo() {
    const int entry = m_workspace.statPage().selectedEntry();
    // Guards against running with no method row chosen, even though the enabled check already asks
    // for one.
    if (entry >= 0) {
        DescriptionDialog dialog(m_workspace.stats().HelpUrl(entry), this);
        dialog.exec();
    }
}

void TTemplateMain::statFilterDialog() {
    // The dialog starts from the last accepted filter item, which m_filterItem keeps across calls.
    FilterDialog dialog(shell(), m_workspace.stats(), m_workspace.statPage(), m_filterItem, this);
    if (dialog.exec() != QDialog::Accepted) {
        return;
    }
    // The accepted item is kept even when it expands to no variant.
    m_filterItem = dialog.item();
    // Declared before the expansion, so any weights the item sets are undone when the function
    // returns.
    SavedWeights weights(m_workspace.stats());
    const auto variants = m_workspace.filters().ExpandVariants({m_filterItem}, 1);
    // Only the first variant is applied, with an undo point saved just before it; with no variants
    // the combination set and its undo stay untouched.
    if (!variants.empty()) {
        m_workspace.combs().SaveUndo(true);
        m_workspace.filters().ApplyVariant(variants.at(0));
    }
}

}  // namespace pentad
