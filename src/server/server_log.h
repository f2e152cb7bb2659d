// SPDX-License-Identifier: GPL-3.0-or-later
// The catalogue server's log: whole lines written one at a time from any
// thread (the front end's request lines and the limits' summaries), so
// lines of different threads never run into each other.
#pragma once

#include <mutex>
#include <ostream>
#include <string>

namespace pentad::server {

class ServerLog {
public:
    // `out` may be null: nothing is written.
    explicit ServerLog(std::ostream* out) : m_out(out) {}

    bool enabled() const { return m_out != nullptr; }

    // Writes `line` and a line break, and flushes.
    void write(const std::string& line) {
        if (m_out == nullptr) {
            return;
        }
        std::lock_guard lock(m_mutex);
        *m_out << line << '\n' << std::flush;
    }

private:
    std::ostream* m_out;
    std::mutex m_mutex;
};

}  // namespace pentad::server
