// SPDX-License-Identifier: GPL-3.0-or-later
#include "filters/filter_kernel.h"

#include <algorithm>
#include <cstdlib>
#include <random>

#include <gtest/gtest.h>

#include "filters/combination_generator.h"
#include "filters/filter_engine.h"
#include "filters/pass_tables.h"
#include "shell/shell.h"
#include "support/scripted_user_interface.h"
#include "support/stat_support.h"
#include "support/temp_dir.h"

namespace pentad {
namespace {

using Digits = std::array<uint8_t, 5>;

std::vector<Digits> randomDraws(int n) {
    std::mt19937 rng(777);
    std::vector<Digits> rows;
    for (int i = 0; i < n; ++i) {
        Digits d{};
        for (auto& x : d) {
            x = static_cast<uint8_t>(rng() % 10);
        }
        rows.push_back(d);
    }
    return rows;
}

// Sets the environment for the life of the scope.
bool combLess(const TCombRec& a, const TCombRec& b) {
    return a.Digits < b.Digits;
}

class KernelMode {
public:
    explicit KernelMode(bool direct) {
        if (direct) {
            ::setenv("PENTAD_FILTER_KERNEL", "direct", 1);
        } else {
            ::unsetenv("PENTAD_FILTER_KERNEL");
        }
    }
    ~KernelMode() { ::unsetenv("PENTAD_FILTER_KERNEL"); }
};

// The tables a scenario pass shares, as the runner lends them.
class PassHooks : public FilterRunHooks {
public:
    PassTables tables;
    PassTables* passTables() override { return &tables; }
};

class FilterKernelTest : public ::testing::Test {
protected:
    FilterKernelTest()
        : archive(test::archiveOfDigits(randomDraws(300))),
          list(archive.draws()),
          prefetchs(shell, dir.path()),
          page(shell, list, archive, prefetchs),
          combs(shell, archive),
          engine(shell, list, archive, combs, page) {
        list.Fill();
        page.FillChoosers(false);
        FilterKernel::clear();
    }

    // A random half of the full set, as after earlier steps: in the order of
    // the full set, or shuffled.
    static std::string startText(bool shuffled) {
        std::mt19937 rng(99);
        std::vector<int> numbers;
        for (int n = 0; n < kFullSetSize; n += 1 + static_cast<int>(rng() % 3)) {
            numbers.push_back(n);
        }
        if (shuffled) {
            std::shuffle(numbers.begin(), numbers.end(), rng);
        }
        std::string text;
        for (int n : numbers) {
            char buf[64];
            std::snprintf(buf, sizeof buf, "%d %d %d %d %d\r\n", n / 10000, n / 1000 % 10,
                          n / 100 % 10, n / 10 % 10, n % 10);
            text += buf;
        }
        return text;
    }

    // The set `start` (a snapshot) leaves after one cut at the archive's
    // offset, with the direct path or with the kernel's tables (and with the
    // tables of a scenario pass when `pass` is given).
    std::vector<TCombRec> cut(const CombinationSet::Snapshot& from, int entry,
                              const TStatDrawArray& rows, bool exclude, bool direct,
                              PassHooks* pass = nullptr) {
        KernelMode mode(direct);
        combs.Assign(from);
        combs.SaveUndo(true);
        engine.setHooks(pass);
        auto stat = list.CreateStat(entry);
        engine.CutByRows(*stat, rows, "c", "d", exclude);
        engine.setHooks(nullptr);
        std::vector<TCombRec> out(combs.combs().begin(), combs.combs().end());
        EXPECT_EQ(static_cast<int>(out.size()), combs.CombsCount());
        return out;
    }

    // The start as a snapshot, read with the bitmaps on or off.
    CombinationSet::Snapshot snapshot(bool shuffled, bool direct) {
        KernelMode mode(direct);
        EXPECT_TRUE(combs.PasteText(startText(shuffled)).ok);
        EXPECT_EQ(combs.setBits() == nullptr, direct || shuffled);
        return combs.TakeSnapshot();
    }

    test::TempDir dir;
    test::ScriptedUserInterface ui;
    Shell shell{ui};
    DrawArchive archive;
    TStatList list;
    PrefetchStore prefetchs;
    StatPage page;
    CombinationSet combs;
    FilterEngine engine;
};

// Every method of the registry: the kernel's tables, the tables of a
// scenario pass (at two windows), the bitmap path for a set in the order of
// the full set and the list path for a shuffled one all leave exactly the
// set the direct path leaves, keeping and deleting, for a selection of
// values the method itself gives to random combinations.
TEST_F(FilterKernelTest, TablePathEqualsDirectPathForEveryMethod) {
    ASSERT_EQ(list.Count(), 178);
    const CombinationSet::Snapshot listed = snapshot(false, true);
    const CombinationSet::Snapshot bitmap = snapshot(false, false);
    const CombinationSet::Snapshot shuffled = snapshot(true, false);
    const std::vector<TCombRec> shuffledOrder(combs.combs().begin(), combs.combs().end());
    std::mt19937 rng(4242);
    int tabled = 0;
    PassHooks pass;
    for (int entry = 0; entry < list.Count(); ++entry) {
        SCOPED_TRACE(list.Item(entry).DisplayCaption());
        auto stat = list.CreateStat(entry);
        TStatDrawArray values;
        for (int i = 0; i < 6; ++i) {
            TCombRec c;
            for (auto& d : c.Digits) {
                d = static_cast<uint8_t>(rng() % 10);
            }
            stat->CountCombination(c, values);
        }
        TStatDrawArray rows;
        for (size_t i = 0; i < values.size(); i += 2) {
            rows.append(values[i]);
        }
        tabled += FilterKernel::windowFree(stat->statClass()) ? 1 : 0;
        for (int offset : {0, 7}) {
            archive.setOffset(offset);
            for (bool exclude : {false, true}) {
                SCOPED_TRACE(testing::Message() << "offset " << offset << " exclude " << exclude);
                const std::vector<TCombRec> direct = cut(listed, entry, rows, exclude, true);
                // A filter keeps a combination or not whatever its place.
                std::vector<TCombRec> directShuffled;
                for (const TCombRec& c : shuffledOrder) {
                    if (std::binary_search(direct.begin(), direct.end(), c, combLess)) {
                        directShuffled.push_back(c);
                    }
                }
                EXPECT_EQ(cut(bitmap, entry, rows, exclude, false), direct);
                EXPECT_EQ(cut(shuffled, entry, rows, exclude, false), directShuffled);
                // The tables of a pass, made by the first cut, read by the others.
                for (int again = 0; again < 2; ++again) {
                    EXPECT_EQ(cut(bitmap, entry, rows, exclude, false, &pass), direct);
                    EXPECT_EQ(cut(shuffled, entry, rows, exclude, false, &pass), directShuffled);
                }
            }
        }
    }
    archive.setOffset(0);
    EXPECT_GT(tabled, 20);
}

// The environment switch really selects the direct path, and a table holds
// the method's answer at each combination's number.
TEST_F(FilterKernelTest, SwitchAndTableContents) {
    const int nums = list.IndexOfCode("NUMS");
    auto stat = list.CreateStat(nums);
    TStatDrawArray rows;
    TStatRow r;
    r.setV(1, 7);
    rows.append(r);
    {
        KernelMode mode(true);
        EXPECT_FALSE(FilterKernel::enabled());
        EXPECT_EQ(FilterKernel::table(*stat, rows, false, false, 0), nullptr);
    }
    EXPECT_TRUE(FilterKernel::enabled());
    auto table = FilterKernel::table(*stat, rows, false, false, 0);
    ASSERT_NE(table, nullptr);
    EXPECT_FALSE(table->test(12345));
    EXPECT_TRUE(table->test(70000));
    EXPECT_TRUE(table->test(99997));
    EXPECT_EQ(FilterKernel::table(*stat, rows, false, false, 0), table);
}

}  // namespace
}  // namespace pentad
