// SPDX-License-Identifier: GPL-3.0-or-later
// The favourites manager opened by "Избранные статистики": the tree it
// builds, ticks and group commands, renaming, the exchange of names through
// files, the display options, and what OK leaves in the choosers and in
// "Pentad.flt".
#include "filters/favourites_dialog.h"

#include <memory>

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

#include "gui_tests.h"
#include "modal_script.h"
#include "shell/ini_file.h"
#include "stats/stat_pane.h"
#include "test_program.h"

namespace pentad::test {
namespace {

// Searches every level of the tree for an exact caption match and returns the first hit, or
// nullptr when no node has that caption. The callers pass captions that the test expects to exist.
QTreeWidgetItem* nodeOf(QTreeWidget* tree, const QString& caption) {
    const QList<QTreeWidgetItem*> found =
        tree->findItems(caption, Qt::MatchExactly | Qt::MatchRecursive);
    return found.isEmpty() ? nullptr : found.first();
}

// Only Qt::Checked counts, so a partial check or a node with no check state reads as not ticked.
bool ticked(const QTreeWidgetItem* node) {
    return node->checkState(0) == Qt::Checked;
}

// Looks up the button by its objectName, so `button` has to match the name the dialog gives the
// widget, for example "btnCheckNone".
void click(FavouritesDialog* dialog, const char* button) {
    dialog->findChild<QPushButton*>(QString::fromUtf8(button))->click();
}

// Takes the first QDialogButtonBox child of the dialog and presses its Ok button, which goes
// through the same accept path a user would take.
void clickOk(FavouritesDialog* dialog) {
    dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
}

}  // namespace

// Each slot starts from the folder and program built by init() and torn down by cleanup(), so
// changes to Pentad.flt never carry over from one slot to the next.
class FavouritesDialogTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void treeGroupsTheMethodsWithTheirTicks();
    void okWithNothingTickedMakesEveryMethodAFavourite();
    void ticksOfAGroupBecomeTheChoosersItems();
    void renameStoresOnlyCaptionsThatDiffer();
    void namesTravelThroughFiles();
    void displayOptionsShapeTheChooserCaptions();

private:
    // Runs the manager with `script` and returns the program's chooser texts.
    QStringList chooser();
    // The script is armed before the command is triggered because the dialog runs modally inside
    // trigger(). Each script ends by pressing OK or calling reject(), and that lets trigger()
    // return.
    void runManager(const std::function<void(FavouritesDialog*)>& script);

    // The temporary folder holds the Pentad.flt that init() writes and that the program reads and
    // updates.
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<TestProgram> m_program;
};

// Pentad.flt is written before the program is built so that the program starts with exactly two
// favourites, EVEN and SMAL. treeGroupsTheMethodsWithTheirTicks depends on that when it expects a
// chooser of size 2.
void FavouritesDialogTest::init() {
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    QFile flt(m_dir->path() + "/Pentad.flt");
    QVERIFY(flt.open(QIODevice::WriteOnly));
    flt.write("[FILTERS]\r\nFavorites=EVEN,SMAL\r\n");
    flt.close();
    m_program = std::make_unique<TestProgram>(m_dir->path());
}

// The program is released before its folder, so the folder still exists for as long as the program
// can touch it.
void FavouritesDialogTest::cleanup() {
    m_program.reset();
    m_dir.reset();
}

// Returns the item texts of the statistics pane's chooser, in display order.
QStringList FavouritesDialogTest::chooser() {
    QComboBox* box = m_program->window.statPane()->chooser();
    QStringList items;
    for (int i = 0; i < box->count(); ++i) {
        items << box->itemText(i);
    }
    return items;
}

void FavouritesDialogTest::runManager(const std::function<void(FavouritesDialog*)>& script) {
    onNextModal<FavouritesDialog>(script);
    m_program->command("FiltersManager").trigger();
}

// The two items are the EVEN and SMAL favourites seeded by init().
void FavouritesDialogTest::treeGroupsTheMethodsWithTheirTicks() {
    QCOMPARE(chooser().size(), 2);
    runManager([this](FavouritesDialog* d) {
        QCOMPARE(d->windowTitle(), QStringLiteral("Менеджер избранных методов расчета статистики"));
        QTreeWidget* tree = d->tree();
        QTreeWidgetItem* group = tree->topLevelItem(0);
        QCOMPARE(group->text(0), QStringLiteral("{ num } Числа тиража"));
        QVERIFY(group->isExpanded());
        // An invalid CheckStateRole means the group node has no check box at all, which is
        // different from a node that is merely unchecked.
        QVERIFY(!group->data(0, Qt::CheckStateRole).isValid());
        // The label counts every method in the list, not only the favourites.
        const int methods = m_program->workspace.stats().Count();
        QCOMPARE(d->findChild<QLabel*>(QStringLiteral("lbTotal"))->text(),
                 QStringLiteral("всего %1 методов").arg(methods));
        QTreeWidgetItem* nums = nodeOf(tree, QStringLiteral("Числа тиража"));
        QVERIFY(nums != nullptr && nums->parent() == group);
        // NUMS is not in the seeded Favorites key, so its node starts unticked, while EVEN starts
        // ticked.
        QVERIFY(!ticked(nums));
        QVERIFY(ticked(nodeOf(tree, QStringLiteral("Количество четных чисел в тираже (Ч:Н)"))));

        // A click anywhere on a method node toggles it; group nodes take none.
        tree->scrollToItem(nums);
        // The click lands in the middle of the row rather than on the check box, which shows that
        // the whole row acts as the toggle. The scrollToItem call above keeps that point inside
        // the viewport.
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {},
                          tree->visualItemRect(nums).center());
        QVERIFY(ticked(nums));
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {},
                          tree->visualItemRect(group).center());
        // The click on the group still made it the current item, and the asserts below depend on
        // that.
        QVERIFY(!group->data(0, Qt::CheckStateRole).isValid());
        // Commands on a method need a method node.
        QVERIFY(!d->findChild<QPushButton*>(QStringLiteral("btnRename"))->isEnabled());
        QVERIFY(d->findChild<QPushButton*>(QStringLiteral("btnGroupAll"))->isEnabled());
        // Rejecting is the Cancel path; the size check after the dialog closes shows that nothing
        // was applied.
        d->reject();
    });
    // Cancel changes nothing.
    QCOMPARE(chooser().size(), 2);
}

// An empty selection does not mean "no favourites". The list switches to AllFavourites, and the
// Favorites key is still written with an empty value.
void FavouritesDialogTest::okWithNothingTickedMakesEveryMethodAFavourite() {
    runManager([](FavouritesDialog* d) {
        click(d, "btnCheckNone");
        clickOk(d);
    });
    TStatList& list = m_program->workspace.stats();
    QVERIFY(list.AllFavourites);
    // With every method a favourite, the chooser holds every choice the statistics page offers.
    QCOMPARE(chooser().size(), static_cast<int>(m_program->workspace.statPage().choices().size()));
    QVERIFY(chooser().size() > 2);
    IniFile flt((m_dir->path() + "/Pentad.flt").toStdString());
    QVERIFY(flt.hasKey("FILTERS", "Favorites"));
    // The default "x" ensures an empty result can only come from the stored value, and the hasKey
    // check above rules out a missing key.
    QCOMPARE(flt.readString("FILTERS", "Favorites", "x"), std::string());
}

// After everything is ticked, btnGroupNone on DIGS clears the whole group of DIGS, and that group
// also holds NUMS and EVEN. Space then re-ticks NUMS alone, so the saved list leads with NUMS and
// no longer contains EVEN.
void FavouritesDialogTest::ticksOfAGroupBecomeTheChoosersItems() {
    runManager([](FavouritesDialog* d) {
        click(d, "btnCheckAll");
        // The group of the selected method loses its ticks; one comes back.
        d->tree()->setCurrentItem(nodeOf(d->tree(), QStringLiteral("Цифры тиража")));
        click(d, "btnGroupNone");
        QTreeWidgetItem* nums = nodeOf(d->tree(), QStringLiteral("Числа тиража"));
        QVERIFY(!ticked(nums));
        d->tree()->setCurrentItem(nums);
        QTest::keyClick(d->tree(), Qt::Key_Space);
        clickOk(d);
    });
    TStatList& list = m_program->workspace.stats();
    QVERIFY(!list.AllFavourites);
    // The chooser starts again from its first item.
    QCOMPARE(m_program->window.statPane()->chooser()->currentIndex(), 0);
    // With index 0 current, the page's selected entry is the list index of NUMS, the first
    // favourite.
    QCOMPARE(m_program->workspace.statPage().selectedEntry(), list.IndexOfCode("NUMS"));
    IniFile flt((m_dir->path() + "/Pentad.flt").toStdString());
    const std::string favourites = flt.readString("FILTERS", "Favorites", "");
    // Only the first comma-separated code is checked, because the rest of the list comes from the
    // other groups.
    QCOMPARE(QString::fromStdString(favourites).section(QLatin1Char(','), 0, 0),
             QStringLiteral("NUMS"));
    QVERIFY(favourites.find("EVEN") == std::string::npos);
}

// The three queued texts answer the three rename prompts in order. "ЧИСЛА тиража" differs from the
// default only in letter case and is not stored. "Мои числа" is stored for DIGS. "Мои чётные" is
// applied and then undone by btnResetName.
void FavouritesDialogTest::renameStoresOnlyCaptionsThatDiffer() {
    TestProgram& p = *m_program;
    p.ui.queueText("ЧИСЛА тиража");
    p.ui.queueText("Мои числа");
    p.ui.queueText("Мои чётные");
    runManager([](FavouritesDialog* d) {
        d->tree()->setCurrentItem(nodeOf(d->tree(), QStringLiteral("Числа тиража")));
        click(d, "btnRename");
        d->tree()->setCurrentItem(nodeOf(d->tree(), QStringLiteral("Цифры тиража")));
        click(d, "btnRename");
        QTreeWidgetItem* even =
            nodeOf(d->tree(), QStringLiteral("Количество четных чисел в тираже (Ч:Н)"));
        d->tree()->setCurrentItem(even);
        click(d, "btnRename");
        QCOMPARE(even->text(0), QStringLiteral("Мои чётные"));
        click(d, "btnResetName");
        QCOMPARE(even->text(0), QStringLiteral("Количество четных чисел в тираже (Ч:Н)"));
        clickOk(d);
    });
    // Each rename asks once, and the value offered is the caption the node currently shows.
    QCOMPARE(p.ui.textRequests.size(), size_t{3});
    QCOMPARE(QString::fromStdString(p.ui.textRequests[0].caption),
             QStringLiteral("Переименование"));
    QCOMPARE(QString::fromStdString(p.ui.textRequests[0].prompt),
             QStringLiteral("Введите наименование фильтра:"));
    QCOMPARE(QString::fromStdString(p.ui.textRequests[0].value), QStringLiteral("Числа тиража"));

    TStatList& list = p.workspace.stats();
    // A case-only change leaves OwnCaption empty, and so does a reset.
    QVERIFY(list.Item(list.IndexOfCode("NUMS")).OwnCaption.empty());
    QVERIFY(list.Item(list.IndexOfCode("EVEN")).OwnCaption.empty());
    QCOMPARE(QString::fromStdString(list.Item(list.IndexOfCode("DIGS")).OwnCaption),
             QStringLiteral("Мои числа"));
    IniFile flt((m_dir->path() + "/Pentad.flt").toStdString());
    // Only DIGS has a stored caption, so STRINGS_RUS in Pentad.flt holds DIGS and has no key for
    // NUMS.
    QCOMPARE(QString::fromStdString(flt.readString("STRINGS_RUS", "DIGS", "")),
             QStringLiteral("Мои числа"));
    QVERIFY(!flt.hasKey("STRINGS_RUS", "NUMS"));
}

void FavouritesDialogTest::namesTravelThroughFiles() {
    TestProgram& p = *m_program;
    const QString exported = m_dir->path() + "/names.flt";
    // savePath answers the save dialog that btnNamesExport opens.
    p.window.savePath = exported;
    p.ui.queueText("Только в файле");
    runManager([](FavouritesDialog* d) {
        d->tree()->setCurrentItem(nodeOf(d->tree(), QStringLiteral("Числа тиража")));
        click(d, "btnRename");
        // The export runs while the dialog is still open, so the file gets the unapplied rename of
        // NUMS. The dialog is then rejected.
        click(d, "btnNamesExport");
        d->reject();
    });
    // The window records the filter and the default suffix the save dialog was opened with.
    QCOMPARE(p.window.lastFilter, QStringLiteral("Наименования фильтров (*.flt)"));
    QCOMPARE(p.window.lastSuffix, QStringLiteral("flt"));
    IniFile file(exported.toStdString());
    QCOMPARE(QString::fromStdString(file.readString("STRINGS_RUS", "NUMS", "")),
             QStringLiteral("Только в файле"));
    // Methods without their own caption are exported under their default caption.
    QCOMPARE(QString::fromStdString(file.readString("STRINGS_RUS", "EVEN", "")),
             QStringLiteral("Количество четных чисел в тираже (Ч:Н)"));
    QVERIFY(!file.hasSection("FILTERS"));
    // The export leaves the list's own captions untouched.
    TStatList& list = p.workspace.stats();
    QVERIFY(list.Item(list.IndexOfCode("NUMS")).OwnCaption.empty());

    // Importing the file renames at once, keeping the ticks made so far.
    p.window.openPath = exported;
    // evenTicked starts true and numsCaption starts empty, so the asserts below fail if the script
    // never ran.
    bool evenTicked = true;
    QString numsCaption;
    runManager([&](FavouritesDialog* d) {
        click(d, "btnCheckNone");
        click(d, "btnNamesImport");
        QTreeWidgetItem* nums = nodeOf(d->tree(), QStringLiteral("Только в файле"));
        // The nullptr guard turns a node missing after import into a failed comparison instead of
        // a crash.
        numsCaption = nums != nullptr ? nums->text(0) : QString();
        evenTicked =
            ticked(nodeOf(d->tree(), QStringLiteral("Количество четных чисел в тираже (Ч:Н)")));
        d->reject();
    });
    QCOMPARE(numsCaption, QStringLiteral("Только в файле"));
    QVERIFY(!evenTicked);
    // The imported caption reaches the list even though this dialog was rejected.
    QCOMPARE(QString::fromStdString(list.Item(list.IndexOfCode("NUMS")).OwnCaption),
             QStringLiteral("Только в файле"));
}

void FavouritesDialogTest::displayOptionsShapeTheChooserCaptions() {
    // Both changed options start opposite to the values set here; the group-name box is checked at
    // first.
    runManager([](FavouritesDialog* d) {
        QVERIFY(d->findChild<QCheckBox*>(QStringLiteral("cbShowGroupName"))->isChecked());
        d->findChild<QCheckBox*>(QStringLiteral("cbShowGroupName"))->setChecked(false);
        d->findChild<QCheckBox*>(QStringLiteral("cbShowMethodFlags"))->setChecked(false);
        d->findChild<QCheckBox*>(QStringLiteral("cbOrdered"))->setChecked(true);
        clickOk(d);
    });
    // Sorted by caption: "Количество ч..." before "Количество ч..." of the
    // first half, without group codes and flags.
    QCOMPARE(chooser(), (QStringList{"Количество четных чисел в тираже (Ч:Н)",
                                     "Количество чисел из первой половины диапазона (1П:2П)"}));
    IniFile flt((m_dir->path() + "/Pentad.flt").toStdString());
    // Each default passed to readBool is the opposite of the expected value, so a missing key
    // cannot pass.
    QCOMPARE(flt.readBool("FILTERS", "ShowGroupName", true), false);
    QCOMPARE(flt.readBool("FILTERS", "Ordered", false), true);
}

// Returns QTest::qExec's result, which is non-zero when any slot failed.
int runFavouritesDialogTests(int argc, char** argv) {
    FavouritesDialogTest test;
    return QTest::qExec(&test, argc, argv);
}

}  // namespace pentad::test

#include "favourites_dialog_test.moc"
