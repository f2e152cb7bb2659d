// SPDX-License-Identifier: GPL-3.0-or-later
// A small cache of values that threads share: at most `limit` entries, the
// oldest made dropped first. Values are handed out as shared pointers, so a
// dropped entry lives on while someone still uses it.
#pragma once

#include <cstddef>
#include <list>
#include <map>
#include <memory>
#include <mutex>

namespace pentad {

template <typename Key, typename Value>
class SharedCache {
public:
    explicit SharedCache(size_t limit) : m_limit(limit) {}

    // The value of `key`, or null.
    std::shared_ptr<Value> find(const Key& key) {
        std::lock_guard lock(m_mutex);
        auto it = m_values.find(key);
        return it != m_values.end() ? it->second : nullptr;
    }

    // The value of `key`: the one already there (two threads may make the
    // same value at once; the first kept wins), else `made`.
    std::shared_ptr<Value> insert(const Key& key, std::shared_ptr<Value> made) {
        std::lock_guard lock(m_mutex);
        auto [it, inserted] = m_values.emplace(key, std::move(made));
        std::shared_ptr<Value> value = it->second;
        if (inserted) {
            m_order.push_back(key);
            if (m_order.size() > m_limit) {
                m_values.erase(m_order.front());
                m_order.pop_front();
            }
        }
        return value;
    }

    void clear() {
        std::lock_guard lock(m_mutex);
        m_values.clear();
        m_order.clear();
    }

private:
    std::mutex m_mutex;
    size_t m_limit;
    std::map<Key, std::shared_ptr<Value>> m_values;
    std::list<Key> m_order;  // oldest first
};

}  // namespace pentad
