// SPDX-License-Identifier: GPL-3.0-or-later
#include "filters/combination_set.h"

#include <charconv>
#include <exception>
#include <optional>

#include "filters/combination_texts.h"
#include "filters/filter_kernel.h"
#include "filters/lcv_file.h"
#include "game/routines.h"
#include "shell/error.h"
#include "shell/file_io.h"

namespace pentad {
namespace {

// Most lines the find command lists.
constexpr size_t kMaxFoundDraws = 26;

// The progress texts of excluding `n` draws: the words around the
// percentage are formatted once, only the whole percentage at each step
// (rounded as "%.0f" rounds it).
class ExcludeProgressText {
public:
    // Splits the status pattern at its "%.0f": the part before it is formatted once with `n`, and
    // the part after it is copied as it stands. For example, a pattern "Excluding %d: %.0f%% done"
    // gives the head "Excluding 5: " and the tail "% done".
    explicit ExcludeProgressText(int n) {
        const std::string_view pattern = texts::kStatusExcludingProgress;
        const size_t at = pattern.find("%.0f");
        m_head = format(std::string(pattern.substr(0, at)).c_str(), n);
        for (size_t i = at + 4; i < pattern.size(); ++i) {
            m_tail += pattern[i];
            // The tail never passes through format again, so each "%%" is copied as a single "%":
            // the index skips the second character of the pair.
            i += pattern.compare(i, 2, "%%") == 0 ? 1 : 0;
        }
    }

    // A precision of 0 in fixed notation prints a whole number, rounded as printf rounds it (41.7
    // gives "42"). Thirty-two characters are more than any percentage here needs.
    std::string operator()(double percent) const {
        char digits[32];
        const auto end =
            std::to_chars(digits, digits + sizeof digits, percent, std::chars_format::fixed, 0).ptr;
        std::string text = m_head;
        text.append(digits, end);
        text += m_tail;
        return text;
    }

private:
    std::string m_head;
    std::string m_tail;
};

// Status text only for interactive calls; the busy state always.
class Frame {
public:
    // Members are destroyed in reverse order, so the status text scope ends before the busy scope
    // does.
    Frame(Shell& shell, bool interactive, const std::string& status) : m_busy(shell) {
        if (interactive) {
            m_status.emplace(shell, status);
        }
    }

private:
    BusyScope m_busy;
    std::optional<StatusTextScope> m_status;
};

}  // namespace

// With `reserve`, the own storage of all three stores is sized to CombinationCount up front, so
// later beginList calls up to that capacity do not allocate.
CombinationSet::CombinationSet(Shell& shell, const DrawArchive& archive, bool reserve)
    : m_shell(shell), m_archive(archive) {
    if (reserve) {
        m_set.beginList(CombinationCount);
        m_undo.beginList(CombinationCount);
        m_buffer.beginList(CombinationCount);
    }
}

bool CombinationSet::bitmapsEnabled() {
    // The direct path is the reference the bitmaps are checked against.
    return FilterKernel::enabled();
}

// The whole file is read before the set is touched, so a read error leaves the set as it was. A
// parse error instead keeps the records read so far as the list, without a bitmap, and the
// exception is passed on. OpenFile then restores the undo copy, and Generate shows the error.
// Returns the number of skipped lines.
int CombinationSet::readListFile(const std::string& path) {
    const std::string bytes = readFileBytes(path);
    int count = 0;
    TCombsArray& list = m_set.beginListArray();
    try {
        const int skipped = readLcvText(bytes, list, count).skipped;
        // A file whose lines are in full-set order gets a bitmap, but only when bitmaps are
        // enabled.
        m_set.endList(count, bitmapsEnabled());
        return skipped;
    } catch (...) {
        m_set.endList(count, false);  // what was read before the failure
        throw;
    }
}

void CombinationSet::copyUndoToSet() {
    m_set.assign(m_undo);
    m_changed = true;
}

std::string CombinationSet::StatusPanelText() const {
    return format(texts::kPanelCombs, CombsCount());
}

bool CombinationSet::TakeChanged() {
    bool changed = m_changed;
    m_changed = false;
    return changed;
}

// Empties the set before any path runs, so a failure leaves whatever the failing path wrote. A
// file is read as its own list. With bitmaps on, every mode except AnyOf, OnlyFrom and NoneOf
// takes the shared full-set bitmap, and no list is generated. The remaining cases write into room
// for the whole full set and keep the count the generator returns.
CombsReadResult CombinationSet::Generate(const GenerateParams& params, bool interactive) {
    Frame frame(m_shell, interactive, texts::kStatusGenerating);
    CombsReadResult result;
    m_set.clear();
    m_changed = true;
    const bool bits = bitmapsEnabled();
    try {
        if (params.Mode == kGenerateFromFile) {
            result.skipped = readListFile(params.Parameters);
        } else if (bits && params.Mode != kGenerateAnyOf && params.Mode != kGenerateOnlyFrom &&
                   params.Mode != kGenerateNoneOf) {
            m_set.setFullSet();
        } else {
            TCombRec* list = m_set.beginList(kFullSetSize);
            m_set.endList(
                generateCombinations(params.Mode, parseMyNumbers(params.Parameters), list), bits);
        }
        result.ok = true;
    } catch (const std::exception& e) {
        m_shell.error(format(texts::kErrorGenerate, std::string(e.what())));
    }
    result.read = CombsCount();
    // Only interactive calls drop the filter entries, the undo copy and the buffer. Emptying the
    // buffer makes the next StoreBuffer fill it again even under an unchanged key.
    if (interactive) {
        ClearEntries();
        m_undo.clear();
        m_buffer.clear();
    }
    return result;
}

void CombinationSet::SaveUndo(bool interactive) {
    Frame frame(m_shell, interactive, texts::kStatusSaveUndo);
    // A bitmap or a shared list is shared rather than copied; only an own list in another order is
    // copied.
    m_undo.assign(m_set);
}

void CombinationSet::RestoreUndo(bool interactive) {
    Frame frame(m_shell, interactive, texts::kStatusRestoreUndo);
    copyUndoToSet();
    // Emptying the undo copy afterwards means a second restore has nothing to go back to.
    m_undo.clear();
}

// Fails when the undo copy is empty, including when it holds an empty set. Otherwise it restores
// the copy and drops the last filter entry, which is the step being undone.
bool CombinationSet::Undo() {
    if (UndoCount() <= 0) {
        return false;
    }
    RestoreUndo(true);
    RemoveLastEntry();
    return true;
}

CombsReadResult CombinationSet::OpenFile(const std::string& path) {
    // The set is saved first so that a failed read can be rolled back to it.
    SaveUndo(true);
    CombsReadResult result;
    {
        OperationScope op(m_shell, format(texts::kStatusLoadingCombs, path));
        try {
            result.skipped = readListFile(path);
            result.ok = true;
        } catch (const std::exception& e) {
            m_shell.error(format(texts::kErrorReadCombs, path, std::string(e.what())));
            copyUndoToSet();
        }
        result.read = CombsCount();
        // Undo and entries are reset whether or not the read succeeded.
        m_undo.clear();
        ClearEntries();
        m_changed = true;
    }
    // This notice comes after the operation scope has closed, so it is shown outside the busy
    // state.
    if (result.skipped > 0) {
        m_shell.attention(format(texts::kSkippedLines, result.skipped));
    }
    return result;
}

bool CombinationSet::SaveFile(const std::string& path) {
    OperationScope op(m_shell, format(texts::kStatusSavingCombs, path));
    try {
        writeFileAtomic(path, lcvText(combs()));
        return true;
    } catch (const std::exception& e) {
        m_shell.error(format(texts::kErrorWriteCombs, path, std::string(e.what())));
        return false;
    }
}

void CombinationSet::ExcludeDraws(int n) {
    ExcludeDraws(n, m_archive.offset());
}

// Example: with lastIndex 99, offset 10 and n 5, last = 89 and first = 85, so draws 85..89 are
// used. A negative offset is capped at lastIndex. When the offset exceeds lastIndex, last is
// negative and no draw is taken.
void CombinationSet::ExcludeDraws(int n, int offset) {
    OperationScope op(m_shell, format(texts::kStatusExcluding, n));
    // The draw range: the last n draws up to the offset, clipped to the archive.
    const long long last = std::min<long long>(
        m_archive.lastIndex(), static_cast<long long>(m_archive.lastIndex()) - offset);
    const long long first = std::max<long long>(0, last - n + 1);
    const TDrawsArray& draws = m_archive.draws();
    // The bitmap path needs the undo copy to have a bitmap. Removing the drawn numbers is then a
    // single AND-NOT over the words.
    if (m_undo.bits() != nullptr) {
        // Draws with a digit outside 0..9 are in no such list.
        CombBits drawn;
        for (long long i = first; i <= last; ++i) {
            const int number = combNumber(draws[static_cast<size_t>(i)].Digits);
            if (number >= 0) {
                drawn.set(number);
            }
        }
        CutBitsFromUndo(
            [&](const CombBits& from, CombBits& to) { return to.assignAndNot(from, drawn); });
        // The progress the list path shows, though the work is done at once.
        const int total = UndoCount();
        // The step is one percent of the count, at least 1. With an empty undo copy the loop shows
        // nothing.
        const int step = std::max(1, total / 100);
        const ExcludeProgressText progressText(n);
        for (int done = 0; done < total;) {
            done = std::min(total, done + step);
            m_shell.setStatus(progressText(done * 100.0 / total));
        }
        AddFilterEntry(true, texts::kEntryLastDraws, std::to_string(n));
        return;
    }

    // Marks by combination number make the scan one lookup per combination;
    // draws with a digit outside 0..9 (only a damaged archive has them) are
    // compared one by one.
    if (m_drawMarks.size() < static_cast<size_t>(kFullSetSize)) {
        m_drawMarks.assign(static_cast<size_t>(kFullSetSize), 0);
    }
    std::vector<TCombRec> oddDraws;
    // The mark table has a byte per full-set number and is all zero between calls. Only the draws'
    // own numbers are set here, and they are cleared again below.
    for (long long i = first; i <= last; ++i) {
        const TDrawRec& d = draws[static_cast<size_t>(i)];
        int number = combNumber(d.Digits);
        if (number >= 0) {
            m_drawMarks[static_cast<size_t>(number)] = 1;
        } else {
            oddDraws.push_back(drawToComb(d));
        }
    }
    const uint8_t* marks = m_drawMarks.data();
    // Returns true for a combination to keep. Combinations with a digit above 9 have no mark, so
    // they are searched for among the odd draws.
    auto keep = [&](const TCombRec& c, int) {
        int number = combNumber(c.Digits);
        if (number >= 0) {
            return marks[number] == 0;
        }
        return std::find(oddDraws.begin(), oddDraws.end(), c) == oddDraws.end();
    };
    const int total = UndoCount();
    const ExcludeProgressText progressText(n);
    auto progress = [&](int done) {
        m_shell.setStatus(progressText(total > 0 ? done * 100.0 / total : 100.0));
    };
    try {
        RebuildFromUndo(keep, std::max(1, total / 100), progress);
    } catch (...) {
        // Clears the whole table so that the all-zero rule still holds after a failure.
        std::fill(m_drawMarks.begin(), m_drawMarks.end(), 0);
        throw;
    }
    // Clears just the marks set above, which is cheaper than refilling the whole table.
    for (long long i = first; i <= last; ++i) {
        int number = combNumber(draws[static_cast<size_t>(i)].Digits);
        if (number >= 0) {
            m_drawMarks[static_cast<size_t>(number)] = 0;
        }
    }
    AddFilterEntry(true, texts::kEntryLastDraws, std::to_string(n));
}

void CombinationSet::ExcludeLastDraws(int n) {
    SaveUndo(true);
    ExcludeDraws(n);
}

// Sorts the rows, removes repeats and drops rows outside the list; for example, {5, 2, 5, -1}
// becomes {2, 5}. With nothing left it returns false before SaveUndo, so the undo copy is
// untouched. After SaveUndo the undo copy equals the set, so the index passed to the keep test is
// the list row.
bool CombinationSet::DeleteRows(std::vector<int> rows) {
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    rows.erase(
        std::remove_if(rows.begin(), rows.end(), [&](int r) { return r < 0 || r >= CombsCount(); }),
        rows.end());
    if (rows.empty()) {
        return false;
    }
    SaveUndo(true);
    OperationScope op(m_shell, texts::kStatusDeletingSelected);
    // Rows are sorted, so one cursor walks them alongside the undo copy.
    size_t next = 0;
    RebuildFromUndo(
        [&](const TCombRec&, int index) {
            if (next < rows.size() && rows[next] == index) {
                ++next;
                return false;
            }
            return true;
        },
        UndoCount(), [](int) {});
    AddFilterEntry(true, texts::kEntrySelectedCombs, std::to_string(rows.size()));
    return true;
}

// Rows are sorted and deduplicated; rows outside the list are skipped without notice. Each
// combination ends with CRLF.
std::string CombinationSet::CopyText(std::vector<int> rows) {
    OperationScope op(m_shell, texts::kStatusPleaseWait);
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    std::string out;
    out.reserve(rows.size() * 16);
    for (int r : rows) {
        if (r >= 0 && r < CombsCount()) {
            out += CombToDisplayText(at(r));
            out += "\r\n";
        }
    }
    return out;
}

CombsReadResult CombinationSet::PasteText(std::string_view text) {
    CombsReadResult result;
    {
        OperationScope op(m_shell, texts::kStatusPleaseWait);
        // Text with no lines changes nothing and returns a result that is not ok.
        if (countLines(text) == 0) {
            return result;
        }
        // Not interactive, so saving the undo copy sets no status text of its own.
        SaveUndo(false);
        m_changed = true;
        int count = 0;
        TCombsArray& list = m_set.beginListArray();
        try {
            result.skipped = readPastedText(text, list, count).skipped;
            m_set.endList(count, bitmapsEnabled());
            result.ok = true;
            ClearEntries();
        } catch (const std::exception& e) {
            m_set.endList(count, false);
            m_shell.error(e.what());
            copyUndoToSet();
        }
        result.read = CombsCount();
        m_undo.clear();
    }
    if (result.skipped > 0) {
        m_shell.attention(format(texts::kSkippedLines, result.skipped));
    }
    return result;
}

// Counts the distinct digit values over all combinations and stops once kDigitCount have been
// seen. The 256-entry table covers every byte value, so a digit above 9 also counts as one.
int CombinationSet::UniqueNumbers() const {
    bool seen[256] = {};
    int found = 0;
    for (const TCombRec& c : combs()) {
        for (uint8_t d : c.Digits) {
            if (!seen[d]) {
                seen[d] = true;
                if (++found >= kDigitCount) {
                    return found;
                }
            }
        }
    }
    return found;
}

std::string CombinationSet::UniqueNumbersText() const {
    return format(texts::kUniqueNumbers, UniqueNumbers());
}

void CombinationSet::ShowUniqueNumbers() {
    std::string text;
    {
        OperationScope op(m_shell, texts::kStatusPleaseWait);
        text = UniqueNumbersText();
    }
    m_shell.information(text);
}

// Walks the archive from newest to oldest, compares all digits, and stops after kMaxFoundDraws
// matches.
std::vector<std::string> CombinationSet::FindInArchive(const TCombRec& comb) const {
    std::vector<std::string> lines;
    const TDrawsArray& draws = m_archive.draws();
    for (auto it = draws.rbegin(); it != draws.rend() && lines.size() < kMaxFoundDraws; ++it) {
        if (it->Digits == comb.Digits) {
            lines.push_back(DrawDescription(*it));
        }
    }
    return lines;
}

std::string CombinationSet::FindInArchiveText(const TCombRec& comb) const {
    std::vector<std::string> lines = FindInArchive(comb);
    if (lines.empty()) {
        return texts::kNotFoundInDraws;
    }
    // The header is followed by a blank line, and then each found draw is on its own line.
    std::string text = texts::kFoundInDraws;
    text += "\r\n";
    for (const std::string& line : lines) {
        text += "\r\n";
        text += line;
    }
    return text;
}

// Returns false for a row outside the list and shows nothing in that case.
bool CombinationSet::ShowFindInArchive(int row) {
    if (row < 0 || row >= CombsCount()) {
        return false;
    }
    std::string text;
    {
        OperationScope op(m_shell, texts::kStatusFinding);
        text = FindInArchiveText(at(row));
    }
    m_shell.information(text);
    return true;
}

bool CombinationSet::ContainsComb(const TCombRec& comb) const {
    return m_set.contains(comb);
}

// The buffer is keyed by (offset, n). Under the same key with a non-empty buffer, nothing is
// copied. The shell's guard runs the copy and reports its error.
bool CombinationSet::StoreBuffer(int offset, int n) {
    // An emptied buffer (after a generation) is filled again under its key.
    if (offset == m_bufferOffset && n == m_bufferExclude && BufferCount() > 0) {
        return true;
    }
    OperationScope op(m_shell, texts::kStatusStoreBuffer);
    return m_shell.guard(texts::kErrorStoreBuffer, [&] {
        m_buffer.assign(m_set);
        m_bufferOffset = offset;
        m_bufferExclude = n;
    });
}

bool CombinationSet::LoadBuffer(int offset, int n) {
    // Fails unless the key matches and the buffer holds combinations.
    if (offset != m_bufferOffset || n != m_bufferExclude || BufferCount() <= 0) {
        return false;
    }
    OperationScope op(m_shell, texts::kStatusLoadBuffer);
    return m_shell.guard(texts::kErrorLoadBuffer, [&] {
        m_set.assign(m_buffer);
        m_changed = true;
    });
}

void CombinationSet::ResetBuffer() {
    m_bufferOffset = -1;
    m_bufferExclude = -1;
    m_buffer.clear();
}

// ResetBuffer keeps the buffer's storage; release then gives it back as well.
void CombinationSet::FreeBuffer() {
    ResetBuffer();
    m_buffer.release();
}

void CombinationSet::AddFilterEntry(bool isDelete, const std::string& caption,
                                    const std::string& value) {
    // Each entry records the count left after its step, as text, next to the caption and the
    // value.
    m_entries.push_back(
        FilterEntry{caption, value, std::to_string(CombsCount()),
                    isDelete ? FilterEntry::Kind::Delete : FilterEntry::Kind::Keep});
    m_changed = true;
}

void CombinationSet::AddRollbackEntry() {
    m_entries.push_back(FilterEntry{texts::kEntryRollback, std::string(),
                                    std::to_string(CombsCount()), FilterEntry::Kind::Rollback});
    m_changed = true;
}

void CombinationSet::RemoveLastEntry() {
    if (!m_entries.empty()) {
        m_entries.pop_back();
        m_changed = true;
    }
}

void CombinationSet::ClearEntries() {
    m_entries.clear();
    m_changed = true;
}

CombinationSet::Snapshot CombinationSet::TakeSnapshot() const {
    // share() passes on a bitmap or a shared list as it is, and copies only an own list in another
    // order. A snapshot can therefore be assigned on another thread.
    return Snapshot{m_set.share(), m_entries};
}

void CombinationSet::Assign(const Snapshot& snapshot) {
    m_set.assign(snapshot.combs);
    m_entries = snapshot.entries;
    // The undo copy belongs to the set being replaced, so it is dropped.
    m_undo.clear();
    m_changed = true;
}

}  // namespace pentad
