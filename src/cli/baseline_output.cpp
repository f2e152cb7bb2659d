// SPDX-License-Identifier: GPL-3.0-or-later
#include "baseline_output.h"

#include "cli_checks.h"
#include "cli_texts.h"
#include "scenarios/baseline_texts.h"
#include "shell/error.h"

namespace pentad::cli {
namespace {

// The chance as a number and its standard error (empty when exact).
void appendChance(std::vector<std::string>& row, const std::optional<Chance>& chance) {
    if (!chance) {
        row.insert(row.end(), 2, std::string());
        return;
    }
    row.push_back(format("%.2f", chance->percent));
    row.push_back(chance->exact ? std::string() : format("%.2f", chance->error));
}

}  // namespace

// The options live in a shared object because CLI11 writes the parsed values into its fields after
// this function returns; each option marked needs(on) is rejected when given without --baseline.
std::shared_ptr<BaselineOptions> addBaselineOptions(CLI::App* command, bool withSeed) {
    auto o = std::make_shared<BaselineOptions>();
    auto* on = command->add_flag("--baseline", o->on,
                                 tr("Сравнить со случайной игрой: ожидаемый выигрыш, шанс сыграть "
                                    "не хуже, шанс лучшего варианта строки"));
    command
        ->add_option("--samples", o->settings.samples,
                     tr("Случайных повторов, когда шанс оценивается выборкой (не меньше 10000)"))
        ->check(inRange(kMinFairSamples, 100'000'000))
        ->needs(on);
    // With withSeed false no --seed is added, so settings.seed keeps its default.
    if (withSeed) {
        command
            ->add_option("--seed", o->settings.seed,
                         tr("Начальное значение случайных повторов (по умолчанию 1)"))
            ->needs(on);
    }
    return o;
}

// The column order here must match the cell order built by appendBaselineCells. Each chance gets a
// TextOnly column and a JsonOnly column, so text output and JSON show it in different forms.
void addBaselineColumns(ListTable& table) {
    table.addColumn("expected", texts::kBaselineColumns[0], CellKind::Money);
    table.addColumn("chance_text", texts::kBaselineColumns[1], CellKind::Text, ColumnUse::TextOnly);
    table.addColumn("best_chance_text", texts::kBaselineColumns[2], CellKind::Text,
                    ColumnUse::TextOnly);
    table.addColumn("chance", texts::kBaselineColumns[1], CellKind::Number, ColumnUse::JsonOnly);
    // Error columns have no caption and appear only in JSON.
    table.addColumn("chance_error", "", CellKind::Number, ColumnUse::JsonOnly);
    table.addColumn("best_chance", texts::kBaselineColumns[2], CellKind::Number,
                    ColumnUse::JsonOnly);
    table.addColumn("best_chance_error", "", CellKind::Number, ColumnUse::JsonOnly);
}

void appendBaselineCells(std::vector<std::string>& row, const StakesBaseline& figures) {
    for (const std::string& cell : baselineCells(figures)) {
        row.push_back(cell);
    }
    // With no stakes the four JSON chance cells are left blank, so the row still has as many cells
    // as the other rows.
    if (figures.stakes == 0) {
        row.insert(row.end(), 4, std::string());
        return;
    }
    // Each call adds two cells, percent then error, in the order of the four JsonOnly columns. For
    // example, an exact chance of 12.3 gives "12.30" and "".
    appendChance(row, figures.chance);
    appendChance(row, figures.best);
}

ListTable scenarioLinesTable(const std::vector<TStakeRec>& stakes, const TConfigData& config,
                             const BaselineSettings& settings) {
    ListTable table{"lines", clitext::kTabScenario};
    constexpr const char* kKeys[5] = {"line", "variants", "stakes", "cost", "profit"};
    for (size_t c = 0; c < 5; ++c) {
        table.addColumn(kKeys[c], texts::kBaselineLineColumns[c],
                        c < 3 ? CellKind::Number : CellKind::Money);
    }
    addBaselineColumns(table);
    for (const LineBaseline& line : scenarioLinesBaseline(stakes, config, settings)) {
        std::vector<std::string>& row = table.addRow();
        const std::vector<std::string> cells = lineBaselineCells(line);
        // The first five cells of lineBaselineCells fill the line, variants, stakes, cost and
        // profit columns. Its remaining cells are not used, and the comparison cells are rebuilt
        // from line.total.
        row.assign(cells.begin(), cells.begin() + 5);
        appendBaselineCells(row, line.total);
    }
    return table;
}

}  // namespace pentad::cli
