// SPDX-License-Identifier: GPL-3.0-or-later
#include "filters/comb_store.h"

#include <algorithm>
#include <atomic>
#include <vector>

namespace pentad {
namespace {

// The full set, shared by every store that holds it; never changed, since
// this reference keeps it from ever being a store's alone.
const std::shared_ptr<CombBits>& fullSetBits() {
    static const std::shared_ptr<CombBits> bits = [] {
        auto b = std::make_shared<CombBits>();
        b->fill();
        return b;
    }();
    return bits;
}

// Bitmaps this thread's stores let go of, kept for the next store on the
// thread that needs one: a filter step then writes into memory already in
// the cache instead of a fresh, zeroed allocation.
constexpr size_t kMaxSpareBits = 4;

std::vector<std::shared_ptr<CombBits>>& spareBits() {
    thread_local std::vector<std::shared_ptr<CombBits>> spares;
    return spares;
}

// True when no other store (on any thread) holds `bits` any longer; its
// last other holder's reads then come before this thread's next writes.
bool heldAlone(const std::shared_ptr<CombBits>& bits) {
    if (bits.use_count() != 1) {
        return false;
    }
    std::atomic_thread_fence(std::memory_order_acquire);
    return true;
}

// Lets go of a store's bitmap, keeping it as a spare when it was the
// store's alone.
void dropBits(std::shared_ptr<CombBits>& bits) {
    if (bits && heldAlone(bits) && spareBits().size() < kMaxSpareBits) {
        spareBits().push_back(std::move(bits));
    }
    bits.reset();
}

}  // namespace

std::span<const TCombRec> CombStore::list() const {
    const size_t n = static_cast<size_t>(m_count);
    if (m_shared) {
        return {m_shared->data(), n};
    }
    if (!m_listValid) {
        if (m_own.size() < n) {
            m_own.resize(n);
        }
        m_bits->toList(m_own.data(), m_count);
        m_listValid = true;
    }
    return {m_own.data(), n};
}

TCombRec CombStore::comb(int index) const {
    if (m_shared) {
        return (*m_shared)[static_cast<size_t>(index)];
    }
    if (m_listValid) {
        return m_own[static_cast<size_t>(index)];
    }
    return combOfNumber(m_bits->select(index));
}

bool CombStore::contains(const TCombRec& comb) const {
    if (m_bits) {
        const int n = combNumber(comb.Digits);
        return n >= 0 && m_bits->test(n);
    }
    const auto l = list();
    return std::find(l.begin(), l.end(), comb) != l.end();
}

void CombStore::assign(const CombStore& other) {
    if (&other == this) {
        return;
    }
    m_count = other.m_count;
    if (m_bits != other.m_bits) {
        dropBits(m_bits);
        m_bits = other.m_bits;
    }
    m_shared = other.m_shared;
    if (m_shared || m_bits) {
        m_listValid = false;
        return;
    }
    // A list of its own in another order: copied, as it may change.
    if (m_own.size() < static_cast<size_t>(m_count)) {
        m_own.resize(static_cast<size_t>(m_count));
    }
    std::copy_n(other.m_own.begin(), m_count, m_own.begin());
    m_listValid = true;
}

CombStore::Shared CombStore::share() const {
    if (m_bits) {
        return Shared{m_bits, nullptr, m_count};
    }
    if (m_shared) {
        return Shared{nullptr, m_shared, m_count};
    }
    const auto l = list();
    return Shared{nullptr, std::make_shared<const TCombsArray>(l.begin(), l.end()), m_count};
}

void CombStore::assign(const Shared& shared) {
    m_count = shared.count;
    if (m_bits != shared.bits) {
        dropBits(m_bits);
        m_bits = shared.bits;
    }
    m_shared = shared.bits ? nullptr : shared.list;
    m_listValid = false;
    if (!m_bits && !m_shared) {
        m_count = 0;
        m_listValid = true;
    }
}

TCombRec* CombStore::beginList(int capacity) {
    m_shared.reset();
    dropBits(m_bits);
    if (m_own.size() < static_cast<size_t>(capacity)) {
        m_own.resize(static_cast<size_t>(capacity));
    }
    m_listValid = true;
    m_count = 0;
    return m_own.data();
}

TCombsArray& CombStore::beginListArray() {
    beginList(0);
    return m_own;
}

void CombStore::endList(int count, bool findBits) {
    m_count = count;
    if (findBits) {
        auto bits = std::make_shared<CombBits>();
        if (bits->fromList(list())) {
            m_bits = std::move(bits);
        }
    }
}

CombBits& CombStore::beginBits() {
    if (!m_bits || !heldAlone(m_bits)) {
        std::vector<std::shared_ptr<CombBits>>& spares = spareBits();
        if (spares.empty()) {
            m_bits = std::make_shared<CombBits>();
        } else {
            m_bits = std::move(spares.back());
            spares.pop_back();
            m_bits->clear();
        }
    } else {
        m_bits->clear();
    }
    m_shared.reset();
    m_listValid = false;
    return *m_bits;
}

void CombStore::endBits(int count) {
    m_count = count;
}

void CombStore::setFullSet() {
    if (m_bits != fullSetBits()) {
        dropBits(m_bits);
        m_bits = fullSetBits();
    }
    m_shared.reset();
    m_listValid = false;
    m_count = kFullSetSize;
}

void CombStore::clear() {
    dropBits(m_bits);
    m_shared.reset();
    m_listValid = true;
    m_count = 0;
}

void CombStore::release() {
    clear();
    TCombsArray().swap(m_own);
}

}  // namespace pentad
