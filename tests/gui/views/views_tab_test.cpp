// SPDX-License-Identifier: GPL-3.0-or-later
// The analysis tabs on an archive shaped like the real one (two draws a day):
// each tab fills when brought to front and follows the offset, the card,
// layout and weekday filters cut the combination list, the tabs come and go
// with their switches, and the repeats and sum windows show their data.
#include <random>

#include <QAction>
#include <QApplication>
#include <QBarSeries>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QFile>
#include <QLineSeries>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableView>
#include <QTest>

#include "draws/draws_pane.h"
#include "filters/combs_model.h"
#include "filters/combs_pane.h"
#include "game/date_time.h"
#include "gui_tests.h"
#include "shell/ini_file.h"
#include "test_program.h"
#include "views/card_model.h"
#include "views/card_pane.h"
#include "views/graph_pane.h"
#include "views/graph_window.h"
#include "views/layout_model.h"
#include "views/layout_pane.h"
#include "views/repeats_model.h"
#include "views/repeats_window.h"
#include "views/view_tabs.h"
#include "views/week_model.h"
#include "views/week_pane.h"

namespace pentad::test {
namespace {

// Draws numbered 1000 to 1599, so the newest is 1599; at two a day they span 300 days.
constexpr int kDrawCount = 600;

// Two draws a day from 08/01/2016 with digits of a fixed random sequence.
std::vector<RawDraw> realShapedDraws() {
    std::vector<RawDraw> draws;
    // The fixed seed gives the same digits on every run; the tests still read the newest digits
    // from the archive instead of writing them in.
    std::mt19937 rng(2016);
    const DateTime first = *encodeDate(2016, 8, 1);
    for (int i = 0; i < kDrawCount; ++i) {
        RawDraw d;
        d.number = 1000 + i;
        for (int& digit : d.digits) {
            digit = static_cast<int>(rng() % 10);
        }
        // Draw i falls i/2 days after the first, even i at midday and odd i in the evening: draw 5
        // is day 2, evening.
        d.date = DrawDateText(first + i / 2 + (i % 2 != 0 ? kEveningTime : kMiddayTime));
        draws.push_back(d);
    }
    return draws;
}

struct Program : TestProgram {
    using TestProgram::TestProgram;

    ViewTabs& tabs() { return *window.viewTabs(); }
    // Making the pane the current tab is what the tests rely on to fill it.
    void bringToFront(QWidget* pane) { window.rightTabs()->setCurrentWidget(pane); }
    // Rows in the combination list; the full list of five digits 0-9 has 100000.
    int combs() { return window.combsPane()->model()->rowCount(); }
    // Selects one cell; add keeps the earlier selection instead of clearing it.
    void selectCell(QTableView& view, int row, int column, bool add = false) {
        view.selectionModel()->select(
            view.model()->index(row, column),
            add ? QItemSelectionModel::Select : QItemSelectionModel::ClearAndSelect);
    }
    // updateActions first so enabled states follow the current selection and tab; QVERIFY2 records
    // a failure naming the command and returns from this helper only, so the test goes on.
    void trigger(const char* name) {
        window.updateActions();
        QAction& a = command(name);
        QVERIFY2(a.isEnabled(), name);
        a.trigger();
    }
    // As if typed in the offset field.
    void setOffset(int k) { emit window.drawsPane()->offsetEdited(k); }
    // Caption of the newest filter entry, telling which tab added it.
    QString lastEntryCaption() {
        return QString::fromStdString(workspace.combs().Entries().back().Caption);
    }
};

// Counts every series on the chart, not only line series.
int lineCount(QChartView* view) {
    return static_cast<int>(view->chart()->series().size());
}

}  // namespace

class ViewsTabTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void graphTabDrawsTheChosenStatistic();
    void cardShowsEveryDrawAndItsFilterCutsTheList();
    void layoutAndListsFillAndTheLayoutFilters();
    void weekTableChartAndColumnFilter();
    void tabSwitchesHideTabsAndTheirCommands();
    void repeatsAndSumWindowsShowTheirData();
    void lengthsAndHeightsAreKeptAcrossStarts();

private:
    Program& start() { return m_fixture.start(); }

    ProgramFixture<Program> m_fixture;
};

// Each test gets a new folder with the 600 draws.
void ViewsTabTest::init() {
    QVERIFY(m_fixture.setUp(realShapedDraws()));
}

void ViewsTabTest::cleanup() {
    m_fixture.tearDown();
}

void ViewsTabTest::graphTabDrawsTheChosenStatistic() {
    Program& p = start();
    GraphPane& pane = *p.tabs().graphPane();
    p.bringToFront(&pane);
    QVERIFY(pane.chooser()->count() > 0);
    const int sums =
        pane.chooser()->findText(QStringLiteral("Сумма тиража: все значения"), Qt::MatchContains);
    QVERIFY(sums >= 0);
    pane.chooser()->setCurrentIndex(sums);
    // The default window has 100 points.
    QCOMPARE(pane.page().graph().points.size(), size_t{100});
    QChart* chart = pane.chartView()->chart();
    // Three series: the first holds the values, the second is the mean.
    QCOMPARE(lineCount(pane.chartView()), 3);
    auto* values = static_cast<QLineSeries*>(chart->series()[0]);
    QCOMPARE(values->count(), 100);
    // The last point's x is the newest draw, 1599.
    QCOMPARE(values->at(99).x(), 1000.0 + kDrawCount - 1);
    QCOMPARE(chart->series()[1]->name(), QStringLiteral("Среднее значение"));

    // The window follows the offset and the length field.
    p.setOffset(10);
    QCOMPARE(static_cast<QLineSeries*>(chart->series()[0])->at(99).x(), 1000.0 + kDrawCount - 11);
    pane.lengthField()->setValue(20);
    // The new length applies on Return: 20 points.
    QTest::keyClick(pane.lengthField(), Qt::Key_Return);
    QCOMPARE(static_cast<QLineSeries*>(chart->series()[0])->count(), 20);
}

void ViewsTabTest::cardShowsEveryDrawAndItsFilterCutsTheList() {
    Program& p = start();
    CardPane& pane = *p.tabs().cardPane();
    p.bringToFront(&pane);
    CardModel& model = *pane.model();
    // One row per draw, newest first: row 0 is draw 1599.
    QCOMPARE(model.rowCount(), kDrawCount);
    QCOMPARE(model.index(0, 0).data().toInt(), 1000 + kDrawCount - 1);
    const TDrawRec& newest = p.workspace.archive().draws().back();
    const int digit = newest.Digits[0];
    // Digit d sits in column d+1 with a background, so column 0 keeps the draw number.
    QCOMPARE(model.index(0, digit + 1).data().toInt(), digit);
    QVERIFY(model.index(0, digit + 1).data(Qt::BackgroundRole).isValid());

    // The number column is not a digit: no filter from it.
    p.selectCell(*pane.view(), 0, 0);
    p.window.updateActions();
    QVERIFY(!p.command("CardFilter_Include").isEnabled());

    // Excluding one digit leaves 9^5 = 59049 combinations without it; Undo restores 100000.
    p.selectCell(*pane.view(), 0, digit + 1);
    const int before = p.combs();
    p.trigger("CardFilter_Exclude");
    QCOMPARE(p.combs(), 59049);
    QVERIFY(p.combs() != before);
    QCOMPARE(p.lastEntryCaption(), QStringLiteral("Карта"));
    p.trigger("CombsUndo");
    QCOMPARE(p.combs(), 100000);

    // The colour options repaint the card and are written at once.
    p.trigger("ViewColorCard");
    QVERIFY(!p.workspace.form().ColorCard);
    IniFile frm(p.workspace.filePath("Pentad.frm"));
    QVERIFY(!frm.readBool("TFormMain", "ColorCard", true));

    // An edited draw keeps the number of rows; the card shows it anyway.
    TDrawRec edited = newest;
    edited.Digits = {9, 9, 9, 9, 9};
    // Editing draw 0 and resetting the offset to 0 refreshes row 0: column 10 (digit 9) shows 9,
    // and the old digit's column is empty unless it was 9.
    QVERIFY(p.workspace.editDraw(0, edited));
    p.setOffset(0);
    QCOMPARE(model.index(0, 10).data().toInt(), 9);
    QVERIFY(!model.index(0, digit + 1).data().isValid() || digit == 9);

    // savePath answers the export dialog; the file written starts with "PK".
    p.window.savePath = QString::fromStdString(p.workspace.filePath("card.xlsx"));
    p.trigger("CardXlsExport");
    QFile sheet(p.window.savePath);
    QVERIFY(sheet.open(QIODevice::ReadOnly));
    QCOMPARE(sheet.read(2), QByteArray("PK"));  // a workbook is a zip archive
    sheet.remove();
}

void ViewsTabTest::layoutAndListsFillAndTheLayoutFilters() {
    Program& p = start();
    LayoutPane& pane = *p.tabs().layoutPane();
    p.bringToFront(&pane);
    LayoutModel& model = *pane.model();
    QVERIFY(model.rowCount() > 1);
    // The first column's header is the newest draw.
    QCOMPARE(model.headerData(0, Qt::Horizontal).toInt(), 1000 + kDrawCount - 1);
    int digits = 0;
    for (int r = 0; r < model.rowCount(); ++r) {
        for (int c = 0; c < model.columnCount(); ++c) {
            const QString text = model.index(r, c).data().toString();
            digits += text.isEmpty() ? 0 : static_cast<int>(text.split(QLatin1Char(',')).size());
        }
    }
    // The comma-separated digits across all cells add up to 10.
    QCOMPARE(digits, 10);
    for (int i = 0; i < kCompareLists; ++i) {
        QVERIFY(pane.compareModel(i)->rowCount() > 0);
    }
    // The first comparison list spans the last 50 draws: 1550 - 1599.
    QCOMPARE(pane.compareModel(0)->headerData(1, Qt::Horizontal).toString(),
             QStringLiteral("%1 - %2").arg(1000 + kDrawCount - 50).arg(1000 + kDrawCount - 1));

    // With an offset the first hidden draw's digits are bracketed.
    p.setOffset(1);
    bool bracketed = false;
    for (int r = 0; r < model.rowCount(); ++r) {
        for (int c = 0; c < model.columnCount(); ++c) {
            bracketed |= model.index(r, c).data().toString().contains(QLatin1Char('['));
        }
    }
    QVERIFY(bracketed);

    // The top-left cell keeps the combinations holding one of its digits.
    p.selectCell(*pane.view(), 0, 0);
    // Include keeps only combinations holding one of the cell's digits, so the count falls but
    // stays above 0.
    p.trigger("LayoutFilter_Include");
    QVERIFY(p.combs() < 100000);
    QVERIFY(p.combs() > 0);
    QCOMPARE(p.lastEntryCaption(), QStringLiteral("Схема"));

    // A comparison length applies on Enter and leaves the layout alone.
    pane.compareField(0)->setValue(1);
    // Length 1 with the offset still 1 covers draw 1598 alone: "1598 - 1598".
    QTest::keyClick(pane.compareField(0), Qt::Key_Return);
    QCOMPARE(pane.compareModel(0)->headerData(1, Qt::Horizontal).toString(),
             QStringLiteral("%1 - %1").arg(1000 + kDrawCount - 2));
}

void ViewsTabTest::weekTableChartAndColumnFilter() {
    Program& p = start();
    WeekPane& pane = *p.tabs().weekPane();
    p.bringToFront(&pane);
    WeekModel& model = *pane.model();
    int total = 0;
    // 7 weekday rows by 10 digit columns; with the window covering all draws the sum is 5 × 600 =
    // 3000.
    for (int r = 0; r < 7; ++r) {
        for (int c = 0; c < 10; ++c) {
            total += model.index(r, c).data().toInt();
        }
    }
    QCOMPARE(total, 5 * kDrawCount);  // the window of 1000 covers every draw
    QCOMPARE(model.headerData(0, Qt::Vertical).toString(), QStringLiteral("Пн"));
    QVERIFY(qobject_cast<QBarSeries*>(pane.chartView()->chart()->series().value(0)) != nullptr);
    // The chart type turns bars into lines with 10 points; the mode then gives 7 points.
    p.trigger("ViewWeekChartType");
    QVERIFY(qobject_cast<QLineSeries*>(pane.chartView()->chart()->series().value(0)) != nullptr);
    QCOMPARE(static_cast<QLineSeries*>(pane.chartView()->chart()->series()[0])->count(), 10);
    p.trigger("ViewWeekChartMode");
    QCOMPARE(static_cast<QLineSeries*>(pane.chartView()->chart()->series()[0])->count(), 7);

    // A length of 14 draws gives 5 × 14 = 70.
    pane.lengthField()->setValue(14);
    QTest::keyClick(pane.lengthField(), Qt::Key_Return);
    total = 0;
    for (int r = 0; r < 7; ++r) {
        for (int c = 0; c < 10; ++c) {
            total += model.index(r, c).data().toInt();
        }
    }
    QCOMPARE(total, 5 * 14);

    p.selectCell(*pane.view(), 2, 3);
    // Including one digit keeps 100000 − 59049 = 40951 combinations.
    p.trigger("WeekFilter_Include");
    QCOMPARE(p.combs(), 100000 - 59049);
    QCOMPARE(p.lastEntryCaption(), QStringLiteral("Неделя"));
}

void ViewsTabTest::tabSwitchesHideTabsAndTheirCommands() {
    Program& p = start();
    QTabWidget& tabs = *p.window.rightTabs();
    CardPane* card = p.tabs().cardPane();
    // Tabs 1 to 4 are the graph, card, layout and week pages.
    QCOMPARE(tabs.tabText(1), QStringLiteral("Графики"));
    QCOMPARE(tabs.tabText(2), QStringLiteral("Карта"));
    QCOMPARE(tabs.tabText(3), QStringLiteral("Схема"));
    QCOMPARE(tabs.tabText(4), QStringLiteral("Неделя"));
    p.bringToFront(card);
    p.selectCell(*card->view(), 0, 1);
    // Hiding the card tab disables its commands even with a card cell selected, and writes TabCard
    // false at once.
    p.trigger("TabCard");
    QVERIFY(!tabs.isTabVisible(tabs.indexOf(card)));
    p.window.updateActions();
    QVERIFY(!p.command("ViewColorCard").isEnabled());
    QVERIFY(!p.command("CardFilter_Include").isEnabled());
    IniFile frm(p.workspace.filePath("Pentad.frm"));
    QVERIFY(!frm.readBool("TFormMain", "TabCard", true));

    // Switching it back shows and fronts the tab, refilled with 600 rows.
    p.trigger("TabCard");
    QVERIFY(tabs.isTabVisible(tabs.indexOf(card)));
    QCOMPARE(tabs.currentWidget(), card);
    QCOMPARE(card->model()->rowCount(), kDrawCount);
}

void ViewsTabTest::repeatsAndSumWindowsShowTheirData() {
    Program& p = start();
    p.trigger("AnalyzeRepeats");
    RepeatsWindow* repeats = p.tabs().repeatsWindow();
    QVERIFY(repeats != nullptr);
    QVERIFY(repeats->isVisible());
    QVERIFY(repeats->model()->rowCount() > 0);
    // The first row is the newest draw, and no message is shown.
    QCOMPARE(repeats->model()->index(0, 0).data().toInt(), 1000 + kDrawCount - 1);
    QVERIFY(lineCount(repeats->chartView()) >= 2);
    QVERIFY(p.ui.messages.empty());
    repeats->lengthField()->setValue(3);
    // A length of 3 keeps only draws from 1597 on.
    QTest::keyClick(repeats->lengthField(), Qt::Key_Return);
    QVERIFY(repeats->model()->index(repeats->model()->rowCount() - 1, 0).data().toInt() >=
            1000 + kDrawCount - 3);
    // Closing writes the length to the TFormAnalyzeRepeats section.
    repeats->close();
    IniFile frm(p.workspace.filePath("Pentad.frm"));
    QCOMPARE(frm.readInt("TFormAnalyzeRepeats", "DrawsLength", 0), 3);

    p.trigger("TotalSumCombs");
    GraphWindow* sums = nullptr;
    // The sum window is found among the top-level widgets by object name and visibility; it must
    // be modal with five series.
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w->objectName() == QStringLiteral("TotalSumCombsWindow") && w->isVisible()) {
            sums = static_cast<GraphWindow*>(w);
        }
    }
    QVERIFY(sums != nullptr);
    QVERIFY(sums->isModal());
    QCOMPARE(sums->chart()->series().size(), qsizetype{5});
    QCOMPARE(sums->chart()->series()[2]->name(),
             QStringLiteral("Диапазон 1 (от 1/3 и выше по оси Y) - суммы 13-32"));
    sums->close();
}

void ViewsTabTest::lengthsAndHeightsAreKeptAcrossStarts() {
    {
        Program& p = start();
        p.tabs().layoutPane()->lengthField()->setValue(33);
        p.tabs().weekPane()->lengthField()->setValue(44);
        p.tabs().graphPane()->lengthField()->setValue(55);
        p.tabs().layoutPane()->compareField(4)->setValue(66);
        // saveLayout writes the lengths; compare field 4 is stored as LayoutCompareLen5, one more
        // than its index.
        p.window.saveLayout();
    }
    IniFile frm(m_fixture.path("Pentad.frm").toStdString());
    QCOMPARE(frm.readInt("TFormMain", "LayoutLen", 0), 33);
    QCOMPARE(frm.readInt("TFormMain", "WeekLen", 0), 44);
    QCOMPARE(frm.readInt("TFormMain", "DrawsGraphLen", 0), 55);
    QCOMPARE(frm.readInt("TFormMain", "LayoutCompareLen5", 0), 66);
    // start() replaces the first program, which then reads the saved lengths back.
    Program& again = start();
    QCOMPARE(again.tabs().layoutPane()->lengthField()->value(), 33);
    QCOMPARE(again.tabs().weekPane()->page().length, 44);
    QCOMPARE(again.tabs().layoutPane()->page().compareLengths[4], 66);
}

// Runs every slot with QTest; the result is non-zero when any test failed.
int runViewsTabTests(int argc, char** argv) {
    ViewsTabTest test;
    return QTest::qExec(&test, argc, argv);
}

}  // namespace pentad::test

#include "views_tab_test.moc"
