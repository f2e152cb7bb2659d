// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli_help.h"

#include <memory>
#include <string_view>
#include <utility>

#include "cli_texts.h"
#include "shell/cp1251.h"

namespace pentad::cli {
namespace {

// The parser's labels and their texts.
constexpr std::pair<const char*, const char*> kLabels[] = {
    {"Usage", clitext::kLabelUsage},
    {"OPTIONS", clitext::kLabelOptions},
    {"SUBCOMMAND", clitext::kLabelCommand},
    {"SUBCOMMANDS", clitext::kLabelCommands},
    {"Positionals", clitext::kLabelArguments},
    {"REQUIRED", clitext::kLabelRequired},
    {"Needs", clitext::kLabelNeeds},
    {"Excludes", clitext::kLabelExcludes},
    {"TEXT", clitext::kLabelText},
    {"INT", clitext::kLabelNumber},
    {"UINT", clitext::kLabelNumber},
    {"FLOAT", clitext::kLabelNumber},
};

// Width of the help's lines; descriptions are wrapped at blanks to fit.
constexpr size_t kHelpWidth = 100;
// Descriptions begin at this character column of each line.
constexpr size_t kNameColumn = 34;

// "  name   description", the name column padded by characters (not bytes,
// so Cyrillic texts line up) and the description wrapped under itself.
std::string helpLine(const std::string& name, const std::string& description) {
    // The name is indented by two blanks and measured in characters. A name that reaches column 34
    // puts its description on the next line.
    std::string out = "  " + name;
    size_t column = utf8Length(out);
    if (description.empty()) {
        return out + "\n";
    }
    if (column >= kNameColumn) {
        out += "\n";
        column = 0;
    }
    out.append(kNameColumn - column, ' ');
    column = kNameColumn;
    size_t start = 0;
    while (start < description.size()) {
        size_t end = description.find(' ', start);
        if (end == std::string::npos) {
            end = description.size();
        }
        const std::string word = description.substr(start, end - start);
        // A word wraps to a new line padded to column 34 only when something already stands on the
        // line. At column 90, a 12-character word gives 90 + 1 + 12 = 103 > 100 and wraps. A first
        // word longer than the width is never split.
        if (column > kNameColumn && column + 1 + utf8Length(word) > kHelpWidth) {
            out += "\n" + std::string(kNameColumn, ' ');
            column = kNameColumn;
        } else if (column > kNameColumn) {
            out += ' ';
            ++column;
        }
        out += word;
        column += utf8Length(word);
        start = end + 1;
    }
    return out + "\n";
}

// Option lines and command lines both go through helpLine, so they share one column layout. The
// rest of the help comes from CLI::Formatter unchanged.
class HelpFormatter : public CLI::Formatter {
public:
    std::string make_option(const CLI::Option* opt, bool positional) const override {
        return helpLine(make_option_name(opt, positional) + make_option_opts(opt),
                        make_option_desc(opt));
    }
    std::string make_subcommand(const CLI::App* sub) const override {
        return helpLine(sub->get_display_name(true), sub->get_description());
    }
};

}  // namespace

void setUpHelp(CLI::App& app) {
    auto formatter = std::make_shared<HelpFormatter>();
    // Each CLI11 label in kLabels is replaced by its translated text. INT, UINT and FLOAT all show
    // as the same number label.
    for (const auto& [label, text] : kLabels) {
        formatter->label(label, tr(text));
    }
    app.formatter(formatter);
    app.option_defaults()->group(tr(clitext::kGroupOptions));
    // The help flag gets its translated description here, so -h itself is described in the run's
    // language.
    app.set_help_flag("-h,--help", tr(clitext::kHelpHelp));
}

void nameCommandGroups(CLI::App& app) {
    const std::string group = tr(clitext::kGroupCommands);
    // Nameless subcommands are skipped, and the recursion reaches commands at every depth.
    for (CLI::App* sub : app.get_subcommands([](CLI::App* s) { return !s->get_name().empty(); })) {
        sub->group(group);
        // A command's help flag is made before it takes over the defaults.
        if (CLI::Option* help = sub->get_help_ptr()) {
            help->group(tr(clitext::kGroupOptions));
        }
        nameCommandGroups(*sub);
    }
}

}  // namespace pentad::cli
