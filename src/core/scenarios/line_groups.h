// SPDX-License-Identifier: GPL-3.0-or-later
// Which scenario line a stake comment, and so a rating row, comes from. The
// runner names every stake "LL.VVV: [line comment ]@ options[ + filters]"
// (line and variant numbers, at least two and three digits): the variants of
// one line share the line number, the line comment and the options, and
// differ in the variant number and the filters. Rows that share those three
// are compared together as one line; any other row is a line of its own.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace pentad {

struct ScenarioStakeName {
    int line = 0;
    int variant = 0;
    std::string lineComment;  // empty when the line has none
    std::string options;      // the options short form
};

// The parts of a scenario stake's comment; empty for any other comment.
std::optional<ScenarioStakeName> readScenarioStakeName(const std::string& comment);

// Indices of `comments` grouped by scenario line, each group in the order
// of the comments, groups in the order of their first comment.
std::vector<std::vector<int>> groupByScenarioLine(const std::vector<std::string>& comments);

}  // namespace pentad
