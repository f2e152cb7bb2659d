// SPDX-License-Identifier: GPL-3.0-or-later
#include "filters/filter_engine.h"

#include <limits>

#include "filters/filter_kernel.h"
#include "filters/filter_texts.h"
#include "filters/pass_tables.h"
#include "game/routines.h"
#include "shell/error.h"
#include "shell/shell.h"
#include "shell/text_utils.h"
#include "stats/methods/number_stats.h"
#include "stats/stat_texts.h"

namespace pentad {

FilterEngine::FilterEngine(Shell& shell, TStatList& list, const DrawArchive& archive,
                           CombinationSet& combs, StatPage& page)
    : m_shell(shell), m_list(list), m_archive(archive), m_combs(combs), m_page(page) {}

int FilterEngine::lastIndex() const {
    int last = m_archive.lastIndex() - m_archive.offset();
    return last < 0 ? 0 : last;
}

// Rebuilds the set from the undo copy, keeping each combination whose TestCombination result
// differs from `exclude`, then records one applied-filters entry with `exclude` as its delete
// kind. A bitmap undo copy is cut directly; otherwise the list is rebuilt, looking answers up by
// combination number when a table exists.
void FilterEngine::CutByRows(TCustomStat& stat, const TStatDrawArray& rows,
                             const std::string& caption, const std::string& description,
                             bool exclude) {
    OperationScope op(m_shell, texts::kStatusFiltering);
    // With no undo copy, the rebuild runs over zero combinations, so the set ends empty and no
    // entry is added.
    if (m_combs.UndoCount() == 0) {
        m_combs.RebuildFromUndo([](const TCombRec&, int) { return false; }, 1, [](int) {});
        return;
    }
    const int last = lastIndex();
    const bool sorted = m_page.SortedDraws;
    // The draws up to the clamped last index are loaded once, with the page's sort flag, before
    // any combination is tested.
    stat.LoadDraws(-1, last, sorted);
    auto keep = [&](const TCombRec& comb) {
        return stat.TestCombination(comb, rows, exclude, sorted, last) != exclude;
    };
    // Answers kept for the process, else for the pass of a scenario.
    std::shared_ptr<const CombBits> table = FilterKernel::table(stat, rows, exclude, sorted, last);
    std::shared_ptr<WindowTable> window;
    PassTables* shared = m_hooks->passTables();
    // A per-pass window table is used only when no process-wide table answered, pass tables exist
    // and the kernel is enabled.
    if (!table && shared != nullptr && FilterKernel::enabled()) {
        window = shared->answers.table(stat, rows, exclude, sorted, last);
    }
    // Bitmap path, cheapest first: an AND with the full table, then the window's own cut, then
    // testing each set number of the undo bitmap as a combination.
    if (m_combs.undoBits() != nullptr) {
        m_combs.CutBitsFromUndo([&](const CombBits& from, CombBits& to) {
            if (table) {
                return to.assignAnd(from, *table);
            }
            if (window) {
                return window->cut(from, to, keep);
            }
            int count = 0;
            from.forEach([&](int n) {
                if (keep(combOfNumber(n))) {
                    to.set(n);
                    ++count;
                }
            });
            return count;
        });
    } else if (table || window) {
        CombNumbers numbers;
        m_combs.RebuildFromUndo(
            [&](const TCombRec& comb, int) {
                // A negative number means the combination has no number, so it is tested directly
                // and never cached.
                const int n = numbers(comb);
                if (n < 0) {
                    return keep(comb);
                }
                if (table) {
                    return table->test(n);
                }
                // A negative window answer means not yet known: the test runs once and its result
                // is stored for later combinations of the same number.
                int known = window->get(n);
                if (known < 0) {
                    known = keep(comb) ? 1 : 0;
                    window->put(n, known != 0);
                }
                return known != 0;
            },
            m_combs.UndoCount(), [](int) {});
    } else {
        m_combs.RebuildFromUndo([&](const TCombRec& comb, int) { return keep(comb); },
                                m_combs.UndoCount(), [](int) {});
    }
    m_combs.AddFilterEntry(exclude, caption, description);
}

// False only when the page has no selected rows. Without a given stat, one is created from the
// page's chosen method entry and held in `own` until the cut is done.
bool FilterEngine::FilterBySelection(TCustomStat* stat, bool exclude) {
    TStatDrawArray rows = m_page.selectedRows();
    if (rows.empty()) {
        return false;
    }
    std::unique_ptr<TCustomStat> own;
    if (stat == nullptr) {
        int entry = m_page.selectedEntry();
        if (entry < 0) {
            // No method is chosen: the error names the chooser control.
            throw Error(format(texts::kNoMethodChosen, std::string("cbStatMethod")));
        }
        own = m_list.CreateStat(entry);
        stat = own.get();
    }
    CutByRows(*stat, rows, m_page.chooserText(), m_page.selectionDescription(), exclude);
    return true;
}

// Each value becomes a row keyed by its first field. Repeated values are added once, so {3, 3, 7}
// gives two rows; an empty result throws.
void FilterEngine::FilterByValues(const std::vector<int>& values, const std::string& caption,
                                  const std::string& description, bool exclude) {
    TStatDrawArray rows;
    for (int v : values) {
        TStatRow r;
        r.setV(1, static_cast<uint16_t>(v));
        if (!rows.hasKey(r.keyValue())) {
            rows.append(r);
        }
    }
    if (rows.empty()) {
        throw Error(texts::kNoViewValues);
    }
    TstValues stat(m_list, 0);
    CutByRows(stat, rows, caption, description, exclude);
}

// Enabled only when the shell is idle, the set has combinations and the page has a selection.
bool FilterEngine::CanStatFilter() const {
    return m_shell.isIdle() && m_combs.CombsCount() > 0 && !m_page.selection().empty();
}

bool FilterEngine::StatFilter(bool exclude) {
    if (!CanStatFilter()) {
        return false;
    }
    return m_shell.guard("%s", [&] {
        // The undo copy must be taken first, since CutByRows rebuilds from it.
        m_combs.SaveUndo(true);
        FilterBySelection(nullptr, exclude);
    });
}

// With thresholds, the index splits as lengths × thresholds. For example, lengths {10, 20} and
// thresholds {1, 2, 3} with index 4 give DrawsLen 20 (4 / 3 = 1) and level "2" (4 % 3 = 1).
TFilterPart FilterVariants::Choice::part(size_t index) const {
    TFilterPart p = base;
    if (thresholds.empty()) {
        p.DrawsLen = lengths[index];
    } else {
        // Lengths vary slower than the thresholds.
        p.DrawsLen = lengths[index / thresholds.size()];
        p.LevelValue = p.LevelText = std::to_string(thresholds[index % thresholds.size()]);
    }
    return p;
}

FilterVariants::FilterVariants(std::vector<Choice> choices) : m_choices(std::move(choices)) {
    // The number of variants is the product of the choices' counts: 0 with no choices, and 0 when
    // any choice has none.
    m_count = m_choices.empty() ? 0 : 1;
    for (const Choice& c : m_choices) {
        m_count *= c.count();
    }
}

// For example, with counts 2 and 3 and index 5, the last choice takes 5 % 3 = 2, then the index
// becomes 1, and the first choice takes 1 % 2 = 1.
TFilterRec FilterVariants::at(size_t index) const {
    TFilterRec rec{};
    // Mixed radix: the last item varies fastest.
    for (size_t i = m_choices.size(); i-- > 0;) {
        const size_t count = m_choices[i].count();
        rec[i] = m_choices[i].part(index % count);
        index /= count;
    }
    return rec;
}

FilterVariants FilterEngine::ExpandVariants(const std::vector<TFilterItem>& items,
                                                     int n) {
    // At most seven items are expanded, and never more than the list holds. A negative n gives no
    // choices and a planned count of 0.
    n = std::min<int>(n, static_cast<int>(std::min<size_t>(items.size(), 7)));
    // The value lists of every item are read and the variants counted before
    // anything else is made.
    std::vector<FilterVariants::Choice> choices(static_cast<size_t>(std::max(n, 0)));
    size_t planned = n > 0 ? 1 : 0;
    for (int i = 0; i < n; ++i) {
        const TFilterItem& item = items[static_cast<size_t>(i)];
        FilterVariants::Choice& choice = choices[static_cast<size_t>(i)];
        choice.lengths = ParseValueList(item.DrawsLen);
        TIntArray levels;
        if (item.LevelMode != 0) {
            levels = ParseValueList(item.LevelValue);
        }
        // An item with no draw lengths, or with a level mode but no levels, is rejected with its
        // text in the message.
        if (choice.lengths.empty() || (item.LevelMode != 0 && levels.empty())) {
            throw Error(format(texts::kBadFilter, FilterItemToText(item)));
        }
        TFilterPart& base = choice.base;
        base.Active = item.Active;
        base.Method = item.Method;
        base.SortOrder = static_cast<int32_t>(item.SortOrder);
        base.BottomUp = item.BottomUp;
        base.MultiSelect = item.MultiSelect;
        base.KeepSelected = item.KeepSelected;
        base.LevelMode = item.LevelMode;
        base.Weights = item.Weights;
        base.StopMode = item.StopMode;
        base.StopValue = static_cast<int32_t>(item.StopValue);
        // Threshold modes spread their levels over variants. List modes store the parsed levels
        // joined by commas while the caption keeps the text as written. Other modes copy the value
        // unchanged.
        if (isThresholdLevelMode(item.LevelMode)) {
            choice.thresholds = std::move(levels);
        } else if (isListLevelMode(item.LevelMode)) {
            base.LevelValue = intListToText(levels, ",");
            base.LevelText = item.LevelValue;
        } else {
            base.LevelValue = base.LevelText = item.LevelValue;
        }
        // Two value lists of a million values each make 10^12 parts; the
        // product is kept from overflowing.
        const size_t parts =
            choice.thresholds.empty() ? size_t{1} : choice.thresholds.size();
        // On overflow the count saturates, so the limit check below still rejects it.
        if (__builtin_mul_overflow(planned, parts, &planned) ||
            __builtin_mul_overflow(planned, choice.lengths.size(), &planned)) {
            planned = std::numeric_limits<size_t>::max();
        }
        // The check runs after each item, so an oversized expansion stops and errors before later
        // items are parsed.
        if (planned > kMaxVariants) {
            m_hooks->requestStop();
            throw Error(std::string(texts::kTooManyVariants) + "\r\r" +
                        format("%zu > %zu", planned, kMaxVariants));
        }
    }
    if (planned >= 1000) {
        m_hooks->variantProgress(static_cast<int>(planned));
    }
    return FilterVariants(std::move(choices));
}

// Parts run in order. A stop request ends the variant before the next part, and a part is skipped
// unless active with more than one combination left.
void FilterEngine::ApplyVariant(const TFilterRec& variant) {
    for (const TFilterPart& part : variant) {
        if (m_hooks->stopRequested()) {
            return;
        }
        if (part.Active && m_combs.CombsCount() > 1) {
            ApplyPart(part);
        }
    }
}

// Column 3 of the row is left out of the log line.
std::string FilterEngine::rowLogText(const std::array<std::string, kStatColumns>& c) const {
    return format(texts::kLogRow, c[0], c[1], c[2], c[4], c[5], c[6], c[7], c[8]);
}

// The undo copy is saved even when no row is selected; then the set is left as it was and no entry
// is added. Selected rows are kept when KeepSelected is set and deleted otherwise.
void FilterEngine::filterStep(TCustomStat& stat, const TFilterPart& part,
                              const std::string& caption) {
    if (m_hooks->logging()) {
        m_hooks->log(part.KeepSelected ? texts::kLogKeep : texts::kLogDelete);
    }
    m_combs.SaveUndo(true);
    // As FilterBySelection, with the chooser's caption of the part.
    const TStatDrawArray rows = m_page.selectedRows();
    if (!rows.empty()) {
        CutByRows(stat, rows, caption, m_page.selectionDescription(), !part.KeepSelected);
    }
    if (m_hooks->logging()) {
        m_hooks->log(format(texts::kLogCount, m_combs.CombsCount()));
    }
    m_page.clearSelection();
}

void FilterEngine::rollback() {
    if (m_hooks->logging()) {
        m_hooks->log(texts::kLogUndo);
    }
    // RestoreUndo leaves no undo copy, and the entry of the emptying step stays in the list,
    // followed by the rollback entry.
    m_combs.RestoreUndo(true);
    m_combs.AddRollbackEntry();
}

// Selects and computes the part's method on the page, then walks the sorted rows (bottom-up when
// asked), filtering by the rows that pass the level test. Single-select filters at each matching
// row; multi-select collects the matches and filters once at the end.
void FilterEngine::ApplyPart(const TFilterPart& part) {
    m_page.clearSelection();
    int entry = entryOf(m_list, part.Method);
    if (entry < 0 || !m_page.selectEntry(entry)) {
        // The caption for the error comes from the list entry when one was found, else from the
        // method's class, else it is empty.
        std::string caption = entry >= 0 ? m_list.Item(entry).DisplayCaption()
                              : part.Method.valid() ? part.Method.Class->caption(part.Method.Variant)
                                                    : std::string();
        throw Error(format(texts::kMethodNotFound, part.Method.Code(), caption));
    }
    m_page.setLength(part.DrawsLen);
    const std::string caption = m_page.chooserText();
    if (m_hooks->logging()) {
        m_hooks->log(format(texts::kLogComputing, caption, part.DrawsLen));
    }
    m_list.ApplyWeights(part.Weights.toWeights(), part.Weights.CDLOverride);
    PassTables* shared = FilterKernel::enabled() ? m_hooks->passTables() : nullptr;
    // Shared statistic tables are passed to the computation only while the kernel is enabled.
    m_page.Compute(true, shared != nullptr ? &shared->stats : nullptr);
    m_page.sortBy(part.SortOrder, true);
    if (m_hooks->stopRequested()) {
        return;
    }
    if (m_hooks->logging()) {
        for (int r = 0; r < m_page.rowCount(); ++r) {
            m_hooks->log(rowLogText(m_page.cells(r)));
        }
    }
    if (m_hooks->stopRequested()) {
        return;
    }
    std::unique_ptr<TCustomStat> stat = m_list.CreateStat(entry);
    int steps = 0;
    const int rows = m_page.rowCount();
    std::vector<int> selected;
    for (int k = 0; k < rows; ++k) {
        const int r = part.BottomUp ? rows - 1 - k : k;
        if (m_hooks->stopRequested()) {
            return;
        }
        const auto& cells = m_page.cells(r);
        const int32_t value = stat->ParseValue(cells[0]);
        // StopMode 1 ends single-select once the set has shrunk to StopValue or fewer
        // combinations.
        if (!part.MultiSelect && part.StopMode == 1 && part.StopValue >= m_combs.CombsCount()) {
            break;
        }
        if (part.StopMode == 4) {
            long long count = 0;
            if (!parseInteger(cells[1], count)) {
                count = 0;
            }
            // The count in the second cell ends the walk at or past StopValue: at or above it
            // bottom-up, at or below it top-down. An unreadable count counts as 0.
            if (part.BottomUp ? count >= part.StopValue : count <= part.StopValue) {
                break;
            }
        }
        if (part.StopMode == 5) {
            long double pct = 0;
            if (!parseReal(cells[2], pct)) {
                pct = 0;
            }
            if (part.BottomUp ? pct >= part.StopValue : pct <= part.StopValue) {
                break;
            }
        }
        // StopMode 3 limits steps. In multi-select every examined row counts as a step; in
        // single-select only filtering steps that left combinations count.
        if (part.StopMode == 3 && steps >= part.StopValue) {
            break;
        }
        if (!part.MultiSelect && m_hooks->stopRequested()) {
            break;
        }
        bool match = levelTest(part.LevelMode, part.LevelValue, cells, value);
        if (part.MultiSelect) {
            if (match) {
                selected.push_back(r);
                if (m_hooks->logging()) {
                    m_hooks->log(format(texts::kLogStep, steps + 1, cells[0], cells[1], cells[2],
                                        cells[4], cells[5], cells[6], cells[7], cells[8]));
                }
            }
            // Counted whether or not the row matched.
            ++steps;
            continue;
        }
        if (!match) {
            continue;
        }
        m_page.setSelection({r});
        if (m_hooks->logging()) {
            m_hooks->log(format(texts::kLogStep, steps + 1, cells[0], cells[1], cells[2], cells[4],
                                cells[5], cells[6], cells[7], cells[8]));
        }
        filterStep(*stat, part, caption);
        if (m_combs.CombsCount() == 0) {
            // A step that empties the set is undone. With StopMode 2 the part then ends; otherwise
            // the walk goes on to the next row.
            rollback();
            if (part.StopMode == 2) {
                return;
            }
        } else {
            ++steps;
        }
    }
    // The collected rows are cut in one step, rolled back if nothing survives, and skipped
    // entirely after a stop request.
    if (part.MultiSelect && !m_hooks->stopRequested()) {
        m_page.setSelection(selected);
        filterStep(*stat, part, caption);
        if (m_combs.CombsCount() == 0) {
            rollback();
        }
    }
}

}  // namespace pentad
