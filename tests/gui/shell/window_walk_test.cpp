// SPDX-License-Identifier: GPL-3.0-or-later
// A walk through the desktop program as a new user takes it, on an archive
// shaped like the real one with a catalogue, a scenario run and stakes: every
// tab, every child window and dialog a command opens. Everything a window
// shows is read — titles, menus, captions, list headers and cells, chart
// legends and axes, status panels — and checked: under the English module no
// Russian letter (texts made at run time included), in either language no
// list caption or cell cut short, every window on the screen with room for
// its whole title, and a child window in front when it opens and after it
// has computed.
#include <random>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QBarCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLegendMarker>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QValueAxis>

#include "archive_bytes.h"
#include "draws/draws_pane.h"
#include "game/date_time.h"
#include "gui_tests.h"
#include "modal_script.h"
#include "online/catalogue_protocol.h"
#include "online/catalogue_texts.h"
#include "online/http_client.h"
#include "online/proxy_settings.h"
#include "scenarios/scenario_pane.h"
#include "shell/file_io.h"
#include "shell/help_browser.h"
#include "shell/ini_file.h"
#include "shell/spreadsheet_export.h"
#include "shell/ui_language.h"
#include "shell/view_state.h"
#include "stats/description_dialog.h"
#include "stats/stat_pane.h"
#include "support/catalogue_server.h"
#include "support/xlsx_reader.h"
#include "systems/systems_pane.h"
#include "test_program.h"
#include "views/card_pane.h"
#include "views/layout_pane.h"
#include "views/repeats_window.h"
#include "views/view_tabs.h"
#include "views/week_pane.h"
#include "widgets/list_view.h"
#include "widgets/qt_text.h"
#include "widgets/window_fit.h"

namespace pentad::test {
namespace {

constexpr int kDrawCount = 120;
// Rows read of each list at its start and at its end.
constexpr int kRowsRead = 40;

// Two draws a day with digits of a fixed random sequence.
std::vector<RawDraw> walkDraws() {
    std::vector<RawDraw> draws;
    std::mt19937 rng(2026);
    const DateTime first = *encodeDate(2026, 3, 1);
    for (int i = 0; i < kDrawCount; ++i) {
        RawDraw d;
        d.number = 6000 + i;
        for (int& digit : d.digits) {
            digit = static_cast<int>(rng() % 10);
        }
        d.date = DrawDateText(first + i / 2 + (i % 2 != 0 ? kEveningTime : kMiddayTime));
        draws.push_back(d);
    }
    return draws;
}

// A scenario that stakes every run and a system of the catalogue, both made
// by another user in English, so that every Russian letter the walk finds is
// the program's own.
void publishEntries(const std::string& address) {
    catalogue::Identity other{std::string(catalogue::kPentadAppId),
                              "1.0",
                              "hw-other",
                              "Other",
                              "other@example.org",
                              1033};
    CatalogueClient client(address, other, [](const std::string& a, const std::string& b) {
        return httpPostBody(a, b);
    });
    tScriptData script;
    script.AuthorName = "Other";
    script.Lcid = 1033;
    script.Title = "Evening digits";
    script.Descr = "Two lines";
    QVERIFY(client.putScript(script, "FULL:0#FIRST| | | | | | | |x") > 0);
    tSystemData system;
    system.Info.Nums = 6;
    system.Info.CSize = 2;
    system.Info.Title = "Six";
    system.Info.Author = "Other";
    system.Info.Descr = "Two lines";
    system.CList = "01 02 03 04 05\r\n02 03 04 05 06";
    QVERIFY(client.putSystem(system, false) > 0);
}

int lastShownColumn(const QTableView& view) {
    const QHeaderView* header = view.horizontalHeader();
    for (int visual = header->count() - 1; visual >= 0; --visual) {
        const int logical = header->logicalIndex(visual);
        if (!header->isSectionHidden(logical)) {
            return logical;
        }
    }
    return -1;
}

bool hasCyrillic(const QString& text) {
    static const QRegularExpression cyrillic(QStringLiteral("[\\x{0400}-\\x{04FF}]"));
    return text.contains(cyrillic);
}

// A program whose language modules lie in `programDir`.
struct WalkProgram {
    WalkProgram(const QString& folder, const QString& programDir)
        : shell(ui),
          workspace(shell, folder.toStdString()),
          language(startInterfaceLanguage(workspace, false, programDir.toStdString())),
          window(workspace, ui) {
        workspace.form().DownloadDrawsOnStart = 2;
        workspace.form().AutoUpdates = false;
        window.show();
        window.initialise();
    }
    ~WalkProgram() { resetInterfaceLanguage(); }

    QAction& command(const char* name) { return *window.action(QString::fromUtf8(name)); }

    ScriptedUserInterface ui;
    Shell shell;
    Workspace workspace;
    int language;
    TestWindow window;
};

// What a user reads in the windows of the walk, and what he would find cut,
// off the screen or behind.
class WindowWalk {
public:
    explicit WindowWalk(bool english) : m_english(english) {}

    // Reads a window and everything shown in it; `where` names it.
    void read(QWidget& window, const QString& where) {
        seen(where + QStringLiteral(" title"), window.windowTitle());
        checkPlacement(window, where);
        for (QWidget* w : window.findChildren<QWidget*>()) {
            if (w->isVisible() && w->window() == &window) {
                readWidget(*w, where);
            }
        }
        if (auto* main = qobject_cast<QMainWindow*>(&window)) {
            for (QAction* top : main->menuBar()->actions()) {
                readMenu(*top, where + QStringLiteral(" menu"));
            }
        }
    }

    // A child window must be the one the user works in.
    void checkInFront(QWidget& window, const QString& where) {
        if (!QTest::qWaitFor([&] { return QApplication::activeWindow() == &window; })) {
            m_faults << where + QStringLiteral(": not in front (active: %1)")
                                    .arg(QApplication::activeWindow() != nullptr
                                             ? QApplication::activeWindow()->windowTitle()
                                             : QStringLiteral("none"));
        }
    }

    void seen(const QString& where, const QString& text) {
        if (m_english && hasCyrillic(text) && !kOwnWords.contains(text)) {
            m_faults << where + QStringLiteral(": Russian text \"%1\"").arg(text);
        }
    }

    void fault(const QString& text) { m_faults << text; }
    const QStringList& faults() const { return m_faults; }

private:
    // Names of languages in their own words.
    inline static const QStringList kOwnWords = {QStringLiteral("Русский")};

    void checkPlacement(QWidget& window, const QString& where) {
        // The main window keeps the place the user gave it; the windows it
        // opens must fit the screen.
        const QRect available = window.screen()->availableGeometry();
        if (qobject_cast<QMainWindow*>(&window) == nullptr &&
            !available.contains(window.frameGeometry())) {
            m_faults << where + QStringLiteral(": runs off the screen (%1,%2 %3x%4 on %5x%6)")
                                    .arg(window.frameGeometry().x())
                                    .arg(window.frameGeometry().y())
                                    .arg(window.frameGeometry().width())
                                    .arg(window.frameGeometry().height())
                                    .arg(available.width())
                                    .arg(available.height());
        }
        if (window.width() < titleBarWidth(window)) {
            m_faults << where + QStringLiteral(": title \"%1\" cut (%2 of %3 pixels)")
                                    .arg(window.windowTitle())
                                    .arg(window.width())
                                    .arg(titleBarWidth(window));
        }
    }

    void readMenu(QAction& action, const QString& where) {
        seen(where, action.text());
        seen(where + QStringLiteral(" hint"), action.toolTip());
        if (QMenu* menu = action.menu()) {
            for (QAction* item : menu->actions()) {
                readMenu(*item, where + QStringLiteral(" > ") + action.text());
            }
        }
    }

    void readWidget(QWidget& w, const QString& window) {
        const QString where = window + QStringLiteral(" ") + w.objectName();
        if (auto* label = qobject_cast<QLabel*>(&w)) {
            seen(where, label->text());
        } else if (auto* button = qobject_cast<QAbstractButton*>(&w)) {
            seen(where, button->text());
        } else if (auto* group = qobject_cast<QGroupBox*>(&w)) {
            seen(where, group->title());
        } else if (auto* combo = qobject_cast<QComboBox*>(&w)) {
            for (int i = 0; i < combo->count(); ++i) {
                seen(where, combo->itemText(i));
            }
        } else if (auto* edit = qobject_cast<QLineEdit*>(&w)) {
            seen(where, edit->text());
            seen(where, edit->placeholderText());
        } else if (auto* tabs = qobject_cast<QTabBar*>(&w)) {
            for (int i = 0; i < tabs->count(); ++i) {
                seen(where, tabs->tabText(i));
            }
        } else if (auto* view = qobject_cast<QTableView*>(&w)) {
            readList(*view, where);
        } else if (auto* chart = qobject_cast<QChartView*>(&w)) {
            readChart(*chart->chart(), where);
        }
        for (QAction* action : w.actions()) {
            seen(where + QStringLiteral(" context menu"), action->text());
        }
    }

    void readList(QTableView& view, const QString& where) {
        const QAbstractItemModel* model = view.model();
        if (model == nullptr) {
            return;
        }
        const QHeaderView* header = view.horizontalHeader();
        const int rows = model->rowCount();
        QStyleOptionViewItem option;
        option.initFrom(&view);
        option.font = view.font();
        QStringList captions;
        for (int c = 0; c < model->columnCount(); ++c) {
            if (view.isColumnHidden(c) || view.columnWidth(c) == 0) {
                continue;
            }
            const QString caption = model->headerData(c, Qt::Horizontal).toString();
            seen(where + QStringLiteral(" column"), caption);
            // Two columns of one name cannot be told apart.
            if (!caption.isEmpty() && captions.contains(caption)) {
                m_faults << where + QStringLiteral(": two columns \"%1\"").arg(caption);
            }
            captions << caption;
            // A caption centred in a column far wider than itself whose
            // middle lies out of sight is read only after scrolling: such a
            // column shows it at the left.
            const int left = header->sectionViewportPosition(c);
            const int middle = left + view.columnWidth(c) / 2;
            if (c == lastShownColumn(view) && !header->isHidden() &&
                view.columnWidth(c) > 2 * header->sectionSizeHint(c) &&
                left < view.viewport()->width() && middle > view.viewport()->width()) {
                const auto* list = qobject_cast<const ListHeader*>(header);
                if (list == nullptr || !list->captionAlignment(c).testFlag(Qt::AlignLeft)) {
                    m_faults << where +
                                    QStringLiteral(": caption \"%1\" out of sight").arg(caption);
                }
            }
            // Columns the list stretches over the space it has are the
            // layout's; the others fit their caption and cells.
            const bool fitted = header->sectionResizeMode(c) == QHeaderView::Interactive;
            if (fitted && !header->isHidden() && header->sectionSizeHint(c) > view.columnWidth(c)) {
                m_faults << where + QStringLiteral(": caption \"%1\" cut").arg(caption);
            }
            for (int r = 0; r < rows; ++r) {
                if (r == kRowsRead && rows > 2 * kRowsRead) {
                    r = rows - kRowsRead;
                }
                const QModelIndex index = model->index(r, c);
                const QString text = index.data().toString();
                seen(where + QStringLiteral(" cell"), text);
                if (fitted && !text.isEmpty() &&
                    view.itemDelegateForIndex(index)->sizeHint(option, index).width() >
                        view.columnWidth(c)) {
                    m_faults
                        << where + QStringLiteral(": cell \"%1\" of \"%2\" cut").arg(text, caption);
                    break;
                }
            }
        }
    }

    void readChart(const QChart& chart, const QString& where) {
        seen(where + QStringLiteral(" chart title"), chart.title());
        for (const QLegendMarker* marker : chart.legend()->markers()) {
            seen(where + QStringLiteral(" legend"), marker->label());
        }
        for (const QAbstractAxis* axis : chart.axes()) {
            seen(where + QStringLiteral(" axis"), axis->titleText());
            if (const auto* categories = qobject_cast<const QBarCategoryAxis*>(axis)) {
                for (const QString& category :
                     const_cast<QBarCategoryAxis*>(categories)->categories()) {
                    seen(where + QStringLiteral(" axis"), category);
                }
            }
        }
    }

    bool m_english;
    QStringList m_faults;
};

}  // namespace

class WindowWalkTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void englishWalkShowsEnglishAndWholeTexts();
    void russianWalkAfterEnglishShowsWholeTexts();
    void descriptionIsTheChosenMethodsTopic();

private:
    // Walks the program in `lcid` and returns what the walk found.
    QStringList walk(int lcid);
    void openDialogs(WalkProgram& p, WindowWalk& walk);
    void openChildWindows(WalkProgram& p, WindowWalk& walk);
    QString folder() const { return m_data->path(); }

    std::unique_ptr<QTemporaryDir> m_data;
    std::unique_ptr<QTemporaryDir> m_program;
    std::unique_ptr<LoopbackCatalogue> m_server;
};

void WindowWalkTest::init() {
    m_data = std::make_unique<QTemporaryDir>();
    m_program = std::make_unique<QTemporaryDir>();
    QVERIFY(m_data->isValid() && m_program->isValid());
    QVERIFY(QFile::copy(QStringLiteral(PENTAD_LANGUAGE_MODULE),
                        m_program->path() + QStringLiteral("/Pentad_ENU.lng")));
    writeArchiveFile((folder() + "/Pentad.ldr").toStdString(), walkDraws());
    // A line that stakes on its own and a line through a filter.
    writeFileAtomic((folder() + "/Pentad.lss").toStdString(),
                    "FULL:0#RAND|TSD1#NUMS:10#LMV:2#ST:3| | | | | | |first\r\n" +
                        std::string(kFirstLine) + "\r\n");
    m_server = std::make_unique<LoopbackCatalogue>();
    publishEntries(m_server->address());
    IniFile ini((folder() + "/Pentad.ini").toStdString());
    ini.writeString(kOnlineSection, texts::kCatalogueKey, m_server->address());
    ini.writeString(kOnlineSection, texts::kUserNameKey, "Tester");
    ini.writeString(kOnlineSection, texts::kUserMailKey, "tester@example.org");
}

void WindowWalkTest::cleanup() {
    resetInterfaceLanguage();
    m_server.reset();
    m_data.reset();
    m_program.reset();
}

QStringList WindowWalkTest::walk(int lcid) {
    IniFile((folder() + "/Pentad.frm").toStdString()).writeInt(kMainFormSection, "Language", lcid);
    WalkProgram p(folder(), m_program->path());
    WindowWalk walk(lcid == 1033);

    // A forecast stakes through the scenario, its status line telling the
    // filter it applies; the card, layout and weekday selections filter the
    // combinations.
    ScenarioRunner& runner = p.workspace.runner();
    const std::function<void()> shown = runner.onStatus;
    runner.onStatus = [&, shown] {
        shown();
        if (runner.running()) {
            walk.seen(QStringLiteral("scenario status during the run"),
                      p.window.scenarioPane()->statusPanel(4)->text());
        }
    };
    p.command("ScriptRun").trigger();
    runner.onStatus = shown;
    QTabWidget& right = *p.window.rightTabs();
    ViewTabs& views = *p.window.viewTabs();
    const int newestDigit = p.workspace.archive().draws().back().Digits[0];
    const struct {
        QWidget* pane;
        QTableView* grid;
        int row;
        int column;
        const char* command;
    } filters[] = {
        {views.cardPane(), views.cardPane()->view(), 0, newestDigit + 1, "CardFilter_Include"},
        {views.layoutPane(), views.layoutPane()->view(), 0, 0, "LayoutFilter_Include"},
        {views.weekPane(), views.weekPane()->view(), 2, 3, "WeekFilter_Include"},
    };
    for (const auto& f : filters) {
        right.setCurrentWidget(f.pane);
        f.grid->selectionModel()->select(f.grid->model()->index(f.row, f.column),
                                         QItemSelectionModel::ClearAndSelect);
        p.window.updateActions();
        p.command(f.command).trigger();
    }
    // The catalogue's system, downloaded, is marked so in its row.
    p.command("SystemsOn").trigger();
    p.window.systemsPane()->focusRow(0);
    p.window.updateActions();
    p.command("SystemsDownload").trigger();
    p.command("StakesGraphDraws").trigger();

    // Every tab of both panes as it first shows.
    for (QTabWidget* tabs : {p.window.leftTabs(), &right}) {
        for (int i = 0; i < tabs->count(); ++i) {
            if (tabs->isTabVisible(i)) {
                tabs->setCurrentIndex(i);
                QCoreApplication::processEvents();
                walk.read(p.window, tabs->tabText(i));
            }
        }
    }
    openChildWindows(p, walk);
    openDialogs(p, walk);

    // The workbook of a list: its proposed name and its sheet in the
    // interface language.
    p.window.savePath = folder() + QStringLiteral("/draws.xlsx");
    p.command("DrawsXlsExport").trigger();
    walk.seen(QStringLiteral("workbook save dialog"), p.window.exportTitle);
    walk.seen(QStringLiteral("workbook file name"), QFileInfo(p.window.proposedPath).fileName());
    const Workbook book = readWorkbook(readFileBytes(toStdString(p.window.savePath)));
    walk.seen(QStringLiteral("workbook sheet"),
              QString::fromStdString(book.parts.at("xl/workbook.xml")));
    for (const ScriptedUserInterface::Question& q : p.ui.questions) {
        walk.seen(QStringLiteral("question"), uiText(q.text));
    }
    for (const ScriptedUserInterface::Message& m : p.ui.messages) {
        walk.seen(QStringLiteral("message"), uiText(m.text));
    }
    p.window.close();
    return walk.faults();
}

void WindowWalkTest::openChildWindows(WalkProgram& p, WindowWalk& walk) {
    // The graph of the stakes opened before the walk.
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w->isVisible() && w->objectName() == QStringLiteral("GraphWindow")) {
            walk.read(*w, QStringLiteral("stakes graph"));
            w->close();
        }
    }
    p.command("AnalyzeRepeats").trigger();
    RepeatsWindow* repeats = p.window.viewTabs()->repeatsWindow();
    walk.checkInFront(*repeats, QStringLiteral("repeats window"));
    repeats->findChild<QPushButton*>(QStringLiteral("btnCalc"))->click();
    walk.checkInFront(*repeats, QStringLiteral("repeats window after computing"));
    walk.read(*repeats, QStringLiteral("repeats window"));
    repeats->close();

    p.command("TotalSumCombs").trigger();
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w->isVisible() && w->objectName() == QStringLiteral("TotalSumCombsWindow")) {
            walk.checkInFront(*w, QStringLiteral("sum distribution"));
            walk.read(*w, QStringLiteral("sum distribution"));
            w->close();
        }
    }
}

void WindowWalkTest::openDialogs(WalkProgram& p, WindowWalk& walk) {
    p.window.drawsPane()->view()->setCurrentIndex(
        p.window.drawsPane()->view()->model()->index(0, 0));
    std::vector<const char*> commands = {
        "DrawsAdd",          "DrawsInfo", "CombsGen",    "FiltersManager",
        "StatFilter_Dialog", "StakeAdd",  "StakeAddAll", "StakeFilter",
        "TablesAdd",         "ScriptAdd", "ScriptTest",  "EditConfig",
        "EditShredding",     "EditProxy", "About",       "SystemsAdd"};
#ifdef PENTAD_HELP_DIR
    p.workspace.stats().HelpFile =
        QStringLiteral(PENTAD_HELP_DIR "/Kestrel_%1.chm")
            .arg(p.language == 1033 ? QStringLiteral("ENU") : QStringLiteral("RUS"))
            .toStdString();
    commands.push_back("FiltersInfo");
#endif
    p.window.updateActions();
    for (const char* name : commands) {
        QAction& command = p.command(name);
        if (!command.isEnabled()) {
            walk.fault(QStringLiteral("%1: not enabled").arg(name));
            continue;
        }
        bool opened = false;
        onNextModal<QDialog>([&, name](QDialog* dialog) {
            opened = true;
            walk.read(*dialog, QString::fromUtf8(name));
            dialog->reject();
        });
        command.trigger();
        if (!opened) {
            walk.fault(QStringLiteral("%1: opened no dialog").arg(name));
        }
    }
    // The identity dialog of the catalogue panel.
    bool opened = false;
    onNextModal<QDialog>([&](QDialog* dialog) {
        opened = true;
        walk.read(*dialog, QStringLiteral("catalogue identity"));
        dialog->reject();
    });
    p.window.findChild<QAbstractButton*>(QStringLiteral("btLibraryIdentity"))->click();
    if (!opened) {
        walk.fault(QStringLiteral("catalogue identity: no dialog"));
    }
}

namespace {

// Lists every fault, one a line: the message of a failed comparison is cut.
void expectNoFaults(const QStringList& faults) {
    for (const QString& fault : faults) {
        qWarning().noquote() << fault;
    }
    QCOMPARE(faults.size(), 0);
}

// The heading of the topic the description window shows.
QString topicHeading(const QTextDocument& topic) {
    for (QTextBlock block = topic.begin(); block.isValid(); block = block.next()) {
        if (block.blockFormat().headingLevel() == 1) {
            return block.text().trimmed();
        }
    }
    return {};
}

}  // namespace

void WindowWalkTest::englishWalkShowsEnglishAndWholeTexts() {
    expectNoFaults(walk(1033));
}

void WindowWalkTest::russianWalkAfterEnglishShowsWholeTexts() {
    // Widths kept by an English run are too narrow for some Russian captions.
    walk(1033);
    expectNoFaults(walk(1049));
}

void WindowWalkTest::descriptionIsTheChosenMethodsTopic() {
#ifndef PENTAD_HELP_DIR
    QSKIP("the help files are not built");
#else
    // Two methods of the number group, both about the digits drawn: each
    // must go by a name of its own, and F8 must describe the method chosen.
    for (const auto& [lcid, language] : {std::pair{1033, "ENU"}, std::pair{1049, "RUS"}}) {
        IniFile((folder() + "/Pentad.frm").toStdString())
            .writeInt(kMainFormSection, "Language", lcid);
        WalkProgram p(folder(), m_program->path());
        p.workspace.stats().HelpFile =
            QStringLiteral(PENTAD_HELP_DIR "/Kestrel_%1.chm").arg(language).toStdString();
        QStringList captions;
        for (const char* code : {"NUMS", "DIGS"}) {
            const int entry = p.workspace.stats().IndexOfCode(code);
            const std::vector<int>& choices = p.workspace.statPage().choices();
            const auto at = std::find(choices.begin(), choices.end(), entry);
            QVERIFY(at != choices.end());
            p.window.statPane()->chooser()->setCurrentIndex(static_cast<int>(at - choices.begin()));
            p.window.updateActions();
            QString heading;
            onNextModal<DescriptionDialog>([&](DescriptionDialog* dialog) {
                heading = topicHeading(*dialog->browser()->document());
                dialog->reject();
            });
            p.command("FiltersInfo").trigger();
            const QString caption = toQString(p.workspace.stats().Item(entry).DisplayCaption());
            QCOMPARE(heading, caption);
            QVERIFY2(!captions.contains(caption), qPrintable(caption));
            captions << caption;
        }
    }
#endif
}

int runWindowWalkTests(int argc, char** argv) {
    WindowWalkTest test;
    return QTest::qExec(&test, argc, argv);
}

}  // namespace pentad::test

#include "window_walk_test.moc"
