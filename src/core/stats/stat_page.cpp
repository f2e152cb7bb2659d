// SPDX-License-Identifier: GPL-3.0-or-later
#include "stats/stat_page.h"

#include <algorithm>

#include "shell/error.h"
#include "shell/shell.h"
#include "shell/text_utils.h"
#include "stats/stat_texts.h"

namespace pentad {

StatPage::StatPage(Shell& shell, TStatList& list, const DrawArchive& archive,
                   PrefetchStore& prefetchs)
    : m_shell(shell), m_list(list), m_archive(archive), m_prefetchs(prefetchs) {}

void StatPage::FillChoosers(bool keepSelection) {
    // Positions in the chooser lists are kept, not the entries they pointed to. A kept position
    // that no longer fits falls back to 0, and an empty list gives -1.
    int choice = keepSelection ? m_choice : 0;
    int graphChoice = keepSelection ? m_graphChoice : 0;
    m_choices.clear();
    m_graphChoices.clear();
    for (int i = 0; i < m_list.Count(); ++i) {
        const StatClass* cls = m_list.Item(i).Class;
        // Only entries that are enabled, visible and shown in the list are offered; graph classes
        // also go to the graph chooser.
        if (!cls->enabled || !cls->visible || !m_list.IsShown(i)) {
            continue;
        }
        m_choices.push_back(i);
        if (cls->isGraph) {
            m_graphChoices.push_back(i);
        }
    }
    if (m_list.Ordered) {
        auto byCaption = [&](int a, int b) {
            return m_list.ListCaption(a, true) < m_list.ListCaption(b, true);
        };
        // The stable sort keeps list order among equal captions.
        std::stable_sort(m_choices.begin(), m_choices.end(), byCaption);
        std::stable_sort(m_graphChoices.begin(), m_graphChoices.end(), byCaption);
    }
    auto clampChoice = [](int c, size_t n) {
        return n == 0 ? -1 : (c >= 0 && c < static_cast<int>(n) ? c : 0);
    };
    m_choice = clampChoice(choice, m_choices.size());
    m_graphChoice = clampChoice(graphChoice, m_graphChoices.size());
    ++m_version;
}

std::string StatPage::choiceCaption(int item) const {
    // There is no range check: item must be a valid position in m_choices.
    return m_list.ListCaption(m_choices[static_cast<size_t>(item)], true);
}

void StatPage::setChoiceIndex(int item) {
    // An out-of-range item clears the choice to -1 rather than keeping the old one.
    m_choice = (item >= 0 && item < static_cast<int>(m_choices.size())) ? item : -1;
}

int StatPage::selectedEntry() const {
    return m_choice >= 0 && m_choice < static_cast<int>(m_choices.size())
               ? m_choices[static_cast<size_t>(m_choice)]
               : -1;
}

// entry is a list index; it is looked up among the choices. When it is not offered, false is
// returned and the choice is left as it was.
bool StatPage::selectEntry(int entry) {
    for (size_t i = 0; i < m_choices.size(); ++i) {
        if (m_choices[i] == entry) {
            m_choice = static_cast<int>(i);
            return true;
        }
    }
    return false;
}

std::string StatPage::chooserText() const {
    return m_choice >= 0 ? choiceCaption(m_choice) : std::string();
}

void StatPage::setLength(int length) {
    // Lengths below 1 become 1.
    m_length = std::max(1, length);
}

void StatPage::ResetCache() {
    m_cache = Cache{};
}

void StatPage::Clear() {
    m_table.reset();
    m_order.clear();
    m_selection.clear();
    ++m_version;
}

void StatPage::Compute(bool force, StatTables* shared) {
    // The archive size, offset, length and choice decide whether the table must be recomputed.
    Cache now{m_archive.count(), m_archive.offset(), m_length, m_choice};
    if (!force && now.draws == m_cache.draws && now.offset == m_cache.offset &&
        now.length == m_cache.length && now.choice == m_cache.choice) {
        return;
    }
    // The cache is updated before the empty checks, so an empty page is not recomputed until one
    // of these values changes.
    m_cache = now;
    Clear();
    if (m_choices.empty() || m_choice < 0 || m_archive.empty()) {
        return;
    }
    OperationScope op(m_shell, texts::kStatusComputing);
    const int entry = selectedEntry();
    const CdlWeights w = m_list.weights();
    auto make = [&] {
        ComputedTable t;
        std::optional<PrefetchData> prefetch;
        if (PrefetchsEnabled) {
            prefetch = m_prefetchs.open(m_list, entry);
        }
        t.computation = computeStatistic(m_list, entry, m_archive, m_length, SortedDraws,
                                         prefetch ? &*prefetch : nullptr, ShowTotalLine);
        t.cells.reserve(t.computation.rows.size());
        for (size_t i = 0; i < t.computation.rows.size(); ++i) {
            t.cells.push_back(statCells(t.computation, i, w));
        }
        return t;
    };
    if (shared != nullptr) {
        const TStatMethod& method = m_list.Item(entry);
        // The key holds every input make reads: class and variant of the entry, length, the last
        // visible draw (lastIndex minus offset), sorting, the prefetch flag, the total line and
        // the weights.
        StatTableKey key;
        key.cls = method.Class;
        key.variant = method.Variant;
        key.length = m_length;
        key.lastIndex = m_archive.lastIndex() - m_archive.offset();
        key.sorted = SortedDraws;
        key.norms = PrefetchsEnabled;
        key.totalLine = ShowTotalLine;
        key.coefficients = {w.CoefCount, w.CoefDeviation, w.CoefLevel};
        key.percents = w.UsePercents;
        key.absValues = w.UseAbsValues;
        m_table = shared->get(key, make);
    } else {
        m_table = std::make_shared<const ComputedTable>(make());
    }
    // m_order gets one slot per row; applySort fills it.
    m_order.resize(m_table->cells.size());
    applySort();
}

const StatComputation& StatPage::computation() const {
    // Without a table an empty static computation is returned instead of a null reference.
    static const StatComputation kNone;
    return m_table ? m_table->computation : kNone;
}

const std::array<std::string, kStatColumns>& StatPage::cells(int r) const {
    // r is a display row and is mapped through m_order to the computed row; a table must exist.
    return m_table->cells[static_cast<size_t>(m_order[static_cast<size_t>(r)])];
}

const TStatRow& StatPage::row(int r) const {
    return m_table->computation.rows[static_cast<size_t>(m_order[static_cast<size_t>(r)])];
}

// Only a pointer to the cell is kept, so the cell must outlive the key.
StatCellKey::StatCellKey(const std::string& cell) : text(&cell) {
    number = parseReal(cell, value);
}

int compareStatCells(const StatCellKey& a, const StatCellKey& b) {
    // Numbers compare by value, so "9" sorts before "10".
    if (a.number && b.number) {
        return a.value < b.value ? -1 : (a.value > b.value ? 1 : 0);
    }
    if (a.number != b.number) {
        return a.number ? 1 : -1;  // text such as "-" sorts below numbers
    }
    // Two texts compare as plain strings.
    return *a.text < *b.text ? -1 : (*a.text > *b.text ? 1 : 0);
}

void StatPage::sortBy(int column, bool descending) {
    // Out-of-range columns are clamped to the nearest valid one. The selection is cleared because
    // display rows move.
    m_sortColumn = std::clamp(column, 0, kStatColumns - 1);
    m_sortDescending = descending;
    m_selection.clear();
    applySort();
}

void StatPage::applySort() {
    // Rows with equal cells keep the order the method gave them, whatever
    // the table was sorted by before: a scenario walks the rows in this
    // order, so it must not depend on earlier sorts.
    const size_t col = static_cast<size_t>(m_sortColumn);
    // Each cell is read once, not at every comparison.
    std::vector<StatCellKey> keys;
    // m_order is reset to method order before sorting; this is what makes ties independent of
    // earlier sorts.
    keys.reserve(m_order.size());
    for (size_t i = 0; i < m_order.size(); ++i) {
        m_order[i] = static_cast<int>(i);
        keys.emplace_back(m_table->cells[i][col]);
    }
    std::stable_sort(m_order.begin(), m_order.end(), [&](int a, int b) {
        const int c = compareStatCells(keys[static_cast<size_t>(a)], keys[static_cast<size_t>(b)]);
        // For equal keys both directions return false, so ties keep method order either way.
        return m_sortDescending ? c > 0 : c < 0;
    });
    ++m_version;
}

void StatPage::setSelection(std::vector<int> rows) {
    // For example, {5, 2, 2, -1} with 4 rows becomes {2}.
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    rows.erase(std::remove_if(rows.begin(), rows.end(),
                              [&](int r) { return r < 0 || r >= rowCount(); }),
               rows.end());
    m_selection = std::move(rows);
    ++m_version;
}

// Rows come out in ascending display order, as the selection is kept sorted.
TStatDrawArray StatPage::selectedRows() const {
    TStatDrawArray rows;
    for (int r : m_selection) {
        rows.append(row(r));
    }
    return rows;
}

std::string StatPage::selectionDescription() const {
    std::vector<std::string> parts;
    for (int r : m_selection) {
        // The first column of each selected row, joined with "; ".
        parts.push_back(cells(r)[0]);
    }
    return join(parts, "; ");
}

}  // namespace pentad
