// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/language_menu.h"

#include <utility>

#include <QAction>
#include <QActionGroup>
#include <QMenu>

#include "app/workspace.h"
#include "shell/data_folder.h"
#include "shell/interface_language.h"
#include "shell/messages.h"
#include "widgets/qt_text.h"

namespace pentad {

// The submenu goes into `parent` before `before`. The program folder is read once here and can be
// replaced later through setProgramFolder.
LanguageMenu::LanguageMenu(Workspace& workspace, QMenu& parent, QAction* before,
                           std::function<void()> restart)
    : QObject(&parent),
      m_workspace(workspace),
      m_menu(new QMenu(uiText(texts::kMenuLanguage), &parent)),
      m_group(new QActionGroup(this)),
      m_restart(std::move(restart)),
      m_programFolder(programFolder()) {
    parent.insertMenu(before, m_menu);
    m_menu->setObjectName(QStringLiteral("mnLanguage"));
    m_menu->menuAction()->setObjectName(QStringLiteral("mnLanguage"));
    // Exclusive: checking one language clears the check on the one before.
    m_group->setExclusive(true);
    // Like every command, a language is chosen only while the program is idle.
    connect(m_menu, &QMenu::aboutToShow, this, [this] {
        // Whether the program is idle is checked each time the menu opens, so the entries match
        // that moment.
        m_group->setEnabled(m_workspace.shell().isIdle());
    });
    rebuild();
}

// The languages offered are the ones found in the folder, so a new folder rebuilds the list.
void LanguageMenu::setProgramFolder(std::string folder) {
    m_programFolder = std::move(folder);
    rebuild();
}

void LanguageMenu::rebuild() {
    // The old entries are removed from the group and the menu and then deleted, so a rebuild never
    // leaves duplicates behind.
    for (QAction* item : m_group->actions()) {
        m_group->removeAction(item);
        m_menu->removeAction(item);
        delete item;
    }
    // Entries are compared by primaryLanguage, so an entry is checked when its primary part
    // matches the one in use.
    const int current = primaryLanguage(m_workspace.interfaceLanguage());
    for (int lcid : availableLanguages(m_programFolder)) {
        auto* item = new QAction(toQString(languageName(lcid)), m_group);
        item->setObjectName(QStringLiteral("Language%1").arg(lcid));
        item->setData(lcid);
        item->setCheckable(true);
        item->setChecked(primaryLanguage(lcid) == current);
        connect(item, &QAction::triggered, this, [this, lcid] { choose(lcid); });
        m_menu->addAction(item);
    }
}

void LanguageMenu::choose(int lcid) {
    // A new language whose module can be found is stored as the view option "Language", and then
    // the restart callback runs.
    if (lcid != m_workspace.interfaceLanguage() && languageModuleAvailable(m_workspace.shell(), lcid, m_programFolder)) {
        m_workspace.setViewOption("Language", lcid);
        m_restart();
        return;
    }
    // The check mark stays with the language in use.
    for (QAction* item : m_group->actions()) {
        item->setChecked(primaryLanguage(item->data().toInt()) ==
                         primaryLanguage(m_workspace.interfaceLanguage()));
    }
}

}  // namespace pentad
