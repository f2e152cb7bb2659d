// SPDX-License-Identifier: GPL-3.0-or-later
// pentad-cli: the jobs of the desktop program that a user can script, on the
// same data folder.
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <exception>
#include <set>
#include <string>
#include <vector>

#include <CLI/CLI.hpp>

#include "cli_checks.h"
#include "cli_context.h"
#include "cli_help.h"
#include "cli_language.h"
#include "cli_texts.h"
#include "cli_usage.h"
#include "game/records.h"
#include "shell/data_folder.h"
#include "shell/error.h"
#include "shell/file_io.h"
#include "shell/language_module.h"
#include "shell/program_version.h"

namespace pentad::cli {

// Decides whether a command runs without holding the data folder. `command` is the chain of chosen
// subcommand names joined by spaces, as main builds it ("proxy show"). "filter" counts as a reader
// only when it writes no file. Any other command is a reader when it is in the set or starts with
// "views ", so "views draws" reads while "draws add" takes the lock.
bool isReadOnlyCommand(const std::string& command, bool writesFile) {
    static const std::set<std::string> readers = {
        "draws list",    "draws status",   "draws export",  "combs unique", "combs find",
        "methods",       "stats",          "favourites list", "describe",   "proxy show",
        "scenario list", "scenario save",  "stakes list",   "ratings list", "ratings export",
        "regular list",  "systems list",   "identity show", "views",
        // The program folder is what an update changes, not the data folder.
        "update check",  "update install"};
    if (command == "filter") {
        return !writesFile;
    }
    if (readers.count(command) > 0) {
        return true;
    }
    // Every view only reads.
    return command.rfind("views ", 0) == 0;
}

// Builds the workspace on first use and returns the same one on later calls, so `readOnly` must be
// set before the first call; main does this before running the action. A writer waits up to
// `waitSeconds` for the folder. If the folder stays held, the holder's text (or a generic one) is
// shown and LedgerLocked is thrown, which main turns into a failure exit.
Workspace& CliContext::workspace() {
    if (!m_workspace) {
        m_workspace = std::make_unique<Workspace>(shell, resolveDataFolder(dir));
        m_workspace->setInterfaceLanguage(language);
        if (readOnly) {
            // Readers take no lock: every file is replaced whole by its
            // writer, so a reader sees it before or after a write.
            m_workspace->openLedgerForReading();
        } else {
            std::string heldBy;
            // Names this command and its process id as the folder's holder; `heldBy` receives the
            // current holder's text when the folder stays taken.
            const std::string holder =
                format(clitext::kHolder, command, static_cast<int>(::getpid()));
            if (!m_workspace->holdFolder(holder, waitSeconds, &heldBy)) {
                std::fprintf(stderr, "%s\n",
                             consoleText(trFormat(clitext::kFolderHeld, m_workspace->folder(),
                                                  heldBy.empty() ? tr(clitext::kAnotherProgram)
                                                                 : translated(heldBy),
                                                  waitSeconds))
                                 .c_str());
                throw LedgerLocked();
            }
            if (!m_workspace->openLedger()) {
                throw LedgerLocked();
            }
        }
        // Ratings are loaded by readers and writers alike, once the ledger is open.
        m_workspace->stakes().LoadRatings();
    }
    return *m_workspace;
}

// Loads the archive at most once per run and keeps the first result, so a failed load still
// reports failure on later calls.
bool CliContext::loadArchive() {
    Workspace& ws = workspace();
    if (!m_archiveLoaded) {
        m_archiveLoaded = true;
        m_archiveIntact = ws.loadArchive();
    }
    return m_archiveIntact;
}

void CliContext::print(const std::string& text) {
    std::fwrite(text.data(), 1, text.size(), stdout);
}

// Unlike print, which writes the bytes as they are, this translates the text, converts it for the
// console and adds a line feed.
void CliContext::printLine(const std::string& text) {
    print(consoleText(translated(text)) + "\n");
}

namespace {

void printError(const std::string& text) {
    std::fprintf(stderr, "%s\n", consoleText(text).c_str());
}

// Builds the commands in the language of the run.
void addCommands(CLI::App& app, CliContext& ctx) {
    // Exactly one top-level command is required; the options before it (--dir, --wait, --lang) are
    // bound straight into the context.
    app.require_subcommand(1);
    app.set_version_flag("-V,--version", std::string(kProgramName) + " " + programVersion(),
                         tr(clitext::kHelpVersion));
    app.add_option("--dir", ctx.dir, tr(clitext::kHelpDir));
    app.add_option("--wait", ctx.waitSeconds, tr(clitext::kHelpWait))
        ->check(inRealRange(0.0, 86400.0));
    app.add_option("--lang", ctx.languageWord, tr(clitext::kHelpLang))->check(oneOf({"ru", "en"}));
    addDrawsCommand(app, ctx);
    addCombsCommand(app, ctx);
    addStatsCommands(app, ctx);
    addFilterCommands(app, ctx);
    addStakesCommands(app, ctx);
    addScenarioCommands(app, ctx);
    addSystemsCommands(app, ctx);
    addViewsCommands(app, ctx);
    addOnlineCommands(app, ctx);
    addUpdateCommands(app, ctx);
    addCatalogueCommands(app, ctx);
    addHelpCommand(app, ctx);
    nameCommandGroups(app);
}

}  // namespace

}  // namespace pentad::cli

int main(int argc, char** argv) {
    using namespace pentad;
    using namespace pentad::cli;
    initGameConstants();
    // The words after the program name, kept in the context for commands that inspect the raw
    // words, such as a bare --password.
    const std::vector<std::string> args(argv + 1, argv + argc);

    CliContext ctx;
    ctx.words = args;
    ctx.ui.setShowProgress(::isatty(STDERR_FILENO) == 1);
    // The language is settled from the raw words before the app is built, because every help text
    // below goes through tr while the commands are being added.
    ctx.language = startCliLanguage(scanLanguageWords(args), ctx.ui);
    CLI::App app{tr(clitext::kAppDescription), kProgramName};
    setUpHelp(app);
    addCommands(app, ctx);

    try {
        // Parsing runs the chosen subcommand's callback, which only stores the work in ctx.action;
        // nothing touches the data folder yet.
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        CliContext::print(app.help());
        return 0;
    } catch (const CLI::CallForAllHelp&) {
        CliContext::print(app.help("", CLI::AppFormatMode::All));
        return 0;
    } catch (const CLI::CallForVersion& e) {
        CliContext::print(std::string(e.what()) + "\n");
        return 0;
    } catch (const CLI::ParseError& e) {
        printError(usageMessage(app, args, e));
        return kExitUsage;
    }
    // Follows the first chosen subcommand down each level to name the command: "proxy" and then
    // "set" give "proxy set".
    for (CLI::App* sub = &app; !sub->get_subcommands().empty();) {
        sub = sub->get_subcommands().front();
        ctx.command += (ctx.command.empty() ? "" : " ") + sub->get_name();
    }
    // Set before the action runs, because the first workspace() call reads it to choose between
    // taking the lock and a plain read.
    ctx.readOnly = isReadOnlyCommand(ctx.command, ctx.writesFile);
    try {
        reportUpdateRecovery(ctx);
        requireDataFolder(ctx.dir);
        int rc = ctx.action();
        std::fflush(stdout);
        // A run that returned 0 but reported errors through the UI still exits with failure.
        if (rc == 0 && ctx.ui.errorCount() > 0) {
            rc = kExitFailure;
        }
        return rc;
    } catch (const LedgerLocked&) {
        return kExitFailure;
    } catch (const UsageError& e) {
        printError(translated(e.what()) + "\n" +
                   trFormat(clitext::kSeeHelp, std::string(kProgramName) + " " + ctx.command));
        return kExitUsage;
    } catch (const std::exception& e) {
        printError(translated(e.what()));
        return kExitFailure;
    }
}
