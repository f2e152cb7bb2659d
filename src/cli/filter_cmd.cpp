// SPDX-License-Identifier: GPL-3.0-or-later
// pentad-cli filter and favourites: one filter step by selected values, the
// variants of filter items applied to a start set, and the favourite methods.
#include <cstdio>

#include "cli_checks.h"
#include "cli_context.h"
#include "cli_texts.h"
#include "filters/combination_generator.h"
#include "filters/filter_engine.h"
#include "filters/filter_item.h"
#include "list_output.h"
#include "shell/error.h"
#include "shell/text_utils.h"
#include "stats/stat_texts.h"

namespace pentad::cli {
namespace {

// Filter items a scenario line holds, and so one filter run.
constexpr size_t kLineFilters = 7;

struct FilterOptions {
    std::string method;
    std::string values;
    bool keep = false;
    bool remove = false;
    std::optional<int> length;
    int offset = 0;
    std::string in;
    std::string out;
    std::vector<std::string> items;
    bool log = false;
    std::shared_ptr<ListOptions> output;
};

constexpr int kDefaultLength = 1000;

// Engine log lines go to stderr while --log is given.
class ConsoleHooks : public FilterRunHooks {
public:
    explicit ConsoleHooks(bool log) : m_log(log) {}
    bool logging() const override { return m_log; }
    void log(const std::string& line) override {
        std::fprintf(stderr, "%s\n", consoleText(tr(line)).c_str());
    }

private:
    bool m_log;
};

// Fills the set with the start list: the file given, or the full set.
bool loadStartSet(Workspace& ws, const std::string& in) {
    CombinationSet& combs = ws.combs();
    if (!in.empty()) {
        return combs.OpenFile(in).ok;
    }
    return combs.Generate(GenerateParams{0, ""}, false).ok;
}

// Steps run in a fixed order: check the flags, resolve the method, load the archive and check the
// offset against it, compute the statistic page, turn --values into selected rows, load the start
// set, filter, then optionally save and print the count.
int runValueFilter(CliContext& ctx, const FilterOptions& o) {
    // Equality catches both cases: neither flag given (false == false) and both given (true ==
    // true); only one of them set passes.
    if (o.keep == o.remove) {
        throw UsageError(tr("укажите ровно один из ключей --keep и --delete"));
    }
    Workspace& ws = ctx.workspace();
    // The entry index found here is used both to pick the page's method and to create the
    // statistic whose rows are selected.
    int entry = requireMethod(ws.stats(), o.method);
    ctx.loadArchive();
    // The offset is checked against the archive just loaded, so loadArchive must come first.
    requireOffset(ws.archive(), o.offset);
    ws.setOffset(o.offset);
    StatPage& page = ws.statPage();
    // When selectEntry fails, SelectAll and FillChoosers(false) rebuild the choosers so the second
    // selectEntry can find the method; its result is not checked.
    if (!page.selectEntry(entry)) {
        // Not among the favourites: offer every method for this run.
        ws.stats().SelectAll();
        page.FillChoosers(false);
        page.selectEntry(entry);
    }
    // Without --len the window is kDefaultLength (1000); a given --len is already limited to
    // 1..2147483647 by the option check.
    page.setLength(o.length.value_or(kDefaultLength));
    // The page is computed before the statistic is created and the values are mapped, so the
    // selected rows come from the chosen window and offset.
    page.Compute(true);
    auto stat = ws.stats().CreateStat(entry);
    // The --values text, such as "7,8", is turned into rows of the computed page, and those rows
    // become the selection that FilterBySelection uses.
    page.setSelection(rowsOfValues(page, *stat, o.values));
    // The start set is loaded only after the selection is built; if the file cannot be opened or
    // the full set cannot be generated, the run ends with status 1 before filtering.
    if (!loadStartSet(ws, o.in)) {
        return 1;
    }
    CombinationSet& combs = ws.combs();
    combs.SaveUndo(false);
    // Because exactly one of --keep and --delete is set, o.remove alone picks the side: true
    // deletes the combinations with the selected values, false keeps them.
    ws.filters().FilterBySelection(stat.get(), o.remove);
    // A save failure returns 1 before anything is printed; without --out nothing is written.
    if (!o.out.empty() && !combs.SaveFile(o.out)) {
        return 1;
    }
    // With --json, a record table is written as one object holding a count field rather than as an
    // array of rows.
    if (o.output->json) {
        ListTable record{"result", texts::kStatPageCaption};
        record.record = true;
        record.addColumn("count", clitext::kColumnCombinations, CellKind::Number);
        record.addRow() = {std::to_string(combs.CombsCount())};
        return emitList(ctx, record, *o.output);
    }
    // A single count: printed bare, for scripts that read one number.
    CliContext::print(std::to_string(combs.CombsCount()) + "\n");
    return 0;
}

// Parses at most kLineFilters items, expands them into variants and applies each variant to a
// freshly loaded start set, giving one row per variant with its text and remaining count.
int runItemFilter(CliContext& ctx, const FilterOptions& o) {
    Workspace& ws = ctx.workspace();
    // For example, eight --item options against the seven filters a line holds stop here with a
    // usage error, before anything is loaded.
    if (o.items.size() > kLineFilters) {
        throw UsageError(trFormat("--item: в строке %d фильтров, указано %d",
                                  static_cast<int>(kLineFilters),
                                  static_cast<int>(o.items.size())));
    }
    std::vector<TFilterItem> items;
    for (const std::string& text : o.items) {
        // Each item text is checked first, so TextToFilterItem only receives text that passed
        // requireFilterItem.
        requireFilterItem(text, ws.stats());
        items.push_back(TextToFilterItem(text, ws.stats()));
    }
    ctx.loadArchive();
    requireOffset(ws.archive(), o.offset);
    ws.setOffset(o.offset);
    FilterEngine& engine = ws.filters();
    FilterVariants variants = engine.ExpandVariants(items, static_cast<int>(items.size()));
    // Only one final set exists to write, so with for example three variants --out is refused
    // before any variant runs.
    if (!o.out.empty() && variants.size() != 1) {
        throw UsageError(
            trFormat("--out: фильтры дают %d вариантов; список записывается только для одного",
                     static_cast<int>(variants.size())));
    }
    // The hooks object lives on this stack frame; the engine's pointer to it is cleared again
    // after the loop.
    ConsoleHooks hooks(o.log);
    ws.filters().setHooks(&hooks);
    // Weights are saved once before all variants and restored once after the last one.
    ws.stats().SaveWeights();
    ListTable table{"variants", texts::kStatPageCaption};
    table.addColumn("variant", clitext::kColumnVariant);
    table.addColumn("count", clitext::kColumnCombinations, CellKind::Number);
    for (size_t v = 0; v < variants.size(); ++v) {
        const TFilterRec variant = variants.at(v);
        // The start set is reloaded for every variant, so each count starts from the same list and
        // does not build on the previous variant's result.
        if (!loadStartSet(ws, o.in)) {
            return 1;
        }
        engine.ApplyVariant(variant);
        table.addRow() = {VariantToText(variant), std::to_string(ws.combs().CombsCount())};
    }
    ws.stats().RestoreWeights();
    ws.filters().setHooks(nullptr);
    // After the loop the set holds the result of the last variant, which the check above makes the
    // only one when --out is given.
    if (!o.out.empty() && !ws.combs().SaveFile(o.out)) {
        return 1;
    }
    return emitList(ctx, table, *o.output);
}

}  // namespace

// Registers "filter" and "favourites"; the callbacks only store an action in ctx, and the work
// runs later when that action is called.
void addFilterCommands(CLI::App& app, CliContext& ctx) {
    // Shared ownership keeps the options alive for the parser bindings and for both lambdas after
    // this function returns.
    auto o = std::make_shared<FilterOptions>();
    auto* filter = app.add_subcommand(
        "filter", tr("Сократить список комбинаций по значениям статистики или фильтрами"));
    filter->add_option("--method", o->method, tr("Код метода таблицы статистики"));
    filter->add_option("--values", o->values, tr("Значения выделяемых строк, \"7,8\""));
    filter->add_flag("--keep", o->keep, tr("Оставить комбинации с выделенными значениями"));
    filter->add_flag("--delete", o->remove, tr("Удалить комбинации с выделенными значениями"));
    filter->add_option("--len", o->length, tr("Тиражей в окне статистики (по умолчанию 1000)"))
        ->check(inRange(1, 2147483647));
    filter->add_option("--item", o->items,
                       tr("Фильтр, например \"TSD1#NUMS:10-30;10#LMV:2#ST:3\""));
    filter->add_option("--offset", o->offset, tr("Последние тиражи, не входящие в анализ"))
        ->check(atLeast(0));
    filter->add_option("--in", o->in, tr("Начальный список (.lcv); без него полный набор"));
    filter->add_option("--out", o->out, tr("Записать оставшийся список (.lcv)"));
    filter->add_flag("--log", o->log, tr("Выводить журнал фильтрации в stderr"));
    o->output = addListOptions(filter);
    filter->callback([&ctx, o] {
        // Set at parse time, before the action runs, from whether --out was given.
        ctx.writesFile = !o->out.empty();
        ctx.action = [&ctx, o] {
            if (!o->items.empty()) {
                // Because length is an optional, an explicit --len conflicts with --item even when
                // it equals the default of 1000.
                if (!o->method.empty() || !o->values.empty() || o->keep || o->remove || o->length) {
                    throw UsageError(
                        tr("--method, --values, --keep, --delete и --len не сочетаются с --item"));
                }
                return runItemFilter(ctx, *o);
            }
            // Without --item, value mode needs both --method and --values; --log applies only to
            // item mode.
            if (o->method.empty() || o->values.empty()) {
                throw UsageError(tr("укажите --method и --values или --item"));
            }
            if (o->log) {
                throw UsageError(tr("--log действует только с --item"));
            }
            return runValueFilter(ctx, *o);
        };
    });

    auto* fav = app.add_subcommand("favourites", tr("Избранные методы статистики"));
    // A bare "favourites" with no list, set or reset is refused by the parser.
    fav->require_subcommand(1);
    auto* favList = fav->add_subcommand("list", tr("Коды избранных методов (пусто: все методы)"));
    auto favOutput = addListOptions(favList);
    favList->callback([&ctx, favOutput] {
        ctx.action = [&ctx, favOutput] {
            const TStatList& list = ctx.workspace().stats();
            ListTable table{"favourites", texts::kStatPageCaption};
            table.addColumn("code", clitext::kColumnCode);
            table.addColumn("caption", clitext::kColumnCaption);
            // Only entries for which IsShown is true get a row, each with its code and list
            // caption.
            for (int i = 0; i < list.Count(); ++i) {
                if (list.IsShown(i)) {
                    table.addRow() = {list.Item(i).Code(), list.ListCaption(i, true)};
                }
            }
            return emitList(ctx, table, *favOutput);
        };
    });
    auto text = std::make_shared<std::string>();
    auto* set = fav->add_subcommand("set", tr("Сделать избранными ровно эти методы"));
    set->add_option("codes", *text, tr("Коды через \",\""))->required();
    set->callback([&ctx, text] {
        ctx.action = [&ctx, text] {
            Workspace& ws = ctx.workspace();
            // Each comma-separated word is trimmed and checked as a method code; blank words are
            // skipped, so "A, ,B" checks only A and B.
            for (const std::string& word : splitAny(*text, ",")) {
                if (!trim(word).empty()) {
                    requireMethod(ws.stats(), trim(word));
                }
            }
            // The original text is stored as given, then normalised; the printed FavouritesText
            // shows the normalised form.
            ws.stats().SetFavouritesText(*text);
            ws.stats().NormalizeFavourites();
            bool ok = ws.stats().SaveFavourites(ctx.shell, ws.favouritesPath(), true, false);
            // The favourites text is printed even when saving fails; the exit status then becomes
            // 1.
            CliContext::print(ws.stats().FavouritesText() + "\n");
            return ok ? 0 : 1;
        };
    });
    fav->add_subcommand("reset", tr("Все методы становятся избранными"))->callback([&ctx] {
        ctx.action = [&ctx] {
            Workspace& ws = ctx.workspace();
            // Marks every method as a favourite, then saves; the save result alone decides the
            // exit status.
            ws.stats().SelectAll();
            return ws.stats().SaveFavourites(ctx.shell, ws.favouritesPath(), true, false) ? 0 : 1;
        };
    });
}

}  // namespace pentad::cli
