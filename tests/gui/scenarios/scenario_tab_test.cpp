// SPDX-License-Identifier: GPL-3.0-or-later
// The scenario tab: the line dialog and its filter fields, the list commands
// that keep "Pentad.lss" in step, and forecast and test runs with their
// status bar, the locked pages and Stop.
#include <memory>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include "archive_bytes.h"
#include "draws/draws_pane.h"
#include "filters/combs_pane.h"
#include "filters/filter_dialog.h"
#include "gui_tests.h"
#include "modal_script.h"
#include "scenarios/line_dialog.h"
#include "scenarios/scenario_model.h"
#include "scenarios/scenario_pane.h"
#include "shell/cp1251.h"
#include "shell/file_io.h"
#include "stakes/test_count_dialog.h"
#include "stats/stat_pane.h"
#include "test_program.h"

namespace pentad::test {
namespace {

// Every test starts on the same six draws, written by the fixture in init.
const std::vector<RawDraw>& kDraws = kSixDraws;
// A filter item as the line dialog writes it and the list shows it; its NUMS:10 becomes the length
// field of the filter dialog in filterFieldsGoThroughTheFilterDialog.
constexpr const char* kNumsItem = "TSD1#NUMS:10#LMV:2#ST:3";

template <typename T>
T* field(QWidget* dialog, const QString& name) {
    return dialog->findChild<T*>(name);
}

// Presses Ok in the dialog's first button box, so the dialog is accepted as it would be by the
// user.
void clickOk(QDialog* dialog) {
    dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
}

struct Program : TestProgram {
    using TestProgram::TestProgram;

    ScenarioPane& pane() { return *window.scenarioPane(); }
    ScenarioModel& model() { return *pane().model(); }
    // Reads the display text of one cell straight from the model, without going through the view.
    QString cell(int row, int column) {
        return model().data(model().index(row, column)).toString();
    }
    // Text of status panel i of the scenario pane; the tests read panel 0 as the line count, 1 as
    // the cycle, 3 as the stake count and 4 as the run state.
    QString status(int i) { return pane().statusPanel(i)->text(); }
    // Pentad.lss is stored in CP1251; converting it back lets the tests compare against UTF-8
    // literals.
    std::string lssText() { return cp1251ToUtf8(readFileBytes(workspace.filePath("Pentad.lss"))); }
    // Reads the whole ledger and drops separator records, so the size and indexes of the result
    // count real stakes only.
    std::vector<TStakeRec> stakes() {
        std::vector<TStakeRec> out;
        for (const TStakeRec& r : workspace.stakes().ledger().readAll()) {
            if (!r.isSeparator()) {
                out.push_back(r);
            }
        }
        return out;
    }
};

}  // namespace

// Qt Test runs init and cleanup around each slot, so every test gets a fresh program on the six
// draws.
class ScenarioTabTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void lineDialogWritesPlaceholdersAndReadsThemBack();
    void filterFieldsGoThroughTheFilterDialog();
    void startUpLoadsTheScenarioAndFilesAreLsc();
    void lineCommandsKeepListAndFileInStep();
    void forecastStakesWithThePagesLocked();
    void stopDuringTestKeepsTheOffsetItReached();

private:
    // Builds a path in the fixture's data folder, where Pentad.lss and the saved scenario files
    // go.
    QString path(const char* name) const { return m_fixture.path(name); }
    Program& start() { return m_fixture.start(); }

    // Holds the program of the current test; start returns a reference into it, which tearDown in
    // cleanup ends.
    ProgramFixture<Program> m_fixture;
};

void ScenarioTabTest::init() {
    // If the fixture cannot write the draws, the test stops before start is called.
    QVERIFY(m_fixture.setUp(kDraws));
}

void ScenarioTabTest::cleanup() {
    m_fixture.tearDown();
}

void ScenarioTabTest::lineDialogWritesPlaceholdersAndReadsThemBack() {
    Program& p = start();
    const QString item3 = QStringLiteral("BMF2#NUMS:20#LNO#SF");
    // An empty title and a default line open the dialog with its own title and defaults.
    LineDialog dialog(p.shell, p.workspace.stats(), p.workspace.statPage(), QString(),
                      TScriptLine{});
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Элемент сценария"));
    QCOMPARE(field<QComboBox>(&dialog, "cbStartList")->currentText(),
             QStringLiteral("Исходный список (рекомендуется для тестов)"));
    // The stake mode combo offers nine modes; index 0 is the default shown below.
    QCOMPARE(field<QComboBox>(&dialog, "cbStakeMode")->count(), 9);
    QCOMPARE(field<QComboBox>(&dialog, "cbStakeMode")->currentText(),
             QStringLiteral("Выбрать одну случайную комбинацию"));
    field<QLineEdit>(&dialog, "edFilter1")->setText(QString::fromUtf8(kNumsItem));
    field<QLineEdit>(&dialog, "edFilter3")->setText(item3);
    // A line is the options field, seven filter fields and the comment, joined by |; an empty
    // filter is written as a single space and an empty comment as nothing, and the defaults give
    // FULL:0#RAND.
    QCOMPARE(QString::fromStdString(dialog.lineText()),
             QStringLiteral("FULL:0#RAND|TSD1#NUMS:10#LMV:2#ST:3| |BMF2#NUMS:20#LNO#SF| | | | |"));

    // The options fields and the comment take their places in the line.
    field<QComboBox>(&dialog, "cbStartList")->setCurrentIndex(1);
    field<QSpinBox>(&dialog, "edDrawsExclude")->setValue(5);
    field<QComboBox>(&dialog, "cbStakeMode")->setCurrentIndex(3);
    field<QCheckBox>(&dialog, "cbClearStakes")->setChecked(true);
    field<QCheckBox>(&dialog, "cbNewOnly")->setChecked(true);
    // keyClicks types a|b but the field ends up holding ab, so the separator cannot get into the
    // comment.
    QTest::keyClicks(field<QLineEdit>(&dialog, "edComment"), QStringLiteral("a|b"));
    const std::string text = dialog.lineText();
    // Start list 1 turns FULL into EXCL, the spin box adds its value 5, stake mode 3 writes ALL,
    // and the two boxes add CLR and NEX.
    QCOMPARE(QString::fromStdString(text),
             QStringLiteral("EXCL:5#ALL#CLR#NEX|TSD1#NUMS:10#LMV:2#ST:3| |BMF2#NUMS:20#LNO#SF| "
                            "| | | |ab"));

    // TextToLine parses the text back; the dialog refills every field from it and lineText gives
    // the same text again, so writing and reading agree.
    LineDialog again(p.shell, p.workspace.stats(), p.workspace.statPage(),
                     QStringLiteral("Редактирование строки"), TextToLine(text));
    QCOMPARE(again.windowTitle(), QStringLiteral("Редактирование строки"));
    QCOMPARE(field<QLineEdit>(&again, "edFilter1")->text(), QString::fromUtf8(kNumsItem));
    QCOMPARE(field<QLineEdit>(&again, "edFilter2")->text(), QString());
    QCOMPARE(field<QLineEdit>(&again, "edFilter3")->text(), item3);
    QCOMPARE(field<QLineEdit>(&again, "edComment")->text(), QStringLiteral("ab"));
    QCOMPARE(field<QComboBox>(&again, "cbStartList")->currentIndex(), 1);
    QCOMPARE(field<QSpinBox>(&again, "edDrawsExclude")->value(), 5);
    QCOMPARE(field<QComboBox>(&again, "cbStakeMode")->currentIndex(), 3);
    QVERIFY(field<QCheckBox>(&again, "cbClearStakes")->isChecked());
    QVERIFY(field<QCheckBox>(&again, "cbNewOnly")->isChecked());
    QCOMPARE(again.lineText(), text);
}

void ScenarioTabTest::filterFieldsGoThroughTheFilterDialog() {
    Program& p = start();
    TScriptLine line;
    // Filters[1] fills edFilter2: filter indexes start at zero while the field and button names
    // start at one.
    line.Filters[1] = kNumsItem;
    LineDialog dialog(p.shell, p.workspace.stats(), p.workspace.statPage(), QString(), line);
    dialog.show();

    QString shownLength;
    int shownLevel = -1;
    // Armed before the click because the filter dialog is modal and click returns only after it
    // has closed.
    onNextModal<FilterDialog>([&](FilterDialog* filter) {
        shownLength = field<QLineEdit>(filter, "edDrawsLen")->text();
        shownLevel = field<QComboBox>(filter, "cbLevelMode")->currentIndex();
        field<QLineEdit>(filter, "edDrawsLen")->setText(QStringLiteral("20"));
        clickOk(filter);
    });
    field<QPushButton>(&dialog, "btnFilter2")->click();
    // The filter dialog was filled from the item: NUMS:10 gives the length 10, and the level combo
    // stood at index 1.
    QCOMPARE(shownLength, QStringLiteral("10"));
    QCOMPARE(shownLevel, 1);
    // Only the NUMS part of the item changes; the other parts are written back as they were.
    QCOMPARE(field<QLineEdit>(&dialog, "edFilter2")->text(),
             QStringLiteral("TSD1#NUMS:20#LMV:2#ST:3"));

    // A double click on an empty field opens the dialog too; cancelling it
    // leaves the field empty.
    bool opened = false;
    onNextModal<FilterDialog>([&](FilterDialog* filter) {
        opened = true;
        filter->reject();
    });
    QTest::mouseDClick(field<QLineEdit>(&dialog, "edFilter5"), Qt::LeftButton);
    QVERIFY(opened);
    QCOMPARE(field<QLineEdit>(&dialog, "edFilter5")->text(), QString());
    // Cancelling the dialog on edFilter5 left the other field as it was.
    QCOMPARE(field<QLineEdit>(&dialog, "edFilter2")->text(),
             QStringLiteral("TSD1#NUMS:20#LMV:2#ST:3"));
}

void ScenarioTabTest::startUpLoadsTheScenarioAndFilesAreLsc() {
    // Three lines in CP1251: one with a lower-case filter item and a comment, an empty line that
    // becomes a separator row, and kFirstLine.
    writeFileAtomic(
        path("Pentad.lss").toStdString(),
        utf8ToCp1251(
            std::string("EXCL:5#ALL#NEX|tsd1#nums:10#lmv:2#st:3| | | | | | |Мой комментарий\r\n"
                        "\r\n") +
            kFirstLine + "\r\n"));
    Program& p = start();
    QTabWidget& tabs = *p.window.rightTabs();
    QCOMPARE(tabs.tabText(tabs.indexOf(p.window.findChild<QWidget*>("tabScenario"))),
             QStringLiteral("Сценарий"));
    // Three rows, the separator counted as a row.
    QCOMPARE(p.model().rowCount(), 3);
    // Column 0 holds the comment, column 1 the options, and columns 2 to 8 filters 1 to 7.
    QCOMPARE(p.model().headerData(0, Qt::Horizontal).toString(), QStringLiteral("Комментарии"));
    QCOMPARE(p.model().headerData(8, Qt::Horizontal).toString(), QStringLiteral("Фильтр 7"));
    QCOMPARE(p.cell(0, 0), QStringLiteral("Мой комментарий"));
    // The options field is shown in words: EXCL:5, ALL and NEX each become one part, separated by
    // semicolons.
    QCOMPARE(p.cell(0, 1), QStringLiteral("Исключить 5 тиражей; Все; Только новые ставки"));
    // The filter column shows the item as the runner reads it.
    QCOMPARE(p.cell(0, 2), QString::fromUtf8(kNumsItem));
    // Every column of the separator row is empty.
    for (int c = 0; c < ScenarioModel::kColumnCount; ++c) {
        QCOMPARE(p.cell(1, c), QString());
    }
    QCOMPARE(p.cell(2, 1), QStringLiteral("Исходный список; Первая; Все создаваемые ставки"));
    QCOMPARE(p.status(0), QStringLiteral("Строк: 3"));

    // savePath and openPath answer the window's file dialogs, while lastFilter and lastSuffix
    // record what the dialog was asked for.
    p.window.savePath = path("copy.lsc");
    p.command("ScriptSave").trigger();
    QCOMPARE(p.window.lastFilter, QStringLiteral("Файлы сценариев (*.lsc)"));
    QCOMPARE(p.window.lastSuffix, QStringLiteral("lsc"));
    QVERIFY(QFile::exists(p.window.savePath));

    // Adding a scenario puts a separator before its lines; opening one
    // replaces the list.
    p.window.openPath = p.window.savePath;
    // Adding puts a separator after the three rows and then the three loaded lines: 3 + 1 + 3 = 7,
    // with the separator at row 3 and the loaded comment at row 4.
    p.command("ScriptLoad").trigger();
    QCOMPARE(p.model().rowCount(), 7);
    QCOMPARE(p.cell(3, 1), QString());
    QCOMPARE(p.cell(4, 0), QStringLiteral("Мой комментарий"));
    // Opening replaces the list, so the count drops back to 3.
    p.command("ScriptOpen").trigger();
    QCOMPARE(p.window.lastSuffix, QStringLiteral("lsc"));
    QCOMPARE(p.model().rowCount(), 3);
    QCOMPARE(p.status(0), QStringLiteral("Строк: 3"));
}

void ScenarioTabTest::lineCommandsKeepListAndFileInStep() {
    Program& p = start();
    // With an empty list, save, empty and run are disabled.
    QVERIFY(!p.command("ScriptSave").isEnabled());
    QVERIFY(!p.command("ScriptEmpty").isEnabled());
    QVERIFY(!p.command("ScriptRun").isEnabled());

    // A new line starts from the draws to exclude of the combinations tab.
    p.window.combsPane()->excludeField()->setValue(4);
    QString title;
    int shownExclude = -1;
    onNextModal<LineDialog>([&](LineDialog* dialog) {
        title = dialog->windowTitle();
        shownExclude = field<QSpinBox>(dialog, "edDrawsExclude")->value();
        field<QComboBox>(dialog, "cbStakeMode")->setCurrentIndex(1);
        field<QLineEdit>(dialog, "edComment")->setText(QStringLiteral("first"));
        clickOk(dialog);
    });
    p.command("ScriptAdd").trigger();
    QCOMPARE(title, QStringLiteral("Создание новой строки"));
    QCOMPARE(shownExclude, 4);
    QCOMPARE(p.model().rowCount(), 1);
    QCOMPARE(p.pane().currentRow(), 0);
    // Start list 0 with 4 excluded gives FULL:4, stake mode 1 gives FIRST, the seven empty filters
    // are spaces and the comment comes last; the file is rewritten with CRLF as soon as the line
    // is added.
    QCOMPARE(p.lssText(), std::string("FULL:4#FIRST| | | | | | | |first\r\n"));

    p.command("ScriptEmpty").trigger();
    // The separator is inserted after the current row and becomes the current row itself.
    QCOMPARE(p.pane().currentRow(), 1);
    // A separator cannot be edited or cloned.
    QVERIFY(!p.command("ScriptEdit").isEnabled());
    QVERIFY(!p.command("ScriptClone").isEnabled());
    QVERIFY(p.command("ScriptUp").isEnabled());
    // Down is disabled because the separator is the last row.
    QVERIFY(!p.command("ScriptDown").isEnabled());
    p.command("ScriptUp").trigger();
    QCOMPARE(p.pane().currentRow(), 0);
    // Moving up rewrites the file, so the separator is now the first, empty, line.
    QCOMPARE(p.lssText(), std::string("\r\nFULL:4#FIRST| | | | | | | |first\r\n"));

    // Editing a line: a double click opens the dialog on it.
    p.window.rightTabs()->setCurrentWidget(&p.pane());
    p.pane().selectRow(1);
    onNextModal<LineDialog>([&](LineDialog* dialog) {
        title = dialog->windowTitle();
        QCOMPARE(field<QLineEdit>(dialog, "edComment")->text(), QStringLiteral("first"));
        field<QLineEdit>(dialog, "edComment")->setText(QStringLiteral("edited"));
        clickOk(dialog);
    });
    // The centre of row 1, column 0, in viewport coordinates, which is what the QTest mouse events
    // take.
    const QPoint second = p.pane().view()->visualRect(p.model().index(1, 0)).center();
    QTest::mouseClick(p.pane().view()->viewport(), Qt::LeftButton, {}, second);
    QTest::mouseDClick(p.pane().view()->viewport(), Qt::LeftButton, {}, second);
    QCOMPARE(title, QStringLiteral("Редактирование строки"));
    // Editing replaces the row in place, so the count stays at two.
    QCOMPARE(p.model().rowCount(), 2);
    QCOMPARE(p.cell(1, 0), QStringLiteral("edited"));

    // Deleting asks first; No keeps the lines.
    p.pane().view()->selectAll();
    // No answer is queued yet, and the lines stay, so an unanswered question counts as No here.
    p.command("ScriptDel").trigger();
    QCOMPARE(p.ui.questions.size(), size_t{1});
    QCOMPARE(p.model().rowCount(), 2);
    // The queued true answers the next question Yes.
    p.ui.queueAnswer(true);
    p.command("ScriptDel").trigger();
    QCOMPARE(p.model().rowCount(), 0);
    // The file remains but is empty once all rows are gone.
    QCOMPARE(p.lssText(), std::string());
    QCOMPARE(p.status(0), QStringLiteral("Строк: 0"));
}

void ScenarioTabTest::forecastStakesWithThePagesLocked() {
    writeFileAtomic(path("Pentad.lss").toStdString(), std::string(kFirstLine) + "\r\n");
    Program& p = start();
    QVERIFY(p.command("ScriptRun").isEnabled());
    QVERIFY(!p.command("ScriptStop").isEnabled());

    bool listsLocked = true;
    bool stopEnabled = false;
    bool runEnabled = true;
    int selectedLine = -1;
    ScenarioRunner& runner = p.workspace.runner();
    // The pane's own status handler is kept and called first, so the panels still update; the
    // added part samples the window only while the runner is running.
    auto shown = runner.onStatus;
    runner.onStatus = [&, shown] {
        shown();
        if (runner.running()) {
            // listsLocked is combined across every status call, so a single call that finds any of
            // the three lists enabled makes it false.
            listsLocked = listsLocked && !p.window.drawsPane()->isEnabled() &&
                          !p.window.combsPane()->isEnabled() && !p.pane().view()->isEnabled();
            stopEnabled = p.command("ScriptStop").isEnabled();
            runEnabled = p.command("ScriptRun").isEnabled();
            selectedLine = p.pane().currentRow();
        }
    };
    // trigger returns only after the run has ended; the values checked below were sampled by the
    // handler during the run.
    p.command("ScriptRun").trigger();
    QVERIFY(listsLocked);
    QVERIFY(stopEnabled);
    QVERIFY(!runEnabled);
    // The line being run is selected in the list.
    QCOMPARE(selectedLine, 0);

    const std::vector<TStakeRec> stakes = p.stakes();
    QCOMPARE(stakes.size(), size_t{1});
    QCOMPARE(int{stakes[0].Kind}, int{kStakeScenario});
    QCOMPARE(stakes[0].DrawNumber, 107);
    QCOMPARE(QString::fromStdString(stakes[0].Comment), QStringLiteral("01.000: x @ FULL#FIRST"));
    QCOMPARE(p.status(0), QStringLiteral("Строк: 1"));
    // Panel 3 counts the stakes of this run and panel 4 reports that the scenario finished.
    QCOMPARE(p.status(3), QStringLiteral("Ставок: 1"));
    QCOMPARE(p.status(4), QStringLiteral("Сценарий завершен!"));
    QVERIFY(p.window.drawsPane()->isEnabled());
    QVERIFY(p.pane().view()->isEnabled());
    QVERIFY(!p.command("ScriptStop").isEnabled());
    QVERIFY(p.command("ScriptRun").isEnabled());
    // The main status bar counts the new stake.
    QCOMPARE(p.panel(4),
             QStringLiteral("Ставок: %1").arg(p.workspace.stakes().ledger().RecordCount()));
}

void ScenarioTabTest::stopDuringTestKeepsTheOffsetItReached() {
    writeFileAtomic(path("Pentad.lss").toStdString(), std::string(kFirstLine) + "\r\n");
    Program& p = start();
    // Four test passes are entered in the count dialog, which ScriptTest opens as a modal window.
    onNextModal<TestCountDialog>([](TestCountDialog* dialog) {
        field<QSpinBox>(dialog, "edTestCount")->setValue(4);
        clickOk(dialog);
    });
    ScenarioRunner& runner = p.workspace.runner();
    auto shown = runner.onStatus;
    bool asked = false;
    // On the first status from cycle 2 the Yes answer is queued before Stop is pressed inside the
    // handler; asked keeps it to a single stop.
    runner.onStatus = [&, shown] {
        shown();
        if (runner.running() && runner.status().cycle == 2 && !asked) {
            asked = true;
            p.ui.queueAnswer(true);
            p.command("ScriptStop").trigger();
        }
    };
    p.command("ScriptTest").trigger();
    QVERIFY(asked);
    // Stop asked its question exactly once, and Yes ended the run.
    QCOMPARE(p.ui.questions.size(), size_t{1});
    QCOMPARE(QString::fromStdString(p.ui.questions[0].text),
             QStringLiteral("Остановить выполнение сценария?"));
    QVERIFY(!runner.running());
    // Tests run at offsets 4, 3, ...: the stop came in the pass at offset 3,
    // after the pass at offset 4 had staked on draw 103.
    QCOMPARE(p.workspace.offset(), 3);
    const std::vector<TStakeRec> stakes = p.stakes();
    QCOMPARE(stakes.size(), size_t{1});
    QCOMPARE(stakes[0].DrawNumber, 103);
    // A stopped run must not report that the scenario finished.
    QVERIFY(p.status(4) != QStringLiteral("Сценарий завершен!"));
    // The cycle panel is reset to zero after the stop.
    QCOMPARE(p.status(1), QStringLiteral("Цикл: 0"));
    // The statistics pane is enabled again once the run has stopped.
    QVERIFY(p.window.statPane()->isEnabled());
    QVERIFY(!p.command("ScriptStop").isEnabled());
}

// Runs every slot on a fresh test object and returns the Qt Test result, zero when all tests
// passed.
int runScenarioTabTests(int argc, char** argv) {
    ScenarioTabTest test;
    return QTest::qExec(&test, argc, argv);
}

}  // namespace pentad::test

#include "scenario_tab_test.moc"
