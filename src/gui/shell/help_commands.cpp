// SPDX-License-Identifier: GPL-3.0-or-later
// The menu "Справка": the help, the about box, the update submenu, the
// lottery's page of the game and the project's web pages. The help opens
// wherever the desktop can show it: the compiled file in the desktop's viewer
// for it, else its pages as HTML in the browser, else the program's own help
// window. The addresses are settings (section LINKS of "Pentad.ini"); a link
// without an address is not shown.
#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QMimeDatabase>

#include "online/update_commands.h"
#include "shell/about_dialog.h"
#include "shell/command_set.h"
#include "shell/data_folder.h"
#include "shell/error.h"
#include "shell/file_io.h"
#include "shell/help_browser.h"
#include "shell/help_window.h"
#include "shell/messages.h"
#include "shell/program_version.h"
#include "shell/template_main.h"
#include "shell/web_links.h"
#include "widgets/gui_texts.h"
#include "widgets/qt_text.h"

namespace pentad {
namespace {

struct LinkCommand {
    const char* name;
    const char* caption;
};

// In the order of the menu; the names are the keys of the addresses.
constexpr LinkCommand kLinkCommands[] = {
    {"OpenLotoSite", texts::kCmdOpenLotoSite}, {"urlMainSite", texts::kCmdUrlMainSite},
    {"urlAuthSite", texts::kCmdUrlAuthSite},   {"urlAuthText", texts::kCmdUrlAuthText},
    {"urlBlog", texts::kCmdUrlBlog},           {"urlYT", texts::kCmdUrlYT},
    {"urlVK", texts::kCmdUrlVK},               {"urlOK", texts::kCmdUrlOK},
    {"urlTG", texts::kCmdUrlTG},
};

bool existingFile(const std::string& path) {
    return !path.empty() && fileExists(path);
}

// A program the desktop has registered for compiled help files like `file`.
bool hasViewerFor(DesktopServices& desktop, const QString& file) {
    const QMimeType type = QMimeDatabase().mimeTypeForFile(file, QMimeDatabase::MatchExtension);
    // The names a viewer may be registered under, whether or not the MIME
    // database of the system knows the kind.
    QStringList names = {type.name()};
    names << type.aliases() << QStringLiteral("application/vnd.ms-htmlhelp")
          << QStringLiteral("application/x-chm");
    names.removeDuplicates();
    for (const QString& name : names) {
        if (!desktop.handlerFor(name).isEmpty()) {
            return true;
        }
    }
    return false;
}

}  // namespace

bool TTemplateMain::helpAvailable() const {
    return existingFile(m_workspace.stats().HelpFile) || existingFile(m_workspace.helpPages());
}

void TTemplateMain::openHelp() {
    const std::string& chm = m_workspace.stats().HelpFile;
    const std::string& pages = m_workspace.helpPages();
    const bool haveChm = existingFile(chm);
    const bool havePages = existingFile(pages);
    if (haveChm && hasViewerFor(*m_desktop, toQString(chm)) &&
        m_desktop->open(QUrl::fromLocalFile(toQString(chm)))) {
        return;
    }
    if (havePages && m_desktop->open(QUrl::fromLocalFile(toQString(pages)))) {
        return;
    }
    if (!haveChm && !havePages) {
        const std::string language = m_workspace.stats().Language;
        shell().error(format(texts::kHelpNotFound, "Kestrel_" + language + ".chm",
                             "html/" + language + "/index.htm", programFolder()));
        return;
    }
    HelpWindow window(uiText(texts::kCmdGetHelp), this);
    window.setObjectName(QStringLiteral("HelpWindow"));
    // The compiled file first: it is the help the program is made for; the
    // pages stand in when it cannot be read.
    if (!haveChm || !window.browser()->showTopic("ms-its:" + chm + "::/index.htm")) {
        if (havePages) {
            window.browser()->showFile(toQString(pages));
        }
    }
    window.exec();
}

void TTemplateMain::createHelpCommands() {
    m_commands->add({.name = "GetHelp",
                     .caption = texts::kCmdGetHelp,
                     .key = QKeySequence(Qt::Key_F1),
                     .hint = texts::kFirstRunHelp,
                     .enabled = [this] { return helpAvailable(); },
                     .execute = [this] { openHelp(); }});
    m_commands->add(
        {.name = "About", .caption = texts::kCmdAbout, .execute = [this] { showAbout(); }});
    for (const LinkCommand& link : kLinkCommands) {
        const std::string address = webLinkAddress(m_workspace.ini(), link.name);
        QAction* action = m_commands->add(
            {.name = link.name,
             .caption = link.caption,
             .execute = [this, address] { shell().openAddress(address); }});
        action->setStatusTip(toQString(address));
        action->setVisible(!address.empty());
    }
}

void TTemplateMain::createHelpMenu() {
    QMenu* help = menuBar()->addMenu(uiText(texts::kMenuHelp));
    help->setObjectName(QStringLiteral("mnHelp"));
    help->addAction(action(QStringLiteral("GetHelp")));
    help->addAction(action(QStringLiteral("About")));
    m_updates->fillMenu(*help);
    help->addSeparator();
    for (const LinkCommand& link : kLinkCommands) {
        help->addAction(action(QString::fromUtf8(link.name)));
        if (link.name == kLinkCommands[0].name) {
            help->addSeparator();
        }
    }
}

void TTemplateMain::showAbout() {
    AboutDialog dialog(designedCaption(), toQString(programVersion()),
                       toQString(m_workspace.folder()), this);
    dialog.exec();
}

}  // namespace pentad
