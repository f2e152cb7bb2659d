// SPDX-License-Identifier: GPL-3.0-or-later
// The one language pentad-cli speaks in a run: the one --lang names, else the
// `Language` setting of the data folder (the language the desktop program
// shows), else the one of the locale. It is chosen before the commands are
// built, so that their help is in it too.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace pentad {
class IUserInterface;
}

namespace pentad::cli {

// The values of --dir and --lang among the words of the command line, read
// before the parser runs.
struct LanguageWords {
    std::optional<std::string> dir;
    std::optional<std::string> lang;
};
LanguageWords scanLanguageWords(const std::vector<std::string>& args);

// The locale identifier of a --lang value ("ru" 1049, "en" 1033), 0 for any
// other word.
int languageOfWord(const std::string& word);

// Chooses the language of the run and loads its module from beside the
// program. A module that is missing or cannot be read is reported through
// `ui` as a warning when the user named the language, and Russian is used.
// Returns the language in use.
int startCliLanguage(const LanguageWords& words, IUserInterface& ui);

}  // namespace pentad::cli
