// SPDX-License-Identifier: GPL-3.0-or-later
#include "online/catalogue_panel.h"

#include <QAbstractTableModel>
#include <QAction>
#include <QComboBox>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLocale>
#include <QMenu>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/workspace.h"
#include "online/catalogue_dialogs.h"
#include "online/catalogue_protocol.h"
#include "online/catalogue_texts.h"
#include "online/catalogue_texts_gui.h"
#include "shell/command_set.h"
#include "shell/error.h"
#include "shell/interface_language.h"
#include "widgets/list_view.h"
#include "widgets/qt_text.h"

namespace pentad {

// The entries of the panel as list rows.
class CatalogueModel : public QAbstractTableModel {
public:
    // Column order is also the index into kLibraryColumns and kColumnWidths, so all three must
    // stay in step; kColumnCount closes the enum and comes to 13.
    enum Column {
        Kind, Title, Author, Program, Version, Language, Created, Rating, Ratings, YourRating,
        Downloads, LastDownload, Comments, kColumnCount
    };

    // Keeps a reference to the panel's vector, not a copy, so every change to that vector must go
    // through beginChange/endChange or rowChanged for the view to see it, and the vector must
    // outlive the model.
    CatalogueModel(const std::vector<tScriptInfo>& entries, QObject* parent)
        : QAbstractTableModel(parent), m_entries(entries) {}

    // Wraps a whole-list replacement so attached views drop their rows and read them all again.
    void beginChange() { beginResetModel(); }
    void endChange() { endResetModel(); }
    // Used after an edit in place: it signals every column of the row, from 0 to kColumnCount - 1.
    void rowChanged(int row) {
        emit dataChanged(index(row, 0), index(row, kColumnCount - 1));
    }

    // The table is flat, so only the invisible root has children.
    int rowCount(const QModelIndex& parent = QModelIndex()) const override {
        return parent.isValid() ? 0 : static_cast<int>(m_entries.size());
    }
    int columnCount(const QModelIndex& parent = QModelIndex()) const override {
        return parent.isValid() ? 0 : kColumnCount;
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
        if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 &&
            section < kColumnCount) {
            return uiText(texts::kLibraryColumns[section]);
        }
        return QVariant();
    }
    QVariant data(const QModelIndex& index, int role) const override {
        // An index past the end gives an empty variant instead of reading beyond m_entries.
        if (!index.isValid() || index.row() >= rowCount()) {
            return QVariant();
        }
        const tScriptInfo& s = m_entries[static_cast<size_t>(index.row())];
        // The Kind column is the only one with a tooltip, and that tooltip tells public entries
        // from private ones.
        if (role == Qt::ToolTipRole && index.column() == Kind) {
            return s.Public ? QStringLiteral("public") : QStringLiteral("private");
        }
        if (role != Qt::DisplayRole) {
            return QVariant();
        }
        switch (index.column()) {
            case Kind:
                return uiText(s.Mine ? texts::kKindMine : texts::kKindShared);
            case Title:
                return toQString(s.Title);
            case Author:
                return toQString(s.AuthorName);
            case Program:
                return s.UniApps ? uiText(texts::kUniversal) : toQString(s.AppName);
            case Version:
                return toQString(s.AppVer);
            case Language:
                return toQString(languageAbbreviation(s.Lcid));
            case Created:
                return toQString(catalogueDateText(s.Created));
            case Rating:
                // Shows three decimals in the current locale, e.g. 4.5 shows as 4.500, or 4,500
                // where the comma is the decimal mark.
                return QLocale().toString(s.RatingAvg, 'f', 3);
            case Ratings:
                return s.RatingCnt;
            case YourRating:
                // The hidden marker is checked first; after that only positive ratings show, and
                // zero (no rating) leaves the cell empty.
                if (s.RatingYou == catalogue::kRateHide) {
                    return uiText(texts::kRatingHidden);
                }
                return s.RatingYou > 0 ? QString::number(s.RatingYou) : QString();
            case Downloads:
                return s.Downloads;
            case LastDownload:
                return toQString(catalogueDateText(s.LastDownload));
            case Comments:
                // Turns the description into one line: CR is dropped and LF becomes a space, so
                // "a\r\nb" shows as "a b".
                return toQString(s.Descr).replace(QLatin1Char('\r'), QString()).replace(
                    QLatin1Char('\n'), QLatin1Char(' '));
            default:
                return QVariant();
        }
    }

private:
    const std::vector<tScriptInfo>& m_entries;
};

namespace {

// Widths in pixels, one per Column, in the enum's order.
constexpr int kColumnWidths[CatalogueModel::kColumnCount] = {60, 200, 120, 100, 70,  50, 130,
                                                             70, 60,  90,  70,  130, 300};

}  // namespace

CataloguePanel::CataloguePanel(Workspace& workspace, QWidget* parent)
    : QWidget(parent), m_ws(workspace) {
    setObjectName(QStringLiteral("pnLibrary"));
    // m_entries is still empty here; the model only keeps its address.
    m_model = new CatalogueModel(m_entries, this);
    m_view = makeListView("lvLibrary", m_model, QAbstractItemView::SingleSelection, this);
    for (int c = 0; c < CatalogueModel::kColumnCount; ++c) {
        m_view->setColumnWidth(c, kColumnWidths[c]);
    }
    m_filter = new QComboBox(this);
    m_filter->setObjectName(QStringLiteral("cbLibraryFilter"));
    // The items are added and the index is set before the signal is connected, so building the box
    // neither stores a filter nor starts a reload.
    for (const char* caption : texts::kLibraryFilters) {
        m_filter->addItem(uiText(caption));
    }
    const int item = m_ws.form().ScriptLibraryFilter;
    // A stored index outside the list falls back to item 2, e.g. both -1 and 8 become 2.
    m_filter->setCurrentIndex(item >= 0 && item < m_filter->count() ? item : 2);
    m_identity = new QToolButton(this);
    m_identity->setObjectName(QStringLiteral("btLibraryIdentity"));
    m_identity->setText(uiText(texts::kIdentityCaption));
    m_hint = new QLabel(uiText(texts::kNoCatalogueAddress), this);
    m_hint->setObjectName(QStringLiteral("lbLibraryHint"));
    // The hint wraps rather than widening the main window.
    m_hint->setWordWrap(true);

    auto* top = new QHBoxLayout;
    top->addWidget(m_filter, 1);
    top->addWidget(m_identity);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(top);
    layout->addWidget(m_hint);
    layout->addWidget(m_view, 1);

    // The default editor opens the real dialog; tests can swap in a lambda that returns data
    // without one.
    editProperties = [this](const tScriptData& data, bool editable) {
        return runPropertiesDialog(data, editable);
    };
    // The chosen index is saved in the form settings before reloading, so the next construction
    // restores it.
    connect(m_filter, &QComboBox::currentIndexChanged, this, [this](int index) {
        m_ws.form().ScriptLibraryFilter = index;
        reload();
    });
    connect(m_identity, &QToolButton::clicked, this, [this] { editIdentity(); });
    connect(m_view->selectionModel(), &QItemSelectionModel::currentChanged, this,
            &CataloguePanel::selectionChanged);
    connect(m_view, &QAbstractItemView::doubleClicked, this, [this] { viewProperties(); });
    // This only sets visibility; no entries are fetched until reload runs.
    applyShown();
}

bool CataloguePanel::shown() const { return m_ws.form().ScriptLibraryOn; }

// The hint and the list are never visible together: without a catalogue address only the hint
// shows.
void CataloguePanel::applyShown() {
    setVisible(shown());
    const bool address = m_ws.online().catalogue().hasAddress();
    m_hint->setVisible(!address);
    m_view->setVisible(address);
}

const tScriptInfo* CataloguePanel::focused() const {
    // Returns nullptr while the panel is hidden, even if a row is still current, so every command
    // whose enabled test calls focused is disabled then.
    if (!shown()) {
        return nullptr;
    }
    const QModelIndex current = m_view->selectionModel()->currentIndex();
    // Guards against a current index left over from a longer list.
    if (!current.isValid() || current.row() >= static_cast<int>(m_entries.size())) {
        return nullptr;
    }
    // The pointer points into m_entries, and any setEntries call invalidates it.
    return &m_entries[static_cast<size_t>(current.row())];
}

int CataloguePanel::rowOfId(int id) const {
    // A linear search by Id; if Ids repeat, the first match wins.
    for (size_t i = 0; i < m_entries.size(); ++i) {
        if (m_entries[i].Id == id) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

void CataloguePanel::focusEntry(int id) {
    const int row = rowOfId(id);
    // An Id that is not listed, -1 included, leaves the selection as it is.
    if (row < 0) {
        return;
    }
    const QModelIndex index = m_model->index(row, 0);
    m_view->selectionModel()->setCurrentIndex(
        index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    m_view->scrollTo(index);
}

void CataloguePanel::setEntries(std::vector<tScriptInfo> entries) {
    // The vector is swapped between the model's reset calls, so the view never reads it
    // mid-change.
    m_model->beginChange();
    m_entries = std::move(entries);
    m_model->endChange();
}

void CataloguePanel::reload() {
    // Runs first so that a toggle or a change of address shows the hint or the list before the
    // network call.
    applyShown();
    const tScriptInfo* current = focused();
    // The Id is copied before clearing because the pointer from focused dies with the old vector.
    const int remembered = current != nullptr ? current->Id : -1;
    // Cleared first, so a hidden panel, a missing address and a failed load all end with an empty
    // list.
    setEntries({});
    CatalogueServices& cat = m_ws.online().catalogue();
    if (shown() && cat.hasAddress()) {
        // The server filter is the combo index minus one, e.g. the default item 2 sends 1 and the
        // first item sends -1.
        if (auto list = cat.loadScriptList(m_filter->currentIndex() - 1)) {
            setEntries(std::move(*list));
        }
    }
    focusEntry(remembered);
    // Emitted even when nothing changed, so listeners read the focused entry again.
    emit selectionChanged();
}

void CataloguePanel::toggle() {
    // Flips the stored flag through the workspace; reload then shows or hides the panel and loads
    // or clears the list.
    m_ws.setViewOption("ScriptLibraryOn", !m_ws.form().ScriptLibraryOn);
    reload();
}

void CataloguePanel::download() {
    const tScriptInfo* entry = focused();
    // scenarioReplaced is emitted only after a successful download.
    if (entry != nullptr && m_ws.online().catalogue().downloadScript(entry->Id)) {
        emit scenarioReplaced();
    }
}

void CataloguePanel::rate(int value) {
    const tScriptInfo* entry = focused();
    if (entry == nullptr) {
        return;
    }
    std::string notes;
    // Positive values ask for a comment. Cancelling the prompt drops the rating, but an empty
    // answer is still sent. Other values, such as removal or hide, send no comment.
    if (value > 0) {
        std::optional<std::string> typed = m_ws.shell().ui().askText(
            texts::kCommentCaption, texts::kCommentPrompt, std::string());
        if (!typed) {
            return;
        }
        notes = *typed;
    }
    // Reloads on success so the averages and counts come back from the server.
    if (m_ws.online().catalogue().rateScript(entry->Id, value, notes)) {
        reload();
    }
}

std::optional<tScriptData> CataloguePanel::runPropertiesDialog(const tScriptData& data,
                                                               bool editable) {
    CatalogueServices& cat = m_ws.online().catalogue();
    // The validator turns acceptScriptData into one of three results: an empty string when the
    // data is accepted, nullopt when it is refused without a message, and the problem text
    // otherwise.
    ScriptPropertiesDialog dialog(
        data, editable,
        [&cat](const tScriptData& d) -> std::optional<std::string> {
            std::string problem;
            if (cat.acceptScriptData(d, problem)) {
                return std::string();
            }
            if (problem.empty()) {
                return std::nullopt;
            }
            return problem;
        },
        this);
    // A read-only view always returns nullopt, even when it is closed with OK.
    if (dialog.exec() != QDialog::Accepted || !editable) {
        return std::nullopt;
    }
    return dialog.data();
}

void CataloguePanel::publish() {
    CatalogueServices& cat = m_ws.online().catalogue();
    // Id -1 marks a new entry; the author and the language come from the catalogue identity.
    tScriptData start;
    start.Id = -1;
    start.AuthorName = cat.userName();
    start.Lcid = cat.lcid;
    start.UniApps = false;
    start.Public = true;
    std::optional<tScriptData> data = editProperties(start, true);
    if (!data) {
        return;
    }
    const int id = cat.putScript(*data);
    // An Id of 0 or less means the upload failed, and nothing is added.
    if (id <= 0) {
        return;
    }
    // The new row is built locally from the dialog data instead of being reloaded; fields not set
    // here keep their tScriptInfo defaults.
    tScriptInfo added;
    added.Id = id;
    added.AppName = std::string(catalogue::kPentadAppName);
    added.AppVer = PENTAD_VERSION_TEXT;
    added.AuthorName = data->AuthorName;
    added.AuthorMail = cat.userMail();
    added.Lcid = data->Lcid;
    added.UniApps = data->UniApps;
    added.Public = data->Public;
    added.Title = data->Title;
    added.Descr = data->Descr;
    added.Created = nowDateTime();
    added.Mine = added.Compatible = added.MineCompatible = true;
    // setEntries takes a whole vector and resets the model, so a copy is extended and handed over.
    std::vector<tScriptInfo> entries = m_entries;
    entries.push_back(added);
    setEntries(std::move(entries));
    // Focuses and scrolls to the new entry, which sits at the end of the list.
    focusEntry(id);
}

void CataloguePanel::replace() {
    const tScriptInfo* entry = focused();
    if (entry == nullptr) {
        return;
    }
    // The row is found before the dialog, while entry still points into the current vector.
    const int row = rowOfId(entry->Id);
    std::optional<tScriptData> data = editProperties(scriptDataOf(*entry), true);
    if (!data) {
        return;
    }
    const int id = m_ws.online().catalogue().putScript(*data);
    // A failed put, or an Id that is no longer listed, leaves the list unchanged.
    if (id <= 0 || row < 0) {
        return;
    }
    tScriptInfo& s = m_entries[static_cast<size_t>(row)];
    // The server's returned Id replaces the old one, the date becomes now and the version becomes
    // this build's.
    s.Id = id;
    s.AppVer = PENTAD_VERSION_TEXT;
    s.Created = nowDateTime();
    s.AuthorName = data->AuthorName;
    s.Lcid = data->Lcid;
    s.UniApps = data->UniApps;
    s.Public = data->Public;
    s.Title = data->Title;
    s.Descr = data->Descr;
    // Only this row is repainted, so the selection and the scroll position stay.
    m_model->rowChanged(row);
}

void CataloguePanel::remove() {
    const tScriptInfo* entry = focused();
    // Nothing happens unless the user confirms the question that names the entry's title.
    if (entry == nullptr ||
        !m_ws.shell().confirmNo(format(texts::kDeleteScriptQuestion, entry->Title))) {
        return;
    }
    // The Id is copied now because the setEntries call below invalidates entry.
    const int id = entry->Id;
    if (!m_ws.online().catalogue().deleteScript(scriptDataOf(*entry))) {
        return;
    }
    std::vector<tScriptInfo> entries = m_entries;
    // The entry is erased from a copy by its Id, and the copy then replaces the list.
    entries.erase(entries.begin() + rowOfId(id));
    setEntries(std::move(entries));
    // Emitted because the reset can leave no entry focused.
    emit selectionChanged();
}

void CataloguePanel::viewProperties() {
    if (const tScriptInfo* entry = focused()) {
        // The view is read-only, so the result is always nullopt and is ignored.
        editProperties(scriptDataOf(*entry), false);
    }
}

void CataloguePanel::showRates() {
    const tScriptInfo* entry = focused();
    if (entry == nullptr) {
        return;
    }
    // Nothing is shown when loading the ratings fails.
    if (auto rates = m_ws.online().catalogue().loadRates(entry->Id)) {
        ScriptRatesDialog dialog(*rates, this);
        dialog.exec();
    }
}

void CataloguePanel::editIdentity() {
    CatalogueServices& cat = m_ws.online().catalogue();
    IdentityDialog dialog(cat.userName(), cat.userMail(), this);
    if (dialog.exec() == QDialog::Accepted) {
        // setIdentity runs inside the shell's guard with kPublishFailed as its text; the list is
        // reloaded afterwards either way.
        m_ws.shell().guard(texts::kPublishFailed,
                           [&] { cat.setIdentity(dialog.name(), dialog.mail()); });
        reload();
    }
}

void CataloguePanel::createCommands(CommandSet& commands) {
    // entry and shownNow are shared enabled and checked tests, reused by several commands below.
    auto entry = [this] { return focused() != nullptr; };
    auto shownNow = [this] { return shown(); };
    commands.add({.name = "ScriptLibrary",
                  .caption = texts::kCmdLibrary,
                  .key = QKeySequence(Qt::CTRL | Qt::Key_L),
                  .execute = [this] { toggle(); },
                  .checked = shownNow});
    commands.add({.name = "ScriptLibraryRefresh",
                  .caption = texts::kCmdLibraryRefresh,
                  .enabled = shownNow,
                  .execute = [this] { reload(); }});
    commands.add({.name = "ScriptLibraryDownload",
                  .caption = texts::kCmdLibraryDownload,
                  .enabled = [this] { return focused() != nullptr && focused()->Compatible; },
                  .execute = [this] { download(); }});
    commands.add({.name = "ScriptLibraryUpload",
                  .caption = texts::kCmdLibraryUpload,
                  .enabled = [this] { return shown() && !m_ws.scenario().empty(); },
                  .execute = [this] { publish(); }});
    commands.add({.name = "ScriptLibraryReplace",
                  .caption = texts::kCmdLibraryReplace,
                  .enabled =
                      [this] {
                          return focused() != nullptr && focused()->MineCompatible &&
                                 !m_ws.scenario().empty();
                      },
                  .execute = [this] { replace(); }});
    commands.add({.name = "ScriptLibraryDelete",
                  .caption = texts::kCmdLibraryDelete,
                  .enabled = [this] { return focused() != nullptr && focused()->MineCompatible; },
                  .execute = [this] { remove(); }});
    commands.add({.name = "ScriptLibraryView",
                  .caption = texts::kCmdLibraryView,
                  .enabled = entry,
                  .execute = [this] { viewProperties(); }});
    commands.add({.name = "ScriptLibraryRates",
                  .caption = texts::kCmdLibraryRates,
                  .enabled = entry,
                  .execute = [this] { showRates(); }});
    commands.add({.name = "ScriptLibraryRate0",
                  .caption = texts::kCmdLibraryRate0,
                  .enabled = [this] { return focused() != nullptr && focused()->RatingYou != 0; },
                  .execute = [this] { rate(catalogue::kRateRemove); }});
    static const char* const kRateNames[5] = {"ScriptLibraryRate1", "ScriptLibraryRate2",
                                              "ScriptLibraryRate3", "ScriptLibraryRate4",
                                              "ScriptLibraryRate5"};
    // value is captured by copy, so each of the five commands sends its own rating and shows as
    // checked when that rating equals RatingYou; the name and caption arrays are indexed by value
    // - 1.
    for (int value = 1; value <= 5; ++value) {
        commands.add({.name = kRateNames[value - 1],
                      .caption = texts::kCmdLibraryRates1to5[value - 1],
                      .enabled = entry,
                      .execute = [this, value] { rate(value); },
                      .checked =
                          [this, value] {
                              return focused() != nullptr && focused()->RatingYou == value;
                          }});
    }
    // Hiding is sent as a rating too: it sends kRateHide and shows as checked while that is the
    // current rating.
    commands.add({.name = "ScriptLibraryHide",
                  .caption = texts::kCmdLibraryHide,
                  .enabled = entry,
                  .execute = [this] { rate(catalogue::kRateHide); },
                  .checked = [this] {
                      return focused() != nullptr && focused()->RatingYou == catalogue::kRateHide;
                  }});
}

QMenu* CataloguePanel::createMenu(CommandSet& commands, QWidget* parent) {
    // nullptr entries stand for separators; the other names must match those registered in
    // createCommands.
    static const char* const kNames[] = {
        "ScriptLibrary",      "ScriptLibraryRefresh", nullptr,
        "ScriptLibraryDownload", "ScriptLibraryUpload", "ScriptLibraryReplace",
        "ScriptLibraryDelete", nullptr,               "ScriptLibraryView",
        "ScriptLibraryRates", nullptr,                "ScriptLibraryRate0",
        "ScriptLibraryRate1", "ScriptLibraryRate2",   "ScriptLibraryRate3",
        "ScriptLibraryRate4", "ScriptLibraryRate5",   "ScriptLibraryHide"};
    auto* menu = new QMenu(uiText(texts::kMenuLibrary), parent);
    for (const char* name : kNames) {
        // Each separator goes into both the menu and the list's actions, so the list's actions
        // follow the menu's grouping.
        if (name == nullptr) {
            menu->addSeparator();
            auto* separator = new QAction(this);
            separator->setSeparator(true);
            m_view->addAction(separator);
            continue;
        }
        // The menu and the list share the same QAction object, so their enabled and checked states
        // stay in step.
        QAction* a = commands.action(QString::fromUtf8(name));
        menu->addAction(a);
        m_view->addAction(a);
    }
    return menu;
}

}  // namespace pentad
