// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/draw_archive.h"

#include <algorithm>

#include "game/date_time.h"
#include "game/game_texts.h"
#include "game/routines.h"
#include "shell/error.h"
#include "shell/file_io.h"
#include "shell/text_utils.h"

namespace pentad {
namespace {

// How many refused draws a load names.
constexpr int kRefusedNamed = 5;

}  // namespace

// Only whole records are read: 50 bytes at 24 per record give 2 records and a rest of 2. The draws
// read replace every draw held before.
std::string DrawArchive::decode(const std::string& bytes) {
    size_t records = bytes.size() / TDrawRec::kSize;
    m_draws.clear();
    m_draws.reserve(records);
    // A draw with a digit above 9 is no draw of this game (another program
    // wrote it): every statistic would count it wrong, so it is left out and
    // named.
    int refused = 0;
    std::vector<std::string> numbers;
    const auto* p = reinterpret_cast<const uint8_t*>(bytes.data());
    for (size_t i = 0; i < records; ++i) {
        TDrawRec d = TDrawRec::decode(p + i * TDrawRec::kSize);
        if (std::any_of(d.Digits.begin(), d.Digits.end(),
                        [](uint8_t x) { return x >= kDigitCount; })) {
            // Every refused draw is counted, but only the first kRefusedNamed are named. The text
            // ends with ", ..." when more were refused.
            if (++refused <= kRefusedNamed) {
                numbers.push_back(std::to_string(d.Number));
            }
            continue;
        }
        m_draws.push_back(d);
    }
    // Reapplying the current offset clamps it to the new count and rebuilds the hidden digits from
    // the draws just read.
    setOffset(m_offset);
    std::string failure;
    if (refused > 0) {
        failure = format(texts::kDigitsAboveNine, refused,
                         join(numbers, ", ") + (refused > kRefusedNamed ? ", ..." : ""));
    }
    // A partial record at the end is not read. Its byte count joins the failure text, after two
    // carriage returns when a refusal text is already there.
    size_t rest = bytes.size() % TDrawRec::kSize;
    if (rest != 0) {
        failure += (failure.empty() ? "" : "\r\r") +
                   format(texts::kTruncatedRecord, static_cast<int>(rest));
    }
    return failure;
}

// A missing file returns empty text without touching the draws already held.
std::string DrawArchive::load(const std::string& path) {
    if (!fileExists(path)) {
        return std::string();
    }
    std::string bytes;
    try {
        bytes = readFileBytes(path);
    } catch (const Error& e) {
        // A read failure returns the error's text and leaves the draws as they were.
        return e.what();
    }
    return decode(bytes);
}

std::string DrawArchive::encode() const {
    std::string bytes(m_draws.size() * TDrawRec::kSize, '\0');
    auto* p = reinterpret_cast<uint8_t*>(bytes.data());
    for (size_t i = 0; i < m_draws.size(); ++i) {
        m_draws[i].encode(p + i * TDrawRec::kSize);
    }
    return bytes;
}

void DrawArchive::save(const std::string& path) const {
    writeFileAtomic(path, encode());
}

// First guesses the index from the first and newest numbers, as if numbers were evenly spaced. For
// example, with numbers 1..101 over 100 draws, n = 51 gives 100*50/101 = 49. It then walks from
// the guess toward n.
int DrawArchive::findByNumber(int n) const {
    if (m_draws.empty()) {
        return -1;
    }
    const int last = lastIndex();
    const long long first = m_draws.front().Number;
    const long long newest = m_draws.back().Number;
    if (n == first) {
        return 0;
    }
    if (n == newest) {
        return last;
    }
    int i = last;
    long long span = newest - first + 1;
    if (span != 0) {
        long long estimate = static_cast<long long>(count()) * (n - first) / span;
        // A guess outside 0..last leaves the start at the newest draw.
        if (estimate >= 0 && estimate <= last) {
            i = static_cast<int>(estimate);
        }
    }
    if (m_draws[static_cast<size_t>(i)].Number == n) {
        return i;
    }
    int step = m_draws[static_cast<size_t>(i)].Number < n ? 1 : -1;
    for (i += step; i >= 0 && i <= last; i += step) {
        if (m_draws[static_cast<size_t>(i)].Number == n) {
            return i;
        }
    }
    // The last pass scans every draw from the newest down, so a number stored out of order is
    // still found. It returns -1 only when no draw has the number.
    for (i = last; i >= 0; --i) {
        if (m_draws[static_cast<size_t>(i)].Number == n) {
            return i;
        }
    }
    return -1;
}

// Erasing can leave the offset past the new end, so setOffset clamps it and recomputes the hidden
// digits.
void DrawArchive::deleteAt(int index) {
    if (index < 0 || index > lastIndex()) {
        throw Error(format(texts::kRecordNotFound, index));
    }
    m_draws.erase(m_draws.begin() + index);
    setOffset(m_offset);
}

void DrawArchive::clear() {
    m_draws.clear();
    setOffset(0);
}

void DrawArchive::replaceAt(int index, const TDrawRec& draw) {
    if (index < 0 || index > lastIndex()) {
        throw Error(format(texts::kRecordNotFound, index));
    }
    // The count stays the same, so only the hidden digits can change.
    m_draws[static_cast<size_t>(index)] = draw;
    updateHidden();
}

TCombRec DrawArchive::digitsAtRow(int row) const {
    if (!validRow(row)) {
        return TCombRec{};
    }
    return drawToComb(atRow(row));
}

int DrawArchive::nextDrawNumber(int row) const {
    if (empty()) {
        return 1;
    }
    if (!validRow(row)) {
        return -1;
    }
    // Rows are newest first, so row 0 gives the newest draw's number plus one.
    return atRow(row).Number + 1;
}

std::string DrawArchive::firstHiddenDrawText(int k) const {
    if (k <= 0 || k >= count()) {
        return std::string();
    }
    // With 10 draws and k = 3, the draw shown is index 9 - 3 + 1 = 7, the oldest of the three
    // hidden draws.
    return digitsToText(m_draws[static_cast<size_t>(lastIndex() - k + 1)].Digits, ";");
}

int DrawArchive::dateOfRow(int row, int days) const {
    if (empty() || !validRow(row)) {
        return 20160801;
    }
    DateTime d = DrawTextToDate(atRow(row).dateText());
    return DateToYMD(d + days);
}

void DrawArchive::setOffset(int k) {
    // The upper bound max(0, count - 1) keeps the range 0..0 for an empty archive, so clamp never
    // gets a bound below its lower one.
    m_offset = std::clamp(k, 0, std::max(0, count() - 1));
    updateHidden();
}

void DrawArchive::updateHidden() {
    m_hidden.reset();
    if (m_offset > 0 && m_offset < count()) {
        // One bit is set per digit value of the first hidden draw. With offset 0 nothing is hidden
        // and the set stays empty.
        for (uint8_t d : m_draws[static_cast<size_t>(lastIndex() - m_offset + 1)].Digits) {
            m_hidden.set(d);
        }
    }
}

std::array<std::string, 3> DrawArchive::statusTexts() const {
    // Passing the offset as a row gives the latest known draw, so the next number shown is the one
    // the first hidden draw should carry.
    return {format(texts::kPanelDraws, count()),
            format(texts::kPanelNextDraw, nextDrawNumber(m_offset)),
            format(texts::kPanelHiddenDraw, firstHiddenDrawText(m_offset))};
}

std::optional<std::array<uint8_t, kPositions>> parseDrawDigits(std::string_view text) {
    std::vector<std::string> words;
    for (const std::string& w : splitAny(text, ",;")) {
        std::string t = trim(w);
        // Empty words are dropped, so "1;;2,3,4,5" still gives five digits.
        if (!t.empty()) {
            words.push_back(t);
        }
    }
    if (words.size() != kPositions) {
        return std::nullopt;
    }
    std::array<uint8_t, kPositions> digits{};
    for (int i = 0; i < kPositions; ++i) {
        int v = textToInt(words[static_cast<size_t>(i)]);
        if (v < 0 || v > 9) {
            return std::nullopt;
        }
        digits[static_cast<size_t>(i)] = static_cast<uint8_t>(v);
    }
    return digits;
}

}  // namespace pentad
