// SPDX-License-Identifier: GPL-3.0-or-later
// The statistics tab on a small archive written by the test: the method
// chooser and the table it computes, the norm columns and the chart with the
// full-set comparison, the keep/delete filters and their F7 / Ctrl+F7 keys,
// the favourites commands and the single filter of the "Фильтр" dialog.
#include <memory>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLineSeries>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>

#include "archive_bytes.h"
#include "filters/combs_model.h"
#include "filters/combs_pane.h"
#include "filters/favourites_dialog.h"
#include "filters/filter_dialog.h"
#include "gui_tests.h"
#include "modal_script.h"
#include "scenarios/scenario_pane.h"
#include "shell/file_io.h"
#include "shell/help_browser.h"
#include "shell/ini_file.h"
#include "stats/description_dialog.h"
#include "stats/shredding_dialog.h"
#include "stats/stat_chart_view.h"
#include "stats/stat_model.h"
#include "stats/stat_pane.h"
#include "support/xlsx_reader.h"
#include "systems/systems_pane.h"
#include "test_program.h"
#include "widgets/qt_text.h"

namespace pentad::test {
namespace {

// Twelve draws; digit 7 is drawn 9 times, 8 five times, 1 once.
const std::vector<RawDraw> kDraws = {
    {1, {0, 1, 2, 3, 4}, "01/01/2024 M"},  {2, {5, 6, 7, 8, 9}, "01/01/2024 E"},
    {3, {7, 7, 7, 2, 2}, "01/02/2024 M"},  {4, {9, 9, 0, 0, 3}, "01/02/2024 E"},
    {5, {4, 5, 6, 7, 8}, "01/03/2024 M"},  {6, {2, 3, 4, 5, 6}, "01/03/2024 E"},
    {7, {7, 8, 9, 0, 2}, "01/04/2024 M"},  {8, {3, 3, 3, 3, 3}, "01/04/2024 E"},
    {9, {6, 7, 8, 9, 0}, "01/05/2024 M"},  {10, {2, 4, 6, 8, 0}, "01/05/2024 E"},
    {11, {5, 5, 7, 9, 9}, "01/06/2024 M"}, {12, {6, 7, 0, 4, 2}, "01/06/2024 E"},
};

// Drives the statistics tab of a test program built over a temporary folder holding a twelve-draw
// archive, and checks what the page computes, shows, filters and stores. Program wraps TestProgram
// with shortcuts that reach the pane, its model and its table, read cells as text and find or
// select rows by the value in column 0. Each test gets a fresh folder and program from init, and
// cleanup destroys them in that order. Modal dialogs are answered by scripts registered with
// onNextModal before the command that opens them, and questions are answered through answers
// queued on ui before the command runs.
struct Program : TestProgram {
    using TestProgram::TestProgram;

    StatPane& pane() { return *window.statPane(); }
    StatModel& model() { return *pane().model(); }
    QTableView& table() { return *pane().view(); }
    // Reads the model's display text, so numbers come back formatted as the table shows them, with
    // the locale's decimal separator in real columns.
    QString cell(int row, int column) {
        return model().data(model().index(row, column)).toString();
    }
    // Display row of the value text, or -1.
    int rowOfValue(const QString& value) {
        // Scans every row because sorting moves values, so a digit's row changes whenever the sort
        // column or order does.
        for (int r = 0; r < model().rowCount(); ++r) {
            if (cell(r, 0) == value) {
                return r;
            }
        }
        return -1;
    }
    // Clears first so the call replaces the selection; each value adds its whole row, and the
    // page's selection then holds one entry per value.
    void selectValues(std::initializer_list<const char*> values) {
        table().clearSelection();
        for (const char* v : values) {
            table().selectionModel()->select(
                model().index(rowOfValue(QString::fromUtf8(v)), 0),
                QItemSelectionModel::Select | QItemSelectionModel::Rows);
        }
    }
    // The chooser lists only the page's choices, so the stats entry index for the code is turned
    // into its position in choices before it becomes the combo index.
    void choose(const char* code) {
        const int entry = workspace.stats().IndexOfCode(code);
        const std::vector<int>& choices = workspace.statPage().choices();
        const auto at = std::find(choices.begin(), choices.end(), entry);
        pane().chooser()->setCurrentIndex(static_cast<int>(at - choices.begin()));
    }
    // Row count of the combinations pane, which is the size of the current filtered set: 100000
    // before any filter, 10 digits in each of five places.
    int combs() { return window.combsPane()->model()->rowCount(); }
    // Names come in the chart's series order, so comparisons against a list also check which
    // series comes first.
    QStringList seriesNames() {
        QStringList names;
        for (QAbstractSeries* s : pane().chartView()->chart()->series()) {
            names << s->name();
        }
        return names;
    }
};

// Focus goes to the widget first so the key is handled in that widget's context; F7 means
// different commands in the table and elsewhere.
void pressKey(QWidget* widget, QKeyCombination key) {
    widget->setFocus();
    QTest::keyClick(widget, key.key(), key.keyboardModifiers());
}

}  // namespace

// Each private slot is one test; QTest runs init before and cleanup after every one of them, so no
// test sees another's filters, settings or files.
class StatPageTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void computesTheChosenMethodSortedByCountAscending();
    void chooserAndLengthFieldComputeWithoutForce();
    void normColumnsAndIdealLineFollowTheComparison();
    void keepAndDeleteCutTheSetAndUndoRestoresIt();
    void functionKeysInTheTableFilterElsewhereOpenTheManager();
    void filterDialogAppliesOneItem();
    void resetShowsEveryMethodAgainAfterConfirmation();
    void descriptionNeedsAHelpFile();
    void sortAndHeightsAreKeptAcrossStarts();
    void shreddingFormulasRenameAndRecountTheChosenMethod();
    void spreadsheetExportHoldsTheTableAsShown();

private:
    // Owns the temporary folder that holds the archive and every settings file the program writes
    // during a test.
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<Program> m_program;
};

// The archive has to exist before Program is built, because the program opens the folder it is
// given and loads the draws from it.
void StatPageTest::init() {
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    writeArchiveFile((m_dir->path() + "/Pentad.ldr").toStdString(), kDraws);
    m_program = std::make_unique<Program>(m_dir->path());
}

// The program goes first so anything it writes on the way out lands in a folder that still exists;
// the folder and its files are removed after.
void StatPageTest::cleanup() {
    m_program.reset();
    m_dir.reset();
}

void StatPageTest::computesTheChosenMethodSortedByCountAscending() {
    Program& p = *m_program;
    QComboBox* chooser = p.pane().chooser();
    QCOMPARE(chooser->objectName(), QStringLiteral("cbStatMethod"));
    QCOMPARE(chooser->count(), static_cast<int>(p.workspace.statPage().choices().size()));
    QCOMPARE(chooser->currentText(), QStringLiteral("{ num } Числа тиража [ N ]"));

    // Ten rows, one per digit; twenty columns, from the value and count through to the last
    // comparison column.
    QCOMPARE(p.model().rowCount(), 10);
    QCOMPARE(p.model().columnCount(), 20);
    QCOMPARE(p.model().headerData(1, Qt::Horizontal).toString(), QStringLiteral("Количество"));
    QCOMPARE(p.model().headerData(19, Qt::Horizontal).toString(), QStringLiteral("+/- КРН"));
    int total = 0;
    for (int r = 0; r < 10; ++r) {
        total += p.cell(r, 1).toInt();
        if (r > 0) {
            QVERIFY2(p.cell(r - 1, 1).toInt() <= p.cell(r, 1).toInt(), qPrintable(p.cell(r, 0)));
        }
    }
    // Twelve draws of five digits each give 60 digits in all, so the counts must add up to 60.
    QCOMPARE(total, 60);
    QCOMPARE(p.cell(0, 0), QStringLiteral("1"));
    QCOMPARE(p.cell(0, 1), QStringLiteral("1"));
    QCOMPARE(p.cell(9, 0), QStringLiteral("7"));
    QCOMPARE(p.cell(9, 1), QStringLiteral("9"));
    // Real columns take the locale's separator; counts are plain.
    const QString percent = p.cell(9, 2);
    // Digit 7 is drawn 9 times out of 60, so its share is 9 / 60 = 15 percent, shown with five
    // decimals.
    QCOMPARE(percent, QStringLiteral("15") + QLocale().decimalPoint() + QStringLiteral("00000"));
    const QHeaderView* header = p.table().horizontalHeader();
    // The default sort is by count ascending, which puts the rarest digit, 1 with one draw, at row
    // 0 and 7 with nine at row 9.
    QCOMPARE(header->sortIndicatorSection(), 1);
    QCOMPARE(header->sortIndicatorOrder(), Qt::AscendingOrder);

    // Without the comparison the chart has the actual counts only.
    QCOMPARE(p.seriesNames(), QStringList{QStringLiteral("Фактические данные")});
    auto* actual = qobject_cast<QLineSeries*>(p.pane().chartView()->chart()->series().first());
    QCOMPARE(actual->count(), 10);

    // A click on a header sorts the page itself.
    p.table().sortByColumn(0, Qt::DescendingOrder);
    // Sorting the view writes the column into the page, so the model's order and the page's stored
    // sort stay the same.
    QCOMPARE(p.workspace.statPage().sortColumn(), 0);
    QCOMPARE(p.cell(0, 0), QStringLiteral("9"));
}

void StatPageTest::chooserAndLengthFieldComputeWithoutForce() {
    Program& p = *m_program;
    // Changing the chooser computes the new method at once; no separate calculate command is
    // needed, so the model rows must match the page's row count.
    p.choose("EVEN");
    StatPage& page = p.workspace.statPage();
    QCOMPARE(page.selectedEntry(), p.workspace.stats().IndexOfCode("EVEN"));
    QCOMPARE(p.model().rowCount(), page.rowCount());
    QVERIFY(p.rowOfValue(QStringLiteral("3:2")) >= 0);

    p.choose("NUMS");
    QSpinBox* length = p.pane().lengthField();
    QCOMPARE(length->toolTip(),
             QStringLiteral("Количество тиражей, использующихся для расчета статистики"));
    // setValue only changes the field; the old twelve-draw result stays until Enter, which is why
    // digit 7 still shows 9.
    length->setValue(2);
    // Typing alone does not compute; Enter does.
    QCOMPARE(p.cell(9, 1).toInt(), 9);
    pressKey(length, Qt::Key_Return);
    QCOMPARE(page.length(), 2);
    int total = 0;
    for (int r = 0; r < p.model().rowCount(); ++r) {
        total += p.cell(r, 1).toInt();
    }
    // With a length of 2 only two draws are counted, so the ten digits add up to 2 * 5 = 10.
    QCOMPARE(total, 10);
}

void StatPageTest::normColumnsAndIdealLineFollowTheComparison() {
    Program& p = *m_program;
    // The norm columns are hidden until the comparison with the full set is turned on.
    for (int c : kNormColumns) {
        QVERIFY(p.table().isColumnHidden(c));
    }
    QAction& compare = p.command("DrawsStatePrefetchsEnabled");
    QAction& ideal = p.command("DrawsStatShowTotalLine");
    QVERIFY(!compare.isChecked());
    QVERIFY(!ideal.isEnabled());

    compare.trigger();
    QVERIFY(compare.isChecked());
    // Turning the comparison on writes a file for the NUMS method in the Prefetchs folder of the
    // test folder.
    QVERIFY(QFile::exists(m_dir->path() + "/Prefetchs/Pentad_NUMS.dfc"));
    for (int c : kNormColumns) {
        QVERIFY(!p.table().isColumnHidden(c));
        QVERIFY(p.table().columnWidth(c) >= kNormColumnWidth);
    }
    // Every digit is as frequent over the full set: the norm is the mean of
    // the window's extremes, (9 + 1) / 2.
    QCOMPARE(p.cell(0, 3), QStringLiteral("5"));
    // The deviation is the count minus the norm: digit 1 was drawn once, so 1 - 5 = -4.
    QCOMPARE(p.cell(0, 4), QStringLiteral("-4"));
    QCOMPARE(p.seriesNames(), (QStringList{"Фактические данные", "Все возможные комбинации"}));
    IniFile frm((m_dir->path() + "/Pentad.frm").toStdString());
    // The comparison switch is saved at once to the form settings file, not only when the window
    // closes.
    QCOMPARE(frm.readBool("TFormMain", "PrefetchsEnabled", false), true);

    // The full-set line can only be switched while the comparison is on, and it starts on, which
    // is why a second series appears.
    QVERIFY(ideal.isEnabled());
    QVERIFY(ideal.isChecked());
    ideal.trigger();
    QVERIFY(!ideal.isChecked());
    QCOMPARE(p.seriesNames(), QStringList{QStringLiteral("Фактические данные")});

    // Turning the comparison off hides the norm columns again, shows a dash for the norm and
    // disables the line command.
    compare.trigger();
    QVERIFY(p.table().isColumnHidden(3));
    QCOMPARE(p.cell(0, 3), QStringLiteral("-"));
    QVERIFY(!ideal.isEnabled());
}

// Keep and undo start disabled: nothing is selected and no filter has been applied yet.
void StatPageTest::keepAndDeleteCutTheSetAndUndoRestoresIt() {
    Program& p = *m_program;
    QAction& keep = p.command("StatFilter_Include");
    QAction& undo = p.command("CombsUndo");
    QVERIFY(!keep.isEnabled());
    QVERIFY(!undo.isEnabled());
    p.selectValues({"7", "8"});
    QCOMPARE(p.workspace.statPage().selection().size(), size_t{2});
    QVERIFY(keep.isEnabled());

    keep.trigger();
    // Keeping 7 and 8 leaves every combination that has at least one of them: 100000 minus the 8^5
    // = 32768 that have neither gives 67232.
    QCOMPARE(p.combs(), 67232);
    QCOMPARE(p.panel(3), QStringLiteral("Комбинаций: 67232"));
    AppliedFiltersModel& entries = *p.window.combsPane()->filtersModel();
    QCOMPARE(entries.rowCount(), 1);
    // The applied filter is listed under the chooser's caption, with the set size that was left in
    // column 2.
    QCOMPARE(entries.data(entries.index(0, 0)).toString(), p.pane().chooser()->currentText());
    QCOMPARE(entries.data(entries.index(0, 2)).toString(), QStringLiteral("67232"));
    // The button under the table mirrors the command.
    QVERIFY(p.window.findChild<QPushButton*>(QStringLiteral("btnStatInclude"))->isEnabled());

    QVERIFY(undo.isEnabled());
    undo.trigger();
    // Undo drops the only filter, so the full 100000 return, the list is empty and undo is
    // disabled again.
    QCOMPARE(p.combs(), 100000);
    QCOMPARE(entries.rowCount(), 0);
    QVERIFY(!undo.isEnabled());

    p.window.findChild<QPushButton*>(QStringLiteral("btnStatExclude"))->click();
    // Deleting 7 and 8 leaves only the combinations with neither, 8^5 = 32768, the complement of
    // the keep result.
    QCOMPARE(p.combs(), 32768);
    QCOMPARE(entries.data(entries.index(0, 2)).toString(), QStringLiteral("32768"));
}

void StatPageTest::functionKeysInTheTableFilterElsewhereOpenTheManager() {
    Program& p = *m_program;
    // The window must be active so the simulated key presses reach its widgets and shortcuts.
    p.window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&p.window));
    p.selectValues({"7", "8"});
    pressKey(&p.table(), Qt::Key_F7);
    QCOMPARE(p.combs(), 67232);

    // Inside the table Ctrl+F7 deletes: what is left has an 8 and no 7.
    p.selectValues({"7"});
    pressKey(&p.table(), Qt::CTRL | Qt::Key_F7);
    // After the keep, deleting 7 leaves combinations with no 7 but at least one 8: 9^5 = 59049
    // without a 7, minus the 32768 with neither, gives 26281.
    QCOMPARE(p.combs(), 59049 - 32768);

    // Outside the table F7 opens the favourites manager.
    bool opened = false;
    onNextModal<FavouritesDialog>([&](FavouritesDialog* dialog) {
        opened = true;
        dialog->reject();
    });
    pressKey(p.pane().chooser(), Qt::Key_F7);
    QVERIFY(opened);

    // So does F7 in the table while no row is selected.
    opened = false;
    onNextModal<FavouritesDialog>([&](FavouritesDialog* dialog) {
        opened = true;
        dialog->reject();
    });
    p.table().clearSelection();
    pressKey(&p.table(), Qt::Key_F7);
    QVERIFY(opened);
    // F7 with nothing selected only opens the manager, so the filtered set is unchanged.
    QCOMPARE(p.combs(), 59049 - 32768);
}

// The script fills the dialog's fields and presses OK; the length 12 and the values 7,8 reproduce
// the keep filter from the keep-and-delete test.
void StatPageTest::filterDialogAppliesOneItem() {
    Program& p = *m_program;
    QAction& dialogCommand = p.command("StatFilter_Dialog");
    QVERIFY(dialogCommand.isEnabled());
    onNextModal<FilterDialog>([](FilterDialog* dialog) {
        dialog->findChild<QLineEdit*>(QStringLiteral("edDrawsLen"))->setText(QStringLiteral("12"));
        dialog->findChild<QCheckBox*>(QStringLiteral("cbMultiSelect"))->setChecked(true);
        dialog->findChild<QRadioButton*>(QStringLiteral("rbKeep"))->setChecked(true);
        dialog->findChild<QComboBox*>(QStringLiteral("cbLevelMode"))->setCurrentIndex(31);
        dialog->findChild<QLineEdit*>(QStringLiteral("edLevelValue"))
            ->setText(QStringLiteral("7,8"));
        dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
    });
    dialogCommand.trigger();
    // No message was shown, so the dialog's values were accepted, and the set matches the earlier
    // 67232.
    QVERIFY(p.ui.messages.empty());
    QCOMPARE(p.combs(), 67232);
    QCOMPARE(p.window.combsPane()->filtersModel()->rowCount(), 1);
    // The page shows the statistic the filter computed, sorted as it walked.
    QCOMPARE(p.workspace.statPage().length(), 12);
    QCOMPARE(p.pane().lengthField()->value(), 12);
    // The descending indicator comes from the filter's run, replacing the default ascending sort
    // by count.
    QCOMPARE(p.table().horizontalHeader()->sortIndicatorOrder(), Qt::DescendingOrder);

    // The next dialog starts from the item confirmed last.
    QString shownLevel;
    onNextModal<FilterDialog>([&](FilterDialog* dialog) {
        shownLevel = dialog->findChild<QLineEdit*>(QStringLiteral("edLevelValue"))->text();
        dialog->reject();
    });
    // Rejecting the second dialog applies nothing, so the set stays at 67232.
    dialogCommand.trigger();
    QCOMPARE(shownLevel, QStringLiteral("7,8"));
    QCOMPARE(p.combs(), 67232);
}

// Two favourites are set and the choosers refilled from them, so the chooser lists only those two
// methods.
void StatPageTest::resetShowsEveryMethodAgainAfterConfirmation() {
    Program& p = *m_program;
    TStatList& list = p.workspace.stats();
    list.SetFavouritesText("EVEN,SMAL");
    p.workspace.statPage().FillChoosers(false);
    p.command("DrawsStatCalc").trigger();
    QCOMPARE(p.pane().chooser()->count(), 2);

    // Nothing is queued in ui, so the question is asked but not confirmed and the two favourites
    // stay.
    p.command("FiltersReset").trigger();
    QCOMPARE(QString::fromStdString(p.ui.questions.back().text),
             QStringLiteral("Вы действительно хотите сбросить список избранных фильтров?"));
    QCOMPARE(p.pane().chooser()->count(), 2);

    // With a confirming answer queued, the reset switches back to all methods, fills the chooser
    // with every choice and selects the first one again.
    p.ui.queueAnswer(true);
    p.command("FiltersReset").trigger();
    QVERIFY(list.AllFavourites);
    QCOMPARE(p.pane().chooser()->count(),
             static_cast<int>(p.workspace.statPage().choices().size()));
    QVERIFY(p.pane().chooser()->count() > 2);
    QCOMPARE(p.pane().chooser()->currentIndex(), 0);
    QCOMPARE(p.model().rowCount(), 10);
    IniFile flt((m_dir->path() + "/Pentad.flt").toStdString());
    QVERIFY(flt.hasKey("FILTERS", "Favorites"));
    // After the reset the Favorites key is kept in the filter settings file but holds an empty
    // string; the fallback "x" shows the key was read, not defaulted.
    QCOMPARE(flt.readString("FILTERS", "Favorites", "x"), std::string());
}

void StatPageTest::descriptionNeedsAHelpFile() {
    Program& p = *m_program;
    QAction& info = p.command("FiltersInfo");
    QCOMPARE(info.shortcut(), QKeySequence(Qt::Key_F8));
    // The description command has the F8 key but stays disabled while no help file is set.
    QVERIFY(!info.isEnabled());

    p.workspace.stats().HelpFile = (m_dir->path() + "/Kestrel_RUS.chm").toStdString();
    // Setting the help file alone changes nothing on screen; updateActions recomputes which
    // commands are enabled.
    p.window.updateActions();
    QVERIFY(info.isEnabled());
    QString caption;
    QString shown;
    onNextModal<DescriptionDialog>([&](DescriptionDialog* dialog) {
        caption = dialog->windowTitle();
        shown = dialog->browser()->toPlainText();
        dialog->reject();
    });
    info.trigger();
    QCOMPARE(caption, QStringLiteral("Описание методики расчета"));
    // The dialog's text names the help page of the chosen method, NUMS being the default choice.
    QVERIFY2(shown.contains(QStringLiteral("Filters_1049_NUMS.htm")), qPrintable(shown));
}

void StatPageTest::shreddingFormulasRenameAndRecountTheChosenMethod() {
    Program& p = *m_program;
    p.choose("SHR1");
    QCOMPARE(p.pane().chooser()->currentText(),
             QStringLiteral("{ shr } Метод шинковки 1: (n1+n2)/(n3+n4+n5) [ SNG ]"));

    bool warned = false;
    QString warning;
    QString note;
    onNextModal<ShreddingDialog>([&](ShreddingDialog* dialog) {
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Методы шинковки"));
        auto* formula = dialog->findChild<QLineEdit*>(QStringLiteral("edFormula1"));
        auto* digits = dialog->findChild<QSpinBox*>(QStringLiteral("edFormulaDigits1"));
        auto* label = dialog->findChild<QLabel*>(QStringLiteral("lbFormulaWarning1"));
        note = dialog->findChild<QLabel*>(QStringLiteral("lbVariables"))->text();
        // A formula's digits field allows at most five.
        QCOMPARE(digits->maximum(), 5);
        // An unreadable formula is pointed out but not refused.
        formula->setText(QStringLiteral("n1+*0.5"));
        warned = !label->isHidden();
        warning = label->text();
        formula->setText(QStringLiteral("n1+0.5"));
        QVERIFY(label->isHidden());
        digits->setValue(1);
        dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
    });
    // The command opens the dialog and the registered script edits formula 1; the checks run after
    // the dialog is closed.
    p.command("EditShredding").trigger();
    QVERIFY(warned);
    QCOMPARE(warning, QStringLiteral("Формула 1 не читается с позиции 4, её значение будет 0"));
    QVERIFY(note.startsWith(QStringLiteral("Используемые переменные:\nn1, n2, n3")));

    // The choice stays on the method, now named and counted by the new formula:
    // n1 + 0.5 to one decimal is 5 for every draw.
    QCOMPARE(p.pane().chooser()->currentText(),
             QStringLiteral("{ shr } Метод шинковки 1: n1+0.5 [ SNG ]"));
    // The recount after the formula change is awaited with QTRY, so the model may update after the
    // command returns.
    QTRY_COMPARE(p.model().rowCount(), 1);
    QCOMPARE(p.cell(0, 0), QStringLiteral("5"));
    IniFile ini((m_dir->path() + "/Pentad.ini").toStdString());
    QCOMPARE(ini.readString("SHREDDING", "Formula1", ""), std::string("n1+0.5"));
    // The new formula and its one-digit precision are stored in the SHREDDING section of the
    // program's ini file.
    QCOMPARE(ini.readInt("SHREDDING", "Formula1Digits", 0), 1LL);
}

void StatPageTest::spreadsheetExportHoldsTheTableAsShown() {
    Program& p = *m_program;
    QAction& exportTable = p.command("DrawsStatExportToExcel");
    QCOMPARE(exportTable.text(), QStringLiteral("Экспорт статистики в Microsoft Excel"));
    QVERIFY(exportTable.isEnabled());
    // Sorting by value descending before the export makes the workbook's first data row 9 rather
    // than the default first row.
    p.table().sortByColumn(0, Qt::DescendingOrder);

    // The save dialog proposes a name made of the page's caption; the file
    // goes where the user chose and is opened when he says so.
    const QString folder = m_dir->path() + QStringLiteral("/книги");
    QVERIFY(QDir().mkpath(folder));
    // savePath is the answer the test window gives to the save dialog; it has no extension, so the
    // program adds .xlsx itself.
    p.window.savePath = folder + QStringLiteral("/стат");
    p.ui.queueAnswer(true);
    exportTable.trigger();
    QCOMPARE(p.window.exportTitle, QStringLiteral("Сохранить книгу Microsoft Excel"));
    const QFileInfo proposed(p.window.proposedPath);
    QVERIFY2(proposed.fileName().startsWith(QStringLiteral("Статистика ")) &&
                 proposed.suffix() == QStringLiteral("xlsx"),
             qPrintable(p.window.proposedPath));
    const QString path = folder + QStringLiteral("/стат.xlsx");
    // One question was asked, whether to open the file, and it names the full path; the queued yes
    // makes ui record the document as opened.
    QCOMPARE(p.ui.questions.size(), size_t{1});
    QVERIFY(toQString(p.ui.questions[0].text).contains(path));
    QCOMPARE(p.ui.openedDocuments, std::vector<std::string>{toStdString(path)});
    const Workbook book = readWorkbook(readFileBytes(toStdString(path)));

    // The next export starts in that folder; a desktop without a program
    // for workbooks gets a message that says where the file is.
    p.ui.desktopOpensDocuments = false;
    p.ui.queueAnswer(true);
    p.window.savePath = folder + QStringLiteral("/второй.xlsx");
    exportTable.trigger();
    QCOMPARE(QFileInfo(p.window.proposedPath).absolutePath(), folder);
    // The second export has no program to open the workbook, so instead of opening it the program
    // shows one error that quotes the file name and its folder.
    QCOMPARE(p.ui.messages.size(), size_t{1});
    QCOMPARE(p.ui.messages[0].kind, MessageKind::Error);
    QVERIFY(toQString(p.ui.messages[0].text).contains(QStringLiteral("\"второй.xlsx\"")));
    QVERIFY(toQString(p.ui.messages[0].text).contains(QStringLiteral("\"") + folder + "\""));

    // Cancelled: nothing written, nothing asked.
    p.window.savePath.clear();
    exportTable.trigger();
    // An empty savePath stands for a cancelled save dialog: the count of questions stays at 2 and
    // the folder still holds only the two workbooks.
    QCOMPARE(p.ui.questions.size(), size_t{2});
    QCOMPARE(QDir(folder).entryList(QDir::Files).size(), 2);

    // The workbook's sheet is named after the page.
    QVERIFY(book.parts.at("xl/workbook.xml").find("name=\"Статистика\"") != std::string::npos);
    // A header row and the ten digits, the first one as sorted on screen.
    QCOMPARE(book.rows.size(), size_t{11});
    QCOMPARE(QString::fromStdString(book.rows[0][0].text), QStringLiteral("Значение"));
    QVERIFY(!book.rows[0][0].number);
    QVERIFY(book.rows[1][0].number);
    // Header cells are text and data cells numbers; the first data row is 9 and the last 0, the
    // descending sort shown on screen.
    QCOMPARE(book.rows[1][0].text, std::string("9"));
    QCOMPARE(book.rows[10][0].text, std::string("0"));
    // Without the comparison its three columns are hidden and not exported.
    const int columns = p.model().columnCount();
    int hidden = 0;
    for (int c = 0; c < columns; ++c) {
        hidden += p.table().isColumnHidden(c) ? 1 : 0;
    }
    // Only the three comparison columns are hidden, and the header row has one cell per visible
    // column, so 20 - 3 = 17.
    QCOMPARE(hidden, 3);
    QCOMPARE(book.rows[0].size(), size_t(columns - hidden));
}

void StatPageTest::sortAndHeightsAreKeptAcrossStarts() {
    Program& p = *m_program;
    p.table().sortByColumn(6, Qt::DescendingOrder);
    p.table().setColumnWidth(0, 131);
    p.pane().lengthField()->setValue(7);
    p.window.scenarioPane()->view()->setColumnWidth(0, 222);
    p.window.systemsPane()->view()->setColumnWidth(1, 77);
    QVERIFY(p.window.close());
    IniFile frm((m_dir->path() + "/Pentad.frm").toStdString());
    // Sort is stored as column and order, 6 and 1 for descending, and each column width under the
    // list's own key.
    QCOMPARE(frm.readString("TFormMain", "lvStat.SortType", ""), std::string("6,1"));
    QCOMPARE(frm.readInt("TFormMain", "lvStat.Column0", 0), 131);
    QCOMPARE(frm.readInt("TFormMain", "lvScript.Column0", 0), 222);
    QCOMPARE(frm.readInt("TFormMain", "lvSystems.Column1", 0), 77);
    QCOMPARE(frm.readInt("TFormMain", "DrawsStatLen", 0), 7);
    // The first start recorded the comparison option it started with.
    QVERIFY(frm.readBool("TFormMain", "PrefetchsInit", false));
    QVERIFY(frm.hasKey("TFormMain", "PrefetchsEnabled"));
    // The chart and filter heights are only checked to be stored as positive; the chart height is
    // checked again after the restart.
    const int chartHeight = static_cast<int>(frm.readInt("TFormMain", "DrawsStatHeight", 0));
    QVERIFY(chartHeight > 0);
    QVERIFY(frm.readInt("TFormMain", "FiltersHeight", 0) > 0);
    // The first program is destroyed before the second is built on the same folder, so the second
    // reads what the first saved on close.
    m_program.reset();

    Program next(m_dir->path());
    QCOMPARE(next.workspace.statPage().sortColumn(), 6);
    QVERIFY(next.workspace.statPage().sortDescending());
    QCOMPARE(next.table().columnWidth(0), 131);
    QCOMPARE(next.window.scenarioPane()->view()->columnWidth(0), 222);
    QCOMPARE(next.window.systemsPane()->view()->columnWidth(1), 77);
    QCOMPARE(next.pane().lengthField()->value(), 7);
    QCOMPARE(next.pane().chartHeight(), chartHeight);
}

// Runs every test slot through QTest and returns its result code, zero when all pass.
int runStatPageTests(int argc, char** argv) {
    StatPageTest test;
    return QTest::qExec(&test, argc, argv);
}

}  // namespace pentad::test

#include "stat_page_test.moc"
