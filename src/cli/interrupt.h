// SPDX-License-Identifier: GPL-3.0-or-later
// Ctrl+C as the Stop command of a long run: the first interrupt asks the run
// to stop after its current step (the run's own stop, which keeps what is
// done); a second one ends the program at once, as an interrupt usually does.
#pragma once

namespace pentad::cli {

// Catches the next SIGINT instead of ending the program.
void catchInterrupt();

// Whether an interrupt came since catchInterrupt().
bool interruptRequested();

}  // namespace pentad::cli
