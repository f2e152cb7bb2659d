// SPDX-License-Identifier: GPL-3.0-or-later
// The systems tab: the system dialog's normalising and checks, the page
// switched on and off, local system files added, shown, deleted and staked.
#include <memory>

#include <QAction>
#include <QApplication>
#include <QDialogButtonBox>
#include <QFile>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include "archive_bytes.h"
#include "game/routines.h"
#include "gui_tests.h"
#include "modal_script.h"
#include "shell/file_io.h"
#include "shell/ini_file.h"
#include "stakes/multi_stake_dialog.h"
#include "systems/system_dialog.h"
#include "systems/systems_model.h"
#include "systems/systems_pane.h"
#include "test_program.h"

namespace pentad::test {
namespace {

// Two draws numbered 101 and 102; the stake test expects its stakes on draw 103, one past the last
// draw here.
const std::vector<RawDraw> kDraws = {
    {101, {1, 2, 3, 4, 5}, "01/01/2024 M"},
    {102, {6, 7, 8, 9, 0}, "01/01/2024 E"},
};

// Finds a child widget by object name; Qt's findChild gives null when no child of type T has that
// name, and the helpers below dereference the result unchecked.
template <typename T>
T* field(QWidget* dialog, const char* name) {
    return dialog->findChild<T*>(QString::fromUtf8(name));
}

// Text of a named line edit; dereferences without a null check, so the name must exist in the
// dialog.
QString text(QWidget* dialog, const char* name) {
    return field<QLineEdit>(dialog, name)->text();
}

QPlainTextEdit* combsBox(QWidget* dialog) {
    return field<QPlainTextEdit>(dialog, "mmCombs");
}

// Leaving the combination box as a Tab would.
void leaveBox(QWidget* dialog) {
    // QApplication::sendEvent delivers the focus-out synchronously to the box, so the dialog's
    // handling of leaving it runs before the next line, whether or not the box held focus.
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(combsBox(dialog), &out);
}

// Fills what the checks ask for, except the lines.
void fillRecord(QWidget* dialog, const QString& title) {
    field<QLineEdit>(dialog, "edTitle")->setText(title);
    field<QLineEdit>(dialog, "edAuthor")->setText(QStringLiteral("Автор"));
    field<QPlainTextEdit>(dialog, "edDescr")->setPlainText(QStringLiteral("Описание"));
}

// The dialog's button box found by type; the tests click OK through it or read its buttons.
QDialogButtonBox* buttonBox(QWidget* dialog) {
    return dialog->findChild<QDialogButtonBox*>();
}

// Every helper goes through window.systemsPane(), so they all expect the window to have built that
// pane.
struct Program : TestProgram {
    using TestProgram::TestProgram;

    SystemsPane& pane() { return *window.systemsPane(); }
    SystemsModel& model() { return *pane().model(); }
    // Display text of a model cell; an empty cell comes back as an empty QString.
    QString cell(int row, int column) {
        return model().data(model().index(row, column)).toString();
    }
    // Checks the tab's visibility flag in the right tab widget, not whether it is the current
    // page.
    bool tabShown() {
        QTabWidget& tabs = *window.rightTabs();
        return tabs.isTabVisible(tabs.indexOf(&pane()));
    }
    // Makes the row current and selects it whole, so a following SystemsProp or SystemsDel acts on
    // that row in the tests below.
    void focusRow(int row) {
        pane().view()->selectionModel()->setCurrentIndex(
            model().index(row, 0), QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    }
    // Path under the workspace's Systems folder: "5-07-0_0012.dat" becomes
    // filePath("Systems/5-07-0_0012.dat").
    std::string systemsFile(const char* name) {
        return workspace.filePath(std::string("Systems/") + name);
    }
};

}  // namespace

class SystemsTabTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void dialogNormalisesTheLinesWhenTheBoxIsLeft();
    void dialogChecksInOrderAndReturnsTheRecord();
    void readOnlyDialogOnlyShows();
    void pageComesAndGoesWithItsStakeCommands();
    void localSystemsAreAddedShownAndDeleted();
    void wholeSystemIsStakedOnTheSetsDigits();

private:
    // Starts a new program on the folder init made; each test here calls it once.
    Program& start() { return m_fixture.start(); }

    ProgramFixture<Program> m_fixture;
};

// Runs before each test: a new temporary folder holding the two-draw archive; QVERIFY fails the
// test if the folder cannot be made.
void SystemsTabTest::init() {
    QVERIFY(m_fixture.setUp(kDraws));
}

// The fixture drops the program before the folder, so the window is gone before its files are
// deleted.
void SystemsTabTest::cleanup() {
    m_fixture.tearDown();
}

// An empty record opened editable (the third argument is true); the read-only test passes false
// and gets a read-only dialog.
void SystemsTabTest::dialogNormalisesTheLinesWhenTheBoxIsLeft() {
    Program& p = start();
    SystemDialog dialog(p.shell, tSystemData{}, true, {});
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Система"));
    // The length and combination-count fields are read-only: both are derived, not typed.
    QCOMPARE(text(&dialog, "edLength"), QStringLiteral("5"));
    QVERIFY(field<QLineEdit>(&dialog, "edLength")->isReadOnly());
    QVERIFY(field<QLineEdit>(&dialog, "edCSize")->isReadOnly());
    // The URL button stays disabled while the URL field is empty and is enabled once it has text.
    QVERIFY(!field<QPushButton>(&dialog, "btnUrl")->isEnabled());
    field<QLineEdit>(&dialog, "edUrl")->setText(QStringLiteral("example.org"));
    QVERIFY(field<QPushButton>(&dialog, "btnUrl")->isEnabled());

    // Worked case: "1,2,3,4,5" uses commas, " 6 7 8 9 10 " has edge spaces and "1 2 3" has three
    // numbers. After leaving, the first two become two-digit space-separated lines and the short
    // line is dropped, giving 10 numbers, 2 combinations and no message.
    combsBox(&dialog)->setPlainText(QStringLiteral("1,2,3,4,5\n 6 7 8 9 10 \n1 2 3"));
    leaveBox(&dialog);
    QCOMPARE(combsBox(&dialog)->toPlainText(), QStringLiteral("01 02 03 04 05\n06 07 08 09 10"));
    QCOMPARE(text(&dialog, "edNums"), QStringLiteral("10"));
    QCOMPARE(text(&dialog, "edCSize"), QStringLiteral("2"));
    QVERIFY(p.ui.messages.empty());

    // A word that is not a number leaves the box as typed.
    combsBox(&dialog)->setPlainText(QStringLiteral("1 2 x 4 5"));
    leaveBox(&dialog);
    // Exactly one message, quoting the bad word; the box and the number count keep their earlier
    // values.
    QCOMPARE(p.ui.messages.size(), size_t{1});
    QCOMPARE(QString::fromStdString(p.ui.messages[0].text),
             QStringLiteral("Некорректное значение в строке системы: \"x\"!"));
    QCOMPARE(combsBox(&dialog)->toPlainText(), QStringLiteral("1 2 x 4 5"));
    QCOMPARE(text(&dialog, "edNums"), QStringLiteral("10"));

    // The numeric fields take digits only.
    QLineEdit* olap = field<QLineEdit>(&dialog, "edOlap");
    // Cleared first so the typed keys make the whole text; of "a2-" only the digit stays.
    olap->clear();
    QTest::keyClicks(olap, QStringLiteral("a2-"));
    QCOMPARE(olap->text(), QStringLiteral("2"));
}

void SystemsTabTest::dialogChecksInOrderAndReturnsTheRecord() {
    Program& p = start();
    tSystemData data;
    // Id -1 and an owner mail are set only to check that data() hands them back unchanged.
    data.Info.Id = -1;
    data.Info.OwnerMail = "me@example.org";
    SystemDialog dialog(p.shell, data, true, {});
    // Shown so that isVisible can tell whether a failed check kept the dialog open.
    dialog.show();
    // The same raw lines as before, not yet normalised: OK has to normalise them itself.
    combsBox(&dialog)->setPlainText(QStringLiteral("1,2,3,4,5\n 6 7 8 9 10 \n1 2 3"));
    auto clickOk = [&] { buttonBox(&dialog)->button(QDialogButtonBox::Ok)->click(); };
    auto lastMessage = [&] { return QString::fromStdString(p.ui.messages.back().text); };

    // First click: the title is empty, so the title message appears and the dialog stays open. The
    // checks then run in order: title, number count, block size, author.
    clickOk();
    QVERIFY(dialog.isVisible());
    QCOMPARE(lastMessage(), QStringLiteral("Название системы должно быть указано обязательно!"));
    // OK normalised the changed box.
    QCOMPARE(text(&dialog, "edNums"), QStringLiteral("10"));

    fillRecord(&dialog, QStringLiteral("Десятка"));
    // With the lines using 10 numbers, 11 draws the number-count message.
    field<QLineEdit>(&dialog, "edNums")->setText(QStringLiteral("11"));
    clickOk();
    QVERIFY(dialog.isVisible());
    QCOMPARE(lastMessage(), QStringLiteral("Указано недопустмое количество используемых чисел!"));
    field<QLineEdit>(&dialog, "edNums")->setText(QStringLiteral("10"));
    // A block size of 5 is rejected for these lines, while 2 passes later.
    field<QLineEdit>(&dialog, "edOlap")->setText(QStringLiteral("5"));
    clickOk();
    QCOMPARE(lastMessage(), QStringLiteral("Указан недопустмый размер блока!"));
    field<QLineEdit>(&dialog, "edOlap")->setText(QStringLiteral("2"));
    // Author cleared to reach the fourth check; four messages in all means each failed click added
    // exactly one.
    field<QLineEdit>(&dialog, "edAuthor")->clear();
    clickOk();
    QCOMPARE(lastMessage(), QStringLiteral("Имя автора должно быть указано обязательно!"));
    QCOMPARE(p.ui.messages.size(), size_t{4});

    // Refilling restores the author, so the fifth click accepts.
    fillRecord(&dialog, QStringLiteral("Десятка"));
    clickOk();
    QCOMPARE(dialog.result(), int{QDialog::Accepted});
    // The record: Id and OwnerMail passed through, Nums 10, Olap 2, CSize 2, a creation time set,
    // and the lines joined by CRLF rather than the box's LF.
    const tSystemData edited = dialog.data();
    QCOMPARE(edited.Info.Id, -1);
    QCOMPARE(QString::fromStdString(edited.Info.OwnerMail), QStringLiteral("me@example.org"));
    QCOMPARE(QString::fromStdString(edited.Info.Title), QStringLiteral("Десятка"));
    QCOMPARE(int{edited.Info.Nums}, 10);
    QCOMPARE(int{edited.Info.Olap}, 2);
    QCOMPARE(edited.Info.CSize, 2);
    QVERIFY(edited.Info.Created > 0);
    QCOMPARE(edited.CList, std::string("01 02 03 04 05\r\n06 07 08 09 10"));
}

void SystemsTabTest::readOnlyDialogOnlyShows() {
    Program& p = start();
    tSystemData data;
    data.Info.Id = 12;
    data.Info.Nums = 7;
    data.Info.Title = "Чужая";
    // Lines in raw comma form; the read-only dialog must leave them so.
    data.CList = "1,2,3,4,5";
    SystemDialog dialog(p.shell, data, false, {});
    // Read-only mode has one button, Close, and no OK.
    QList<QAbstractButton*> buttons = buttonBox(&dialog)->buttons();
    QCOMPARE(buttons.size(), 1);
    QCOMPARE(buttonBox(&dialog)->standardButton(buttons[0]), QDialogButtonBox::Close);
    QVERIFY(field<QLineEdit>(&dialog, "edTitle")->isReadOnly());
    QVERIFY(field<QLineEdit>(&dialog, "edNums")->isReadOnly());
    QVERIFY(combsBox(&dialog)->isReadOnly());
    QVERIFY(!field<QPushButton>(&dialog, "btnPaste")->isEnabled());
    QVERIFY(!field<QPushButton>(&dialog, "btnLoad")->isEnabled());
    // Leaving the box here changes nothing: the text stays raw and the number count stays 7, not
    // the 5 numbers the line holds.
    leaveBox(&dialog);
    QCOMPARE(combsBox(&dialog)->toPlainText(), QStringLiteral("1,2,3,4,5"));
    QCOMPARE(text(&dialog, "edNums"), QStringLiteral("7"));
}

void SystemsTabTest::pageComesAndGoesWithItsStakeCommands() {
    Program& p = start();
    // The SystemsOn toggle, the tab menu item found by object name, and the two stake commands.
    QAction& on = p.command("SystemsOn");
    QAction& stakeAll = p.command("SystemStakeAll");
    QAction& stakeFilter = p.command("SystemStakeFilter");
    QAction* tabItem = p.window.findChild<QAction*>(QStringLiteral("SystemsOnTab"));
    QVERIFY(tabItem != nullptr);
    QCOMPARE(tabItem->text(), QStringLiteral("Вкладка \"Системы\""));
    QCOMPARE(on.text(), QStringLiteral("Системная игра"));
    // At start the page is off: tab hidden, stake commands hidden, adding disabled.
    QVERIFY(!p.tabShown());
    QVERIFY(!stakeAll.isVisible());
    QVERIFY(!p.command("SystemsAdd").isEnabled());

    // The tab item switches the whole page on: it shows and fronts the tab, checks both toggles,
    // shows and enables the stake commands, and writes SystemsEnabled to Pentad.frm at once.
    tabItem->trigger();
    QVERIFY(p.tabShown());
    QCOMPARE(p.window.rightTabs()->currentWidget(), &p.pane());
    QVERIFY(on.isChecked());
    QVERIFY(tabItem->isChecked());
    QVERIFY(stakeAll.isVisible() && stakeFilter.isVisible());
    QVERIFY(stakeAll.isEnabled());
    QVERIFY(p.command("SystemsAdd").isEnabled());
    IniFile frm(p.workspace.filePath("Pentad.frm"));
    // Default false, so a missing key fails the check.
    QCOMPARE(frm.readBool("TFormMain", "SystemsEnabled", false), true);

    on.trigger();
    QVERIFY(!p.tabShown());
    QVERIFY(!tabItem->isChecked());
    QVERIFY(!stakeAll.isVisible());
    // Reloaded because frm was read before the page was switched off; default true so only a
    // written false passes.
    frm.reload();
    QCOMPARE(frm.readBool("TFormMain", "SystemsEnabled", true), false);
}

void SystemsTabTest::localSystemsAreAddedShownAndDeleted() {
    Program& p = start();
    // A system downloaded earlier: its name is all that is known of it.
    forceFolders(p.workspace.filePath("Systems"));
    // A system known only by its file: the row shows the file name as title, 07 in column 1, 2
    // (the file's line count) in column 3, and empty columns 4 and 6.
    writeFileAtomic(p.systemsFile("5-07-0_0012.dat"), "01 02 03 04 05\r\n03 04 05 06 07\r\n");
    p.command("SystemsOn").trigger();
    QCOMPARE(p.model().rowCount(), 1);
    QCOMPARE(p.cell(0, 0), QStringLiteral("5-07-0_0012"));
    QCOMPARE(p.cell(0, 1), QStringLiteral("07"));
    QCOMPARE(p.cell(0, 3), QStringLiteral("2"));
    QCOMPARE(p.cell(0, 4), QString());
    QCOMPARE(p.cell(0, 6), QString());
    QCOMPARE(p.cell(0, SystemsModel::StatusColumn), QStringLiteral("Загружена"));
    QCOMPARE(p.model().headerData(3, Qt::Horizontal).toString(), QStringLiteral("Комбинаций"));

    // onNextModal queues a script for the next SystemDialog before the command that opens it:
    // fill, give lines, accept.
    onNextModal<SystemDialog>([](SystemDialog* dialog) {
        fillRecord(dialog, QStringLiteral("Десятка"));
        combsBox(dialog)->setPlainText(QStringLiteral("1 2 3 4 5\n6,7,8,9,10"));
        buttonBox(dialog)->button(QDialogButtonBox::Ok)->click();
    });
    p.command("SystemsAdd").trigger();
    // The new system is saved under this name with normalised lines, each ended by CRLF.
    QCOMPARE(QString::fromStdString(readFileBytes(p.systemsFile("5-10-0_-0001.dat"))),
             QStringLiteral("01 02 03 04 05\r\n06 07 08 09 10\r\n"));
    QCOMPARE(p.model().rowCount(), 2);
    // The added row's position is not fixed, so the test reads the current row, which the add
    // makes current.
    const int added = p.pane().currentRow();
    QCOMPARE(p.cell(added, 0), QStringLiteral("Десятка"));
    QCOMPARE(p.cell(added, 1), QStringLiteral("10"));
    QCOMPARE(p.cell(added, 4), QStringLiteral("Автор"));

    // The downloaded system is only shown; the own one opens for editing.
    bool readOnly = false;
    onNextModal<SystemDialog>([&](SystemDialog* dialog) {
        readOnly = field<QLineEdit>(dialog, "edTitle")->isReadOnly();
        QCOMPARE(combsBox(dialog)->toPlainText(),
                 QStringLiteral("01 02 03 04 05\n03 04 05 06 07\n"));
        dialog->reject();
    });
    // With two rows, the other row is 1 when added is 0, else 0.
    p.focusRow(added == 0 ? 1 : 0);
    p.command("SystemsProp").trigger();
    // The downloaded system opens read-only, its file lines shown LF-separated.
    QVERIFY(readOnly);
    onNextModal<SystemDialog>([&](SystemDialog* dialog) {
        readOnly = field<QLineEdit>(dialog, "edTitle")->isReadOnly();
        QCOMPARE(text(dialog, "edTitle"), QStringLiteral("Десятка"));
        dialog->reject();
    });
    p.focusRow(added);
    p.command("SystemsProp").trigger();
    // The own system opens editable.
    QVERIFY(!readOnly);

    // Deleting asks first, naming the system.
    p.command("SystemsDel").trigger();
    QCOMPARE(QString::fromStdString(p.ui.questions.back().text),
             QStringLiteral("Вы действительно хотите удалить систему \"Десятка\"?"));
    QCOMPARE(p.model().rowCount(), 2);
    // With a yes queued, the second delete removes the row and its file, and the other file stays.
    p.ui.queueAnswer(true);
    p.command("SystemsDel").trigger();
    QCOMPARE(p.model().rowCount(), 1);
    QVERIFY(!fileExists(p.systemsFile("5-10-0_-0001.dat")));
    QVERIFY(fileExists(p.systemsFile("5-07-0_0012.dat")));
}

void SystemsTabTest::wholeSystemIsStakedOnTheSetsDigits() {
    Program& p = start();
    forceFolders(p.workspace.filePath("Systems"));
    // The first line is written unsorted, as 05 04 03 02 01.
    writeFileAtomic(p.systemsFile("5-10-0_-0001.dat"), "05 04 03 02 01\r\n06 07 08 09 10\r\n");
    p.command("SystemsOn").trigger();
    QString comment;
    int drawNumber = 0;
    // Records the proposed comment and draw number, then accepts.
    onNextModal<MultiStakeDialog>([&](MultiStakeDialog* dialog) {
        comment = field<QLineEdit>(dialog, "edComment")->text();
        drawNumber = dialog->input().drawNumber;
        buttonBox(dialog)->button(QDialogButtonBox::Ok)->click();
    });
    p.command("SystemStakeAll").trigger();
    QCOMPARE(comment, QStringLiteral("Системная игра для 10 чисел [вся система]: 5-10-0_-0001"));
    // 103: the draw after the archive's last, 102.
    QCOMPARE(drawNumber, 103);
    QStringList staked;
    // Separator records are skipped; every other record must be a system stake on draw 103.
    for (const TStakeRec& r : p.workspace.stakes().ledger().readAll()) {
        if (!r.isSeparator()) {
            QCOMPARE(int{r.Kind}, int{kStakeSystem});
            QCOMPARE(r.DrawNumber, 103);
            staked << QString::fromStdString(numberSetToText(r.Stake, ";"));
        }
    }
    // The full set's digits in order of appearance are 0..9; the first line
    // is staked sorted.
    QCOMPARE(staked, QStringList({QStringLiteral("0;1;2;3;4"), QStringLiteral("5;6;7;8;9")}));
}

// Runs every slot with QTest; the result is non-zero when any test failed.
int runSystemsTabTests(int argc, char** argv) {
    SystemsTabTest test;
    return QTest::qExec(&test, argc, argv);
}

}  // namespace pentad::test

#include "systems_tab_test.moc"
