// SPDX-License-Identifier: GPL-3.0-or-later
#include "online/update_commands.h"

#include <QAction>
#include <QDialog>
#include <QMenu>

#include "app/workspace.h"
#include "online/update_offer_dialog.h"
#include "online/update_policy.h"
#include "online/update_texts_gui.h"
#include "shell/command_set.h"
#include "shell/data_folder.h"
#include "shell/file_io.h"
#include "shell/processes.h"
#include "shell/program_version.h"
#include "widgets/qt_text.h"

namespace pentad {

// Fills the setup from the running program's folder and file name and passes it through
// setProgram, so the refusal is worked out the same way as when tests point the setup at a copy.
UpdateCommands::UpdateCommands(Workspace& workspace, QWidget* dialogParent,
                               std::function<void()> restart)
    : m_ws(workspace), m_parent(dialogParent), m_restart(std::move(restart)) {
    SelfUpdateSetup program;
    program.programFolder = programFolder();
    program.programName = programFileName();
    setProgram(std::move(program));
}

void UpdateCommands::setProgram(SelfUpdateSetup program) {
    m_program = std::move(program);
    // The refusal depends only on the program folder, so it is recomputed whenever the program
    // changes; an empty string means this copy may update itself.
    m_refusal = selfUpdateRefusal(m_program.programFolder);
    // When the constructor calls this, the actions do not exist yet and are skipped as null;
    // createCommands calls it again once they are made.
    applyRefusal();
}

void UpdateCommands::createCommands(CommandSet& commands) {
    // Both commands share one enabled test, so a refusal disables them together.
    auto updates = [this] { return m_refusal.empty(); };
    m_checkAction = commands.add({.name = "CheckUpdate",
                                  .caption = texts::kCmdCheckUpdate,
                                  .enabled = updates,
                                  .execute = [this] { checkUpdate(); }});
    m_autoAction = commands.add(
        {.name = "AutoSelfUpdate",
         .caption = texts::kCmdAutoSelfUpdate,
         .enabled = updates,
         .execute = [this] { m_ws.setViewOption("AutoUpdates", !m_ws.form().AutoUpdates); },
         .checked = [this] { return m_ws.form().AutoUpdates; }});
    applyRefusal();
}

void UpdateCommands::applyRefusal() {
    // An empty refusal yields an empty hint, which also clears a hint set earlier.
    const QString hint = m_refusal.empty() ? QString() : uiText(m_refusal);
    for (QAction* action : {m_checkAction, m_autoAction}) {
        if (action != nullptr) {
            action->setToolTip(hint);
            action->setStatusTip(hint);
        }
    }
}

void UpdateCommands::fillMenu(QMenu& menu, QAction* before) {
    auto* update = new QMenu(uiText(texts::kMenuUpdate), &menu);
    update->setObjectName(QStringLiteral("mnAutoUpdate"));
    // The hint of disabled commands says who updates this copy.
    update->setToolTipsVisible(true);
    update->addAction(m_checkAction);
    update->addAction(m_autoAction);
    menu.insertMenu(before, update);
}

void UpdateCommands::checkUpdate() {
    // Only an installed update restarts; a declined offer or a failed run leaves the program
    // running.
    if (run(false) == kUpdateInstalled) {
        m_restart();
    }
}

bool UpdateCommands::startupCheck() {
    // The tests run left to right, so run(true), and with it any network request, is reached only
    // when the option is on, nothing refuses and an update address exists.
    return m_ws.form().AutoUpdates && m_refusal.empty() &&
           !m_ws.online().updateAddress().empty() && run(true) == kUpdateInstalled;
}

int UpdateCommands::run(bool silent) {
#if PENTAD_SELF_UPDATE
    // Works on a copy, so the version, language and HTTP options filled in below never stick in
    // m_program; an empty version there keeps it being read afresh at each run.
    SelfUpdateSetup setup = m_program;
    // The program file as it is now, which an update installed without a
    // restart has changed already.
    if (setup.ownVersion.empty()) {
        setup.ownVersion = programFileVersion(joinPath(setup.programFolder, setup.programName));
    }
    // When the program file yields no version, the built-in version is used instead.
    if (setup.ownVersion.empty()) {
        setup.ownVersion = programVersion();
    }
    // The description of the new version comes in the interface language.
    if (const int lcid = m_ws.online().catalogue().lcid; lcid != 0) {
        // An lcid of 0 leaves the setup's own language in place.
        setup.language = lcid;
    }
    // The window stays live while a request waits; every request has its
    // deadlines.
    setup.http = m_ws.online().oneShotOptions();
    // Copied out before setup is moved into SelfUpdate, because the offer callback still needs it.
    const std::string ownVersion = setup.ownVersion;
    SelfUpdate update(m_ws.shell(), std::move(setup));
    // The callback's answer, whether the user accepted the offer window, decides what the run does
    // with the offer it found.
    return update.run(m_ws.online().updateAddress(), silent, [&](const UpdateOffer& found) {
        return offer(ownVersion, found);
    });
#else
    (void)silent;
    // Without self-update support built in, the refusal text is shown as an error and the run
    // counts as failed.
    m_ws.shell().error(m_refusal);
    return kUpdateFailed;
#endif
}

bool UpdateCommands::offer(const std::string& ownVersion, const UpdateOffer& found) {
    UpdateOfferDialog dialog(ownVersion, found, m_parent);
    // Every close other than Install, the window's close button included, counts as declining.
    return dialog.exec() == QDialog::Accepted;
}

}  // namespace pentad
