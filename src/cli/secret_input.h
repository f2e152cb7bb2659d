// SPDX-License-Identifier: GPL-3.0-or-later
// Passwords given to pentad-cli without putting them on the command line,
// where every user of the machine can read them: typed at a prompt on the
// terminal without being shown, or read as one line of standard input.
#pragma once

#include <optional>
#include <string>

namespace pentad::cli {

// Shows `prompt` on stderr and reads a line typed at the terminal on stdin
// without echoing it. std::nullopt at the end of input or on Ctrl+C (the
// terminal is set back either way; `interrupted` tells which).
std::optional<std::string> promptSecret(const std::string& prompt, bool& interrupted);

// The first line of standard input without its line end ("\n" or "\r\n");
// std::nullopt when there is none.
std::optional<std::string> readStdinLine();

}  // namespace pentad::cli
