// SPDX-License-Identifier: GPL-3.0-or-later
// The comparison with fair draws in pentad-cli's lists: the options
// --baseline, --samples and --seed, and the columns "Ожидание", "Шанс, %"
// and "Шанс лучшего, %" (a sampled chance as "12.34 ± 0.33"; in JSON the
// chances and their standard errors as numbers of their own).
#pragma once

#include <memory>
#include <vector>

#include <CLI/CLI.hpp>

#include "list_output.h"
#include "scenarios/baseline.h"

namespace pentad::cli {

struct BaselineOptions {
    bool on = false;
    BaselineSettings settings;
};

// Adds --baseline with --samples N and (unless the command has a seed of its
// own, which then seeds the replays too) --seed S, which need it.
std::shared_ptr<BaselineOptions> addBaselineOptions(CLI::App* command, bool withSeed = true);

// The expected profit and the two chances, as columns and as the cells of
// one row (all empty without stakes to compare).
void addBaselineColumns(ListTable& table);
void appendBaselineCells(std::vector<std::string>& row, const StakesBaseline& figures);

// One row per scenario line whose stakes are among `stakes`: its number,
// variants, stakes, cost, profit, then the comparison columns.
ListTable scenarioLinesTable(const std::vector<TStakeRec>& stakes, const TConfigData& config,
                             const BaselineSettings& settings);

}  // namespace pentad::cli
