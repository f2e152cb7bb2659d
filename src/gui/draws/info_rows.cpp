// SPDX-License-Identifier: GPL-3.0-or-later
// Graph method values and combination information for the information
// windows.
#include "draws/info_rows.h"

#include <algorithm>
#include <string>

#include "game/routines.h"
#include "widgets/gui_texts.h"

namespace pentad {

void appendGraphValues(const TStatList& list, const std::array<uint8_t, kPositions>& digits,
                       int index, bool sorted, DrawInfo& info) {
    // The list is walked by position, so properties keep list order. Methods that are hidden or
    // are not graph methods add nothing.
    for (int i = 0; i < list.Count(); ++i) {
        const TStatMethod& method = list.Item(i);
        if (!method.Class->visible || !method.Class->isGraph) {
            continue;
        }
        // Each method gets its own stat object, and the unique_ptr releases it at the end of the
        // iteration.
        std::unique_ptr<TCustomStat> stat = list.CreateStat(i);
        const int32_t value = stat->DigitsValue(digits, index, index, sorted);
        info.properties.emplace_back(method.DisplayCaption(), std::to_string(value));
    }
}

DrawInfo combinationInfo(Workspace& workspace, int row) {
    DrawInfo info;
    const CombinationSet& combs = workspace.combs();
    // An out-of-range row returns the info as default-constructed: no properties and no grid.
    if (row < 0 || row >= combs.CombsCount()) {
        return info;
    }
    // The busy state lasts until the function returns, which covers the graph value computation.
    BusyScope busy(workspace.shell());
    const TCombRec& comb = combs.at(row);
    // Rows are 0-based and the shown number is 1-based: row 0 is listed as 1.
    info.properties.emplace_back(texts::kCombInfoNumber, std::to_string(row + 1));
    info.properties.emplace_back(texts::kCombInfoDigits, CombToText(comb));
    const DrawArchive& archive = workspace.archive();
    appendGraphValues(workspace.stats(), comb.Digits,
                      std::max(0, archive.lastIndex() - archive.offset()),
                      workspace.form().SortedDraws, info);
    // The configured width is clamped to 1..10: 0 becomes 1 and 12 becomes 10.
    info.columns = std::clamp(workspace.config().MatrixCols, 1, 10);
    for (auto& cells : info.cells) {
        // Every grid row is sized to the column count and filled with -1, which marks an empty
        // cell.
        cells.assign(static_cast<size_t>(info.columns), -1);
    }
    // Only positions that fit the column count are placed. With 3 columns, positions 4 and 5 are
    // not shown.
    for (int p = 0; p < kPositions && p < info.columns; ++p) {
        const int digit = comb.Digits[static_cast<size_t>(p)];
        // The digit chooses the grid row, so digits above 9 are left out.
        if (digit <= 9) {
            info.cells[static_cast<size_t>(digit)][static_cast<size_t>(p)] = digit;
        }
    }
    return info;
}

}  // namespace pentad
