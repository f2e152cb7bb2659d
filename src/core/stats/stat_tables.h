// SPDX-License-Identifier: GPL-3.0-or-later
// Statistics tables shared within one pass of a scenario. The variants of a
// pass compute the same few tables (a method over a window length, with a
// set of weight coefficients) again and again, on every thread; the draws,
// the settings and the norms stay put for the pass, so the first variant
// to need a table computes it and the others read it.
#pragma once

#include <array>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "shell/shared_cache.h"
#include "stats/stat_list.h"
#include "stats/stat_table.h"

namespace pentad {

// A computed table and its cell texts; never changed once made.
struct ComputedTable {
    StatComputation computation;
    std::vector<std::array<std::string, kStatColumns>> cells;
};

// What a table depends on within a pass.
struct StatTableKey {
    const StatClass* cls = nullptr;
    int variant = 0;
    int length = 0;
    int lastIndex = 0;
    bool sorted = false;
    bool norms = false;
    bool totalLine = false;
    std::array<long double, 3> coefficients{};
    bool percents = false;
    bool absValues = false;

    bool operator<(const StatTableKey& other) const;
};

class StatTables {
public:
    // The table of `key`, computed by `make` when no variant has yet; a
    // thread asking while another computes it waits for that one. Throws
    // what `make` throws (the next caller then tries again).
    template <typename Make>
    std::shared_ptr<const ComputedTable> get(const StatTableKey& key, Make&& make) {
        std::shared_ptr<Entry> entry = m_cache.find(key);
        if (!entry) {
            entry = m_cache.insert(key, std::make_shared<Entry>());
        }
        std::call_once(entry->once, [&] { entry->table = make(); });
        return std::shared_ptr<const ComputedTable>(entry, &entry->table);
    }
    // Drops every table (a new pass, a new window).
    void clear() { m_cache.clear(); }

private:
    struct Entry {
        std::once_flag once;
        ComputedTable table;
    };
    SharedCache<StatTableKey, Entry> m_cache{256};
};

}  // namespace pentad
