// SPDX-License-Identifier: GPL-3.0-or-later
// What every subcommand of pentad-cli shares: the console interface, and the
// workspace on the data folder, opened once the options are parsed.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <CLI/CLI.hpp>

#include "app/workspace.h"
#include "console_user_interface.h"
#include "shell/shell.h"

namespace pentad::cli {

inline constexpr const char* kProgramName = "pentad-cli";

// Exit codes: success 0; a failure met while working (a file, the network,
// the folder held by another program) 1; a command line the tool cannot use
// 2; a run stopped with Ctrl+C 130.
inline constexpr int kExitFailure = 1;
inline constexpr int kExitUsage = 2;
inline constexpr int kExitInterrupted = 130;

// A failure of the command line itself (exit code 2), as opposed to a
// failure reported through the console interface (exit code 1).
class UsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The folder is held by another program (already reported).
class LedgerLocked : public std::exception {};

class CliContext {
public:
    std::optional<std::string> dir;
    // Seconds a command that writes waits for the folder's writer lock.
    double waitSeconds = 10;
    // The words of the command line after the program's name.
    std::vector<std::string> words;
    // --lang as given (the language itself is chosen before parsing).
    std::string languageWord;
    // The language of the run's texts (a locale identifier).
    int language = 1049;
    // The chosen command ("draws import"), set once the options are parsed.
    std::string command;
    // The command only reads the folder: it runs beside any other program.
    bool readOnly = false;
    // The command writes a file the user named (filter --out).
    bool writesFile = false;
    ConsoleUserInterface ui;
    Shell shell{ui};

    // The action chosen by the subcommand; runs after parsing.
    std::function<int()> action;

    // Opens the workspace on the data folder (once).
    Workspace& workspace();
    // Opens the workspace and loads the archive. Returns false when the
    // archive file is damaged (the message was shown already).
    bool loadArchive();

    // Writes UTF-8 text to stdout.
    static void print(const std::string& text);
    // Writes one of the program's texts (a status text, a result) in the
    // language of the run as a line on stdout.
    static void printLine(const std::string& text);

private:
    std::unique_ptr<Workspace> m_workspace;
    bool m_archiveLoaded = false;
    bool m_archiveIntact = true;
};

// Whether `command` ("stats", "draws list", "filter" with `writesFile`)
// only reads the data folder.
bool isReadOnlyCommand(const std::string& command, bool writesFile);

void addDrawsCommand(CLI::App& app, CliContext& ctx);
void addCombsCommand(CLI::App& app, CliContext& ctx);
void addStatsCommands(CLI::App& app, CliContext& ctx);
void addFilterCommands(CLI::App& app, CliContext& ctx);
void addStakesCommands(CLI::App& app, CliContext& ctx);
void addHelpCommand(CLI::App& app, CliContext& ctx);
void addOnlineCommands(CLI::App& app, CliContext& ctx);
void addUpdateCommands(CLI::App& app, CliContext& ctx);
// Finishes or rolls back an update installation that was interrupted in the
// program's folder, and says so.
void reportUpdateRecovery(CliContext& ctx);
// Needs the ratings command of addStakesCommands.
void addScenarioCommands(CLI::App& app, CliContext& ctx);
void addSystemsCommands(CLI::App& app, CliContext& ctx);
void addViewsCommands(CLI::App& app, CliContext& ctx);
// identity, catalogue and "systems online"; needs the systems command of
// addSystemsCommands.
void addCatalogueCommands(CLI::App& app, CliContext& ctx);

}  // namespace pentad::cli
