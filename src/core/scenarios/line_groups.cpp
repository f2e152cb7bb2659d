// SPDX-License-Identifier: GPL-3.0-or-later
#include "scenarios/line_groups.h"

#include <map>
#include <tuple>

namespace pentad {
namespace {

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// Reads at least `least` digits at `at`; -1 when there are fewer or the
// number is implausibly long.
int readNumber(const std::string& text, size_t& at, size_t least) {
    const size_t start = at;
    int value = 0;
    while (at < text.size() && isDigit(text[at]) && at - start < 9) {
        value = value * 10 + (text[at++] - '0');
    }
    return at - start >= least ? value : -1;
}

}  // namespace

std::optional<ScenarioStakeName> readScenarioStakeName(const std::string& comment) {
    size_t at = 0;
    ScenarioStakeName name;
    name.line = readNumber(comment, at, 2);
    if (name.line < 0 || at >= comment.size() || comment[at] != '.') {
        return std::nullopt;
    }
    ++at;
    name.variant = readNumber(comment, at, 3);
    if (name.variant < 0 || comment.compare(at, 2, ": ") != 0) {
        return std::nullopt;
    }
    const std::string rest = comment.substr(at + 2);
    // The line comment may hold "@" itself; the description never does, so
    // the last "@ " that starts the rest or follows a blank divides them.
    size_t split = std::string::npos;
    for (size_t i = rest.size(); i-- > 0;) {
        if (rest.compare(i, 2, "@ ") == 0 && (i == 0 || rest[i - 1] == ' ')) {
            split = i;
            break;
        }
    }
    if (split == std::string::npos) {
        return std::nullopt;
    }
    name.lineComment = split == 0 ? std::string() : rest.substr(0, split - 1);
    const std::string description = rest.substr(split + 2);
    name.options = description.substr(0, description.find(" + "));
    return name;
}

std::vector<std::vector<int>> groupByScenarioLine(const std::vector<std::string>& comments) {
    std::vector<std::vector<int>> groups;
    std::map<std::tuple<int, std::string, std::string>, size_t> lines;
    for (size_t i = 0; i < comments.size(); ++i) {
        const std::optional<ScenarioStakeName> name = readScenarioStakeName(comments[i]);
        if (!name) {
            groups.push_back({static_cast<int>(i)});
            continue;
        }
        auto key = std::make_tuple(name->line, name->lineComment, name->options);
        auto [it, added] = lines.try_emplace(std::move(key), groups.size());
        if (added) {
            groups.emplace_back();
        }
        groups[it->second].push_back(static_cast<int>(i));
    }
    return groups;
}

}  // namespace pentad
