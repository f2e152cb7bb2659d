// SPDX-License-Identifier: GPL-3.0-or-later
// The update commands of the desktop program against an update server on
// loopback: the search with its offer window, the installation of a signed
// package into a copy of a program folder followed by the restart, declining
// the offer, the quiet check at start and the option that switches it, and
// the copies that do not update themselves.
#include <memory>

#include <zlib.h>

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include "gui_tests.h"
#include "modal_script.h"
#include "online/update_commands.h"
#include "online/update_offer_dialog.h"
#include "online/update_texts.h"
#include "shell/cp1251.h"
#include "shell/error.h"
#include "shell/file_io.h"
#include "shell/ini_file.h"
#include "shell/view_state.h"
#include "support/update_keys.h"
#include "support/update_server.h"
#include "test_program.h"

namespace pentad::test {
namespace {

// Paths on the loopback server: the description the program reads, the package it downloads and
// the release notes the offer window is expected to show, here for build 5.3.0.121.
constexpr const char* kCfg = "/files/autoupdates/Kestrel_AU.cfg";
constexpr const char* kPackage = "/files/autoupdates/pentad-5.3.0.121.run";
constexpr const char* kNotes = "/files/autoupdates/UpdDescr/UpdDescr_5.3.0.121.txt";
constexpr const char* kOwnVersion = "5.3.0.120";

// Gives the zlib CRC-32 of the bytes formatted with %08lX, so eight upper-case hex digits padded
// with zeros, the form written into ChecksumCRC32 of the description; the size is cast to uInt, so
// the input must stay below 4 GiB.
std::string crcOf(const std::string& bytes) {
    const uLong crc =
        crc32(0L, reinterpret_cast<const Bytef*>(bytes.data()), static_cast<uInt>(bytes.size()));
    return format("%08lX", static_cast<unsigned long>(crc));
}

// The program started on a data folder, its updates looked for at `address`
// and installed into `programFolder`.
struct UpdatingProgram {
    // Builds ui, shell, workspace and window in their declaration order, then sets everything the
    // start check depends on (the AutoUpdates value, the update address and the self-update setup)
    // before initialise runs.
    UpdatingProgram(const QString& folder, const std::string& address,
                    const std::string& programFolder, bool autoUpdatesFromFile = false)
        : shell(ui), workspace(shell, folder.toStdString()), window(workspace, ui) {
        workspace.form().DownloadDrawsOnStart = 2;
        // Most tests start the search by hand, so the start check is switched off unless the
        // caller asks to keep the AutoUpdates value read from the data folder.
        if (!autoUpdatesFromFile) {
            workspace.form().AutoUpdates = false;
        }
        workspace.online().overrideUpdateAddress(address);
        SelfUpdateSetup program;
        program.programFolder = programFolder;
        program.programName = "Pentad";
        program.ownVersion = kOwnVersion;
        program.runLimitMs = 20000;
        window.updateCommands()->setProgram(std::move(program));
        window.show();
        // Called after show and after all the settings above; with AutoUpdates on, the start check
        // reaches the server from here, which is why the hit counts in the tests already change
        // inside the constructor.
        window.initialise();
    }
    // Looks an action up by its object name and dereferences the result without a check, so the
    // name must exist in the window.
    QAction& command(const char* name) { return *window.action(QString::fromUtf8(name)); }

    // Declared before shell and window because both are given it in the constructor; reordering
    // these four fields would change the order in which they are built.
    ScriptedUserInterface ui;
    Shell shell;
    Workspace workspace;
    TestWindow window;
};

// What the offer window showed.
struct ShownOffer {
    // Stays false when no offer window opens, so a test can tell a missing window apart from one
    // that showed empty fields.
    bool shown = false;
    QString title;
    QString ownVersion;
    QString newVersion;
    QString notes;
    QString installCaption;
    QString refuseCaption;
};

// Answers the next offer window with the button `button` and records it.
void answerOffer(ShownOffer& seen, const char* button) {
    // Only registers a handler for the next UpdateOfferDialog, so it must be called before the
    // command or the start that opens the window; seen is captured by reference and must outlive
    // that window.
    onNextModal<UpdateOfferDialog>([&seen, button](UpdateOfferDialog* dialog) {
        seen.shown = true;
        seen.title = dialog->windowTitle();
        // Widgets are found by object name, so renaming lbCurrentVersion, lbNewVersion,
        // memoDescription, btnInstall or btnRefuse in the dialog breaks these lookups.
        seen.ownVersion = dialog->findChild<QLabel*>(QStringLiteral("lbCurrentVersion"))->text();
        seen.newVersion = dialog->findChild<QLabel*>(QStringLiteral("lbNewVersion"))->text();
        seen.notes =
            dialog->findChild<QPlainTextEdit*>(QStringLiteral("memoDescription"))->toPlainText();
        auto* install = dialog->findChild<QPushButton*>(QStringLiteral("btnInstall"));
        auto* refuse = dialog->findChild<QPushButton*>(QStringLiteral("btnRefuse"));
        seen.installCaption = install->text();
        seen.refuseCaption = refuse->text();
        // The caller's button name picks the answer: btnInstall goes on to install, and btnRefuse
        // declines, as the tests below use them.
        dialog->findChild<QPushButton*>(QString::fromLatin1(button))->click();
    });
}

}  // namespace

// Qt Test runs init before and cleanup after each private slot, so every test gets fresh temporary
// folders and a fresh server, while m_publisher lives as long as the test object.
class UpdateTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void searchOffersTheVersionAndInstallingRestarts();
    void decliningTheOfferInstallsNothing();
    void startCheckIsQuietWhenNothingIsFoundOrTheServerIsDown();
    void startCheckInstallsAndRestarts();
    void autoUpdateOptionIsSavedAndStopsTheStartCheck();
    void copiesThatDoNotUpdateThemselvesAskNoServer();

private:
    // Offers build 121 with a package that rewrites "a.txt".
    void offerNewVersion();
    // Starts a program whose update address is the description on this test's server, with the
    // program folder as the install target.
    std::unique_ptr<UpdatingProgram> start(bool autoUpdatesFromFile = false);
    // Builds a path inside the program folder, where the package is installed and where the tests
    // look for its results.
    std::string programFile(const char* name) const {
        return (m_program->path() + "/" + name).toStdString();
    }

    // Held through unique_ptr so that init can create and cleanup can delete the folders and the
    // server for each test in turn.
    std::unique_ptr<QTemporaryDir> m_data;
    std::unique_ptr<QTemporaryDir> m_program;
    std::unique_ptr<UpdateServer> m_server;
    // Not reset between tests: its public half goes into every new program folder, and its private
    // half signs each offered package.
    UpdateKey m_publisher;
};

// Each test starts with an archive of six draws in the data folder, a.txt reading "old" in the
// program folder and the publisher's public key under update-keys.
void UpdateTest::init() {
    m_data = std::make_unique<QTemporaryDir>();
    m_program = std::make_unique<QTemporaryDir>();
    // If either temporary folder could not be made, the test stops here instead of writing into an
    // invalid path.
    QVERIFY(m_data->isValid() && m_program->isValid());
    writeArchiveFile((m_data->path() + "/Pentad.ldr").toStdString(), kSixDraws);
    writeFileAtomic(programFile("a.txt"), "old");
    forceFolders(programFile("update-keys"));
    QVERIFY(m_publisher.writePublic(programFile("update-keys/publisher.pem")));
    m_server = std::make_unique<UpdateServer>();
}

void UpdateTest::cleanup() {
    // Tears down in the reverse order of init: the server first, then the program folder and the
    // data folder.
    m_server.reset();
    m_program.reset();
    m_data.reset();
}

void UpdateTest::offerNewVersion() {
    // A shell script that overwrites a.txt with "new" and a newline, which is why the tests
    // compare against "new\n".
    const std::string package = "#!/bin/sh\necho new > a.txt\n";
    m_server->put(kPackage, package);
    // The description is written in CP1251 with CRLF line ends; the CRC and the signature are
    // computed from the same package bytes, so changing the package above needs no other change
    // here.
    m_server->put(kCfg, utf8ToCp1251("[Pentad]\r\nVerId=5.3.0.121\r\nDescription=Пентад 5.3.0.121"
                                     "\r\nDownloadUrl=" +
                                     m_server->url(kPackage) +
                                     "\r\nOriginalFileName=setup.sh\r\nChecksumCRC32=" +
                                     crcOf(package) + "\r\nSignatureEd25519=" +
                                     m_publisher.sign("5.3.0.121", package) + "\r\n"));
    // The notes are also CP1251 with CRLF; the offer window shows them with plain newlines, as the
    // first test checks.
    m_server->put(kNotes, utf8ToCp1251("Новые фильтры\r\nБыстрее загрузка"));
}

std::unique_ptr<UpdatingProgram> UpdateTest::start(bool autoUpdatesFromFile) {
    return std::make_unique<UpdatingProgram>(m_data->path(), m_server->url(kCfg),
                                             m_program->path().toStdString(), autoUpdatesFromFile);
}

void UpdateTest::searchOffersTheVersionAndInstallingRestarts() {
    offerNewVersion();
    auto p = start();
    // No request yet, because the constructor left AutoUpdates off; only the command below reaches
    // the server.
    QCOMPARE(m_server->hits(kCfg), 0);
    // The command sits in the submenu "Автообновление" of "Справка".
    QAction& check = p->command("CheckUpdate");
    QVERIFY(check.isEnabled());
    auto* submenu = p->window.findChild<QMenu*>(QStringLiteral("mnAutoUpdate"));
    QVERIFY(submenu != nullptr);
    QCOMPARE(submenu->title(), QStringLiteral("Автообновление"));
    QVERIFY(submenu->actions().contains(&check));

    ShownOffer seen;
    // Armed before trigger because the offer window is modal and trigger returns only after it has
    // closed.
    answerOffer(seen, "btnInstall");
    check.trigger();

    QVERIFY(seen.shown);
    QCOMPARE(seen.title, QStringLiteral("Найдена новая версия программы"));
    QCOMPARE(seen.ownVersion, QStringLiteral("5.3.0.120"));
    // The new version label shows the Description value from the description file, not the bare
    // VerId.
    QCOMPARE(seen.newVersion, QStringLiteral("Пентад 5.3.0.121"));
    // The CRLF pair between the two note lines arrives as a single newline.
    QCOMPARE(seen.notes, QStringLiteral("Новые фильтры\nБыстрее загрузка"));
    QCOMPARE(seen.installCaption, QStringLiteral("Установить"));
    QCOMPARE(seen.refuseCaption, QStringLiteral("Отказаться"));

    // Installed into the program folder, announced, and the program restarts.
    QCOMPARE(readFileBytes(programFile("a.txt")), std::string("new\n"));
    QVERIFY(!fileExists(programFile("SelfUpdate")));
    QCOMPARE(p->ui.messages.size(), size_t{1});
    QCOMPARE(p->ui.messages[0].kind, MessageKind::Attention);
    QCOMPARE(p->ui.messages[0].text,
             format(texts::kUpdateInstalled, std::string("Пентад 5.3.0.121")));
    // launched holds the argument lists the window started; mid(1) drops the first element and
    // compares the rest.
    QCOMPARE(p->window.launched.size(), 1);
    // The new copy works on this copy's data folder.
    QCOMPARE(p->window.launched[0].mid(1),
             (QStringList{QStringLiteral("restart"), QStringLiteral("--dir"),
                          QString::fromStdString(p->workspace.folder())}));
    QVERIFY(p->window.ending());
    // Zero means every busy state entered during the search and the install has been left again.
    QCOMPARE(p->shell.busyCount(), 0);
}

void UpdateTest::decliningTheOfferInstallsNothing() {
    offerNewVersion();
    auto p = start();
    ShownOffer seen;
    answerOffer(seen, "btnRefuse");
    p->command("CheckUpdate").trigger();
    QVERIFY(seen.shown);
    QCOMPARE(readFileBytes(programFile("a.txt")), std::string("old"));
    // No request for the package: declining happens before any download.
    QCOMPARE(m_server->hits(kPackage), 0);
    QVERIFY(p->ui.messages.empty());
    QVERIFY(p->window.launched.isEmpty());
    QVERIFY(!p->window.ending());

    // With nothing newer on offer the search says so.
    m_server->put(kCfg,
                  "[Pentad]\r\nVerId=5.3.0.120\r\nDownloadUrl=" + m_server->url(kPackage) + "\r\n");
    p->command("CheckUpdate").trigger();
    QCOMPARE(p->ui.messages.size(), size_t{1});
    QCOMPARE(p->ui.messages[0].kind, MessageKind::Information);
    QCOMPARE(p->ui.messages[0].text, std::string(texts::kUpdateNotFound));
    QVERIFY(p->window.launched.isEmpty());
}

void UpdateTest::startCheckIsQuietWhenNothingIsFoundOrTheServerIsDown() {
    // Nothing newer: the description is read and nothing is said.
    m_server->put(kCfg,
                  "[Pentad]\r\nVerId=5.3.0.119\r\nDownloadUrl=" + m_server->url(kPackage) + "\r\n");
    {
        auto p = start(true);
        // Exactly one read of the description at start, and with nothing newer no message, launch
        // or shutdown follows.
        QCOMPARE(m_server->hits(kCfg), 1);
        QVERIFY(p->ui.messages.empty());
        QVERIFY(p->window.launched.isEmpty());
        QVERIFY(!p->window.ending());
        QCOMPARE(p->shell.busyCount(), 0);
    }
    // No server at all: quiet as well, and the program starts normally.
    {
        // The address names closedPort() on loopback, so the start check's request fails, and the
        // program must still come up.
        UpdatingProgram p(m_data->path(), "http://127.0.0.1:" + std::to_string(closedPort()) + kCfg,
                          m_program->path().toStdString(), true);
        QVERIFY(p.ui.messages.empty());
        QVERIFY(p.window.launched.isEmpty());
        QVERIFY(!p.window.ending());
        // DrawsAdd being enabled shows the window is fully usable after the failed check.
        QVERIFY(p.command("DrawsAdd").isEnabled());
    }
    // Neither quiet check leaves SelfUpdates.inf in the program folder.
    QVERIFY(!fileExists(programFile("SelfUpdates.inf")));
    // The search with the command reports the same failure.
    auto p = std::make_unique<UpdatingProgram>(
        m_data->path(), "http://127.0.0.1:" + std::to_string(closedPort()) + kCfg,
        m_program->path().toStdString());
    p->command("CheckUpdate").trigger();
    QCOMPARE(p->ui.messages.size(), size_t{1});
    QCOMPARE(p->ui.messages[0].kind, MessageKind::Error);
    // rfind at position 0 is a prefix test: the message must begin with this heading and two
    // carriage returns, and the rest is not compared.
    QVERIFY(p->ui.messages[0].text.rfind("Ошибка поиска обновлений!\r\r", 0) == 0);
}

void UpdateTest::startCheckInstallsAndRestarts() {
    offerNewVersion();
    ShownOffer seen;
    // Armed before start because, with AutoUpdates on, the offer window opens inside the
    // constructor during initialise.
    answerOffer(seen, "btnInstall");
    auto p = start(true);
    QVERIFY(seen.shown);
    QCOMPARE(readFileBytes(programFile("a.txt")), std::string("new\n"));
    QCOMPARE(p->window.launched.size(), 1);
    // The new copy works on this copy's data folder.
    QCOMPARE(p->window.launched[0].mid(1),
             (QStringList{QStringLiteral("restart"), QStringLiteral("--dir"),
                          QString::fromStdString(p->workspace.folder())}));
    QVERIFY(p->window.ending());
}

void UpdateTest::autoUpdateOptionIsSavedAndStopsTheStartCheck() {
    // Three starts share one data folder, so the option saved to Pentad.frm by one start is what
    // the next start reads.
    m_server->put(kCfg, "[Pentad]\r\nVerId=5.3.0.119\r\n");
    const std::string frm = (m_data->path() + "/Pentad.frm").toStdString();
    {
        // On by default: the check runs at start.
        auto p = start(true);
        QCOMPARE(m_server->hits(kCfg), 1);
        QAction& option = p->command("AutoSelfUpdate");
        QVERIFY(option.isCheckable());
        QVERIFY(option.isChecked());
        option.trigger();
        QVERIFY(!option.isChecked());
        // The default passed to readBool is the opposite of the expected value, so this check also
        // fails if the key was never written.
        QVERIFY(!IniFile(frm).readBool(kMainFormSection, "AutoUpdates", true));
    }
    {
        // Switched off: no check at the next start.
        auto p = start(true);
        // Still one request: the second start read the switched-off option and skipped the check.
        QCOMPARE(m_server->hits(kCfg), 1);
        QAction& option = p->command("AutoSelfUpdate");
        QVERIFY(!option.isChecked());
        option.trigger();
        QVERIFY(option.isChecked());
        QVERIFY(IniFile(frm).readBool(kMainFormSection, "AutoUpdates", false));
    }
    auto p = start(true);
    // Two requests in all: with the option back on, the third start checked again.
    QCOMPARE(m_server->hits(kCfg), 2);
}

void UpdateTest::copiesThatDoNotUpdateThemselvesAskNoServer() {
    offerNewVersion();
    // A copy installed under a prefix: its package manager updates it.
    const QString prefix = m_program->path() + QStringLiteral("/usr");
    forceFolders((prefix + "/bin").toStdString());
    forceFolders((prefix + "/share/pentad").toStdString());
    {
        // The program folder is usr/bin inside a tree that also holds share/pentad; both update
        // commands must be disabled and carry the package-manager status tip.
        UpdatingProgram p(m_data->path(), m_server->url(kCfg), (prefix + "/bin").toStdString(),
                          true);
        for (const char* name : {"CheckUpdate", "AutoSelfUpdate"}) {
            QVERIFY(!p.command(name).isEnabled());
            QCOMPARE(p.command(name).statusTip(), QString::fromUtf8(texts::kUpdateByPackageManager));
        }
        QVERIFY(p.ui.messages.empty());
        QVERIFY(p.window.launched.isEmpty());
    }
    // The start check was skipped, not failed: the server saw no request at all.
    QCOMPARE(m_server->hits(kCfg), 0);

    // No update address set: the start asks nothing, the command says so.
    UpdatingProgram p(m_data->path(), "", m_program->path().toStdString(), true);
    QCOMPARE(m_server->hits(kCfg), 0);
    QVERIFY(p.ui.messages.empty());
    QAction& check = p.command("CheckUpdate");
    QVERIFY(check.isEnabled());
    // Unlike the package-manager case, the command stays enabled with no tip; the missing address
    // is reported only when it runs.
    QVERIFY(check.statusTip().isEmpty());
    check.trigger();
    QCOMPARE(p.ui.messages.size(), size_t{1});
    QCOMPARE(p.ui.messages[0].text,
             format(texts::kUpdateSearchFailed, std::string(texts::kUpdateNoAddress)));
    // The failed search changes nothing in the program folder.
    QCOMPARE(readFileBytes(programFile("a.txt")), std::string("old"));
}

// Runs every slot on a fresh test object and returns the Qt Test result, zero when all tests
// passed.
int runUpdateTests(int argc, char** argv) {
    UpdateTest test;
    return QTest::qExec(&test, argc, argv);
}

}  // namespace pentad::test

#include "update_test.moc"
