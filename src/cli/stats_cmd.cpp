// SPDX-License-Identifier: GPL-3.0-or-later
// pentad-cli methods, stats, prefetch and shredding: the method list, one
// statistics table, the prefetch files of the full set of combinations, and
// the formulas of the shredding methods.
#include <array>
#include <bitset>
#include <optional>

#include "cli_checks.h"
#include "cli_context.h"
#include "cli_texts.h"
#include "list_output.h"
#include "shell/cp1251.h"
#include "shell/error.h"
#include "shell/text_utils.h"
#include "stats/formula.h"
#include "stats/prefetch.h"
#include "stats/stat_table.h"
#include "stats/stat_texts.h"

namespace pentad::cli {
namespace {

// The members of a statistics row in JSON, column by column.
constexpr const char* kStatKeys[kStatColumns] = {
    "value",          "count",         "count_percent",
    "norm",           "deviation",     "deviation_percent",
    "depth",          "depth_percent", "weight",
    "last_draw",      "period_min",    "period",
    "period_max",     "expected_prd",  "expected_stf",
    "expected_krn",   "fact",          "difference_prd",
    "difference_stf", "difference_krn"};

// Reads a comma-separated list of group codes. Blanks around words and empty words are skipped, so
// "num, sum," sets the bits of the groups whose codes are num and sum. An empty text gives an
// empty set.
std::bitset<13> parseGroups(const std::string& text) {
    std::bitset<13> groups;
    for (const std::string& word : splitAny(text, ",")) {
        std::string w = trim(word);
        if (w.empty()) {
            continue;
        }
        bool found = false;
        // The loop does not stop at the first match, so every group with that code is set.
        for (int g = 0; g < kGroupCount; ++g) {
            if (w == groupCode(g)) {
                groups.set(static_cast<size_t>(g));
                found = true;
            }
        }
        if (!found) {
            throw UsageError(trFormat("--groups: неизвестная группа \"%s\"", w));
        }
    }
    return groups;
}

}  // namespace

// As in the other command files, each callback only stores its work in ctx.action. The parsed
// options stay alive in shared_ptr structs captured by the lambdas.
void addStatsCommands(CLI::App& app, CliContext& ctx) {
    auto* methods =
        app.add_subcommand("methods", tr("Список методов: код, группа, флаги, название"));
    auto methodsOutput = addListOptions(methods);
    methods->callback([&ctx, methodsOutput] {
        ctx.action = [&ctx, methodsOutput] {
            const TStatList& list = ctx.workspace().stats();
            ListTable table{"methods", texts::kStatPageCaption};
            table.addColumn("code", clitext::kColumnCode);
            table.addColumn("group", clitext::kColumnGroup);
            table.addColumn("flags", clitext::kColumnFlags);
            table.addColumn("caption", clitext::kColumnCaption);
            // One row per method in list order; group and flags are shown as a code and letters.
            for (int i = 0; i < list.Count(); ++i) {
                const TStatMethod& m = list.Item(i);
                table.addRow() = {m.Code(), groupCode(m.Class->group),
                                  flagLetters(m.Class->flags()), m.DisplayCaption()};
            }
            return emitList(ctx, table, *methodsOutput);
        };
    });

    struct StatsOptions {
        std::string method;
        int length = 1000;
        int offset = 0;
        bool sorted = false;
        bool norm = false;
        std::shared_ptr<ListOptions> output;
    };
    auto opts = std::make_shared<StatsOptions>();
    auto* stats = app.add_subcommand("stats", tr("Рассчитать одну таблицу статистики"));
    stats->add_option("--method", opts->method, tr("Код метода (см. \"methods\")"))->required();
    stats->add_option("--len", opts->length, tr("Количество тиражей в окне (по умолчанию 1000)"))
        ->check(inRange(1, 2147483647));
    stats->add_option("--offset", opts->offset, tr("Последние тиражи, не входящие в анализ"))
        ->check(atLeast(0));
    stats->add_flag("--sorted", opts->sorted, tr("Оценивать цифры каждого тиража по возрастанию"));
    stats->add_flag("--norm", opts->norm,
                    tr("Сравнивать с полным набором комбинаций (файл предрасчета)"));
    opts->output = addListOptions(stats, kListXlsx);
    stats->callback([&ctx, opts] {
        ctx.action = [&ctx, opts] {
            Workspace& ws = ctx.workspace();
            // The method code is resolved to its entry before the archive is loaded, so an unknown
            // code fails first.
            int entry = requireMethod(ws.stats(), opts->method);
            ctx.loadArchive();
            // The offset is checked against the archive and then set on the workspace, so the last
            // offset draws are left out of the analysis.
            requireOffset(ws.archive(), opts->offset);
            ws.setOffset(opts->offset);
            std::optional<PrefetchData> prefetch;
            // Only with --norm is the method's prefetch data opened. Otherwise computeStatistic
            // gets a null pointer and nothing from the prefetch files is used.
            if (opts->norm) {
                prefetch = ws.prefetchs().open(ws.stats(), entry);
            }
            StatComputation c =
                computeStatistic(ws.stats(), entry, ws.archive(), opts->length, opts->sorted,
                                 prefetch ? &*prefetch : nullptr, false, false);
            ListTable table{"rows", texts::kStatPageCaption};
            // Keys come from kStatKeys and captions from kColumnCaptions by the same index. Only
            // the value column is text.
            for (int col = 0; col < kStatColumns; ++col) {
                table.addColumn(kStatKeys[col], texts::kColumnCaptions[col],
                                col == 0 ? CellKind::Text : CellKind::Number);
            }
            CdlWeights w = ws.stats().weights();
            table.rows.reserve(c.rows.size());
            for (size_t i = 0; i < c.rows.size(); ++i) {
                auto cells = statCells(c, i, w);
                // A value named in words ("Остальные") in the language of the run.
                cells[0] = tr(cells[0]);
                table.addRow().assign(cells.begin(), cells.end());
            }
            return emitList(ctx, table, *opts->output);
        };
    });

    struct PrefetchOptions {
        bool missing = false;
        bool all = false;
        std::string groups;
    };
    auto popts = std::make_shared<PrefetchOptions>();
    auto* prefetch =
        app.add_subcommand("prefetch", tr("Построить файлы предрасчета полного набора"));
    auto* missing =
        prefetch->add_flag("--missing", popts->missing, tr("Строить только недостающие файлы"));
    auto* all = prefetch->add_flag("--all", popts->all, tr("Перестроить все файлы"));
    missing->excludes(all);
    prefetch->add_option("--groups", popts->groups, tr("Перестроить эти группы: num,sum,..."));
    prefetch->callback([&ctx, popts] {
        ctx.action = [&ctx, popts] {
            Workspace& ws = ctx.workspace();
            // With --all every group bit is set and --groups is ignored. Without either option,
            // buildAll gets an empty set.
            std::bitset<13> groups;
            if (popts->all) {
                groups.set();
            } else if (!popts->groups.empty()) {
                groups = parseGroups(popts->groups);
            }
            ws.prefetchs().buildAll(ws.stats(), groups);
            return 0;
        };
    });

    struct ShreddingOptions {
        // Index k holds SHR(k+1). An unset optional keeps the formula or digit count now in use.
        std::array<std::optional<std::string>, 3> formulas;
        std::array<std::optional<int>, 3> digits;
        std::shared_ptr<ListOptions> output;
    };
    auto sopts = std::make_shared<ShreddingOptions>();
    auto* shredding = app.add_subcommand(
        "shredding", tr("Показать или изменить формулы методов шинковки (SHR1..SHR3)"));
    sopts->output = addListOptions(shredding);
    // Registers --formula1..--formula3 and --digits1..--digits3; digits are checked to 1..5.
    for (size_t k = 0; k < 3; ++k) {
        const std::string n = std::to_string(k + 1);
        shredding->add_option("--formula" + n, sopts->formulas[k],
                              trFormat("Формула %s от n1..n5, p1..p5, t1..t5", n));
        shredding
            ->add_option("--digits" + n, sopts->digits[k],
                         trFormat("Используемые знаки формулы %s (1..5)", n))
            ->check(inRange(1, 5));
    }
    shredding->callback([&ctx, sopts] {
        ctx.action = [&ctx, sopts] {
            Workspace& ws = ctx.workspace();
            // Starts from the current values and replaces only what was given, so "--digits2 3"
            // alone keeps all three formulas.
            std::array<std::string, 3> formulas = ws.stats().Formulas;
            std::array<uint8_t, 3> digits = ws.stats().FormulaDigits;
            bool changed = false;
            for (size_t k = 0; k < 3; ++k) {
                if (sopts->formulas[k]) {
                    formulas[k] = *sopts->formulas[k];
                    changed = true;
                }
                if (sopts->digits[k]) {
                    digits[k] = static_cast<uint8_t>(*sopts->digits[k]);
                    changed = true;
                }
            }
            // applyShredding runs only when something was given. A plain "shredding" just shows
            // the current formulas and exits with 0.
            bool ok = !changed || ws.applyShredding(formulas, digits);
            ListTable table{"formulas", texts::kStatPageCaption};
            table.addColumn("method", clitext::kColumnMethod);
            table.addColumn("decimals", clitext::kColumnDecimals, CellKind::Number);
            table.addColumn("formula", clitext::kColumnFormula);
            // The rows show the local arrays, that is the values asked for, whether or not
            // applyShredding accepted them.
            for (size_t k = 0; k < 3; ++k) {
                table.addRow() = {format("SHR%d", static_cast<int>(k + 1)),
                                  std::to_string(digits[k]), formulas[k]};
                // The error offset is in bytes. The warning counts UTF-8 characters from 1
                // instead: if the error is at byte 5 after "n1+ж" (5 bytes, 4 characters), the
                // position shown is 5.
                if (std::optional<size_t> at = formulaSyntaxError(formulas[k])) {
                    ctx.shell.warning(
                        format(texts::kShreddingUnreadable, static_cast<int>(k + 1),
                               static_cast<int>(utf8Length(formulas[k].substr(0, *at)) + 1)));
                }
            }
            emitList(ctx, table, *sopts->output);
            // The exit code comes only from applyShredding; the emitList result is not used.
            return ok ? 0 : 1;
        };
    });
}

}  // namespace pentad::cli
