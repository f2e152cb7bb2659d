// SPDX-License-Identifier: GPL-3.0-or-later
// One store of the combination set (the set, its undo copy or the scenario
// buffer). The ordered list is what a store holds. A list in the order of
// the full set also has a bitmap, from which the list is made only when
// someone reads it, so filter steps on such lists work on 12.5 KB instead
// of half a megabyte. Bitmaps and lists taken from a snapshot are shared
// between stores (copy on write): nothing is copied until one changes.
#pragma once

#include <memory>
#include <span>

#include "filters/comb_bits.h"
#include "game/records.h"

namespace pentad {

class CombStore {
public:
    int count() const { return m_count; }
    // Records the own storage holds without growing.
    size_t capacity() const { return m_own.size(); }

    // The bitmap of the list; null when the list is in another order.
    const CombBits* bits() const { return m_bits.get(); }

    // The list, made from the bitmap on first reading.
    std::span<const TCombRec> list() const;
    // REQUIRES: 0 <= index < count().
    const TCombRec& at(int index) const { return list()[static_cast<size_t>(index)]; }
    // The same by value; from the bitmap without making the list.
    TCombRec comb(int index) const;
    // True when the list holds `comb` in all five positions.
    bool contains(const TCombRec& comb) const;

    // This store holds what `other` holds. A bitmap or a shared list is
    // shared until either store changes; another list is copied.
    void assign(const CombStore& other);

    // What a store holds, in a form other stores (on any thread) can share:
    // the bitmap, or else a list of exactly `count` records. Neither ever
    // changes while shared.
    struct Shared {
        std::shared_ptr<CombBits> bits;
        std::shared_ptr<const TCombsArray> list;
        int count = 0;
    };
    Shared share() const;
    void assign(const Shared& shared);

    // Room for a new list of up to `capacity` records, written by the
    // caller, who then calls endList. The old list and bitmap are gone.
    // Allocates only when the capacity grows.
    TCombRec* beginList(int capacity);
    // The same for writers that grow an array themselves: the array whose
    // first records become the list.
    TCombsArray& beginListArray();
    // The list written after beginList has `count` records. With `findBits`
    // the bitmap is made when the list is in the order of the full set.
    void endList(int count, bool findBits);

    // An empty bitmap for the caller to fill (the old one is reused when
    // this store alone holds it); then endBits with the new count.
    CombBits& beginBits();
    void endBits(int count);
    // The whole full set.
    void setFullSet();

    // An empty store that keeps its storage.
    void clear();
    // An empty store without storage.
    void release();

private:
    // Own storage; its length is a capacity, only the first m_count records
    // are meaningful, and only while m_listValid.
    mutable TCombsArray m_own;
    mutable bool m_listValid = true;
    // The list when it is another store's (then m_own is not used).
    std::shared_ptr<const TCombsArray> m_shared;
    std::shared_ptr<CombBits> m_bits;
    int m_count = 0;
};

}  // namespace pentad
