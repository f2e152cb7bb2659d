// SPDX-License-Identifier: GPL-3.0-or-later
// The help pentad-cli prints for --help, in the language of the run (the
// parser's labels and group names are the program's own texts).
#pragma once

#include <string>

#include <CLI/CLI.hpp>

namespace pentad::cli {

// Sets the labels, the option group and the help flag of `app` before any
// command is added (commands take them over from their parent).
void setUpHelp(CLI::App& app);

// Puts every command of the tree under the heading of commands; after every
// command is added.
void nameCommandGroups(CLI::App& app);

}  // namespace pentad::cli
