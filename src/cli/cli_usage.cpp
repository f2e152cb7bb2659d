// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli_usage.h"

#include <algorithm>
#include <optional>
#include <set>

#include "cli_texts.h"
#include "shell/error.h"
#include "shell/text_utils.h"

namespace pentad::cli {
namespace {

// Where the walk through the command line stands.
struct Walk {
    // Never empty: usageMessage pushes the root app first, so current() can always take back(),
    // and commandName always has at least the program name.
    std::vector<const CLI::App*> path;  // the program, then each command chosen
    // Every option and positional the walk has met, kept as pointers so a repeated option counts
    // once; checkComplete reads it for required options and for options that exclude each other.
    std::set<const CLI::Option*> given;
    // Set back to 0 each time takeWord enters a subcommand, so it counts only the positionals of
    // the command now at the back of path.
    size_t positionals = 0;  // positional arguments of the last command filled
    // The first problem found, empty until then; once set, the loop in usageMessage stops and
    // checkComplete is skipped.
    std::string problem;
};

const CLI::App& current(const Walk& w) {
    return *w.path.back();
}

// "pentad-cli draws list"
std::string commandName(const Walk& w) {
    std::string name;
    for (const CLI::App* app : w.path) {
        name += (name.empty() ? "" : " ") + app->get_name();
    }
    return name;
}

std::vector<const CLI::App*> subcommandsOf(const CLI::App& app) {
    // Only named subcommands are kept, so a subcommand with an empty name is never matched, listed
    // or suggested as a command.
    return app.get_subcommands([](const CLI::App* sub) { return !sub->get_name().empty(); });
}

std::vector<std::string> subcommandNames(const CLI::App& app) {
    std::vector<std::string> names;
    for (const CLI::App* sub : subcommandsOf(app)) {
        names.push_back(sub->get_name());
    }
    return names;
}

// Long names only, each written with "--", as candidates for a suggestion; an option with no long
// name adds nothing.
std::vector<std::string> optionNames(const CLI::App& app) {
    std::vector<std::string> names;
    for (const CLI::Option* opt : app.get_options()) {
        for (const std::string& l : opt->get_lnames()) {
            names.push_back("--" + l);
        }
    }
    return names;
}

std::vector<const CLI::Option*> positionalsOf(const CLI::App& app) {
    // Positionals in the order the app returns them; takeWord fills them one word each in that
    // order.
    return app.get_options([](const CLI::Option* opt) { return opt->get_positional(); });
}

// A word the parser takes for an option rather than a value: "-x", "--x",
// but not "-3" or a lone "-".
bool isOptionWord(const std::string& word) {
    // "-3" and "-.5" read as values, so negative numbers pass as arguments; "--" does count as an
    // option word here, which is why usageMessage tests for it first.
    return word.size() > 1 && word[0] == '-' && !(word[1] >= '0' && word[1] <= '9') &&
           word[1] != '.';
}

// The problem with `value` for `opt`, whose type name says what it holds.
std::string valueProblem(const CLI::Option& opt, const std::string& value) {
    // The check is picked by the type name's prefix: "INT" or "UINT" needs an integer, "FLOAT" a
    // real number, and any other type is not checked and gives an empty string, which means no
    // problem. "UINT" needs its own test because it does not start with "INT".
    const std::string type = opt.get_type_name();
    long long whole = 0;
    long double real = 0;
    if ((type.rfind("INT", 0) == 0 || type.rfind("UINT", 0) == 0) &&
        !parseInteger(trim(value), whole)) {
        return trFormat(clitext::kNotInteger, opt.get_name(), value);
    }
    if (type.rfind("FLOAT", 0) == 0 && !parseReal(trim(value), real)) {
        return trFormat(clitext::kNotNumber, opt.get_name(), value);
    }
    return std::string();
}

std::string withSuggestion(std::string message, std::string_view word,
                           const std::vector<std::string>& candidates) {
    // nearestWord gives an empty string when nothing is near enough, and then the message goes
    // back unchanged.
    const std::string nearest = nearestWord(word, candidates);
    if (!nearest.empty()) {
        message += "\n" + trFormat(clitext::kDidYouMean, nearest);
    }
    return message;
}

// An option word: its name and value checked, the value taken from the next
// word where it needs one. Returns the words used.
size_t takeOption(Walk& w, const std::vector<std::string>& args, size_t i) {
    const std::string& word = args[i];
    // For "--limit=5" the name is "--limit" and the value "5"; with no '=', substr(0, npos) keeps
    // the whole word.
    const size_t equals = word.find('=');
    const std::string name = word.substr(0, equals);
    const CLI::App& app = current(w);
    // Looked up only on the command reached so far, not on the commands before it.
    const CLI::Option* opt = app.get_option_no_throw(name);
    if (opt == nullptr) {
        // k starts at size-2 because the decrement comes before the body, so this checks each
        // earlier command back to the root. For path pentad-cli, draws, list and a root option,
        // k=0 matches and the message names "draws", the command the option must come before.
        for (size_t k = w.path.size() - 1; k-- > 0;) {
            if (w.path[k]->get_option_no_throw(name) != nullptr) {
                w.problem =
                    trFormat(clitext::kOptionBeforeCommand, name, w.path[k + 1]->get_name());
                return 1;
            }
        }
        std::vector<std::string> names = optionNames(app);
        w.problem =
            withSuggestion(trFormat(clitext::kUnknownOption, name, commandName(w)), name, names);
        return 1;
    }
    // Recorded before its value is checked; a bad value sets problem, which ends the walk anyway.
    w.given.insert(opt);
    // A type size of 0 marks a flag; "--json=1" is then reported as a flag given a value.
    if (opt->get_type_size() == 0) {
        if (equals != std::string::npos) {
            w.problem = trFormat(clitext::kFlagTakesNoValue, name);
        }
        return 1;
    }
    // An inline value is checked alone, and only this one word is used.
    if (equals != std::string::npos) {
        w.problem = valueProblem(*opt, word.substr(equals + 1));
        return 1;
    }
    // One value, or as many as follow for an option that takes a list.
    const size_t most = static_cast<size_t>(std::max(1, opt->get_items_expected_max()));
    size_t used = 1;
    // Takes at most `most` following words and stops at an option word, at the end of args, or
    // just after a value that fails. For most=1: used=1 takes args[i+1], becomes 2, and the loop
    // ends.
    while (w.problem.empty() && i + used < args.size() && !isOptionWord(args[i + used]) &&
           used <= most) {
        w.problem = valueProblem(*opt, args[i + used]);
        ++used;
    }
    // No word followed that could be a value, yet the option needs at least one.
    if (used == 1 && opt->get_expected_min() > 0) {
        w.problem = trFormat(clitext::kNeedsValue, name);
    }
    // The option word plus its values, including a value that failed, so the caller's index moves
    // past all of them.
    return used;
}

void takeWord(Walk& w, const std::string& word) {
    const CLI::App& app = current(w);
    // A subcommand name wins over a positional, so a word equal to a command name enters that
    // command even where a positional is still open.
    for (const CLI::App* sub : subcommandsOf(app)) {
        if (sub->check_name(word)) {
            w.path.push_back(sub);
            w.positionals = 0;
            return;
        }
    }
    const std::vector<const CLI::Option*> positionals = positionalsOf(app);
    // Otherwise the word fills the next unfilled positional of the current command and is checked
    // against its type.
    if (w.positionals < positionals.size()) {
        const CLI::Option* opt = positionals[w.positionals++];
        w.given.insert(opt);
        w.problem = valueProblem(*opt, word);
        return;
    }
    const std::vector<std::string> names = subcommandNames(app);
    // A command with no subcommands and no free positional: the word is extra. Otherwise it is
    // taken for a mistyped command, with the list and the nearest name.
    if (names.empty()) {
        w.problem = trFormat(clitext::kExtraArgument, word, commandName(w));
        return;
    }
    w.problem = withSuggestion(trFormat(clitext::kUnknownCommand, word, commandName(w)) + "\n" +
                                   trFormat(clitext::kCommandsAre, join(names, ", ")),
                               word, names);
}

// What is missing once every word is read: a command, a required option or
// argument; or options that exclude each other.
void checkComplete(Walk& w) {
    // Root first, then each chosen command; the first required option or positional not given is
    // reported alone.
    for (const CLI::App* app : w.path) {
        for (const CLI::Option* opt : app->get_options()) {
            if (!opt->get_required() || w.given.count(opt) > 0) {
                continue;
            }
            w.problem = opt->get_positional() ? trFormat(clitext::kMissingArgument,
                                                         opt->get_name(true), app->get_name())
                                              : trFormat(clitext::kMissingOption, opt->get_name());
            return;
        }
    }
    const CLI::App& last = current(w);
    // Only the last command is asked, because each earlier one on the path already has its
    // subcommand.
    if (last.get_require_subcommand_min() > 0) {
        w.problem =
            trFormat(clitext::kNeedsCommand, commandName(w), join(subcommandNames(last), ", "));
        return;
    }
    // The set is ordered by pointer, so when several excluded pairs are given, which pair is named
    // does not follow the order of the command line.
    for (const CLI::Option* opt : w.given) {
        for (const CLI::Option* other : opt->get_excludes()) {
            if (w.given.count(other) > 0) {
                w.problem = trFormat(clitext::kExcludes, opt->get_name(), other->get_name());
                return;
            }
        }
    }
}

}  // namespace

size_t editDistance(std::string_view a, std::string_view b) {
    // Optimal string alignment distance over three rows.
    std::vector<size_t> before(b.size() + 1);
    std::vector<size_t> previous(b.size() + 1);
    std::vector<size_t> row(b.size() + 1);
    for (size_t j = 0; j <= b.size(); ++j) {
        previous[j] = j;
    }
    for (size_t i = 1; i <= a.size(); ++i) {
        row[0] = i;
        for (size_t j = 1; j <= b.size(); ++j) {
            const size_t cost = a[i - 1] == b[j - 1] ? 0 : 1;
            // Deletion, insertion and substitution, in that order.
            row[j] = std::min({previous[j] + 1, row[j - 1] + 1, previous[j - 1] + cost});
            if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1]) {
                row[j] = std::min(row[j], before[j - 2] + 1);
            }
        }
        // After both swaps, previous is the row just filled, before the one above it, and row the
        // oldest, which the next i overwrites.
        before.swap(previous);
        previous.swap(row);
    }
    return previous[b.size()];
}

std::string nearestWord(std::string_view word, const std::vector<std::string>& candidates) {
    // Leading dashes are stripped from both sides, so "--limt" is compared as "limt" with "limit"
    // and is not charged for the dashes.
    const auto bare = [](std::string_view w) {
        while (!w.empty() && w.front() == '-') {
            w.remove_prefix(1);
        }
        return w;
    };
    const std::string_view typed = bare(word);
    // One change per three typed characters, at least one: "limt" (4) allows 1 and gets "--limit"
    // at distance 1, while "lmt" (3) also allows 1.
    const size_t allowed = std::max<size_t>(1, typed.size() / 3);
    std::string best;
    // Starting one above allowed lets only distances within it win; the strict < keeps the first
    // of equally near candidates.
    size_t bestDistance = allowed + 1;
    for (const std::string& candidate : candidates) {
        const size_t d = editDistance(typed, bare(candidate));
        if (d < bestDistance) {
            best = candidate;
            bestDistance = d;
        }
    }
    // The candidate as given, dashes included, or empty.
    return best;
}

std::string usageMessage(const CLI::App& app, const std::vector<std::string>& args,
                         const CLI::ParseError& error) {
    Walk w;
    w.path.push_back(&app);
    for (size_t i = 0; i < args.size() && w.problem.empty();) {
        // Words after "--" are not walked or checked.
        if (args[i] == "--") {
            break;
        }
        if (isOptionWord(args[i])) {
            // i moves past the option and every value takeOption used.
            i += takeOption(w, args, i);
        } else {
            takeWord(w, args[i++]);
        }
    }
    if (w.problem.empty()) {
        // Only when every word was read without a problem.
        checkComplete(w);
    }
    if (w.problem.empty()) {
        // A refusal the walk does not see: a value a check of its option
        // turned down, which says so in the language of the run.
        w.problem = error.get_name() == "ValidationError" ? std::string(error.what())
                                                          : tr(clitext::kCommandLineNotUnderstood);
    }
    // The help named is that of the command the walk had reached, e.g. "pentad-cli draws" when it
    // stopped inside draws.
    return w.problem + "\n" + trFormat(clitext::kSeeHelp, commandName(w));
}

}  // namespace pentad::cli
