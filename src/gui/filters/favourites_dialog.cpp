// SPDX-License-Identifier: GPL-3.0-or-later
// The favourites manager: the method tree, its eight commands, the display
// options and the write-back on OK.
#include "filters/favourites_dialog.h"

#include <map>
#include <optional>

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "filters/filter_texts.h"
#include "shell/error.h"
#include "shell/shell.h"
#include "stats/description_dialog.h"
#include "stats/stat_list.h"
#include "widgets/button_texts.h"
#include "widgets/gui_texts.h"
#include "widgets/qt_text.h"

namespace pentad {
namespace {

// A node stores its entry's index in the list under this role. Group nodes hold kNoEntry, and
// entryOfNode also returns kNoEntry for a null node, so one test covers both.
constexpr int kEntryRole = Qt::UserRole;
constexpr int kNoEntry = -1;

int entryOfNode(const QTreeWidgetItem* node) {
    return node != nullptr ? node->data(0, kEntryRole).toInt() : kNoEntry;
}

bool isTicked(const QTreeWidgetItem* node) {
    return node->data(0, Qt::CheckStateRole).toInt() == Qt::Checked;
}

// Every command button is built the same way: a translated caption, a translated tooltip and an
// object name.
QPushButton* commandButton(const char* caption, const char* hint, const char* name,
                           QWidget* parent) {
    auto* button = new QPushButton(uiText(caption), parent);
    button->setToolTip(uiText(hint));
    button->setObjectName(QString::fromUtf8(name));
    return button;
}

// This is the class's standard caption for the method's variant. applyCaptions compares against it
// and resetName restores it.
QString classCaption(const TStatMethod& method) {
    return toQString(method.Class->caption(method.Variant));
}

}  // namespace

// The list is held by reference and changes only through accept, importNames and exportNames. The
// last two load favourites files into it. The file choosers may be empty, which acts like a
// cancel.
FavouritesDialog::FavouritesDialog(Shell& shell, TStatList& list, std::string favouritesPath,
                                   FileChooser chooseImport, FileChooser chooseExport,
                                   QWidget* parent)
    : QDialog(parent),
      m_shell(shell),
      m_list(list),
      m_favouritesPath(std::move(favouritesPath)),
      m_chooseImport(std::move(chooseImport)),
      m_chooseExport(std::move(chooseExport)) {
    setWindowTitle(uiText(texts::kFavouritesCaption));
    setSizeGripEnabled(true);

    auto* prompt = new QLabel(uiText(texts::kFavouritesPrompt), this);
    m_tree = new QTreeWidget(this);
    m_tree->setObjectName(QStringLiteral("tvMethods"));
    m_tree->setHeaderHidden(true);
    m_tree->setColumnCount(1);
    m_tree->setSelectionMode(QAbstractItemView::SingleSelection);
    m_tree->installEventFilter(this);
    m_total = new QLabel(this);
    m_total->setObjectName(QStringLiteral("lbTotal"));
    prompt->setBuddy(m_tree);

    m_checkAll = commandButton(texts::kFavCheckAll, texts::kFavHintCheckAll, "btnCheckAll", this);
    m_checkNone =
        commandButton(texts::kFavCheckNone, texts::kFavHintCheckNone, "btnCheckNone", this);
    m_groupAll = commandButton(texts::kFavGroupAll, texts::kFavHintGroupAll, "btnGroupAll", this);
    m_groupNone =
        commandButton(texts::kFavGroupNone, texts::kFavHintGroupNone, "btnGroupNone", this);
    m_rename = commandButton(texts::kFavRename, texts::kFavHintRename, "btnRename", this);
    m_resetName =
        commandButton(texts::kFavResetName, texts::kFavHintResetName, "btnResetName", this);
    m_info = commandButton(texts::kFavInfo, texts::kFavHintInfo, "btnInfo", this);
    QPushButton* namesImport =
        commandButton(texts::kFavNamesImport, texts::kFavHintNamesImport, "btnNamesImport", this);
    QPushButton* namesExport =
        commandButton(texts::kFavNamesExport, texts::kFavHintNamesExport, "btnNamesExport", this);

    auto* options = new QGroupBox(uiText(texts::kFavOptionsGroup), this);
    m_ordered = new QCheckBox(uiText(texts::kFavOrdered), options);
    m_ordered->setObjectName(QStringLiteral("cbOrdered"));
    // The three display options start from the list's current values and are written back only by
    // accept.
    m_ordered->setChecked(list.Ordered);
    m_showGroupName = new QCheckBox(uiText(texts::kFavShowGroupName), options);
    m_showGroupName->setObjectName(QStringLiteral("cbShowGroupName"));
    m_showGroupName->setChecked(list.ShowGroupName);
    m_showMethodFlags = new QCheckBox(uiText(texts::kFavShowMethodFlags), options);
    m_showMethodFlags->setObjectName(QStringLiteral("cbShowMethodFlags"));
    m_showMethodFlags->setChecked(list.ShowMethodFlags);
    auto* optionsLayout = new QVBoxLayout(options);
    optionsLayout->addWidget(m_ordered);
    optionsLayout->addWidget(m_showGroupName);
    optionsLayout->addWidget(m_showMethodFlags);

    QDialogButtonBox* buttons = dialogButtons(*this);

    auto* commands = new QVBoxLayout;
    for (QPushButton* b : {m_checkAll, m_checkNone, m_groupAll, m_groupNone}) {
        commands->addWidget(b);
    }
    commands->addSpacing(8);
    for (QPushButton* b : {m_rename, m_resetName, m_info}) {
        commands->addWidget(b);
    }
    commands->addSpacing(8);
    commands->addWidget(namesImport);
    commands->addWidget(namesExport);
    commands->addStretch(1);

    auto* body = new QHBoxLayout;
    body->addWidget(m_tree, 1);
    body->addLayout(commands);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(prompt);
    layout->addLayout(body, 1);
    layout->addWidget(m_total);
    layout->addWidget(options);
    layout->addWidget(buttons);

    // Check all and check none touch method nodes only. Groups carry no check state.
    connect(m_checkAll, &QPushButton::clicked, this, [this] { setTicks(methodNodes(), true); });
    connect(m_checkNone, &QPushButton::clicked, this, [this] { setTicks(methodNodes(), false); });
    // The members of the selected group are the children of the selected group node, or the
    // siblings of a selected method node. The vector is empty when nothing is selected.
    auto groupMembers = [this] {
        std::vector<QTreeWidgetItem*> nodes;
        if (QTreeWidgetItem* group = selectedGroup()) {
            for (int i = 0; i < group->childCount(); ++i) {
                nodes.push_back(group->child(i));
            }
        }
        return nodes;
    };
    connect(m_groupAll, &QPushButton::clicked, this,
            [this, groupMembers] { setTicks(groupMembers(), true); });
    connect(m_groupNone, &QPushButton::clicked, this,
            [this, groupMembers] { setTicks(groupMembers(), false); });
    connect(m_rename, &QPushButton::clicked, this, &FavouritesDialog::rename);
    connect(m_resetName, &QPushButton::clicked, this, &FavouritesDialog::resetName);
    connect(m_info, &QPushButton::clicked, this, &FavouritesDialog::showInfo);
    connect(namesImport, &QPushButton::clicked, this, &FavouritesDialog::importNames);
    connect(namesExport, &QPushButton::clicked, this, &FavouritesDialog::exportNames);
    // A click anywhere on a node toggles it. toggle ignores group nodes.
    connect(m_tree, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem* node) { toggle(node); });
    connect(m_tree, &QTreeWidget::itemSelectionChanged, this, &FavouritesDialog::updateButtons);

    // With no tick vector, the ticks come from the list itself.
    fillTree(nullptr);
    resize(620, 620);
}

void FavouritesDialog::fillTree(const std::vector<int>* ticks) {
    m_tree->clear();
    // Groups in the order they first occur in the registry.
    std::map<int, QTreeWidgetItem*> groups;
    int methods = 0;
    for (int i = 0; i < m_list.Count(); ++i) {
        const TStatMethod& method = m_list.Item(i);
        // Methods whose class is hidden get no node, so the total shown can be lower than the
        // list's count. Their favourite flags are left as they are.
        if (!method.Class->visible) {
            continue;
        }
        // The reference into the map creates an empty slot the first time a group is seen. The
        // group node is then made once and appended, which keeps first-occurrence order.
        QTreeWidgetItem*& group = groups[method.Class->group];
        if (group == nullptr) {
            group = new QTreeWidgetItem(m_tree);
            group->setText(0, uiText(groupHeading(method.Class->group)));
            group->setData(0, kEntryRole, kNoEntry);
            group->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        }
        auto* node = new QTreeWidgetItem(group);
        node->setText(0, toQString(method.BaseCaption()));
        node->setData(0, kEntryRole, i);
        // Ticks are toggled by a click anywhere on the node, not by the
        // check box alone, so the node is not user-checkable.
        node->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        // A given tick vector is indexed by list entry and must have one slot per entry. Otherwise
        // AllFavourites ticks every node, else the method's own flag decides.
        const bool ticked = ticks != nullptr ? (*ticks)[static_cast<size_t>(i)] != 0
                                             : (m_list.AllFavourites || method.Favourite);
        node->setData(0, Qt::CheckStateRole, ticked ? Qt::Checked : Qt::Unchecked);
        ++methods;
    }
    // The rebuild drops the selection, so updateButtons runs again to disable the selection
    // commands.
    m_tree->expandAll();
    m_total->setText(uiText(format(texts::kFavouritesTotal, methods)));
    updateButtons();
}

// The tree has two levels, so the children of the top-level nodes are all the method nodes, in
// tree order.
std::vector<QTreeWidgetItem*> FavouritesDialog::methodNodes() const {
    std::vector<QTreeWidgetItem*> nodes;
    for (int g = 0; g < m_tree->topLevelItemCount(); ++g) {
        QTreeWidgetItem* group = m_tree->topLevelItem(g);
        for (int i = 0; i < group->childCount(); ++i) {
            nodes.push_back(group->child(i));
        }
    }
    return nodes;
}

QTreeWidgetItem* FavouritesDialog::selectedNode() const {
    const QList<QTreeWidgetItem*> selected = m_tree->selectedItems();
    return selected.isEmpty() ? nullptr : selected.first();
}

QTreeWidgetItem* FavouritesDialog::selectedMethod() const {
    QTreeWidgetItem* node = selectedNode();
    return entryOfNode(node) != kNoEntry ? node : nullptr;
}

// A selected group node is returned as is. For a method node its parent group is returned.
QTreeWidgetItem* FavouritesDialog::selectedGroup() const {
    QTreeWidgetItem* node = selectedNode();
    if (node == nullptr) {
        return nullptr;
    }
    return entryOfNode(node) == kNoEntry ? node : node->parent();
}

void FavouritesDialog::setTicks(const std::vector<QTreeWidgetItem*>& nodes, bool ticked) {
    for (QTreeWidgetItem* node : nodes) {
        node->setData(0, Qt::CheckStateRole, ticked ? Qt::Checked : Qt::Unchecked);
    }
}

void FavouritesDialog::toggle(QTreeWidgetItem* node) {
    if (entryOfNode(node) != kNoEntry) {
        setTicks({node}, !isTicked(node));
    }
}

// The group commands need any selection, because selectedGroup resolves both kinds of node. Info
// also needs the list to have a help file.
void FavouritesDialog::updateButtons() {
    const bool notEmpty = m_tree->topLevelItemCount() > 0;
    m_checkAll->setEnabled(notEmpty);
    m_checkNone->setEnabled(notEmpty);
    const bool node = selectedNode() != nullptr;
    m_groupAll->setEnabled(node);
    m_groupNone->setEnabled(node);
    const bool method = selectedMethod() != nullptr;
    m_rename->setEnabled(method);
    m_resetName->setEnabled(method);
    m_info->setEnabled(method && !m_list.HelpFile.empty());
}

// A caption equal to the standard one, ignoring case, clears the own caption, so "Sum" against
// "sum" leaves none. Any other text becomes the own caption.
void FavouritesDialog::applyCaptions() {
    for (QTreeWidgetItem* node : methodNodes()) {
        TStatMethod& method = m_list.Item(entryOfNode(node));
        const QString text = node->text(0);
        const bool standard = text.compare(classCaption(method), Qt::CaseInsensitive) == 0;
        method.OwnCaption = standard ? std::string() : toStdString(text);
    }
}

void FavouritesDialog::rename() {
    QTreeWidgetItem* node = selectedMethod();
    if (node == nullptr) {
        return;
    }
    // A cancelled prompt gives no value and leaves the node as it was. A new name reaches the list
    // only through applyCaptions.
    std::optional<std::string> text = m_shell.ui().askText(
        texts::kFavRenameCaption, texts::kFavRenamePrompt, toStdString(node->text(0)));
    if (text) {
        node->setText(0, toQString(*text));
    }
}

void FavouritesDialog::resetName() {
    if (QTreeWidgetItem* node = selectedMethod()) {
        node->setText(0, classCaption(m_list.Item(entryOfNode(node))));
    }
}

void FavouritesDialog::showInfo() {
    if (QTreeWidgetItem* node = selectedMethod()) {
        DescriptionDialog dialog(m_list.HelpUrl(entryOfNode(node)), this);
        dialog.exec();
    }
}

// Unsaved ticks survive the import. The tick vector starts from the list's favourites for every
// entry, hidden ones included, and tree ticks overwrite the shown ones. The file is then loaded
// and the tree rebuilt with these ticks. Its captions come from the list after loading.
void FavouritesDialog::importNames() {
    const QString path = m_chooseImport ? m_chooseImport() : QString();
    if (path.isEmpty()) {
        return;
    }
    std::vector<int> ticks(static_cast<size_t>(m_list.Count()), 0);
    for (int i = 0; i < m_list.Count(); ++i) {
        ticks[static_cast<size_t>(i)] = m_list.AllFavourites || m_list.Item(i).Favourite;
    }
    for (QTreeWidgetItem* node : methodNodes()) {
        ticks[static_cast<size_t>(entryOfNode(node))] = isTicked(node);
    }
    m_list.LoadFavourites(m_shell, toStdString(path), false);
    fillTree(&ticks);
}

void FavouritesDialog::exportNames() {
    const QString path = m_chooseExport ? m_chooseExport() : QString();
    if (path.isEmpty()) {
        return;
    }
    // The tree's names are applied first so that the written file carries them. The list's own
    // captions are then read back from the program's file.
    applyCaptions();
    m_list.SaveFavourites(m_shell, toStdString(path), false, true);
    // The export leaves the list's own captions as the program's file has them.
    m_list.LoadFavourites(m_shell, m_favouritesPath, false);
}

bool FavouritesDialog::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_tree && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Space) {
        toggle(m_tree->currentItem());
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void FavouritesDialog::accept() {
    // Captions and ticks go to the list before NormalizeFavourites, which then sees the final
    // ticks. The display options follow, then the dialog closes.
    applyCaptions();
    for (QTreeWidgetItem* node : methodNodes()) {
        m_list.Item(entryOfNode(node)).Favourite = isTicked(node);
    }
    m_list.NormalizeFavourites();
    m_list.Ordered = m_ordered->isChecked();
    m_list.ShowGroupName = m_showGroupName->isChecked();
    m_list.ShowMethodFlags = m_showMethodFlags->isChecked();
    QDialog::accept();
}

}  // namespace pentad
