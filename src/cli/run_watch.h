// SPDX-License-Identifier: GPL-3.0-or-later
// A scenario run watched from the terminal: its progress on stderr (the cycle
// of a test or the line of a forecast, with the stakes made so far) and
// Ctrl+C as its Stop command, after which the tool says what the stopped run
// kept and exits with 130.
#pragma once

#include <string>

#include "cli_context.h"

namespace pentad::cli {

class RunWatch {
public:
    // `cycles`: the cycles of a test, 0 for a forecast.
    RunWatch(CliContext& ctx, int cycles);
    ~RunWatch();
    RunWatch(const RunWatch&) = delete;
    RunWatch& operator=(const RunWatch&) = delete;

    // Whether Ctrl+C stopped the run.
    bool interrupted() const;
    // Test cycles run to their end.
    int cyclesDone() const;
    // Ends the progress line and, after Ctrl+C, says on stderr what the run
    // kept. Returns the exit code: 130 after Ctrl+C, else 0 or 1 for `ok`.
    int finish(bool ok);

private:
    void update();

    CliContext& m_ctx;
    int m_cycles;
    int m_cycle = 0;
};

}  // namespace pentad::cli
