// SPDX-License-Identifier: GPL-3.0-or-later
// The combinations tab: the list over the set, the generation dialog and its
// defaults in "Pentad.ini", excluding the last draws from the count field,
// deleting rows with undo, files of combinations, the clipboard and the
// questions about the set.
#include <memory>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDialogButtonBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableView>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

#include "archive_bytes.h"
#include "draws/draw_info_dialog.h"
#include "filters/combs_model.h"
#include "filters/combs_pane.h"
#include "filters/generate_dialog.h"
#include "game/routines.h"
#include "gui_tests.h"
#include "modal_script.h"
#include "shell/ini_file.h"
#include "test_program.h"

namespace pentad::test {
namespace {

// Sorted by number, the two newest draws are 103 (00001) and 102 (00003), which
// excludeFieldRemovesTheLastDraws removes.
const std::vector<RawDraw> kDraws = {
    {101, {1, 2, 3, 4, 5}, "01/01/2024 M"},
    {102, {0, 0, 0, 0, 3}, "01/01/2024 E"},
    {103, {0, 0, 0, 0, 1}, "01/02/2024 M"},
};

// Helpers over the combinations pane. comb joins the cells from FirstDigitColumn up to, but not
// including, SumColumn, so row 0 of the full set reads "00000".
struct Program : TestProgram {
    using TestProgram::TestProgram;

    CombsPane& pane() { return *window.combsPane(); }
    CombsModel& model() { return *pane().model(); }
    QTableView& list() { return *pane().view(); }
    QString cell(int row, int column, int role = Qt::DisplayRole) {
        return model().data(model().index(row, column), role).toString();
    }
    QString comb(int row) {
        QString text;
        for (int c = CombsModel::FirstDigitColumn; c < CombsModel::SumColumn; ++c) {
            text += cell(row, c);
        }
        return text;
    }
    // The old selection is cleared first, and whole rows are selected, as copying and deleting
    // work on rows.
    void selectRows(std::initializer_list<int> rows) {
        list().clearSelection();
        for (int r : rows) {
            list().selectionModel()->select(
                model().index(r, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
        }
    }
    // An empty QString means that no message has been shown.
    QString lastMessage() {
        return ui.messages.empty() ? QString() : QString::fromStdString(ui.messages.back().text);
    }
};

// Chooses a mode and parameter in the generation dialog and confirms it.
void answerGenerateDialog(int mode, const QString& parameters, bool saveDefaults) {
    // This must be called before the trigger that opens the dialog. The lambda captures by value,
    // so it still holds the arguments when the dialog opens later.
    onNextModal<GenerateDialog>([=](GenerateDialog* dialog) {
        dialog->findChild<QRadioButton*>(QStringLiteral("rbMode%1").arg(mode))->setChecked(true);
        dialog->findChild<QLineEdit*>(QStringLiteral("edParameters"))->setText(parameters);
        dialog->findChild<QCheckBox*>(QStringLiteral("cbSaveDefaults"))->setChecked(saveDefaults);
        dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
    });
}

}  // namespace

class CombinationsTabTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void listShowsRowNumberDigitsSumAndChannels();
    void generationDialogKeepsDefaultsOnlyWhenAsked();
    void generationFromFileUsesTheFileButton();
    void excludeFieldRemovesTheLastDraws();
    void deleteSelectedRowsAndUndo();
    void clipboardCopiesSelectedAndPastesText();
    void savedSetOpensInTheSameOrder();
    void questionsAboutTheSetAnswerInBoxes();

private:
    QString path(const char* name) const { return m_dir->path() + "/" + name; }

    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<Program> m_program;
};

// The archive has to exist before Program is built, because the program reads it on construction.
void CombinationsTabTest::init() {
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    writeArchiveFile(path("Pentad.ldr").toStdString(), kDraws);
    m_program = std::make_unique<Program>(m_dir->path());
}

void CombinationsTabTest::cleanup() {
    m_program.reset();
    m_dir.reset();
}

// The full set has 100000 rows, numbered from 1, with digits 00000 to 99999. For example, 99999
// has the sum 9*5 = 45. Colouring uses groupColorRgb of the digit and ChannelSize. Turning it off
// gives NoBrush and stores ColorCombs=false in Pentad.frm.
void CombinationsTabTest::listShowsRowNumberDigitsSumAndChannels() {
    Program& p = *m_program;
    QCOMPARE(p.model().rowCount(), 100000);
    QCOMPARE(p.cell(0, 0), QStringLiteral("1"));
    QCOMPARE(p.comb(0), QStringLiteral("00000"));
    QCOMPARE(p.cell(99999, 0), QStringLiteral("100000"));
    QCOMPARE(p.comb(99999), QStringLiteral("99999"));
    QCOMPARE(p.cell(99999, CombsModel::SumColumn), QStringLiteral("45"));
    QCOMPARE(p.model().headerData(0, Qt::Horizontal).toString(), QStringLiteral("№"));
    QCOMPARE(p.model().headerData(6, Qt::Horizontal).toString(), QStringLiteral("S"));

    const int channelSize = p.workspace.config().ChannelSize;
    auto background = [&](int row, int column) {
        return p.model().data(p.model().index(row, column), Qt::BackgroundRole).value<QBrush>();
    };
    QAction& colour = p.command("ViewColorCombs");
    QVERIFY(colour.isChecked());
    QCOMPARE(background(99999, 1).color(), QColor(QRgb(groupColorRgb(9, channelSize))));
    colour.trigger();
    QVERIFY(!colour.isChecked());
    QCOMPARE(background(99999, 1).style(), Qt::NoBrush);
    IniFile frm(path("Pentad.frm").toStdString());
    QCOMPARE(frm.readBool("TFormMain", "ColorCombs", true), false);
}

// The first dialog opens in mode 0, with both the parameter field and the file button off. Mode 1
// with "3;5" keeps every combination holding a 3 or a 5: 100000 - 8^5 = 67232. Mode 2 keeps those
// made only of 3s and 5s: 2^5 = 32.
void CombinationsTabTest::generationDialogKeepsDefaultsOnlyWhenAsked() {
    Program& p = *m_program;
    QString title;
    QStringList modes;
    bool parameterEnabled = true;
    bool fileEnabled = true;
    onNextModal<GenerateDialog>([&](GenerateDialog* dialog) {
        title = dialog->windowTitle();
        for (int m = 0; m < 5; ++m) {
            modes << dialog->findChild<QRadioButton*>(QStringLiteral("rbMode%1").arg(m))->text();
        }
        parameterEnabled =
            dialog->findChild<QLineEdit*>(QStringLiteral("edParameters"))->isEnabled();
        fileEnabled = dialog->findChild<QPushButton*>(QStringLiteral("btnFile"))->isEnabled();
        dialog->findChild<QRadioButton*>(QStringLiteral("rbMode1"))->setChecked(true);
        dialog->findChild<QLineEdit*>(QStringLiteral("edParameters"))
            ->setText(QStringLiteral("3;5"));
        QVERIFY(dialog->findChild<QLineEdit*>(QStringLiteral("edParameters"))->isEnabled());
        dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
    });
    p.command("CombsGen").trigger();
    QCOMPARE(title, QStringLiteral("Создание нового списка комбинаций"));
    QCOMPARE(modes.value(1),
             QStringLiteral("Мои числа - должно присутствовать любое из указанных"));
    QCOMPARE(modes.value(4),
             QStringLiteral("Загрузить список из заранее подготовленного CSV-файла"));
    QVERIFY(!parameterEnabled);
    QVERIFY(!fileEnabled);
    QCOMPARE(p.model().rowCount(), 67232);
    QCOMPARE(p.panel(3), QStringLiteral("Комбинаций: 67232"));
    IniFile ini(path("Pentad.ini").toStdString());
    // With the save box unticked, no default is written to Pentad.ini.
    QVERIFY(!ini.hasKey("GLOBAL", "CombsGenerateMode"));
    // Generation leaves no undo.
    QVERIFY(!p.command("CombsUndo").isEnabled());

    answerGenerateDialog(2, QStringLiteral("3;5"), true);
    p.command("CombsGen").trigger();
    QCOMPARE(p.model().rowCount(), 32);
    ini.reload();
    QCOMPARE(ini.readInt("GLOBAL", "CombsGenerateMode", -1), 2);
    QCOMPARE(ini.readString("GLOBAL", "CombsGenerateParameters", ""), std::string("3;5"));

    // The next dialog starts from the defaults, the save box unticked again.
    bool saveTicked = true;
    QString shownParameters;
    bool modeTwo = false;
    onNextModal<GenerateDialog>([&](GenerateDialog* dialog) {
        saveTicked = dialog->findChild<QCheckBox*>(QStringLiteral("cbSaveDefaults"))->isChecked();
        shownParameters = dialog->findChild<QLineEdit*>(QStringLiteral("edParameters"))->text();
        modeTwo = dialog->findChild<QRadioButton*>(QStringLiteral("rbMode2"))->isChecked();
        // Rejecting the dialog leaves the 32-row set unchanged.
        dialog->reject();
    });
    p.command("CombsGen").trigger();
    QVERIFY(!saveTicked);
    QVERIFY(modeTwo);
    QCOMPARE(shownParameters, QStringLiteral("3;5"));
    QCOMPARE(p.model().rowCount(), 32);
}

// The second line has only four values, so it is skipped and counted in the message, which leaves
// 2 rows. openPath answers the file question in advance, and lastFilter and lastSuffix record what
// was asked for.
void CombinationsTabTest::generationFromFileUsesTheFileButton() {
    Program& p = *m_program;
    QFile file(path("mine.lcv"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("1;2;3;4;5\r\n1;2;3;4\r\n9;8;7;6;5\r\n");
    file.close();
    p.window.openPath = file.fileName();
    onNextModal<GenerateDialog>([](GenerateDialog* dialog) {
        dialog->findChild<QRadioButton*>(QStringLiteral("rbMode4"))->setChecked(true);
        auto* browse = dialog->findChild<QPushButton*>(QStringLiteral("btnFile"));
        QVERIFY(browse->isEnabled());
        browse->click();
        dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
    });
    p.command("CombsGen").trigger();
    QCOMPARE(p.window.lastFilter, QStringLiteral("Файлы комбинаций (*.lcv)"));
    QCOMPARE(p.window.lastSuffix, QStringLiteral("lcv"));
    QCOMPARE(p.model().rowCount(), 2);
    QCOMPARE(p.comb(1), QStringLiteral("98765"));
    QCOMPARE(p.lastMessage(), QStringLiteral("Пропущено некорректных строк: 1"));
}

// The exclude command is on only when the field is above 0, and Return applies it. Removing 00001
// and 00003 leaves 99998 rows, so row 1 becomes 00002. The applied-filter entry lists its name,
// the value 2 and the rows left.
void CombinationsTabTest::excludeFieldRemovesTheLastDraws() {
    Program& p = *m_program;
    QSpinBox* field = p.pane().excludeField();
    QCOMPARE(
        field->toolTip(),
        QStringLiteral("Исключить указанное количество последних тиражей из списка комбинаций"));
    QAction& exclude = p.command("CombsDelExists");
    QVERIFY(!exclude.isEnabled());
    field->setValue(2);
    QVERIFY(exclude.isEnabled());
    QTest::keyClick(field, Qt::Key_Return);
    // The two newest draws, 00001 and 00003, are gone.
    QCOMPARE(p.model().rowCount(), 99998);
    QCOMPARE(p.comb(1), QStringLiteral("00002"));
    AppliedFiltersModel& entries = *p.pane().filtersModel();
    QCOMPARE(entries.data(entries.index(0, 0)).toString(), QStringLiteral("Последние тиражи"));
    QCOMPARE(entries.data(entries.index(0, 1)).toString(), QStringLiteral("2"));
    QCOMPARE(entries.data(entries.index(0, 2)).toString(), QStringLiteral("99998"));

    // The field value is written to Pentad.frm when the window closes, not when it is applied.
    QVERIFY(p.window.close());
    IniFile frm(path("Pentad.frm").toStdString());
    QCOMPARE(frm.readInt("TFormMain", "DrawsExclude", 0), 2);
}

// Rows 0, 2 and 4 (00000, 00002, 00004) go, which leaves 99997 rows starting 00001, 00003, and the
// selection is cleared. One undo brings back all 100000 rows, empties the filter list and turns
// undo off.
void CombinationsTabTest::deleteSelectedRowsAndUndo() {
    Program& p = *m_program;
    QAction& del = p.command("CombsDelSelected");
    QCOMPARE(del.shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Delete));
    QVERIFY(!del.isEnabled());
    p.selectRows({0, 2, 4});
    QVERIFY(del.isEnabled());
    del.trigger();
    QCOMPARE(p.model().rowCount(), 99997);
    QCOMPARE(p.comb(0), QStringLiteral("00001"));
    QCOMPARE(p.comb(1), QStringLiteral("00003"));
    QVERIFY(!p.list().selectionModel()->hasSelection());
    AppliedFiltersModel& entries = *p.pane().filtersModel();
    QCOMPARE(entries.data(entries.index(0, 0)).toString(), QStringLiteral("Выделенные комбинации"));
    QCOMPARE(entries.data(entries.index(0, 1)).toString(), QStringLiteral("3"));

    p.command("CombsUndo").trigger();
    QCOMPARE(p.model().rowCount(), 100000);
    QCOMPARE(entries.rowCount(), 0);
    QVERIFY(!p.command("CombsUndo").isEnabled());

    p.command("CombsSelectAll").trigger();
    QCOMPARE(p.pane().selectedRows().size(), size_t{100000});
}

void CombinationsTabTest::clipboardCopiesSelectedAndPastesText() {
    Program& p = *m_program;
    QClipboard* clipboard = QApplication::clipboard();
    clipboard->clear();
    QVERIFY(!p.command("CombsPaste").isEnabled());
    // The rows are given out of order, but the clipboard lists them in row order, 00003 before
    // 12345. Each digit is written as two characters, separated by blanks, with CRLF line ends.
    p.selectRows({12345, 3});
    p.command("CombsCopy").trigger();
    QCOMPARE(clipboard->text(), QStringLiteral("00 00 00 00 03\r\n01 02 03 04 05\r\n"));
    QVERIFY(p.command("CombsPaste").isEnabled());

    // Blanks and dashes both separate the digits. The pasted rows replace the set and leave no
    // undo.
    clipboard->setText(QStringLiteral("9 8 7 6 5\n1-2-3-4-5\n"));
    p.command("CombsPaste").trigger();
    QCOMPARE(p.model().rowCount(), 2);
    QCOMPARE(p.comb(0), QStringLiteral("98765"));
    QCOMPARE(p.panel(3), QStringLiteral("Комбинаций: 2"));
    QVERIFY(!p.command("CombsUndo").isEnabled());

    // A bad line is refused and the set comes back.
    clipboard->setText(QStringLiteral("1 2 3\n"));
    p.command("CombsPaste").trigger();
    QCOMPARE(p.lastMessage(), QStringLiteral("Некорректная комбинация: \"1 2 3\"!"));
    QCOMPARE(p.model().rowCount(), 2);
}

// Mode 2 with "7,1" gives 2^5 = 32 combinations of the digits 1 and 7. They are saved in ascending
// order, and reopening after mode 0 restores all 32 in the same order, from 11111 to 77777, with
// no undo.
void CombinationsTabTest::savedSetOpensInTheSameOrder() {
    Program& p = *m_program;
    answerGenerateDialog(2, QStringLiteral("7,1"), false);
    p.command("CombsGen").trigger();
    QCOMPARE(p.model().rowCount(), 32);
    p.window.savePath = path("set.lcv");
    p.command("CombsSave").trigger();
    QCOMPARE(p.window.lastFilter, QStringLiteral("Файлы комбинаций (*.lcv)"));
    QFile saved(p.window.savePath);
    QVERIFY(saved.open(QIODevice::ReadOnly));
    QVERIFY(saved.readAll().startsWith("1;1;1;1;1\r\n1;1;1;1;7\r\n"));

    answerGenerateDialog(0, QString(), false);
    p.command("CombsGen").trigger();
    QCOMPARE(p.model().rowCount(), 100000);
    p.window.openPath = p.window.savePath;
    p.command("CombsOpen").trigger();
    QCOMPARE(p.model().rowCount(), 32);
    QCOMPARE(p.comb(1), QStringLiteral("11117"));
    QCOMPARE(p.comb(31), QStringLiteral("77777"));
    QVERIFY(!p.command("CombsUndo").isEnabled());

    // An empty set cannot be saved.
    answerGenerateDialog(1, QString(), false);
    p.command("CombsGen").trigger();
    QCOMPARE(p.model().rowCount(), 0);
    QVERIFY(!p.command("CombsSave").isEnabled());
    QVERIFY(!p.command("CombsCopy").isEnabled());
}

// The find command needs a current row. Row 3 is 00003, which is draw 102. Row 4 is 00004, which
// is in no draw. The info dialog also uses row 4: number 5 counts from 1, and all five digits, 0
// and 4, are even.
void CombinationsTabTest::questionsAboutTheSetAnswerInBoxes() {
    Program& p = *m_program;
    QAction& find = p.command("CombsFindInDraws");
    QVERIFY(!find.isEnabled());
    p.list().setCurrentIndex(p.model().index(3, 0));
    find.trigger();
    QCOMPARE(p.lastMessage(),
             QStringLiteral("Выделенная комбинация найдена в следующих тиражах:\r\n"
                            "\r\nТираж № 102 от 01/01/2024 E, значения: 0;0;0;0;3"));
    p.list().setCurrentIndex(p.model().index(4, 0));
    find.trigger();
    QCOMPARE(p.lastMessage(), QStringLiteral("Выделенная комбинация не найдена архиве тиражей!"));

    QStringList properties;
    onNextModal<DrawInfoDialog>([&](DrawInfoDialog* dialog) {
        auto* list = dialog->findChild<QTableWidget*>(QStringLiteral("lvProperties"));
        for (int r = 0; r < list->rowCount(); ++r) {
            properties << list->item(r, 0)->text() + " " + list->item(r, 1)->text();
        }
        dialog->reject();
    });
    p.command("CombsInfo").trigger();
    QCOMPARE(properties.value(0), QStringLiteral("Комбинация №: 5"));
    QCOMPARE(properties.value(1), QStringLiteral("Числа комбинации: 0;0;0;0;4"));
    QCOMPARE(properties.value(2), QStringLiteral("Количество четных чисел в тираже (Ч:Н) 5"));
}

// Runs every private slot of CombinationsTabTest in a fresh object. Qt's test runner calls init
// before each slot and cleanup after it.
int runCombinationsTabTests(int argc, char** argv) {
    CombinationsTabTest test;
    return QTest::qExec(&test, argc, argv);
}

}  // namespace pentad::test

#include "combs_tab_test.moc"
