// SPDX-License-Identifier: GPL-3.0-or-later
#include "scenarios/baseline.h"

#include <cmath>

#include <gtest/gtest.h>

#include "scenarios/line_groups.h"
#include "scenarios/runner.h"
#include "shell/error.h"

namespace pentad {
namespace {

// Ticket 1.00; prizes 2 -> 1, 3 -> 10, 4 -> 100, 5 -> 1000.
TConfigData prizeTable() {
    TConfigData c;
    c.Cost = 10000;
    c.Profits = {{2, 10000}, {3, 100000}, {4, 1000000}, {5, 10000000}};
    return c;
}

// A stake for `draw` scored against a draw that matches its first `matches`
// positions; the digits wander with the draw number.
TStakeRec scored(const TConfigData& c, int draw, int matches, const std::string& comment) {
    TDrawRec d;
    d.Number = draw;
    TCombRec comb;
    for (size_t p = 0; p < 5; ++p) {
        d.Digits[p] = static_cast<uint8_t>((draw * 7 + static_cast<int>(p) * 3) % 10);
        comb.Digits[p] = static_cast<int>(p) < matches
                             ? d.Digits[p]
                             : static_cast<uint8_t>((d.Digits[p] + 1) % 10);
    }
    TStakeRec s = makeStake(c, kStakeScenario, comb, draw, 100000, comment);
    scoreStake(s, d, c);
    return s;
}

TRatingsArray ratingsOf(const std::vector<TStakeRec>& ledger) {
    TRatingsArray ratings;
    for (const TStakeRec& s : ledger) {
        MergeRating(ratings, s);
    }
    return ratings;
}

// P(sum >= actual) for independent stakes, each of B(5, 1/10) matches,
// summed in whole money units (the prize table has no fractions).
double convolvedChance(const TConfigData& c, const std::vector<TStakeRec>& stakes) {
    long double p[6];
    for (int m = 0; m <= 5; ++m) {
        p[m] = std::tgamma(6.0L) / (std::tgamma(m + 1.0L) * std::tgamma(6.0L - m)) *
               std::pow(0.1L, m) * std::pow(0.9L, 5 - m);
    }
    const Money unit = 10000;
    const auto lowest = static_cast<int64_t>(stakes.size()) * (-c.Cost / unit);
    std::vector<long double> law(1, 1.0L);  // law[k]: chance of lowest + k units
    Money actual = 0;
    for (const TStakeRec& s : stakes) {
        std::vector<long double> next(law.size() + 1001, 0.0L);
        for (size_t k = 0; k < law.size(); ++k) {
            for (int m = 0; m <= 5; ++m) {
                next[k + static_cast<size_t>((StakeCost(c, s.Stake, m) + c.Cost) / unit)] +=
                    law[k] * p[m];
            }
        }
        law.swap(next);
        actual += s.Profit;
    }
    long double tail = 0;
    for (size_t k = 0; k < law.size(); ++k) {
        tail += lowest + static_cast<int64_t>(k) >= actual / unit ? law[k] : 0;
    }
    return static_cast<double>(tail);
}

// Forty draws of one stake: four with two matches, one with three, the
// rest with none or one.
std::vector<TStakeRec> onePerDraw(const TConfigData& c, const std::string& comment) {
    std::vector<TStakeRec> ledger;
    for (int draw = 1; draw <= 40; ++draw) {
        const int matches = draw % 10 == 0 ? 2 : (draw == 17 ? 3 : draw % 2);
        ledger.push_back(scored(c, draw, matches, comment));
    }
    return ledger;
}

BaselineSettings settings(int threads = 1) {
    BaselineSettings s;
    s.threads = threads;
    return s;
}

TEST(Baseline, ExpectationIsExactPerStakeAndRoundedOncePerRow) {
    const TConfigData c = prizeTable();
    std::vector<TStakeRec> ledger = {scored(c, 1, 0, "a"), scored(c, 2, 5, "a"),
                                     scored(c, 3, 1, "a"), scored(c, 1, 2, "b")};
    // -1 + 0.0729 * 1 + 0.0081 * 10 + 0.00045 * 100 + 0.00001 * 1000
    const auto rows = ratingsBaseline(ratingsOf(ledger), ledger, c, settings());
    EXPECT_EQ(rows[0].expected, -3 * 7911);
    EXPECT_EQ(rows[1].expected, -7911);
    EXPECT_EQ(rows[1].cost, 10000);
    EXPECT_EQ(rows[0].actual, -3 * 10000 + 10000000);
    EXPECT_EQ(baselineCells(rows[1])[0], "-0.79");

    // A prize of 15 units for five matches is worth 0.00015 units a stake:
    // a row of 10 000 such stakes is worth exactly 1.5 units, rounded to 2
    // once, where rounding stake by stake would give 0.
    TConfigData tiny;
    tiny.Profits = {{5, 15}};
    ExpectedProfit sum;
    StakeLaws laws(tiny);
    TNumberSet five{5, {1, 2, 3, 4, 5}};
    for (int i = 0; i < 10000; ++i) {
        sum.add(laws.of(five));
    }
    EXPECT_EQ(sum.rounded(), 2);
    ExpectedProfit half;  // 0.5 unit: halves go to even
    tiny.Profits = {{5, 50000}};
    half.add(stakeLaw(tiny, five));
    EXPECT_EQ(half.rounded(), 0);
}

TEST(Baseline, OneStakePerDrawGivesTheExactConvolution) {
    const TConfigData c = prizeTable();
    const std::vector<TStakeRec> ledger = onePerDraw(c, "row");
    const double expected = convolvedChance(c, ledger);
    ASSERT_GT(expected, 0.05);
    ASSERT_LT(expected, 0.95);
    const auto rows = ratingsBaseline(ratingsOf(ledger), ledger, c, settings());
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_TRUE(rows[0].chance.exact);
    EXPECT_NEAR(rows[0].chance.percent, 100 * expected, 1e-9);
    EXPECT_EQ(rows[0].chance.error, 0);
    EXPECT_EQ(baselineCells(rows[0])[1], chanceText(rows[0].chance));
    EXPECT_EQ(baselineCells(rows[0])[1], chanceText(exactChance(expected)));

    // Sampled instead, the figure lies within three standard errors.
    BaselineSettings sampled = settings(2);
    sampled.exactBudget = 0;
    const auto mc = ratingsBaseline(ratingsOf(ledger), ledger, c, sampled);
    EXPECT_FALSE(mc[0].chance.exact);
    EXPECT_GT(mc[0].chance.error, 0);
    EXPECT_NEAR(mc[0].chance.percent, 100 * expected, 3 * mc[0].chance.error);
    EXPECT_NE(baselineCells(mc[0])[1].find(" ± "), std::string::npos);
}

// A line of three variants as the runner names them, two of them staking the
// same combinations; several stakes a draw make every chance sampled.
std::vector<TStakeRec> scenarioLedger(const TConfigData& c) {
    const std::string description = "FULL#ALL + TSD1#NUMS:%d";
    std::vector<TStakeRec> ledger;
    for (int draw = 1; draw <= 30; ++draw) {
        for (int variant = 1; variant <= 3; ++variant) {
            const std::string comment = ScenarioRunner::stakeComment(
                4, variant, "x@y", format(description.c_str(), variant));
            for (int k = 0; k < 2; ++k) {
                const int matches = variant == 3 ? (draw + k) % 2 : (draw * 5 + k) % 3;
                ledger.push_back(scored(c, draw, matches, comment));
            }
        }
        ledger.push_back(scored(c, draw, draw % 3, "Ставка \"вручную\""));
    }
    return ledger;
}

TEST(Baseline, LineVariantsAreComparedOverTheSameFairDraws) {
    const TConfigData c = prizeTable();
    const std::vector<TStakeRec> ledger = scenarioLedger(c);
    const TRatingsArray ratings = ratingsOf(ledger);
    ASSERT_EQ(ratings.size(), 4u);
    const auto name = readScenarioStakeName(ratings[0].Comment);
    ASSERT_TRUE(name);
    EXPECT_EQ(name->line, 4);
    EXPECT_EQ(name->variant, 1);
    EXPECT_EQ(name->lineComment, "x@y");
    EXPECT_EQ(name->options, "FULL#ALL");
    EXPECT_EQ(groupByScenarioLine(
                  {ratings[0].Comment, ratings[3].Comment, ratings[2].Comment, ratings[1].Comment}),
              (std::vector<std::vector<int>>{{0, 2, 3}, {1}}));

    const auto rows = ratingsBaseline(ratings, ledger, c, settings(2));
    EXPECT_EQ(rows[0].actual, rows[1].actual);
    ASSERT_GT(rows[0].actual, rows[2].actual);
    ASSERT_TRUE(rows[0].best);
    EXPECT_FALSE(rows[1].best);
    EXPECT_FALSE(rows[2].best);
    EXPECT_EQ(baselineCells(rows[1])[2], "");
    EXPECT_GE(rows[0].best->percent, rows[0].chance.percent);
    // The manual row is a line of its own: its best is itself.
    ASSERT_TRUE(rows[3].best);
    EXPECT_EQ(rows[3].best->percent, rows[3].chance.percent);

    // Variants 1 and 2 staked the same combinations: under every fair draw
    // they tie, so their best does as well exactly as often as each of them
    // (drawn apart, the best of two would do so more often).
    std::vector<TStakeRec> twins;
    for (const TStakeRec& s : ledger) {
        if (s.Comment == ratings[0].Comment || s.Comment == ratings[1].Comment) {
            twins.push_back(s);
        }
    }
    const auto pair = ratingsBaseline(ratingsOf(twins), twins, c, settings(2));
    EXPECT_EQ(pair[0].chance.percent, pair[1].chance.percent);
    ASSERT_TRUE(pair[0].best);
    EXPECT_EQ(pair[0].best->percent, pair[0].chance.percent);
    EXPECT_GT(pair[0].chance.percent, 0);
    EXPECT_LT(pair[0].chance.percent, 100);
}

TEST(Baseline, SampledFiguresDoNotDependOnThreadsOrRuns) {
    const TConfigData c = prizeTable();
    const std::vector<TStakeRec> ledger = scenarioLedger(c);
    const TRatingsArray ratings = ratingsOf(ledger);
    auto figures = [&](int threads) {
        std::vector<std::string> cells;
        for (const StakesBaseline& row : ratingsBaseline(ratings, ledger, c, settings(threads))) {
            for (const std::string& cell : baselineCells(row)) {
                cells.push_back(cell);
            }
            cells.push_back(
                format("%.17g %.17g", row.chance.percent, row.best ? row.best->percent : -1.0));
        }
        return cells;
    };
    const auto one = figures(1);
    EXPECT_EQ(figures(2), one);
    EXPECT_EQ(figures(4), one);
    EXPECT_EQ(figures(1), one);

    auto lines = [&](int threads) {
        std::vector<std::vector<std::string>> out;
        for (const LineBaseline& line : scenarioLinesBaseline(ledger, c, settings(threads))) {
            out.push_back(lineBaselineCells(line));
        }
        return out;
    };
    const auto summary = lines(1);
    ASSERT_EQ(summary.size(), 1u);  // the manual stakes are no scenario's
    EXPECT_EQ(summary[0][0], "04");
    EXPECT_EQ(summary[0][1], "3");
    EXPECT_EQ(summary[0][2], "180");
    EXPECT_EQ(summary[0][3], "180.00");
    EXPECT_EQ(summary[0][5], "-142.40");  // 180 * -0.7911
    EXPECT_EQ(lines(4), summary);

    auto band = [&](int threads) {
        return fairBandGraph(ratings[2].Comment, ledger, c, settings(threads), "");
    };
    const GraphData b1 = band(1);
    const GraphData b4 = band(4);
    ASSERT_EQ(b1.bands.size(), 1u);
    ASSERT_EQ(b1.bands[0].low.size(), 30u);
    for (size_t i = 0; i < 30; ++i) {
        EXPECT_EQ(b1.bands[0].low[i].y, b4.bands[0].low[i].y);
        EXPECT_EQ(b1.bands[0].high[i].y, b4.bands[0].high[i].y);
        EXPECT_LE(b1.bands[0].low[i].y, b1.bands[0].high[i].y);
    }
}

TEST(Baseline, RowsWithoutCheckedStakesShowEmptyCells) {
    const TConfigData c = prizeTable();
    std::vector<TStakeRec> ledger = onePerDraw(c, "row");
    const TRatingsArray ratings = ratingsOf(ledger);
    // The stakes were deleted since; what is left is unscored or another's.
    std::vector<TStakeRec> left = {separatorStake(),
                                   makeStake(c, kStakeManual, TCombRec{}, 41, 1, "row"),
                                   scored(c, 41, 2, "other")};
    const auto rows = ratingsBaseline(ratings, left, c, settings());
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].stakes, 0);
    EXPECT_EQ(baselineCells(rows[0]), (std::array<std::string, 3>{}));
    EXPECT_THROW(fairBandGraph("row", left, c, settings(), ""), Error);
}

}  // namespace
}  // namespace pentad
