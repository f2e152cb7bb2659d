// SPDX-License-Identifier: GPL-3.0-or-later
// Named steps of the writers where the program can be stopped from outside,
// so that a test kills it at a known moment instead of after a guessed delay.
// With PENTAD_STOP_AT=NAME:N in the environment the program stops itself
// (SIGSTOP, the whole process) the N-th time it passes the step NAME; "NAME"
// alone means N = 1. Without the variable a step costs one comparison.
//
// The steps: "atomic-half" (a replacement file half written under its
// temporary name), "atomic-rename" (written and flushed, not yet renamed),
// "atomic-renamed" (renamed over the old file), "ledger-record" (before each
// stake record goes to the ledger).
#pragma once

namespace pentad {

void stopPoint(const char* name);

}  // namespace pentad
