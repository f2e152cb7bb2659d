// SPDX-License-Identifier: GPL-3.0-or-later
#include "stakes/stake_book.h"

#include <algorithm>
#include <functional>

#include "shell/error.h"
#include "shell/file_io.h"
#include "shell/shell.h"
#include "stakes/stake_texts.h"
#include "stats/stat_list.h"

namespace pentad {

// m_ledger is built from m_folder, so m_folder must stay declared before m_ledger in the class;
// members are initialised in declaration order, not in the order written here.
StakeBook::StakeBook(Shell& shell, std::string folder, DrawArchive& archive,
                     const TStatList& stats, const CombinationSet& combs)
    : m_shell(shell),
      m_folder(std::move(folder)),
      m_archive(archive),
      m_stats(stats),
      m_combs(combs),
      m_ledger(shell, joinPath(m_folder, texts::kLedgerFileName)),
      m_log(shell, m_folder) {}

std::string StakeBook::path(const char* name) const {
    return joinPath(m_folder, name);
}

// Bit 1 is raised whatever Load returns, so the ledger views refresh even after a Locked or failed
// open.
StakeLedger::OpenResult StakeBook::LoadLedger() {
    StakeLedger::OpenResult r = m_ledger.Load();
    m_changes |= 1;
    return r;
}

// The result is never below 1: if the archive reports 0 or less (for instance with no draws before
// the offset), new stakes are for draw 1.
int StakeBook::nextDraw() const {
    int n = m_archive.nextDrawNumber(m_archive.offset());
    return n < 1 ? 1 : n;
}

TStakeRec StakeBook::newStake(StakeKind kind, const TCombRec& comb,
                              const std::string& comment) const {
    // Every new stake takes the draw number from nextDraw at the time of the call, together with
    // the size of the combination set.
    return makeStake(m_stats.config, kind, comb, nextDraw(), m_combs.CombsCount(), comment);
}

// m_scanFrom is only valid for the ledger generation it was taken in, so a new generation restarts
// the scan at record 0. Outside a batch CheckStakes gets no scan position at all.
bool StakeBook::CheckAndRefresh() {
    if (m_scanGeneration != m_ledger.generation()) {
        m_scanGeneration = m_ledger.generation();
        m_scanFrom = 0;
    }
    bool scored = CheckStakes(m_shell, m_ledger, m_archive, m_stats.config, m_ratings, m_log,
                              m_batch ? &m_scanFrom : nullptr);
    // When something was scored, ratings are re-sorted with the stored column and order.
    // SortRatings also saves them, or marks them pending during a batch.
    if (scored) {
        // Reopening flushes the ledger to the disk; a batch does it once.
        if (m_batch) {
            m_reopenPending = true;
        } else {
            m_ledger.Reopen();
        }
        SortRatings(ratingsSortColumn, ratingsDescending);
    }
    // Bit 1 is raised even when nothing was scored.
    m_changes |= 1;
    return scored;
}

// Starts the one-second flush clock and clears any pending work, so a new batch does not inherit a
// reopen or ratings write from an earlier one.
void StakeBook::BeginBatch() {
    m_lastFlush = std::chrono::steady_clock::now();
    m_batch = true;
    m_ratingsPending = false;
    m_reopenPending = false;
    m_scanFrom = 0;
}

bool StakeBook::FlushBatchWhenDue() {
    // Less than a second since the last flush counts as success without touching the files.
    if (std::chrono::steady_clock::now() - m_lastFlush < std::chrono::seconds(1)) {
        return true;
    }
    return FlushBatch();
}

// The clock restarts on every flush, including one that finds nothing pending.
bool StakeBook::FlushBatch() {
    m_lastFlush = std::chrono::steady_clock::now();
    if (m_reopenPending) {
        m_reopenPending = false;
        m_ledger.Reopen();
    }
    if (!m_ratingsPending) {
        return true;
    }
    m_ratingsPending = false;
    // SaveRatings only defers while m_batch is set, so the flag is dropped around the call to make
    // it really write, then restored so the batch goes on.
    const bool batch = m_batch;
    m_batch = false;
    bool ok = SaveRatings();
    m_batch = batch;
    return ok;
}

void StakeBook::EndBatch() {
    // FlushBatch's result is dropped here; the scan position is reset so a later batch starts from
    // the first record.
    FlushBatch();
    m_batch = false;
    m_scanFrom = 0;
}

bool StakeBook::CreateStake(const TStakeRec& rec, int drawsCount) {
    bool ok;
    {
        // The status scope closes before checking, so CheckAndRefresh shows its own status; its
        // result does not change what CreateStake returns.
        OperationScope op(m_shell, texts::kStatusCreatingStake);
        ok = m_ledger.AppendStake(rec, drawsCount);
    }
    if (ok) {
        CheckAndRefresh();
    }
    m_changes |= 1;
    return ok;
}

bool StakeBook::CreateStakesFor(const std::vector<int>& rows, int32_t drawNumber, int drawsCount,
                                const std::string& comment) {
    bool ok = true;
    {
        OperationScope op(m_shell, texts::kStatusCreatingStakes);
        for (size_t i = 0; i < rows.size(); ++i) {
            int row = rows[i];
            // Rows outside the combination set are skipped silently; they neither fail the call
            // nor stop the loop.
            if (row < 0 || row >= m_combs.CombsCount()) {
                continue;
            }
            TStakeRec rec = makeStake(m_stats.config, kStakeManual, m_combs.at(row), drawNumber,
                                      m_combs.CombsCount(), comment);
            // The first failed append stops the loop. Stakes appended before it stay in the
            // ledger, and no check runs.
            if (!m_ledger.AppendStake(rec, drawsCount)) {
                ok = false;
                break;
            }
            // Events are processed after every 1024th row (i = 1023, 2047, ...) so the interface
            // stays responsive during long runs.
            if (i % 1024 == 1023) {
                m_shell.processEvents();
            }
        }
    }
    m_changes |= 1;
    if (ok) {
        CheckAndRefresh();
    }
    return ok;
}

bool StakeBook::DeleteStakes(int first, int last, bool confirmed) {
    // Rows are 1-based; a start below 1 or an empty range is rejected before any prompt.
    if (first < 1 || last < first) {
        return false;
    }
    // The end is clamped to the ledger size. For example, first = 3 and last = 10 on a 6-record
    // ledger deletes rows 3..6 and asks about 4 stakes.
    last = std::min(last, m_ledger.RecordCount());
    if (!confirmed && !m_shell.confirmDelete(last - first + 1)) {
        return false;
    }
    bool ok;
    {
        OperationScope op(m_shell, texts::kStatusDeletingStakes);
        ok = m_ledger.DeleteRows(first, last);
    }
    m_changes |= 1;
    if (ok) {
        CheckAndRefresh();
    }
    return ok;
}

bool StakeBook::DeleteByCondition(int mode, int value) {
    bool ok;
    {
        OperationScope op(m_shell, texts::kStatusDeletingStakes);
        // No confirmation is asked here; the condition and its value go straight to the ledger.
        ok = m_ledger.DeleteByCondition(mode, value);
    }
    m_changes |= 1;
    if (ok) {
        CheckAndRefresh();
    }
    return ok;
}

bool StakeBook::ClearStakes(bool confirmed) {
    // The prompt states the full record count of the ledger.
    if (!confirmed && !m_shell.confirmDelete(m_ledger.RecordCount())) {
        return false;
    }
    bool ok;
    {
        OperationScope op(m_shell, texts::kStatusDeletingStakes);
        ok = m_ledger.Clear();
    }
    m_changes |= 1;
    if (ok) {
        // Ratings are rebuilt from the ledger without asking again, instead of running a stake
        // check.
        RatingsRefresh(true);
    }
    return ok;
}

bool StakeBook::LoadRatings() {
    std::string file = path(texts::kRatingsFileName);
    // A missing ratings file counts as success and leaves the ratings in memory as they were.
    if (!fileExists(file)) {
        return true;
    }
    bool ok;
    {
        OperationScope op(m_shell, texts::kStatusLoadingRatings);
        ok = m_shell.guard(texts::kErrorReadRatings,
                           [&] { m_ratings = decodeRatings(readFileBytes(file)); });
    }
    m_changes |= 2;
    // The loaded ratings are sorted with the stored column and order, which also writes them back
    // through SaveRatings.
    return ok && SortRatings(ratingsSortColumn, ratingsDescending);
}

bool StakeBook::SaveRatings() {
    // Bit 2 is raised even when the write is only deferred by a batch.
    m_changes |= 2;
    if (m_batch) {
        m_ratingsPending = true;
        return true;
    }
    OperationScope op(m_shell, texts::kStatusSavingRatings);
    return m_shell.guard(texts::kErrorWriteRatings, [&] {
        writeFileAtomic(path(texts::kRatingsFileName), encodeRatings(m_ratings));
    });
}

bool StakeBook::SortRatings(int column, bool descending) {
    // The column and order are stored first, so later automatic re-sorts in CheckAndRefresh,
    // LoadRatings and RatingsRefresh reuse them.
    ratingsSortColumn = column;
    ratingsDescending = descending;
    {
        OperationScope op(m_shell, texts::kStatusSortingRatings);
        sortRatings(m_ratings, column, descending);
    }
    return SaveRatings();
}

bool StakeBook::RatingsRefresh(bool confirmed) {
    // The question is asked only when there are ratings to lose and the caller has not already
    // confirmed.
    if (!m_ratings.empty() && !confirmed && !m_shell.confirm(texts::kConfirmRatingsRefresh)) {
        return false;
    }
    bool ok;
    {
        OperationScope op(m_shell, texts::kStatusRefreshingRatings);
        ok = m_shell.guard(texts::kErrorRefreshRatings, [&] {
            TRatingsArray fresh;
            if (m_ledger.isOpen()) {
                for (const TStakeRec& r : m_ledger.readAll()) {
                    // Only records with a draw number of 0 or more that have been checked feed the
                    // rebuilt ratings.
                    if (r.DrawNumber >= 0 && r.Checked != 0) {
                        MergeRating(fresh, r);
                    }
                }
            }
            // The move is the lambda's last step, so a failure while reading leaves the old
            // ratings in place. A ledger that is not open yields empty ratings.
            m_ratings = std::move(fresh);
        });
    }
    m_changes |= 2;
    return ok && SortRatings(ratingsSortColumn, ratingsDescending);
}

bool StakeBook::ExportRatings(const std::string& file) {
    OperationScope op(m_shell, texts::kStatusExportCsv);
    // The CSV goes to the caller's path and no change bit is raised, since nothing held in memory
    // changes.
    return m_shell.guard(texts::kErrorWriteRatings,
                         [&] { writeFileAtomic(file, ratingsCsv(m_ratings)); });
}

bool StakeBook::LoadRules() {
    std::string file = path(texts::kRulesFileName);
    // As with ratings, a missing rules file is success and leaves the rules untouched.
    if (!fileExists(file)) {
        return true;
    }
    OperationScope op(m_shell, texts::kStatusLoadingRules);
    // Bit 4 is raised before the read, so it is set even if the read fails.
    m_changes |= 4;
    return m_shell.guard(texts::kErrorReadRules,
                         [&] { m_rules = decodeRules(readFileBytes(file)); });
}

bool StakeBook::SaveRules() {
    OperationScope op(m_shell, texts::kStatusSavingRules);
    m_changes |= 4;
    return m_shell.guard(texts::kErrorWriteRules, [&] {
        writeFileAtomic(path(texts::kRulesFileName), encodeRules(m_rules));
    });
}

bool StakeBook::AddRules(const TTableRec& dialogRule, const std::vector<int>& selectedRows) {
    std::vector<int> rows;
    for (int r : selectedRows) {
        // One selected row stands for the dialog's own start combination.
        if (selectedRows.size() == 1 || (r >= 0 && r < m_combs.CombsCount())) {
            rows.push_back(r);
        }
    }
    TTableArray added;
    {
        OperationScope op(m_shell, texts::kStatusCreatingRules);
        // The combinations are copied into a plain array for rulesToAdd.
        TCombsArray combs(m_combs.combs().begin(), m_combs.combs().end());
        added = rulesToAdd(dialogRule, rows, combs);
        m_rules.insert(m_rules.end(), added.begin(), added.end());
    }
    // Nothing added returns false without saving; otherwise the result is SaveRules'.
    return !added.empty() && SaveRules();
}

bool StakeBook::DeleteRules(std::vector<int> indices, bool confirmed) {
    // Sorting descending and removing duplicates lets each erase leave the lower indices valid.
    // For example, {1, 3, 3} becomes {3, 1}, so rule 3 is erased before rule 1.
    std::sort(indices.begin(), indices.end(), std::greater<>());
    indices.erase(std::unique(indices.begin(), indices.end()), indices.end());
    if (indices.empty() ||
        (!confirmed && !m_shell.confirmDelete(static_cast<int>(indices.size())))) {
        return false;
    }
    for (int i : indices) {
        // Out-of-range indices are skipped, but they were still counted in the confirmation
        // prompt.
        if (i >= 0 && i < static_cast<int>(m_rules.size())) {
            m_rules.erase(m_rules.begin() + i);
        }
    }
    return SaveRules();
}

std::pair<TStakeRec, TTableRec> StakeBook::RuleStake(int index) const {
    // The rule is copied, so m_rules stays unchanged until CommitRuleStake stores the advanced
    // copy. A bad index throws from at.
    TTableRec rule = m_rules.at(static_cast<size_t>(index));
    NextCombination(rule, m_archive);
    TCombRec comb;
    comb.Digits = rule.Last;
    return {newStake(kStakeRegular, comb, rule.Comment), rule};
}

bool StakeBook::CommitRuleStake(int index, const TTableRec& advanced, const TStakeRec& stake,
                                int drawsCount) {
    // The advanced rule is stored and saved before the stake is created. The save result is
    // ignored; the return value is CreateStake's.
    m_rules.at(static_cast<size_t>(index)) = advanced;
    SaveRules();
    return CreateStake(stake, drawsCount);
}

bool StakeBook::TestRules(const std::vector<int>& indices, int tests) {
    // Fewer than one test does nothing and returns false.
    if (tests < 1) {
        return false;
    }
    const int savedOffset = m_archive.offset();
    bool ok = true;
    m_suspended = true;
    {
        OperationScope op(m_shell, texts::kStatusRuleTest);
        // Offsets run from tests down to 1; for example, tests = 3 gives offsets 3, 2, 1. Each
        // listed rule advances once per offset and adds a one-draw stake for the draw after that
        // offset.
        for (int t = tests; t >= 1 && ok; --t) {
            m_archive.setOffset(t);
            for (int i : indices) {
                if (i < 0 || i >= static_cast<int>(m_rules.size())) {
                    continue;
                }
                TTableRec& rule = m_rules[static_cast<size_t>(i)];
                NextCombination(rule, m_archive);
                TCombRec comb;
                comb.Digits = rule.Last;
                if (!m_ledger.AppendStake(newStake(kStakeRegular, comb, rule.Comment), 1)) {
                    ok = false;
                    // This break leaves only the rule loop; ok then ends the offset loop.
                    break;
                }
            }
            m_shell.processEvents();
        }
        // The saved offset is restored inside the scope whether or not an append failed.
        m_archive.setOffset(savedOffset);
    }
    m_suspended = false;
    // The rules were advanced in place, so they are saved even after a failure. Bit 8 reports that
    // the offset moved while views were suspended.
    SaveRules();
    m_changes |= 1 | 8;
    if (ok) {
        CheckAndRefresh();
    }
    return ok;
}

std::string StakeBook::stakesPanelText() const {
    return format(texts::kPanelStakes, m_ledger.RecordCount());
}

std::string StakeBook::ratingsPanelText() const {
    return format(texts::kPanelRatings, static_cast<int>(m_ratings.size()));
}

}  // namespace pentad
