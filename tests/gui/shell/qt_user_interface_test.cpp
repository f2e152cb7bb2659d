// SPDX-License-Identifier: GPL-3.0-or-later
// The Qt side of the core/UI interface: the standard boxes with their
// captions, line breaks and default buttons, the progress window, the status
// line and the cursor while busy.
#include "shell/qt_user_interface.h"

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QProgressDialog>
#include <QPushButton>
#include <QTest>

#include "gui_tests.h"
#include "modal_script.h"
#include "shell/shell.h"

namespace pentad::test {
namespace {

struct BoxSeen {
    QString caption;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QString defaultButton;
    QStringList buttons;
};

// Records the next message box and closes it with `answer` (or Escape).
void recordNextBox(BoxSeen* seen, QMessageBox::StandardButton answer = QMessageBox::NoButton) {
    // The handler is registered before the call that shows the box, because a modal box runs its
    // own event loop and that call returns only once the box is closed.
    onNextModal<QMessageBox>([seen, answer](QMessageBox* box) {
        seen->caption = box->windowTitle();
        seen->text = box->text();
        seen->icon = box->icon();
        // defaultButton() may be null when the box has no default, so an empty string is recorded
        // instead of reading text from a null pointer.
        seen->defaultButton = box->defaultButton() ? box->defaultButton()->text() : QString();
        for (QAbstractButton* b : box->buttons()) {
            seen->buttons << b->text();
        }
        if (answer == QMessageBox::NoButton) {
            // With no answer given the box gets Escape, so the box itself decides which button
            // Escape stands for; the delete confirmation below relies on that being No.
            QTest::keyClick(box, Qt::Key_Escape);
        } else {
            // `answer` must be one of the buttons the box carries; otherwise button() returns
            // null.
            box->button(answer)->click();
        }
    });
}

}  // namespace

class QtUserInterfaceTest : public QObject {
    Q_OBJECT

private slots:
    void messageBoxesCarryTheirCaptionAndLineBreaks_data();
    void messageBoxesCarryTheirCaptionAndLineBreaks();
    void confirmationsHonourTheDefaultAndEscapeSaysNo();
    void progressWindowHasNoCancelAndStopsAtItsMaximum();
    void statusTextAndBusyCursor();
    void waitWindowStepsAsideForAQuestion();
};

// Kind and icon are carried as plain ints and cast back in the test function; Attention and
// Warning differ in caption but share the Warning icon.
void QtUserInterfaceTest::messageBoxesCarryTheirCaptionAndLineBreaks_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<int>("icon");
    QTest::newRow("error") << int(MessageKind::Error) << "Ошибка" << int(QMessageBox::Critical);
    QTest::newRow("information") << int(MessageKind::Information) << "Информация"
                                 << int(QMessageBox::Information);
    QTest::newRow("attention") << int(MessageKind::Attention) << "Внимание!"
                               << int(QMessageBox::Warning);
    QTest::newRow("warning") << int(MessageKind::Warning) << "Предупреждение"
                             << int(QMessageBox::Warning);
}

void QtUserInterfaceTest::messageBoxesCarryTheirCaptionAndLineBreaks() {
    QFETCH(int, kind);
    QFETCH(QString, caption);
    QFETCH(int, icon);
    QtUserInterface ui;
    BoxSeen seen;
    recordNextBox(&seen, QMessageBox::Ok);
    // The core text breaks lines with "\r"; the box must show "\n", so "!\r\rнет" is expected to
    // read "!\n\nнет".
    ui.message(static_cast<MessageKind>(kind), "Ошибка чтения файла тиражей!\r\rнет доступа");
    QCOMPARE(seen.caption, caption);
    QCOMPARE(seen.text, QStringLiteral("Ошибка чтения файла тиражей!\n\nнет доступа"));
    QCOMPARE(int(seen.icon), icon);
    // A plain message offers exactly one button, OK, whatever its kind.
    QCOMPARE(seen.buttons, QStringList{"OK"});
}

void QtUserInterfaceTest::confirmationsHonourTheDefaultAndEscapeSaysNo() {
    QtUserInterface ui;
    Shell shell(ui);

    BoxSeen seen;
    recordNextBox(&seen);
    // Escape answers the delete confirmation with No, and No is also its default, so pressing
    // Enter by habit deletes nothing.
    QVERIFY(!shell.confirmDelete(3));
    QCOMPARE(seen.caption, QStringLiteral("Предупреждение"));
    QCOMPARE(seen.text,
             QStringLiteral("Удалить все выделенные записи (всего будет удалено 3 записи(ей))?"));
    QCOMPARE(seen.defaultButton, QStringLiteral("Нет"));
    QCOMPARE(seen.buttons.size(), 2);
    QVERIFY(seen.buttons.contains(QStringLiteral("Да")));

    BoxSeen yes;
    recordNextBox(&yes, QMessageBox::Yes);
    // A plain confirmation defaults to Yes, and clicking Yes returns true.
    QVERIFY(shell.confirm("Продолжить?"));
    QCOMPARE(yes.caption, QStringLiteral("Подтверждение"));
    QCOMPARE(yes.defaultButton, QStringLiteral("Да"));

    BoxSeen no;
    recordNextBox(&no, QMessageBox::No);
    // confirmNo differs from confirm only in its default button, No; answering No returns false.
    QVERIFY(!shell.confirmNo("Продолжить?"));
    QCOMPARE(no.defaultButton, QStringLiteral("Нет"));
}

void QtUserInterfaceTest::progressWindowHasNoCancelAndStopsAtItsMaximum() {
    QtUserInterface ui;
    Shell shell(ui);
    // An empty caption makes the window fall back to "Подождите пожалуйста...", checked below.
    shell.startProgress("", 5);
    QProgressDialog* progress = nullptr;
    // Only a visible progress dialog counts; if several match, the last one in the top-level list
    // is kept.
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (auto* p = qobject_cast<QProgressDialog*>(w); p != nullptr && p->isVisible()) {
            progress = p;
        }
    }
    QVERIFY(progress != nullptr);
    QCOMPARE(progress->labelText(), QStringLiteral("Подождите пожалуйста..."));
    // No push button child means the window offers no Cancel.
    QVERIFY(progress->findChild<QPushButton*>() == nullptr);
    QCOMPARE(progress->maximum(), 5);

    // Two steps of 3 add up to 6, which must stop at the maximum of 5 rather than overrun it.
    shell.stepProgress(3);
    shell.stepProgress(3);
    QCOMPARE(progress->value(), 5);
    shell.setProgressText("Шаг 2");
    QCOMPARE(progress->labelText(), QStringLiteral("Шаг 2"));

    // QPointer turns null once the dialog object is deleted, so this checks that endProgress
    // destroys the window rather than only hiding it.
    QPointer<QProgressDialog> guard(progress);
    shell.endProgress();
    QVERIFY(guard.isNull());
}

void QtUserInterfaceTest::statusTextAndBusyCursor() {
    QtUserInterface ui;
    Shell shell(ui);
    QLabel panel;
    ui.setStatusPanel(&panel);
    shell.setStatus("Загрузка файла тиражей...");
    QCOMPARE(panel.text(), QStringLiteral("Загрузка файла тиражей..."));

    // The cursor is checked against the application's override stack: none before the scopes, the
    // wait cursor while two nested scopes are alive, none left once both have ended.
    QCOMPARE(QApplication::overrideCursor(), nullptr);
    {
        BusyScope outer(shell);
        BusyScope inner(shell);
        QVERIFY(QApplication::overrideCursor() != nullptr);
        QCOMPARE(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
    }
    QCOMPARE(QApplication::overrideCursor(), nullptr);
}

void QtUserInterfaceTest::waitWindowStepsAsideForAQuestion() {
    QtUserInterface ui;
    // The wait window is a top-level QLabel; its "\r\r" must reach the screen as "\n\n".
    ui.showWait("Загрузка архива тиражей...\r\rПопытка 2, proxy h : 80");
    // Returns the text of the first visible top-level label, or an empty string when none is
    // shown.
    auto visibleWait = [] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            auto* label = qobject_cast<QLabel*>(w);
            if (label != nullptr && label->isVisible()) {
                return label->text();
            }
        }
        return QString();
    };
    QCOMPARE(visibleWait(),
             QStringLiteral("Загрузка архива тиражей...\n\nПопытка 2, proxy h : 80"));
    QString duringQuestion = QStringLiteral("(not asked)");
    // The handler reads the wait text while the question is on screen; it must be empty then,
    // because the wait label steps aside for the box.
    onNextModal<QMessageBox>([&](QMessageBox* box) {
        duringQuestion = visibleWait();
        box->button(QMessageBox::Yes)->click();
    });
    QVERIFY(ui.confirm("Ошибка", "Повторить попытку?", true));
    QCOMPARE(duringQuestion, QString());
    // After the question is answered the wait window is shown again, until closeWait hides it.
    QVERIFY(!visibleWait().isEmpty());
    ui.closeWait();
    QCOMPARE(visibleWait(), QString());
}

// Runs every private slot of the test object through QTest::qExec with the given command-line
// arguments and returns its result.
int runQtUserInterfaceTests(int argc, char** argv) {
    QtUserInterfaceTest test;
    return QTest::qExec(&test, argc, argv);
}

}  // namespace pentad::test

#include "qt_user_interface_test.moc"
