// SPDX-License-Identifier: GPL-3.0-or-later
// pentad-cli scenario and "ratings to-scenario": the current scenario, its
// forecast and test runs, and scenario lines made from rating rows.
#include <algorithm>
#include <cstdio>

#include "baseline_output.h"
#include "cli_checks.h"
#include "cli_context.h"
#include "cli_texts.h"
#include "game/routines.h"
#include "list_output.h"
#include "run_watch.h"
#include "scenarios/script_line.h"
#include "shell/error.h"
#include "shell/text_utils.h"

namespace pentad::cli {
namespace {

// Shared by run and test, which bind their options to the same object; only the chosen command
// fills it, and test requires --count despite the default.
struct RunOptions {
    std::optional<uint32_t> seed;
    int jobs = 0;
    bool log = false;
    int count = 10;
};

// Loads what a run needs the way the program starts: archive, scenario, the
// default combination set.
bool prepareRun(CliContext& ctx, const RunOptions& o) {
    if (!ctx.loadArchive()) {
        return false;
    }
    Workspace& ws = ctx.workspace();
    ws.scenario().LoadCurrent();
    ws.generateDefaultCombs();
    if (o.log) {
        ws.scriptLog().enabled = true;
    }
    ws.scriptLog().openDocument = [](const std::string& path) {
        std::fprintf(stderr, "%s\n", path.c_str());
    };
    return true;
}

// Lines of the scenario and stakes made by the run (with the test cycles
// run), then the lists that follow it.
int printRunSummary(CliContext& ctx, const ListOptions& output, std::optional<int> cycles,
                    std::vector<ListTable> more = {}) {
    Workspace& ws = ctx.workspace();
    const ScenarioStatus& s = ws.runner().status();
    ListTable record{"summary", clitext::kTabScenario};
    record.record = true;
    record.addColumn("lines", clitext::kColumnLines, CellKind::Number);
    if (cycles) {
        record.addColumn("cycles", clitext::kColumnCycles, CellKind::Number);
    }
    record.addColumn("stakes", clitext::kColumnStakes, CellKind::Number);
    std::vector<std::string>& row = record.addRow();
    row.push_back(std::to_string(ws.scenario().count()));
    if (cycles) {
        row.push_back(std::to_string(*cycles));
    }
    row.push_back(std::to_string(s.stakes));
    more.insert(more.begin(), std::move(record));
    return emitLists(ctx, more, output);
}

}  // namespace

void addScenarioCommands(CLI::App& app, CliContext& ctx) {
    auto* scenario = app.add_subcommand("scenario", tr("Текущий сценарий (Pentad.lss)"));
    scenario->require_subcommand(1);

    auto* list = scenario->add_subcommand("list", tr("Строки сценария"));
    // Separator rows are kept in the table but written only with --separators.
    auto listOutput = addListOptions(list, kListSeparators);
    list->callback([&ctx, listOutput] {
        ctx.action = [&ctx, listOutput] {
            Scenario& s = ctx.workspace().scenario();
            s.LoadCurrent();
            ListTable table{"lines", clitext::kTabScenario};
            table.addColumn("number", clitext::kColumnNumber, CellKind::Number);
            table.addColumn("line", clitext::kColumnLine);
            const std::vector<std::string> lines = s.lines();
            // Numbers are 1-based positions in the scenario, separators included, so a line keeps
            // the same number whether or not separators are shown.
            for (size_t i = 0; i < lines.size(); ++i) {
                if (isSeparatorLine(lines[i])) {
                    table.addSeparatorRow();
                    table.rows.back().front() = std::to_string(i + 1);
                } else {
                    table.addRow() = {std::to_string(i + 1), lines[i]};
                }
            }
            return emitList(ctx, table, *listOutput);
        };
    });
    auto lineText = std::make_shared<std::string>();
    auto* add = scenario->add_subcommand("add", tr("Добавить строку"));
    add->add_option("line", *lineText,
                    tr("Текст строки (параметры|фильтр 1|...|фильтр 7|комментарий)"))
        ->required();
    add->callback([&ctx, lineText] {
        ctx.action = [&ctx, lineText] {
            // A separator line is not checked and is stored as an empty line; any other line must
            // pass requireScriptLine first.
            if (!isSeparatorLine(*lineText)) {
                requireScriptLine(*lineText, ctx.workspace().stats());
            }
            Scenario& s = ctx.workspace().scenario();
            s.LoadCurrent();
            // Stored in its normal form, as the line dialog writes it.
            TScriptLine line = TextToLine(*lineText);
            // Each filter is parsed against the workspace stats and written back, so different
            // spellings of the same filter are stored alike.
            for (std::string& f : line.Filters) {
                f = FilterItemToText(TextToFilterItem(f, ctx.workspace().stats()));
            }
            std::string text = isSeparatorLine(*lineText) ? std::string() : LineToText(line);
            s.AddLine(text);
            // Prints the line as stored, which can differ from what was typed.
            CliContext::print(text + "\n");
            return 0;
        };
    });
    auto file = std::make_shared<std::string>();
    auto append = std::make_shared<bool>(false);
    auto* load = scenario->add_subcommand("load", tr("Заменить (или дополнить) файлом .lsc"));
    load->add_option("file", *file, tr("Файл сценария"))->required();
    load->add_flag("--append", *append, tr("Добавить строки файла после разделителя"));
    load->callback([&ctx, file, append] {
        ctx.action = [&ctx, file, append] {
            Scenario& s = ctx.workspace().scenario();
            s.LoadCurrent();
            // With --append the file's lines are added to the current scenario; otherwise the file
            // replaces it. On success the lines panel text is printed.
            bool ok = *append ? s.AddScenario(*file) : s.Open(*file);
            if (ok) {
                CliContext::printLine(s.linesPanelText());
            }
            return ok ? 0 : 1;
        };
    });
    auto saveFile = std::make_shared<std::string>();
    auto* save = scenario->add_subcommand("save", tr("Записать сценарий в файл .lsc"));
    save->add_option("file", *saveFile, tr("Файл сценария"))->required();
    save->callback([&ctx, saveFile] {
        ctx.action = [&ctx, saveFile] {
            Scenario& s = ctx.workspace().scenario();
            s.LoadCurrent();
            return s.SaveScenario(*saveFile) ? 0 : 1;
        };
    });

    auto run = std::make_shared<RunOptions>();
    auto* forecast = scenario->add_subcommand("run", tr("Прогноз: ставки на следующий тираж"));
    forecast->add_option("--seed", run->seed, tr("Начальное значение случайного выбора"));
    forecast->add_flag("--log", run->log,
                       tr("Вести журнал сценария (его путь выводится в stderr)"));
    auto runOutput = addListOptions(forecast);
    forecast->callback([&ctx, run, runOutput] {
        ctx.action = [&ctx, run, runOutput] {
            if (!prepareRun(ctx, *run)) {
                return 1;
            }
            Workspace& ws = ctx.workspace();
            // The watch is created after prepareRun, so a forecast's progress total is the line
            // count of the scenario just loaded.
            RunWatch watch(ctx, 0);
            const bool ok = ws.runner().ScriptRun(run->seed);
            // The exit code comes from the run; the summary is still printed when the run failed
            // or was stopped.
            const int rc = watch.finish(ok);
            printRunSummary(ctx, *runOutput, std::nullopt);
            return rc;
        };
    });
    auto* test = scenario->add_subcommand("test", tr("Тест на последних T тиражах"));
    test->add_option("--count", run->count, tr("Количество тестов T"))->required();
    test->add_option("--seed", run->seed, tr("Начальное значение случайного выбора"));
    test->add_flag("--log", run->log, tr("Вести журнал сценария (его путь выводится в stderr)"));
    auto testOutput = addListOptions(test);
    test->add_option("--jobs", run->jobs,
                     tr("Потоков (по умолчанию: ключ ScenarioJobs, иначе по одному на ядро; 1: "
                        "без потоков)"))
        ->check(inRange(1, 64));
    auto testBaseline = addBaselineOptions(test, false);
    test->callback([&ctx, run, testOutput, testBaseline] {
        ctx.action = [&ctx, run, testOutput, testBaseline] {
            if (!prepareRun(ctx, *run)) {
                return 1;
            }
            Workspace& ws = ctx.workspace();
            // The test leaves at least one draw before the tested ones, so with 100 draws --count
            // may be 1..99; with a single draw the message still reads 1..1.
            int most = ws.archive().count() - 1;
            if (run->count < 1 || run->count > most) {
                throw UsageError(format("--count: 1..%d", std::max(1, most)));
            }
            // 0 when --jobs is not given.
            ws.runner().jobs = run->jobs;
            StakeLedger& ledger = ws.stakes().ledger();
            // The stakes of this test: those appended by it, or all that are
            // left when one of its lines empties the ledger first.
            int first = ledger.RecordCount();
            for (const std::string& text : ws.scenario().lines()) {
                if (!isSeparatorLine(text) && TextToLine(text).Options.ClearStakes) {
                    first = 0;
                }
            }
            RunWatch watch(ctx, run->count);
            const bool ok = ws.runner().ScriptTest(run->count, run->seed);
            const int rc = watch.finish(ok);
            std::vector<ListTable> lines;
            if (testBaseline->on) {
                BaselineSettings settings = testBaseline->settings;
                // The baseline uses the run's seed (1 without --seed) and the same thread count.
                settings.seed = run->seed.value_or(1);
                settings.threads = run->jobs;
                lines.push_back(scenarioLinesTable(
                    ledger.readFrom(std::min(first, ledger.RecordCount())), ws.config(), settings));
            }
            // cyclesDone gives the full count unless Ctrl+C stopped the test early.
            printRunSummary(ctx, *testOutput, watch.cyclesDone(), std::move(lines));
            return rc;
        };
    });

    // ratings to-scenario
    CLI::App* ratings = app.get_subcommand("ratings");
    // The ratings command must already have been added before this function runs, because CLI11's
    // get_subcommand throws for an unknown name.
    auto rows = std::make_shared<std::string>();
    auto* toScenario =
        ratings->add_subcommand("to-scenario", tr("Строки сценария из строк рейтинга"));
    toScenario->add_option("--rows", *rows, tr("Строки рейтинга, считая с 1, \"1,3\""))->required();
    toScenario->callback([&ctx, rows] {
        ctx.action = [&ctx, rows] {
            Workspace& ws = ctx.workspace();
            ws.scenario().LoadCurrent();
            // Accepts lists such as "1,3" or "1-4;1"; a text that names no rows is a usage error.
            const TIntArray numbers = ParseValueList(*rows);
            if (numbers.empty()) {
                throw UsageError(trFormat(
                    "--rows: \"%s\" не называет строк; пишите \"1,3\" или \"1-4;1\"", *rows));
            }
            // Row numbers are checked as typed against the number of ratings, then shifted to
            // 0-based indices: "1,3" becomes 0 and 2.
            requireIndexes(std::vector<int>(numbers.begin(), numbers.end()),
                           static_cast<int>(ws.stakes().ratings().size()), "--rows");
            std::vector<int> indices;
            for (int32_t r : numbers) {
                indices.push_back(r - 1);
            }
            // The exit code is 1 when no line was added.
            int added = ws.ratingsToScript(indices);
            CliContext::printLine(ws.scenario().linesPanelText());
            return added > 0 ? 0 : 1;
        };
    });
}

}  // namespace pentad::cli
