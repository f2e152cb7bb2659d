// SPDX-License-Identifier: GPL-3.0-or-later
// The online catalogue panel of the scenario tab against a catalogue server
// on a loopback port: the list, a filter change, a rating, and the hint
// shown when no server is configured.
#include <QAction>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPushButton>
#include <QLabel>
#include <QSet>
#include <QTableView>
#include <QTest>

#include "archive_bytes.h"
#include "gui_tests.h"
#include "modal_script.h"
#include "online/catalogue_dialogs.h"
#include "online/catalogue_panel.h"
#include "online/catalogue_protocol.h"
#include "online/catalogue_texts.h"
#include "online/http_client.h"
#include "online/proxy_settings.h"
#include "shell/file_io.h"
#include "shell/ini_file.h"
#include "support/catalogue_server.h"
#include "systems/systems_model.h"
#include "systems/systems_pane.h"
#include "test_program.h"

namespace pentad::test {
namespace {

// These two draws are loaded into the fixture by init() before every slot.
const std::vector<RawDraw> kDraws = {
    {101, {1, 2, 3, 4, 5}, "01/01/2024 M"},
    {102, {6, 7, 8, 9, 0}, "01/01/2024 E"},
};

// Publishes an entry as another user of the catalogue.
int publishAsOther(const std::string& address, const std::string& title) {
    catalogue::Identity other{std::string(catalogue::kPentadAppId), "1.0", "hw-other", "Другой",
                              "other@example.org", 1049};
    CatalogueClient client(address, other, [](const std::string& a, const std::string& b) {
        return httpPostBody(a, b);
    });
    tScriptData data;
    data.AuthorName = "Другой";
    data.Lcid = 1049;
    data.Title = title;
    data.Descr = "Описание";
    return client.putScript(data, "FULL:0#FIRST| | | | | | | |x");
}

// Returns the display text the panel's model holds at the given row and column.
QString cell(const CataloguePanel& panel, int row, int column) {
    const QAbstractItemModel* model = panel.view()->model();
    return model->data(model->index(row, column)).toString();
}

}  // namespace

class CataloguePanelTest : public QObject {
    Q_OBJECT

private slots:
    // Every slot starts from a fixture freshly loaded with kDraws and torn down afterwards.
    void init() { QVERIFY(m_fixture.setUp(kDraws)); }
    void cleanup() { m_fixture.tearDown(); }

    void listsFiltersAndRates();
    void anotherInstallationsEntryUnderTheUsersMailIsNotHis();
    void withoutAnAddressShowsTheHint();
    void systemsPageListsAndDownloads();

private:
    // Starts the program with the catalogue at `address` and the user's
    // name and mail.
    TestProgram& startWith(const std::string& address, const std::string& name,
                           const std::string& mail) {
        IniFile ini(m_fixture.path("Pentad.ini").toStdString());
        ini.writeString(kOnlineSection, texts::kCatalogueKey, address);
        ini.writeString(kOnlineSection, texts::kUserNameKey, name);
        ini.writeString(kOnlineSection, texts::kUserMailKey, mail);
        return m_fixture.start();
    }

    ProgramFixture<TestProgram> m_fixture;
};

// Somebody published under the user's mail from another installation (as an
// older catalogue allowed): the entry is listed as another's, and the
// program offers neither to replace nor to delete it.
void CataloguePanelTest::anotherInstallationsEntryUnderTheUsersMailIsNotHis() {
    LoopbackCatalogue server;
    const int forged = publishAsOther(server.address(), "Под чужим адресом");
    QVERIFY(forged > 0);
    TestProgram& p = startWith(server.address(), "Другой", "other@example.org");
    CataloguePanel& panel = *p.window.cataloguePanel();
    QCOMPARE(panel.view()->model()->rowCount(), 1);
    QCOMPARE(cell(panel, 0, 0), QStringLiteral("Общий"));
    panel.focusEntry(forged);
    p.window.updateActions();
    QVERIFY(p.command("ScriptLibraryDownload").isEnabled());
    QVERIFY(!p.command("ScriptLibraryDelete").isEnabled());
    QVERIFY(!p.command("ScriptLibraryReplace").isEnabled());
    // Filter index 3 lists only the user's own entries, and this user has none.
    panel.filterBox()->setCurrentIndex(3);   // "Только мои"
    QCOMPARE(panel.view()->model()->rowCount(), 0);
}

// Both entries come from another identity, so the user may download and rate them but neither
// delete nor replace them.
void CataloguePanelTest::listsFiltersAndRates() {
    LoopbackCatalogue server;
    const int first = publishAsOther(server.address(), "Первый");
    const int second = publishAsOther(server.address(), "Второй");
    QVERIFY(first > 0 && second > 0);
    TestProgram& p = startWith(server.address(), "Тестер", "tester@example.org");
    CataloguePanel& panel = *p.window.cataloguePanel();
    // the start lists the catalogue already
    QCOMPARE(panel.view()->model()->rowCount(), 2);
    p.command("ScriptLibraryRefresh").trigger();
    QVERIFY(!panel.hint()->isVisibleTo(&panel));
    QCOMPARE(panel.view()->model()->rowCount(), 2);
    // The row order is not fixed, so the titles are compared as a set.
    QCOMPARE(QSet<QString>({cell(panel, 0, 1), cell(panel, 1, 1)}),
             QSet<QString>({QStringLiteral("Первый"), QStringLiteral("Второй")}));
    QCOMPARE(cell(panel, 0, 0), QStringLiteral("Общий"));
    QCOMPARE(cell(panel, 0, 2), QStringLiteral("Другой"));
    QCOMPARE(cell(panel, 0, 5), QStringLiteral("RUS"));
    // another user's entry: rate and download yes, replace and delete no
    panel.focusEntry(second);
    p.window.updateActions();
    QVERIFY(p.command("ScriptLibraryDownload").isEnabled());
    QVERIFY(p.command("ScriptLibraryRate4").isEnabled());
    // Rate0 stays disabled until the user has rated the entry.
    QVERIFY(!p.command("ScriptLibraryRate0").isEnabled());
    QVERIFY(!p.command("ScriptLibraryDelete").isEnabled());
    QVERIFY(!p.command("ScriptLibraryReplace").isEnabled());

    // "Только мои" lists nothing for this user; the choice is kept
    panel.filterBox()->setCurrentIndex(3);
    QCOMPARE(panel.view()->model()->rowCount(), 0);
    // The filter choice is stored in the form as soon as it changes.
    QCOMPARE(p.workspace.form().ScriptLibraryFilter, 3);
    panel.filterBox()->setCurrentIndex(2);
    QCOMPARE(panel.view()->model()->rowCount(), 2);

    // rate the second entry 4 with a comment; the reload keeps it focused
    panel.focusEntry(second);
    p.window.updateActions();
    // The queued text answers the comment prompt that the rating asks for.
    p.ui.queueText("Неплохо");
    p.command("ScriptLibraryRate4").trigger();
    // On failure, QVERIFY2 prints the last message the program showed.
    QVERIFY2(p.ui.messages.empty(), p.ui.messages.empty() ? "" : p.ui.messages.back().text.c_str());
    QVERIFY(panel.focused() != nullptr);
    QCOMPARE(panel.focused()->Id, second);
    // The row is read from the current index because the entry's position in the view is not
    // fixed.
    const int row = panel.view()->currentIndex().row();
    QCOMPARE(cell(panel, row, 9), QStringLiteral("4"));
    QCOMPARE(cell(panel, row, 8), QStringLiteral("1"));
    QVERIFY(p.command("ScriptLibraryRate4").isChecked());
    // Once the entry has been rated, Rate4 shows as checked and Rate0 becomes available.
    QVERIFY(p.command("ScriptLibraryRate0").isEnabled());

    // a cancelled comment sends nothing
    p.command("ScriptLibraryRate2").trigger();
    QCOMPARE(cell(panel, panel.view()->currentIndex().row(), 9), QStringLiteral("4"));

    // hiding: gone under the default filter
    p.command("ScriptLibraryHide").trigger();
    // Only "Первый" remains because the hidden entry drops out under the default filter.
    QCOMPARE(panel.view()->model()->rowCount(), 1);
    QCOMPARE(cell(panel, 0, 1), QStringLiteral("Первый"));

    // the download replaces the scenario
    panel.focusEntry(first);
    p.window.updateActions();
    p.command("ScriptLibraryDownload").trigger();
    QCOMPARE(p.workspace.scenario().count(), 1);

    // publishing: a taken title keeps the dialog open, a free one sends it
    p.window.updateActions();
    QVERIFY(p.command("ScriptLibraryUpload").isEnabled());
    p.ui.messages.clear();
    bool stayedOpen = false;
    // The first OK, with the taken title "Первый", is refused and the dialog stays open. The
    // second OK, with "Мой", publishes the scenario.
    onNextModal<ScriptPropertiesDialog>([&](ScriptPropertiesDialog* dialog) {
        QCOMPARE(dialog->findChild<QLineEdit*>(QStringLiteral("edAuthor"))->text(),
                 QStringLiteral("Тестер"));
        dialog->findChild<QLineEdit*>(QStringLiteral("edTitle"))->setText(QStringLiteral("Первый"));
        dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
        stayedOpen = dialog->isVisible();
        dialog->findChild<QLineEdit*>(QStringLiteral("edTitle"))->setText(QStringLiteral("Мой"));
        dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
    });
    p.command("ScriptLibraryUpload").trigger();
    QVERIFY(stayedOpen);
    QCOMPARE(p.ui.messages.size(), size_t{1});
    QCOMPARE(p.ui.messages[0].text, std::string(texts::kTitleTaken));
    QVERIFY(panel.focused() != nullptr);
    QCOMPARE(panel.focused()->Title, std::string("Мой"));
    // The new entry belongs to this installation, so delete becomes enabled for it.
    QVERIFY(panel.focused()->MineCompatible);
    p.window.updateActions();
    QVERIFY(p.command("ScriptLibraryDelete").isEnabled());
    // the owner deletes it after the question
    p.ui.queueAnswer(true);
    p.command("ScriptLibraryDelete").trigger();
    // One row is left: "Первый". The hidden entry stays hidden and "Мой" has been deleted.
    QCOMPARE(panel.view()->model()->rowCount(), 1);
}

// No catalogue address is written here, so refresh shows the hint instead of an error message.
void CataloguePanelTest::withoutAnAddressShowsTheHint() {
    TestProgram& p = m_fixture.start();
    CataloguePanel& panel = *p.window.cataloguePanel();
    p.command("ScriptLibraryRefresh").trigger();
    QVERIFY(panel.hint()->isVisibleTo(&panel));
    QVERIFY(p.ui.messages.empty());
    QCOMPARE(panel.view()->model()->rowCount(), 0);
    // the toggle hides the panel and stores the choice
    QVERIFY(p.command("ScriptLibrary").isChecked());
    // The panel is on by default. Triggering the toggle turns it off, stores the choice in the
    // form and disables refresh.
    p.command("ScriptLibrary").trigger();
    QVERIFY(!p.workspace.form().ScriptLibraryOn);
    QVERIFY(!p.command("ScriptLibraryRefresh").isEnabled());
}

void CataloguePanelTest::systemsPageListsAndDownloads() {
    LoopbackCatalogue server;
    catalogue::Identity other{std::string(catalogue::kPentadAppId), "1.0", "hw-other", "Другой",
                              "other@example.org", 1049};
    CatalogueClient client(server.address(), other, [](const std::string& a, const std::string& b) {
        return httpPostBody(a, b);
    });
    tSystemData system;
    system.Info.Nums = 6;
    system.Info.CSize = 2;
    system.Info.Title = "Шесть";
    system.Info.Author = "Другой";
    system.Info.Descr = "Две линии";
    system.CList = "01 02 03 04 05\r\n02 03 04 05 06";
    // A system of six numbers with two lines is published by another identity before the program
    // starts.
    const int id = client.putSystem(system, false);
    QVERIFY(id > 0);
    // Only the address and mail are written, with no user name.
    IniFile ini(m_fixture.path("Pentad.ini").toStdString());
    ini.writeString(kOnlineSection, texts::kCatalogueKey, server.address());
    ini.writeString(kOnlineSection, texts::kUserMailKey, "tester@example.org");

    TestProgram& p = m_fixture.start();
    p.command("SystemsOn").trigger();
    SystemsModel& model = *p.window.systemsPane()->model();
    QVERIFY(model.online());
    QCOMPARE(model.rowCount(), 1);
    QCOMPARE(model.data(model.index(0, 0)).toString(), QStringLiteral("Шесть"));
    // The status column stays empty until the system has been downloaded.
    QCOMPARE(model.data(model.index(0, SystemsModel::StatusColumn)).toString(), QString());
    // A catalogue entry downloaded by nobody yet says so.
    QVERIFY(model.system(0).Id > 0);
    QCOMPARE(model.data(model.index(0, SystemsModel::DownloadsColumn)).toString(),
             QStringLiteral("0"));
    // Download stays disabled until a row is focused.
    QVERIFY(!p.command("SystemsDownload").isEnabled());

    p.window.systemsPane()->focusRow(0);
    p.window.updateActions();
    QVERIFY(p.command("SystemsDownload").isEnabled());
    p.command("SystemsDownload").trigger();
    QVERIFY(p.ui.messages.empty());
    QCOMPARE(model.data(model.index(0, SystemsModel::StatusColumn)).toString(),
             QStringLiteral("Загружена"));
    // The downloaded system is saved under the name that SystemFileName gives it in the workspace
    // folder.
    QVERIFY(fileExists(SystemFileName(p.workspace.folder(), model.system(0))));

    // someone else's system cannot be deleted
    p.command("SystemsDel").trigger();
    QCOMPARE(p.ui.messages.size(), size_t{1});
    QCOMPARE(p.ui.messages.back().text, std::string("Вы можете удалять только свои системы!"));
    QCOMPARE(model.rowCount(), 1);
}

int runCataloguePanelTests(int argc, char** argv) {
    CataloguePanelTest test;
    return QTest::qExec(&test, argc, argv);
}

}  // namespace pentad::test

#include "catalogue_panel_test.moc"
