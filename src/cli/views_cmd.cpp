// SPDX-License-Identifier: GPL-3.0-or-later
// pentad-cli views: the analysis views as tab-separated text: the draw card
// with its colours, the layout and the comparison lists, the weekday table,
// the graph of one statistic, the repeats analysis and the sum distribution.
// Lengths not given are those the desktop program keeps in "Pentad.frm", so
// both show the same numbers.
#include <algorithm>
#include <climits>

#include "cli_checks.h"
#include "cli_context.h"
#include "cli_texts.h"
#include "game/game_texts.h"
#include "game/routines.h"
#include "json_writer.h"
#include "list_output.h"
#include "shell/error.h"
#include "stats/stat_texts.h"
#include "views/draw_card.h"
#include "views/layout_view.h"
#include "views/repeats.h"
#include "views/stat_graph.h"
#include "views/sum_distribution.h"
#include "views/view_texts.h"
#include "views/week_view.h"

namespace pentad::cli {
namespace {

// One instance is shared by every views subcommand, and each callback reads it through the shared
// pointer. The views command requires one subcommand, so only that subcommand's options are
// filled. An empty optional means the length or limit comes from the desktop settings. Only the
// card view reads limit, and only repeats reads repeatsLength and depth.
struct ViewOptions {
    std::optional<int> limit;
    std::optional<int> length;
    int offset = 0;
    std::string method;
    bool sorted = false;
    std::optional<int> repeatsLength;
    std::optional<int> depth;
    ListOptions output;
};

// Loads the archive and moves the analysis offset, refusing one that would
// hide every draw.
Workspace& openArchive(CliContext& ctx, int offset) {
    // The archive is loaded before workspace() is used, so the check below sees the current draws.
    ctx.loadArchive();
    Workspace& ws = ctx.workspace();
    // The check runs before setOffset, so an offset that is refused leaves the workspace's offset
    // unchanged.
    requireOffset(ws.archive(), offset);
    ws.setOffset(offset);
    return ws;
}

// Six upper-case hex digits, zero-padded, matching the "d:RRGGBB" form in the card help; for
// example 0x00FF00 gives "00FF00".
std::string hexColor(uint32_t rgb) {
    return format("%06X", rgb);
}

// Two decimals; for example 3.14159 gives "3.14", and the mean and the scaled sums share this
// form.
std::string realText(double v) {
    return format("%.2f", v);
}

// The columns "0".."9" of the card and the weekday table.
void addDigitColumns(ListTable& table, CellKind kind) {
    // The key gets a "d" prefix, so the column names are not bare numbers, while the header shows
    // the plain digit.
    for (int d = 0; d < kDigitCount; ++d) {
        table.addColumn("d" + std::to_string(d), std::to_string(d), kind);
    }
}

// The card does not call openArchive, so it takes no --offset and covers every draw of the
// archive. Each row holds the draw number, then one cell per digit: the digit with its colour, the
// digit alone, or empty.
int printCard(CliContext& ctx, const ViewOptions& o) {
    ctx.loadArchive();
    Workspace& ws = ctx.workspace();
    DrawCard card;
    card.update(ws.archive().draws(), true);
    const CardOptions colours{ws.form().ColorCard, ws.form().ColorCardSequences,
                              ws.config().ChannelSize};
    // Without --limit, INT_MAX leaves every row; with 500 rows and --limit 20 only 20 are printed,
    // and --limit 0 prints the header alone.
    const int rows = std::min(card.rowCount(), o.limit.value_or(INT_MAX));
    // The workbook holds the grid without its colours.
    const bool withColours = o.output.xlsx.empty();
    ListTable table{"card", texts::kTabCard};
    table.addColumn("draw", texts::kColumnDrawNumber, CellKind::Number);
    addDigitColumns(table, CellKind::Text);
    for (int r = 0; r < rows; ++r) {
        std::vector<std::string>& cells = table.addRow();
        cells.push_back(std::to_string(card.number(r)));
        for (int d = 0; d < kDigitCount; ++d) {
            // Every digit column gets a cell even when the digit is absent, so the cells stay
            // under their headers. For example, digit 7 with colour 0xFF0000 gives "7:FF0000", or
            // just "7" for a workbook or when there is no colour.
            std::string& cell = cells.emplace_back();
            if (card.has(r, d)) {
                cell = std::to_string(d);
                std::optional<uint32_t> c = card.cellColor(r, d, colours);
                if (withColours && c) {
                    cell += ':' + hexColor(*c);
                }
            }
        }
    }
    return emitList(ctx, table, o.output);
}

// The window length is --len, or the form's LayoutLen, and is taken after openArchive has applied
// --offset. The archive's hidden digits go to buildLayout with the tally.
int printLayout(CliContext& ctx, const ViewOptions& o) {
    Workspace& ws = openArchive(ctx, o.offset);
    const DrawArchive& archive = ws.archive();
    const LayoutGrid grid =
        buildLayout(digitTally(archive.draws(),
                               analysisWindow(archive, o.length.value_or(ws.form().LayoutLen))),
                    archive.hiddenDigits());
    // The header names the draws of the columns; the first column is the count.
    ListTable table{"layout", texts::kTabLayout};
    // The count column has an empty heading in the table; its key "count" still names it.
    table.addColumn("count", std::string(), CellKind::Number);
    // Each further column is keyed and headed by the draw number it stands for.
    for (int32_t draw : grid.draws) {
        table.addColumn(std::to_string(draw), std::to_string(draw));
    }
    for (int r = 0; r < grid.rowCount(); ++r) {
        std::vector<std::string>& cells = table.addRow();
        cells.push_back(std::to_string(grid.counts[static_cast<size_t>(r)]));
        for (int c = 0; c < grid.columnCount(); ++c) {
            cells.push_back(grid.cell(r, c));
        }
    }
    // The lambda holds grid by reference, so it is only valid while this function runs; emitList
    // uses it before the return.
    table.json = [&grid](JsonWriter& json) {
        json.beginObject();
        json.key("draws");
        json.beginArray();
        for (int32_t draw : grid.draws) {
            json.integer(draw);
        }
        json.endArray();
        json.key("rows");
        json.beginArray();
        for (int r = 0; r < grid.rowCount(); ++r) {
            json.beginObject();
            json.key("count");
            json.integer(grid.counts[static_cast<size_t>(r)]);
            json.key("cells");
            json.beginArray();
            for (int c = 0; c < grid.columnCount(); ++c) {
                json.string(grid.cell(r, c));
            }
            json.endArray();
            json.endObject();
        }
        json.endArray();
        json.endObject();
    };
    return emitList(ctx, table, o.output);
}

// One list is built per length in the form's LayoutCompareLen, each after the offset. --len is not
// read here.
int printCompare(CliContext& ctx, const ViewOptions& o) {
    Workspace& ws = openArchive(ctx, o.offset);
    std::vector<ListTable> lists;
    std::vector<std::pair<int, std::string>> windows;
    for (int length : ws.form().LayoutCompareLen) {
        CompareList list = buildCompareList(ws.archive(), length);
        // As the lists show them at first: by count, largest first.
        std::stable_sort(list.rows.begin(), list.rows.end(),
                         [](const auto& a, const auto& b) { return a.first > b.first; });
        // Every table has the same name "lists". The reference is used only within this pass of
        // the loop, before the next emplace_back can move the vector.
        ListTable& table = lists.emplace_back(ListTable{"lists", texts::kTabLayout});
        table.addColumn("count", texts::kCompareCountColumn, CellKind::Number);
        table.addColumn("digits", list.caption);
        for (const auto& [count, digits] : list.rows) {
            table.addRow() = {std::to_string(count), digits};
        }
        // windows runs parallel to lists, so windows[i] holds the length and caption of lists[i]
        // for the JSON below.
        windows.emplace_back(length, list.caption);
    }
    // Text and other formats print each list as its own table. JSON instead builds one table whose
    // callback writes a single array.
    if (!o.output.json) {
        return emitLists(ctx, lists, o.output);
    }
    // One member holding the five lists with their windows.
    ListTable all{"lists", texts::kTabLayout};
    all.json = [&](JsonWriter& json) {
        json.beginArray();
        for (size_t i = 0; i < lists.size(); ++i) {
            json.beginObject();
            json.key("length");
            json.integer(windows[i].first);
            json.key("caption");
            json.string(windows[i].second);
            json.key("rows");
            json.beginArray();
            for (const std::vector<std::string>& row : lists[i].rows) {
                json.beginObject();
                json.key("count");
                // The count is already stored as text in the row, so numberText writes it as a
                // JSON number, not as a string.
                json.numberText(row[0]);
                json.key("digits");
                json.string(row[1]);
                json.endObject();
            }
            json.endArray();
            json.endObject();
        }
        json.endArray();
    };
    return emitList(ctx, all, o.output);
}

// There is one row per weekday with its translated name, then one count per digit from
// buildWeekTable. The window is --len or the form's WeekLen, after the offset.
int printWeek(CliContext& ctx, const ViewOptions& o) {
    Workspace& ws = openArchive(ctx, o.offset);
    const WeekTable week = buildWeekTable(
        ws.archive().draws(), analysisWindow(ws.archive(), o.length.value_or(ws.form().WeekLen)));
    ListTable table{"days", texts::kTabWeek};
    table.addColumn("day", std::string());
    addDigitColumns(table, CellKind::Number);
    for (int w = 0; w < kWeekDays; ++w) {
        std::vector<std::string>& cells = table.addRow();
        cells.push_back(tr(texts::kWeekDays[w]));
        for (int count : week.counts[static_cast<size_t>(w)]) {
            cells.push_back(std::to_string(count));
        }
    }
    return emitList(ctx, table, o.output);
}

int printGraph(CliContext& ctx, const ViewOptions& o) {
    Workspace& ws = ctx.workspace();
    // The method code is checked against the stats before the archive is loaded, so an unknown
    // code fails without reading the archive.
    const int entry = requireMethod(ws.stats(), o.method);
    openArchive(ctx, o.offset);
    const StatGraph graph =
        buildStatGraph(ws.stats(), entry, ws.archive(), o.length.value_or(ws.form().DrawsGraphLen),
                       o.sorted || ws.form().SortedDraws);
    ListTable table{"points", texts::kTabGraphs};
    table.addColumn("draw", texts::kColumnDrawNumber, CellKind::Number);
    table.addColumn("value", clitext::kColumnValue, CellKind::Number);
    table.addColumn("mean", clitext::kColumnMean, CellKind::Number);
    table.addColumn("mode", clitext::kColumnMode, CellKind::Number);
    for (const StatGraph::Point& p : graph.points) {
        // The mean and the mode belong to the whole graph; they are repeated on every row, so each
        // row can be read alone.
        table.addRow() = {std::to_string(p.draw), std::to_string(p.value), realText(graph.mean),
                          std::to_string(graph.mode)};
    }
    return emitList(ctx, table, o.output);
}

// The repeats view takes no offset and analyses every draw. The length and depth come from the
// options, else from the frm file's DrawsLength and DrawsDeep keys, else from the built-in
// defaults. The 64-bit values read there are narrowed to int.
int printRepeats(CliContext& ctx, const ViewOptions& o) {
    ctx.loadArchive();
    Workspace& ws = ctx.workspace();
    const IniFile& frm = ws.frm();
    const int length = o.repeatsLength.value_or(
        static_cast<int>(frm.readInt(kRepeatsSection, "DrawsLength", kDefaultRepeatsLength)));
    const int depth = o.depth.value_or(
        static_cast<int>(frm.readInt(kRepeatsSection, "DrawsDeep", kDefaultRepeatsDepth)));
    const RepeatsAnalysis analysis = analyseRepeats(ws.archive().draws(), length, depth);
    ListTable table{"repeats", texts::kTabGraphs};
    table.addColumn("draw", texts::kRepeatsColumns[0], CellKind::Number);
    table.addColumn("matches", texts::kRepeatsColumns[1], CellKind::Number);
    table.addColumn("count", texts::kRepeatsColumns[2], CellKind::Number);
    table.addColumn("draws", texts::kRepeatsColumns[3]);
    for (const RepeatRow& row : analysis.rows) {
        table.addRow() = {std::to_string(row.draw), std::to_string(row.matches),
                          std::to_string(row.count), row.earlierText()};
    }
    return emitList(ctx, table, o.output);
}

// The sums view takes no offset. It builds two tables: one row per sum from 0 to kSumCount-1 with
// the actual draw count and the scaled theoretical count, then three rows giving the scaled level
// of each sum range.
int printSums(CliContext& ctx, const ViewOptions& o) {
    ctx.loadArchive();
    const SumDistribution d = sumDistribution(ctx.workspace().archive().draws());
    // The two tables are default-built and named afterwards, so the "sums" and "ranges" keys are
    // set here and not from a texts tab.
    std::vector<ListTable> lists(2);
    ListTable& sums = lists[0];
    sums.name = "sums";
    sums.addColumn("sum", clitext::kColumnSum, CellKind::Number);
    sums.addColumn("draws", clitext::kColumnDraws, CellKind::Number);
    sums.addColumn("combinations", clitext::kColumnScaledCombinations, CellKind::Number);
    for (int s = 0; s < kSumCount; ++s) {
        sums.addRow() = {std::to_string(s), std::to_string(d.actualCount(s)),
                         realText(d.scaled(d.theoretical[static_cast<size_t>(s)]))};
    }
    ListTable& ranges = lists[1];
    ranges.name = "ranges";
    ranges.addColumn("range", clitext::kColumnRange);
    ranges.addColumn("level", clitext::kColumnLevel, CellKind::Number);
    for (int i = 0; i < 3; ++i) {
        ranges.addRow() = {tr(sumRangeCaption(d, i)),
                           realText(d.scaled(d.ranges[static_cast<size_t>(i)].level))};
    }
    return emitLists(ctx, lists, o.output);
}

}  // namespace

// The shared pointer o is kept alive by the callbacks after this function returns; ctx is captured
// by reference, so it must outlive the app. A callback only stores ctx.action, so the chosen view
// runs after parsing has finished.
void addViewsCommands(CLI::App& app, CliContext& ctx) {
    CLI::App* views = app.add_subcommand("views", tr("Виды анализа архива"));
    views->require_subcommand(1);
    auto o = std::make_shared<ViewOptions>();
    // Window lengths must be at least 1, while --offset and --limit accept 0.
    const auto positive = inRange(1, INT_MAX);
    auto addOffset = [o](CLI::App* cmd) {
        cmd->add_option("--offset", o->offset, tr("Последние тиражи, не входящие в анализ"))
            ->check(atLeast(0));
    };
    // print is a plain function pointer copied into both lambdas, so each subcommand keeps its own
    // view function.
    auto bind = [&ctx, o](CLI::App* cmd, int (*print)(CliContext&, const ViewOptions&)) {
        cmd->callback(
            [&ctx, o, print] { ctx.action = [&ctx, o, print] { return print(ctx, *o); }; });
    };

    auto* card = views->add_subcommand("card", tr("Карта тиражей, последние первыми: номер, затем "
                                                  "для каждой цифры \"d:RRGGBB\" или пусто"));
    card->add_option("--limit", o->limit, tr("Показать не более N тиражей"))->check(atLeast(0));
    // Only card and layout pass kListXlsx; the other views take addListOptions' default output
    // set.
    addListOptions(card, o->output, kListXlsx);
    bind(card, printCard);

    auto* layout =
        views->add_subcommand("layout", tr("Схема: цифры по количеству и последнему тиражу"));
    layout->add_option("--len", o->length, tr("Тиражей в окне (по умолчанию LayoutLen)"))
        ->check(positive);
    addOffset(layout);
    addListOptions(layout, o->output, kListXlsx);
    bind(layout, printLayout);

    auto* compare = views->add_subcommand("compare", tr("Пять списков сравнения"));
    addOffset(compare);
    addListOptions(compare, o->output);
    bind(compare, printCompare);

    auto* week = views->add_subcommand("week", tr("Выпавшие цифры по дням недели"));
    week->add_option("--len", o->length, tr("Тиражей в окне (по умолчанию WeekLen)"))
        ->check(positive);
    addOffset(week);
    addListOptions(week, o->output);
    bind(week, printWeek);

    auto* graph = views->add_subcommand(
        "graph",
        tr("По тиражам: номер, значение статистики графика, среднее и наиболее частое значение"));
    // --method is required, so printGraph always gets a code to check.
    graph->add_option("--method", o->method, tr("Код метода графика (флаг G, см. \"methods\")"))
        ->required();
    graph->add_option("--len", o->length, tr("Тиражей в окне (по умолчанию DrawsGraphLen)"))
        ->check(positive);
    graph->add_flag("--sorted", o->sorted, tr("Оценивать цифры каждого тиража по возрастанию"));
    addOffset(graph);
    addListOptions(graph, o->output);
    bind(graph, printGraph);

    auto* repeats = views->add_subcommand(
        "repeats", tr("Прежние тиражи, совпадающие с каждым из последних тиражей в 1..5 позициях"));
    repeats
        ->add_option("--length", o->repeatsLength,
                     tr("Просматриваемых последних тиражей (по умолчанию 100)"))
        ->check(positive);
    repeats
        ->add_option("--deep", o->depth,
                     tr("Прежних тиражей, сравниваемых с каждым (по умолчанию 100)"))
        ->check(positive);
    addListOptions(repeats, o->output);
    bind(repeats, printRepeats);

    auto* sums = views->add_subcommand(
        "sums", tr("Тиражи и масштабированные комбинации по сумме цифр, затем три диапазона сумм"));
    addListOptions(sums, o->output);
    bind(sums, printSums);
}

}  // namespace pentad::cli
