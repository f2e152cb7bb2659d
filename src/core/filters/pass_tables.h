// SPDX-License-Identifier: GPL-3.0-or-later
// What the variants of one pass of a scenario share on every thread: the
// answers of filter steps that read the window, and the statistics tables.
// Both hold only while the window and the settings stay as they are, so the
// runner clears them at the start of every pass.
#pragma once

#include "filters/window_tables.h"
#include "stats/stat_tables.h"

namespace pentad {

struct PassTables {
    WindowTables answers;
    StatTables stats;

    void clear() {
        answers.clear();
        stats.clear();
    }
};

}  // namespace pentad
