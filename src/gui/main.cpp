// SPDX-License-Identifier: GPL-3.0-or-later
// Start of the desktop program: the data folder (--dir DIR, else the usual
// choice); with the word "restart" the wait for the copy being replaced; an
// interrupted update installation finished or rolled back; the workspace and
// the main window, whose second start stage runs from a
// short timer. With --smoke the program ends once that stage has run, which
// is how the build checks that the window comes up. The words "loadonly",
// "fullrecreate" and "fullrefresh" run their job at start and end; a batch
// run whose download failed returns 1.
// --version and --help are answered before anything of the windowing system
// is touched, so they work on a terminal without a display.
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include <QApplication>
#include <QEventLoop>
#include <QIcon>
#include <QStringList>
#include <QTimer>

#include "app/restart.h"
#include "app/workspace.h"
#include "online/update_install.h"
#include "shell/data_folder.h"
#include "shell/form_main.h"
#include "shell/messages.h"
#include "shell/processes.h"
#include "shell/program_version.h"
#include "shell/qt_user_interface.h"
#include "shell/shell.h"
#include "shell/startup_words.h"
#include "shell/ui_language.h"

namespace {

// The text of --help. Its layout (a usage line, then headed lists of
// options) is also what the manual page is made from.
constexpr const char* kUsage =
    "Usage: Pentad [OPTIONS] [WORDS]\n"
    "The desktop program of Pentad, the analyser of the \"Florida PICK 5\" draws.\n"
    "\n"
    "Options:\n"
    "  -h, --help       Print this help and exit\n"
    "  --version        Print the name and version of the program and exit\n"
    "  --dir DIR        Work on the data folder DIR (default: $PENTAD_DIR, else the\n"
    "                   program's folder when it is writable and not installed, else\n"
    "                   $XDG_DATA_HOME/Pentad)\n"
    "  --smoke          Start, build the main window and end: a check that the\n"
    "                   program comes up\n"
    "\n"
    "Words:\n"
    "  restart          Wait for the copy being replaced to let go of the data folder\n"
    "  loadonly         Download the new draws, then end\n"
    "  fullrecreate     Rebuild every prefetch file, then end\n"
    "  fullrefresh      Build the missing prefetch files, then end\n"
    "  no-language      Use the built-in Russian interface whatever the settings say\n"
    "\n"
    "A word may also be written with -, --, / or \\ in front (--loadonly).\n"
    "The options of Qt (-platform NAME, -style NAME, ...) are taken as well.\n";

// Answers --help and --version; the exit code when one was given.
std::optional<int> answerInformationRequest(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
            std::fputs(kUsage, stdout);
            return 0;
        }
        if (std::strcmp(argv[i], "--version") == 0) {
            std::printf("Pentad %s\n", pentad::programVersion().c_str());
            return 0;
        }
    }
    return std::nullopt;
}

struct Options {
    std::optional<std::string> folder;
    bool smoke = false;
    std::vector<std::string> words;  // everything else ("fullrefresh", ...)
};

Options parseOptions(const QStringList& args) {
    Options options;
    for (qsizetype i = 1; i < args.size(); ++i) {
        const QString& arg = args[i];
        if (arg == QLatin1String("--smoke")) {
            options.smoke = true;
        } else if (arg == QLatin1String("--dir") && i + 1 < args.size()) {
            options.folder = args[++i].toStdString();
        } else if (arg.startsWith(QLatin1String("--dir="))) {
            options.folder = arg.mid(6).toStdString();
        } else {
            options.words.push_back(arg.toStdString());
        }
    }
    return options;
}

// Waits one check interval of the restart while windows stay responsive.
void pauseResponsive() {
    QEventLoop loop;
    QTimer::singleShot(pentad::kRestartIntervalMs, &loop, &QEventLoop::quit);
    loop.exec();
}

}  // namespace

int main(int argc, char* argv[]) {
    if (const std::optional<int> rc = answerInformationRequest(argc, argv)) {
        return *rc;
    }
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Pentad"));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/pentad.png")));
    // Desktops match the windows to the installed entry "pentad.desktop".
    QGuiApplication::setDesktopFileName(QStringLiteral("pentad"));
    const Options options = parseOptions(QApplication::arguments());

    pentad::QtUserInterface ui;
    pentad::Shell shell(ui);
    std::string folder;
    if (!shell.guard(pentad::texts::kErrorStart,
                     [&] { folder = pentad::resolveDataFolder(options.folder); })) {
        return 1;
    }

    // A restarted copy starts once the copy it replaces has let go of the
    // data folder, and ends quietly when that copy keeps running.
    if (pentad::StartupWords::of(options.words).restart &&
        !pentad::waitForEarlierCopy(pentad::programFileName(), folder, pauseResponsive)) {
        return 0;
    }
#if PENTAD_SELF_UPDATE
    // An update installation that was interrupted is finished or rolled back
    // before any file of the program folder is read; it is told once the
    // interface language is set up.
    std::string updateFailure;
    const pentad::UpdateRecovery updateRecovery =
        pentad::recoverUpdate(pentad::programFolder(), &updateFailure);
#endif
    pentad::Workspace workspace(shell, folder);
    if (options.smoke) {
        // The smoke start checks that the window comes up: no question, no network.
        workspace.form().DownloadDrawsOnStart = 2;
        workspace.form().AutoUpdates = false;
    }
    // The interface language is set up here, before any window is built.
    pentad::startInterfaceLanguage(
        workspace, pentad::hasCommandWord(options.words, pentad::words::kNoLanguage),
        pentad::programFolder());
#if PENTAD_SELF_UPDATE
    pentad::reportUpdateRecovery(shell, updateRecovery, updateFailure);
#endif
    pentad::TFormMain window(workspace, ui);
    window.setCommandWords(options.words);
    if (options.smoke) {
        QObject::connect(
            &window, &pentad::TTemplateMain::initialised, &window, [&window] { window.close(); },
            Qt::QueuedConnection);
    }
    window.showRestored();
    window.startInitialisation();
    const int code = QApplication::exec();
    return code != 0 ? code : window.exitCode();
}
