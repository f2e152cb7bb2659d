// SPDX-License-Identifier: GPL-3.0-or-later
// What pentad-cli says about a command line it cannot use: the word or option
// it does not know together with the nearest one it does, the command a group
// of commands needs, an option without its value or with a value that is not
// a number, a missing option, options that do not go together. The message is
// in the language of the run and names the help to read; the parser's own
// English never reaches the user.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <CLI/CLI.hpp>

namespace pentad::cli {

// Number of single-character insertions, deletions, substitutions and swaps
// of neighbours that turn `a` into `b`.
size_t editDistance(std::string_view a, std::string_view b);

// The candidate nearest to `word` when it is near enough to be a typing
// mistake for it (at most one change in three characters, at least one),
// else empty. Of equally near candidates the first is taken.
std::string nearestWord(std::string_view word, const std::vector<std::string>& candidates);

// The message for a command line the parser refused with `error`: found by
// walking `args` (the words after the program name) through the commands of
// `app`, so that it names the first word the tool cannot use. Several lines,
// the last one naming the help of the command concerned.
std::string usageMessage(const CLI::App& app, const std::vector<std::string>& args,
                         const CLI::ParseError& error);

}  // namespace pentad::cli
