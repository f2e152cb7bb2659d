// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli_language.h"

#include <memory>

#include "shell/data_folder.h"
#include "shell/error.h"
#include "shell/file_io.h"
#include "shell/ini_file.h"
#include "shell/interface_language.h"
#include "shell/language_module.h"
#include "shell/messages.h"
#include "shell/user_interface.h"
#include "shell/view_state.h"

namespace pentad::cli {
namespace {

// The value of `--name VALUE` or `--name=VALUE` at `args[i]`, if it is one.
std::optional<std::string> optionValue(const std::vector<std::string>& args, size_t i,
                                       const std::string& name) {
    // "--dir X" gives X only when a next word exists, and "--dir=X" gives X. A word such as
    // "--directory" matches neither form. For {"--lang=en"} at index 0 the result is "en".
    if (args[i] == name && i + 1 < args.size()) {
        return args[i + 1];
    }
    if (args[i].rfind(name + "=", 0) == 0) {
        return args[i].substr(name.size() + 1);
    }
    return std::nullopt;
}

}  // namespace

LanguageWords scanLanguageWords(const std::vector<std::string>& args) {
    LanguageWords words;
    // Scanning stops at "--", so words after it are never taken as options. The first occurrence
    // of each option is kept.
    for (size_t i = 0; i < args.size() && args[i] != "--"; ++i) {
        if (!words.dir) {
            words.dir = optionValue(args, i, "--dir");
        }
        if (!words.lang) {
            words.lang = optionValue(args, i, "--lang");
        }
    }
    return words;
}

int languageOfWord(const std::string& word) {
    if (word == "ru") {
        return kBuiltInLanguage;
    }
    return word == "en" ? 1033 : 0;
}

int startCliLanguage(const LanguageWords& words, IUserInterface& ui) {
    // Clearing the module first leaves the built-in texts in force until a module loads, including
    // for the warnings below.
    setActiveLanguageModule(nullptr);
    int wanted = words.lang ? languageOfWord(*words.lang) : 0;
    bool named = wanted != 0;
    // An unrecognized --lang word, which gives 0, falls back to the folder's settings just like an
    // absent one.
    if (!named) {
        // The folder is only looked at here: it is made, when missing, by
        // the command that uses it.
        MainFormSettings form;
        const std::string frm =
            joinPath(locateDataFolder(words.dir), std::string(kBaseName) + ".frm");
        if (fileExists(frm)) {
            form.load(IniFile(frm));
        }
        wanted = chosenLanguage(form);
        // named is the settings file's LanguageSet flag, so a missing module is reported only when
        // --lang or that flag chose the language.
        named = form.LanguageSet;
    }
    const std::string programDir = programFolder();
    const int usable = interfaceLanguage(wanted, false, programDir);
    if (usable != wanted) {
        if (named) {
            ui.message(MessageKind::Warning, format(texts::kLanguageModuleMissing,
                                                    std::string(kBaseName) + "_" +
                                                        languageAbbreviation(wanted) + ".lng"));
        }
        return kBuiltInLanguage;
    }
    if (usable == kBuiltInLanguage) {
        return usable;
    }
    const std::string path = languageModulePath(programDir, usable);
    // A module that fails to load is reported whether or not the language was named, and the run
    // falls back to the built-in texts.
    try {
        setActiveLanguageModule(std::make_shared<LanguageModule>(LanguageModule::load(path)));
    } catch (const std::exception& e) {
        ui.message(MessageKind::Warning,
                   format(texts::kLanguageModuleFailed, path, std::string(e.what())));
        return kBuiltInLanguage;
    }
    return usable;
}

}  // namespace pentad::cli
