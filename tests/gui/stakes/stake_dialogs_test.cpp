// SPDX-License-Identifier: GPL-3.0-or-later
// The dialogs of stakes and settings on their own: what the manual stake
// dialog refuses and gives back, how the rule dialog offers its start
// combination, and the record the configuration dialog rebuilds.
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTest>

#include "app/workspace.h"
#include "gui_tests.h"
#include "scripted_user_interface.h"
#include "shell/config_dialog.h"
#include "shell/shell.h"
#include "stakes/rule_dialog.h"
#include "stakes/stake_dialog.h"

namespace pentad::test {
namespace {

// Presses Ok on the dialog's own button box. QVERIFY inside this helper only returns from the
// helper, so a missing box is recorded as a failure while the calling test keeps running.
void clickOk(QDialog& dialog) {
    auto* buttons = dialog.findChild<QDialogButtonBox*>();
    QVERIFY(buttons != nullptr);
    buttons->button(QDialogButtonBox::Ok)->click();
}

template <typename T>
T* field(QDialog& dialog, const char* name) {
    return dialog.findChild<T*>(QString::fromUtf8(name));
}

// Builds a manual stake whose digits 9, 8, 7, 6 and 5 sum to 35, which is the initial sum the sum
// test expects. Kind, SampleSize and Profit never appear in the dialog, so the edit test can check
// that they come back unchanged. The embedded quotes check that the comment passes through intact.
TStakeRec manualStake() {
    TStakeRec stake;
    stake.Kind = kStakeManual;
    stake.DrawNumber = 9125;
    stake.SampleSize = 100000;
    // The first value is the count of digits in use. A count of 0 makes the dialog show an empty
    // digits field, whatever the array still holds.
    stake.Stake = {5, {9, 8, 7, 6, 5}};
    stake.Profit = -10000;
    stake.Comment = "Ставка \"вручную\"";
    return stake;
}

// Formats a value the way the dialogs show money: two decimals, the current locale's decimal point
// and no group separator. Under a C locale 1000 becomes "1000.00", so comparisons hold in any
// locale.
QString amount(double value) {
    QLocale locale;
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    return locale.toString(value, 'f', 2);
}

}  // namespace

class StakeDialogsTest : public QObject {
    Q_OBJECT

private slots:
    void stakeDialogRefusesWhatIsNotACombination_data();
    void stakeDialogRefusesWhatIsNotACombination();
    void stakeDialogGivesBackTheEditedStake();
    void stakeDialogKeepsTheSumOfTheTypedNumbers();
    void ruleDialogOffersTheStartOnlyForOneCombination();
    void ruleDialogRefusesAUsedComment();
    void configDialogRebuildsPrizesAndKeepsTheRest();
    void configDialogRefusesSegmentsOutsideOneToNine();
};

// Each row gives the digits and comment to type and the single error text expected. The first four
// rows have a valid comment and malformed digits (too few, out of range, not a number, too many).
// The last has valid digits and an empty comment, so only the comment check can fail.
void StakeDialogsTest::stakeDialogRefusesWhatIsNotACombination_data() {
    QTest::addColumn<QString>("digits");
    QTest::addColumn<QString>("comment");
    QTest::addColumn<QString>("message");
    const QString bad = QStringLiteral("Введена некорректная комбинация!");
    QTest::newRow("four numbers") << "1;2;3;4"
                                  << "c" << bad;
    QTest::newRow("number above nine") << "1;2;3;4;10"
                                       << "c" << bad;
    QTest::newRow("word") << "1;2;3;4;x"
                          << "c" << bad;
    QTest::newRow("six numbers") << "1;2;3;4;5;6"
                                 << "c" << bad;
    QTest::newRow("empty comment") << "1;2;3;4;5"
                                   << "" << QStringLiteral("Необходимо ввести комментарий!");
}

void StakeDialogsTest::stakeDialogRefusesWhatIsNotACombination() {
    QFETCH(QString, digits);
    QFETCH(QString, comment);
    QFETCH(QString, message);
    ScriptedUserInterface ui;
    Shell shell(ui);
    StakeDialog dialog(shell, manualStake());
    dialog.show();
    field<QLineEdit>(dialog, "edDigits")->setText(digits);
    field<QLineEdit>(dialog, "edComment")->setText(comment);
    clickOk(dialog);

    // A refusal must record exactly one error. The dialog stays open, and result() keeps QDialog's
    // initial Rejected value because the dialog was never accepted.
    QCOMPARE(ui.messages.size(), size_t{1});
    QCOMPARE(ui.messages[0].kind, MessageKind::Error);
    QCOMPARE(QString::fromStdString(ui.messages[0].text), message);
    QVERIFY(dialog.isVisible());
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
}

void StakeDialogsTest::stakeDialogGivesBackTheEditedStake() {
    ScriptedUserInterface ui;
    Shell shell(ui);
    StakeDialog dialog(shell, manualStake());
    // The constructor fills the fields before show(): the digits are joined with ";" and the
    // limits are 65535 draws and 64 comment characters.
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Добавление ставки"));
    QCOMPARE(field<QLineEdit>(dialog, "edDigits")->text(), QStringLiteral("9;8;7;6;5"));
    QCOMPARE(field<QSpinBox>(dialog, "edDrawNumber")->value(), 9125);
    QCOMPARE(field<QSpinBox>(dialog, "edDraws")->maximum(), 65535);
    QCOMPARE(field<QLineEdit>(dialog, "edComment")->maxLength(), 64);
    dialog.show();
    // Commas, semicolons and stray spaces are all accepted as separators here, and the text parses
    // to 1, 2, 3, 4, 5.
    field<QLineEdit>(dialog, "edDigits")->setText(QStringLiteral("1,2;3 ;4,5"));
    field<QSpinBox>(dialog, "edDrawNumber")->setValue(9200);
    field<QSpinBox>(dialog, "edDraws")->setValue(3);
    field<QLineEdit>(dialog, "edComment")->setText(QStringLiteral("Мой выбор"));
    clickOk(dialog);

    QVERIFY(ui.messages.empty());
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    const TStakeRec& stake = dialog.stake();
    QCOMPARE(stake.DrawNumber, 9200);
    QCOMPARE(stake.Stake.Count, 5);
    QCOMPARE(QList<int>(stake.Stake.Digits.begin(), stake.Stake.Digits.begin() + 5),
             (QList<int>{1, 2, 3, 4, 5}));
    QCOMPARE(QString::fromStdString(stake.Comment), QStringLiteral("Мой выбор"));
    // The number of draws comes back through draws(), not through the stake record.
    QCOMPARE(dialog.draws(), 3);
    // Everything else comes back as it went in.
    QCOMPARE(stake.Kind, uint8_t{kStakeManual});
    QCOMPARE(stake.SampleSize, 100000);
    QCOMPARE(stake.Profit, int64_t{-10000});

    // A stake with no digits yet starts with an empty field.
    TStakeRec empty = manualStake();
    // The stale digits 9, 8, 7, 6, 5 stay in the array; only the count decides what is shown.
    empty.Stake.Count = 0;
    StakeDialog second(shell, empty);
    QCOMPARE(field<QLineEdit>(second, "edDigits")->text(), QString());
}

void StakeDialogsTest::stakeDialogKeepsTheSumOfTheTypedNumbers() {
    ScriptedUserInterface ui;
    Shell shell(ui);
    StakeDialog dialog(shell, manualStake());
    // The sum is read-only and is recomputed on each keystroke. After "1;2;" it is 3. Appending
    // "x;9" gives the text "1;2;x;9", and the non-number is skipped, so 1 + 2 + 9 = 12.
    auto* sum = field<QLineEdit>(dialog, "edSum");
    QVERIFY(sum->isReadOnly());
    QCOMPARE(sum->text(), QStringLiteral("35"));
    auto* digits = field<QLineEdit>(dialog, "edDigits");
    digits->clear();
    QTest::keyClicks(digits, QStringLiteral("1;2;"));
    QCOMPARE(sum->text(), QStringLiteral("3"));
    QTest::keyClicks(digits, QStringLiteral("x;9"));
    QCOMPARE(sum->text(), QStringLiteral("12"));
}

// The last constructor argument is the number of selected combinations. With 1, the start field is
// editable and shows the rule's Start. With 3, it is disabled and shows the placeholder.
void StakeDialogsTest::ruleDialogOffersTheStartOnlyForOneCombination() {
    ScriptedUserInterface ui;
    Shell shell(ui);
    TTableRec rule;
    rule.Comment = "Регулярная ставка";
    rule.Start = {1, 2, 3, 4, 5};
    const TTableArray none;
    const QString placeholder = QStringLiteral("{...Выделенные комбинации...}");
    {
        RuleDialog dialog(shell, rule, none, 1);
        auto* start = field<QLineEdit>(dialog, "edStart");
        QVERIFY(start->isEnabled());
        QCOMPARE(start->text(), QStringLiteral("1;2;3;4;5"));
        // Choosing rbFromDraw disables the field and swaps in the placeholder. Going back to
        // rbConstant restores the text typed before, not the rule's original start.
        start->setText(QStringLiteral("7;7;7;7;7"));
        field<QRadioButton>(dialog, "rbFromDraw")->setChecked(true);
        QVERIFY(!start->isEnabled());
        QCOMPARE(start->text(), placeholder);
        // Going back shows what was typed before.
        field<QRadioButton>(dialog, "rbConstant")->setChecked(true);
        QCOMPARE(start->text(), QStringLiteral("7;7;7;7;7"));
        // Three numbers are refused like any other malformed combination, and the dialog stays
        // visible.
        start->setText(QStringLiteral("1;2;3"));
        dialog.show();
        clickOk(dialog);
        QCOMPARE(QString::fromStdString(ui.messages.back().text),
                 QStringLiteral("Введена некорректная комбинация!"));
        QVERIFY(dialog.isVisible());
        // Both 0 and 9 are valid digits, and a negative step is accepted. For a constant start,
        // Last is set equal to Start and FromDraw is 0.
        start->setText(QStringLiteral("0;9;0;9;0"));
        field<QSpinBox>(dialog, "edStep")->setValue(-3);
        clickOk(dialog);
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(dialog.rule().Start, (std::array<uint8_t, 5>{0, 9, 0, 9, 0}));
        QCOMPARE(dialog.rule().Last, dialog.rule().Start);
        QCOMPARE(dialog.rule().Step, -3);
        QCOMPARE(int(dialog.rule().FromDraw), 0);
    }
    {
        // Several combinations: the start is theirs, whatever the field says.
        RuleDialog dialog(shell, rule, none, 3);
        auto* start = field<QLineEdit>(dialog, "edStart");
        QVERIFY(!start->isEnabled());
        QCOMPARE(start->text(), placeholder);
        // With several combinations the field is not validated, so clicking Ok adds no message.
        const size_t before = ui.messages.size();
        dialog.show();
        clickOk(dialog);
        QCOMPARE(ui.messages.size(), before);
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
    }
}

// An existing rule with the same comment blocks acceptance, and so does an empty comment. "шаг 3"
// differs from "Шаг 3" only in the case of its first letter and is accepted, so the duplicate
// check is case-sensitive. Checking rbFromDraw makes FromDraw 1.
void StakeDialogsTest::ruleDialogRefusesAUsedComment() {
    ScriptedUserInterface ui;
    Shell shell(ui);
    TTableRec existing;
    existing.Comment = "Шаг 3";
    const TTableArray rules = {existing};
    TTableRec rule;
    rule.Comment = "Шаг 3";
    RuleDialog dialog(shell, rule, rules, 0);
    field<QRadioButton>(dialog, "rbFromDraw")->setChecked(true);
    dialog.show();
    clickOk(dialog);
    QCOMPARE(QString::fromStdString(ui.messages.back().text),
             QStringLiteral("Запись с таким комментарией уже присутствует в списке!\r"
                            "Выберите другой комментарий."));
    field<QLineEdit>(dialog, "edComment")->clear();
    clickOk(dialog);
    QCOMPARE(QString::fromStdString(ui.messages.back().text),
             QStringLiteral("Необходимо ввести комментарий!"));
    field<QLineEdit>(dialog, "edComment")->setText(QStringLiteral("шаг 3"));
    clickOk(dialog);
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(int(dialog.rule().FromDraw), 1);
}

// Profits is given sparsely as overlap/profit pairs scaled by 10000. The dialog shows one row for
// each overlap 0 to 5 and puts 0.00 in the missing ones: 100000 shows as 10.00 and 10000000 as
// 1000.00. Typing 25.5 into row 4 stores 255000.
void StakeDialogsTest::configDialogRebuildsPrizesAndKeepsTheRest() {
    ScriptedUserInterface ui;
    Shell shell(ui);
    TConfigData config;
    config.Cost = 10000;
    config.Profits = {{3, 100000}, {5, 10000000}};
    config.CoefCount = 0.12345L;
    config.MatrixSegments[12] = 4;
    ConfigDialog dialog(shell, config);
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Параметры системы"));
    auto* prizes = field<QTableWidget>(dialog, "lvProfits");
    QCOMPARE(prizes->rowCount(), 6);
    QCOMPARE(prizes->item(2, 1)->text(), amount(0));
    QCOMPARE(prizes->item(3, 1)->text(), amount(10));
    QCOMPARE(prizes->item(5, 1)->text(), amount(1000));
    auto* segments = field<QTableWidget>(dialog, "lvSegments");
    QCOMPARE(segments->columnCount(), 3);
    QCOMPARE(segments->rowCount(), 10);
    // MatrixSegments[12] is column 1, row 2 of the ten-row grid, by the 10 c + r rule.
    QCOMPARE(segments->item(2, 1)->text(), QStringLiteral("4"));
    QVERIFY(!field<QSpinBox>(dialog, "edMatrixCols")->isEnabled());
    QVERIFY(field<QSpinBox>(dialog, "edMaxStake")->isHidden());

    prizes->item(4, 1)->setText(amount(25.5));
    dialog.show();
    clickOk(dialog);
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    const TConfigData& edited = dialog.config();
    QCOMPARE(edited.Profits.size(), size_t{6});
    for (int m = 0; m < 6; ++m) {
        QCOMPARE(int(edited.Profits[static_cast<size_t>(m)].Overlap), m);
    }
    QCOMPARE(edited.Profits[3].Profit, int64_t{100000});
    QCOMPARE(edited.Profits[4].Profit, int64_t{255000});
    QCOMPARE(edited.Profits[0].Profit, int64_t{0});
    // Fields shown with fewer decimals keep their values unless edited.
    QCOMPARE(edited.Cost, int64_t{10000});
    QVERIFY(edited.CoefCount == 0.12345L);
    QCOMPARE(edited.MatrixSegments, config.MatrixSegments);
    QVERIFY(Workspace::changedGroups(config, edited).none());
}

// Typing 0 into a segment cell raises the error at once and puts "1" back in the cell. The valid
// edits that follow add no further message.
void StakeDialogsTest::configDialogRefusesSegmentsOutsideOneToNine() {
    ScriptedUserInterface ui;
    Shell shell(ui);
    TConfigData config;
    config.MatrixCols = 2;
    ConfigDialog dialog(shell, config);
    auto* segments = field<QTableWidget>(dialog, "lvSegments");
    segments->item(7, 1)->setText(QStringLiteral("0"));
    QCOMPARE(ui.messages.size(), size_t{1});
    QCOMPARE(QString::fromStdString(ui.messages[0].text),
             QStringLiteral("Некорректное значение: 0!\r\rУкажите любое число от 1 до 9"));
    QCOMPARE(segments->item(7, 1)->text(), QStringLiteral("1"));
    segments->item(0, 0)->setText(QStringLiteral("9"));
    segments->item(9, 1)->setText(QStringLiteral("3"));
    QCOMPARE(ui.messages.size(), size_t{1});
    field<QSpinBox>(dialog, "edChannelSize")->setValue(4);
    dialog.show();
    clickOk(dialog);
    const TConfigData& edited = dialog.config();
    // Column c, row r is segment 10 c + r; the columns the grid lacks are 1.
    QCOMPARE(int(edited.MatrixSegments[0]), 9);
    QCOMPARE(int(edited.MatrixSegments[19]), 3);
    QCOMPARE(int(edited.MatrixSegments[17]), 1);
    QCOMPARE(int(edited.MatrixSegments[25]), 1);
    // Changing segments and the channel size marks groups 3 and 5 but leaves group 4 unmarked.
    const auto groups = Workspace::changedGroups(config, edited);
    QVERIFY(groups.test(3) && groups.test(5) && !groups.test(4));
}

// Runs every slot of the test object and returns QTest::qExec's result, which is 0 when all tests
// pass.
int runStakeDialogsTests(int argc, char** argv) {
    StakeDialogsTest test;
    return QTest::qExec(&test, argc, argv);
}

}  // namespace pentad::test

#include "stake_dialogs_test.moc"
