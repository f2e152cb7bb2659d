// SPDX-License-Identifier: GPL-3.0-or-later
// The spreadsheet export commands of the lists: the draw list, the
// statistics table, the combination list, the stake ledger and the ratings,
// each written as its list shows it to a workbook the user saves and may open
// (SpreadsheetExport). The analysis tabs export their tables the same way.
#include <QAbstractItemModel>
#include <QTableView>

#include "draws/draws_pane.h"
#include "filters/combs_pane.h"
#include "shell/command_set.h"
#include "shell/spreadsheet_export.h"
#include "shell/template_main.h"
#include "stakes/ratings_pane.h"
#include "stakes/stakes_pane.h"
#include "stats/stat_pane.h"
#include "stats/stat_texts.h"
#include "widgets/gui_texts.h"

namespace pentad {

void TTemplateMain::createExportCommands() {
    m_export = std::make_unique<SpreadsheetExport>(
        m_workspace, [this](const QString& title, const QString& filter, const QString& proposed) {
            return chooseExportFile(title, filter, proposed);
        });
    struct Export {
        const char* name;
        const char* caption;
        const char* title;
        std::function<const QTableView*()> view;
        std::function<bool()> enabled;
    };
    const Export exports[] = {
        {"DrawsXlsExport", texts::kCmdXlsExport, texts::kTabDraws,
         [this] { return m_drawsPane->view(); }, [this] { return !m_workspace.archive().empty(); }},
        {"DrawsStatExportToExcel", texts::kCmdStatXlsExport, texts::kStatPageCaption,
         [this] { return m_statPane->view(); },
         [this] { return m_workspace.statPage().rowCount() > 0; }},
        {"CombsXlsExport", texts::kCmdXlsExport, texts::kTabCombs,
         [this] { return m_combsPane->view(); }, [this] { return !m_workspace.combs().empty(); }},
        {"StakesXlsExport", texts::kCmdStakesXlsExport, texts::kTabStakes,
         [this] { return m_stakesPane->view(); },
         [this] { return m_workspace.stakes().ledger().isOpen(); }},
        {"RatingsXlsExport", texts::kCmdRatingsXlsExport, texts::kTabRatings,
         [this] { return m_ratingsPane->view(); },
         [this] { return m_ratingsPane->view()->model()->rowCount() > 0; }},
    };
    for (const Export& e : exports) {
        m_commands->add({.name = e.name,
                         .caption = e.caption,
                         .enabled = e.enabled,
                         .execute = [this, view = e.view, title = e.title] {
                             m_export->exportView(*view(), title);
                         }});
    }
}

}  // namespace pentad
