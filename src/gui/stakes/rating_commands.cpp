// SPDX-License-Identifier: GPL-3.0-or-later
// The commands of the menu "Рейтинг": rebuilding the ratings from the
// ledger, the CSV export, scenario lines made from rating rows, the
// efficiency mode of the E columns, the columns of the comparison with fair
// draws, the four graphs of stakes and ratings and the band of fair draws
// beside one row. The graphs of selected rating rows may be drawn while
// another operation runs.
#include <QAction>
#include <QTabWidget>

#include "game/game_texts.h"
#include "shell/command_set.h"
#include "shell/template_main.h"
#include "stakes/baseline_texts_gui.h"
#include "stakes/ratings_baseline.h"
#include "stakes/ratings_pane.h"
#include "stakes/stake_texts.h"
#include "stats/stat_texts.h"
#include "views/graph_window.h"
#include "widgets/gui_texts.h"
#include "widgets/qt_text.h"
#include "widgets/window_fit.h"

namespace pentad {
namespace {

// Passed as int to ratingsGraph; any value that is not one of the first three takes the
// match-count branch.
enum GraphKind { kProfitByDraw, kMatchesOfRows, kProfitsOfRows, kMatchCounts };

// The object name ratingsToScript looks for among the right-hand tabs.
constexpr const char* kScenarioPageName = "tabScenario";

// Dialog filter of the ratings export, from its "description|pattern" form.
QString csvFilter() {
    // Keeps only the text before the first '|'; for "A|B" the filter is "A".
    return uiText(texts::kRatingsCsvFilter).section(QLatin1Char('|'), 0, 0);
}

}  // namespace

// The three predicates below are shared by several commands. Each captures the book pointer or
// this, so they read the current state whenever a command's state is checked.
void TTemplateMain::createRatingCommands() {
    StakeBook* book = &m_workspace.stakes();
    // A ledger that is open but empty still disables the ledger graphs.
    auto ledgerFilled = [book] { return book->ledger().isOpen() && !book->ledger().IsEmpty(); };
    auto rowsSelected = [this] { return m_ratingsPane->hasSelection(); };
    auto ratingsFilled = [book] { return !book->ratings().empty(); };

    // Refreshing only needs an open ledger, even an empty one.
    m_commands->add({.name = "RatingsRefresh",
                     .caption = texts::kCmdRatingsRefresh,
                     .key = QKeySequence(Qt::Key_F5),
                     .enabled = [book] { return book->ledger().isOpen(); },
                     .execute = [book] { book->RatingsRefresh(); }});
    m_commands->add({.name = "RatingsExport",
                     .caption = texts::kCmdRatingsExport,
                     .enabled = ratingsFilled,
                     .execute = [this] { ratingsExport(); }});
    m_commands->add({.name = "RatingsToScript",
                     .caption = texts::kCmdRatingsToScript,
                     .enabled = rowsSelected,
                     .execute = [this] { ratingsToScript(); }});
    m_commands->add({.name = "StakesGraphDraws",
                     .caption = texts::kCmdStakesGraphDraws,
                     .key = QKeySequence(Qt::Key_F6),
                     .enabled = ledgerFilled,
                     .execute = [this] { ratingsGraph(kProfitByDraw); }});
    // The graphs of selected rows set idleTest to false, unlike the other commands here, and
    // require both a filled ledger and a selection.
    m_commands->add(
        {.name = "StakesGraphOverlap",
         .caption = texts::kCmdStakesGraphOverlap,
         .key = QKeySequence(Qt::CTRL | Qt::Key_F6),
         .enabled = [ledgerFilled, rowsSelected] { return ledgerFilled() && rowsSelected(); },
         .execute = [this] { ratingsGraph(kMatchesOfRows); },
         .idleTest = false});
    m_commands->add(
        {.name = "StakesGraphProfits",
         .caption = texts::kCmdStakesGraphProfits,
         .key = QKeySequence(Qt::ALT | Qt::Key_F6),
         .enabled = [ledgerFilled, rowsSelected] { return ledgerFilled() && rowsSelected(); },
         .execute = [this] { ratingsGraph(kProfitsOfRows); },
         .idleTest = false});
    m_commands->add({.name = "RatingsGraphOverlap",
                     .caption = texts::kCmdRatingsGraphOverlap,
                     .enabled = rowsSelected,
                     .execute = [this] { ratingsGraph(kMatchCounts); },
                     .idleTest = false});
    // The band chart is offered only for exactly one selected row, which front() below relies on.
    m_commands->add({.name = "RatingsGraphBaseline",
                     .caption = texts::kCmdRatingsGraphBaseline,
                     .enabled = [this] { return m_ratingsPane->selectedRows().size() == 1; },
                     .execute =
                         [this] {
                             GraphData data;
                             // bandGraph returns false after its own error handling, so no empty
                             // window is opened. This window is shown directly, not through
                             // showChildWindow.
                             if (m_ratingsPane->baseline()->bandGraph(
                                     m_ratingsPane->selectedRows().front(), data)) {
                                 (new GraphWindow(data, &m_workspace.frm(), this))->show();
                             }
                         }});
    m_commands->add({.name = "RatingsBaseline",
                     .caption = texts::kCmdRatingsBaseline,
                     .hint = texts::kHintRatingsBaseline,
                     .execute =
                         [this] {
                             RatingsBaseline* baseline = m_ratingsPane->baseline();
                             // setShown stores the option and emits changed, which shows or hides
                             // the columns. update then computes the figures only if they are out
                             // of date, shown and nothing else runs.
                             baseline->setShown(!baseline->shown());
                             baseline->update();
                         },
                     .checked = [this] { return m_ratingsPane->baseline()->shown(); }});
    // The three modes share one body and differ only in the index. Each command shows as checked
    // when the form's RatingsEffMode equals its index.
    const char* const effModes[] = {"RatingsEffMode0", "RatingsEffMode1", "RatingsEffMode2"};
    for (int mode = 0; mode < 3; ++mode) {
        m_commands->add(
            {.name = effModes[mode],
             .caption = texts::kEffModeCaptions[mode],
             .execute =
                 [this, mode] {
                     // BusyScope spans both storing the option and the repaint, which reformats
                     // every E cell in the new mode.
                     BusyScope busy(shell());
                     m_workspace.setViewOption("RatingsEffMode", mode);
                     m_ratingsPane->repaint();
                 },
             .checked = [this, mode] { return m_workspace.form().RatingsEffMode == mode; }});
    }
}

void TTemplateMain::ratingsExport() {
    const QString path = chooseSaveFile(uiText(texts::kRatingsExportTitle), csvFilter(),
                                        uiText(texts::kCsvExtension));
    // An empty path means the file dialog was cancelled, so nothing is exported.
    if (!path.isEmpty()) {
        m_workspace.stakes().ExportRatings(toStdString(path));
    }
}

void TTemplateMain::ratingsToScript() {
    // When no scenario line was made, the current tab stays as it is. Otherwise the tab is found
    // by object name; if none matches, nothing switches.
    if (m_workspace.ratingsToScript(m_ratingsPane->selectedRows()) == 0) {
        return;
    }
    for (int i = 0; i < m_rightTabs->count(); ++i) {
        if (m_rightTabs->widget(i)->objectName() == QLatin1String(kScenarioPageName)) {
            m_rightTabs->setCurrentIndex(i);
            break;
        }
    }
}

void TTemplateMain::ratingsGraph(int kind) {
    StakeBook& book = m_workspace.stakes();
    const TRatingsArray& ratings = book.ratings();
    std::vector<TRatingRec> rows;
    // Copies the selected records, skipping indexes outside the ratings. Later changes to the
    // ratings do not reach the graph being built.
    for (int r : m_ratingsPane->selectedRows()) {
        if (r >= 0 && r < static_cast<int>(ratings.size())) {
            rows.push_back(ratings[static_cast<size_t>(r)]);
        }
    }
    GraphData data;
    bool built = false;
    {
        StatusTextScope status(shell(), texts::kStatusCharts);
        // built is whatever guard returns. Only a build it reports as successful opens a window.
        built = shell().guard("%s", [&] {
            switch (kind) {
                case kProfitByDraw:
                    data = profitByDrawGraph(book.ledger().readAll(), texts::kCmdStakesGraphDraws);
                    break;
                case kMatchesOfRows:
                case kProfitsOfRows: {
                    // The rows' comments choose which ledger stakes are drawn. The same data
                    // serves both graphs, and the profit flag switches between profits and matches
                    // along with the caption.
                    std::vector<std::string> comments;
                    for (const TRatingRec& r : rows) {
                        comments.push_back(r.Comment);
                    }
                    const bool profit = kind == kProfitsOfRows;
                    data = stakesByDrawGraph(
                        book.ledger().readAll(), comments, profit,
                        profit ? texts::kCmdStakesGraphProfits : texts::kCmdStakesGraphOverlap);
                    break;
                }
                default:
                    data = matchCountGraph(rows, texts::kCmdRatingsGraphOverlap);
                    break;
            }
        });
    }
    if (built) {
        auto* window = new GraphWindow(data, &m_workspace.frm(), this);
        showChildWindow(*window);
    }
}

}  // namespace pentad
