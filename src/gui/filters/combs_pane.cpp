// SPDX-License-Identifier: GPL-3.0-or-later
// The combinations tab: the list over the combination set, the field of
// draws to exclude, and the applied-filters list.
#include "filters/combs_pane.h"

#include <algorithm>
#include <climits>

#include <QAction>
#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QSplitter>
#include <QTableView>
#include <QVBoxLayout>

#include "app/workspace.h"
#include "filters/combination_texts.h"
#include "filters/combs_model.h"
#include "widgets/action_button.h"
#include "widgets/gui_texts.h"
#include "widgets/list_view.h"
#include "widgets/qt_text.h"

namespace pentad {
namespace {

// Both lists get the same setup here: whole-row selection, no editing, no row header and no
// highlighted header sections. Row height is fixed at the font's line height plus 4 pixels, so the
// header never sizes rows by their content.
void setUpList(QTableView* view) {
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->setWordWrap(false);
    view->setCornerButtonEnabled(false);
    view->verticalHeader()->hide();
    view->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    view->verticalHeader()->setDefaultSectionSize(view->fontMetrics().height() + 4);
    view->horizontalHeader()->setHighlightSections(false);
    view->horizontalHeader()->setMinimumSectionSize(16);
}

}  // namespace

// Both models take the pane as parent, so they live as long as it does, and both read the same
// workspace. Each row of the combination list corresponds to one entry of that workspace's set.
CombsPane::CombsPane(const Workspace& workspace, QWidget* parent) : QWidget(parent) {
    m_model = new CombsModel(workspace, this);
    m_filters = new AppliedFiltersModel(workspace, this);

    m_view = new QTableView(this);
    m_view->setObjectName(QStringLiteral("lvCombs"));
    m_view->setModel(m_model);
    setUpList(m_view);
    m_view->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_view->setContextMenuPolicy(Qt::ActionsContextMenu);
    const QFontMetrics metrics = m_view->fontMetrics();
    // Each column is as wide as a sample of digits in the view's font plus 10 pixels: seven digits
    // for the number, two for each digit column and three for the sum.
    constexpr int kPadding = 10;
    m_view->setColumnWidth(CombsModel::NumberColumn,
                           metrics.horizontalAdvance(QStringLiteral("0000000")) + kPadding);
    for (int c = CombsModel::FirstDigitColumn; c < CombsModel::SumColumn; ++c) {
        m_view->setColumnWidth(c, metrics.horizontalAdvance(QStringLiteral("00")) + kPadding);
    }
    m_view->setColumnWidth(CombsModel::SumColumn,
                           metrics.horizontalAdvance(QStringLiteral("000")) + kPadding);

    m_filtersView = new QTableView(this);
    m_filtersView->setObjectName(QStringLiteral("lvFilters"));
    m_filtersView->setModel(m_filters);
    setUpList(m_filtersView);
    m_filtersView->setSelectionMode(QAbstractItemView::SingleSelection);
    // The caption takes what the value and count columns leave of the pane.
    QHeaderView* filtersHeader = m_filtersView->horizontalHeader();
    filtersHeader->setSectionResizeMode(0, QHeaderView::Stretch);
    // The value and count columns are as wide as their own header caption plus the padding and 6
    // extra pixels. Column 0 is left out because it stretches.
    for (int c = 1; c < AppliedFiltersModel::kColumnCount; ++c) {
        const QString caption = m_filters->headerData(c, Qt::Horizontal).toString();
        m_filtersView->setColumnWidth(
            c, filtersHeader->fontMetrics().horizontalAdvance(caption) + kPadding + 6);
    }

    m_splitter = new QSplitter(Qt::Vertical, this);
    m_splitter->setObjectName(QStringLiteral("spCombs"));
    // Neither list can be dragged down to zero height.
    m_splitter->setChildrenCollapsible(false);
    m_splitter->addWidget(m_view);
    m_splitter->addWidget(m_filtersView);
    // When the pane grows or shrinks, the combination list takes the change and the filters list
    // keeps its height.
    m_splitter->setStretchFactor(0, 1);
    m_splitter->setStretchFactor(1, 0);
    // Splitter resizes reach eventFilter, which applies a filters height that was set before the
    // splitter had a usable size.
    m_splitter->installEventFilter(this);

    m_excludeButton = new QPushButton(uiText(texts::kExcludeLabel), this);
    m_excludeButton->setObjectName(QStringLiteral("btnCombsDelExists"));
    m_exclude = new QSpinBox(this);
    m_exclude->setObjectName(QStringLiteral("edDrawsExclude"));
    // The stored count may be negative. The field shows it as 0 because the range starts at 0.
    m_exclude->setRange(0, INT_MAX);
    m_exclude->setValue(std::max(0, workspace.form().DrawsExclude));
    m_exclude->setMinimumWidth(70);
    const QString hint = uiText(texts::kExcludeHint);
    m_exclude->setToolTip(hint);
    m_excludeButton->setToolTip(hint);
    // The count field is watched so eventFilter can catch Enter.
    m_exclude->installEventFilter(this);

    auto* excludeRow = new QHBoxLayout;
    excludeRow->addWidget(m_excludeButton);
    excludeRow->addWidget(m_exclude);
    excludeRow->addStretch(1);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(m_splitter, 1);
    layout->addLayout(excludeRow);

    // The spin box signal is forwarded straight on as the pane's own signal. Every value change,
    // typed or stepped, reaches listeners.
    connect(m_exclude, &QSpinBox::valueChanged, this, &CombsPane::excludeCountChanged);
    // Moving the current row also emits selectionChanged, so listeners hear about focus moves that
    // leave the selection as it was.
    connect(m_view->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &CombsPane::selectionChanged);
    connect(m_view->selectionModel(), &QItemSelectionModel::currentChanged, this,
            &CombsPane::selectionChanged);
}

void CombsPane::bindCommands(QAction* exclude, const QList<QAction*>& contextMenu) {
    bindButton(m_excludeButton, exclude, true);
    // The view's context menu policy is ActionsContextMenu, so these actions form its right-click
    // menu.
    m_view->addActions(contextMenu);
}

int CombsPane::currentRow() const {
    const QModelIndex current = m_view->selectionModel()->currentIndex();
    return current.isValid() ? current.row() : -1;
}

bool CombsPane::hasSelection() const {
    return m_view->selectionModel()->hasSelection();
}

std::vector<int> CombsPane::selectedRows() const {
    // The name is qualified because the member function of the same name hides the free helper.
    return pentad::selectedRows(*m_view);
}

void CombsPane::refresh(bool setChanged) {
    // A changed set needs both models reloaded. The filters list then scrolls to its last row.
    // Without a change in the set, the combination cells only repaint, for example after the
    // colouring option changes.
    if (setChanged) {
        m_model->reload();
        m_filters->reload();
        if (m_filters->rowCount() > 0) {
            m_filtersView->scrollToBottom();
        }
    } else {
        m_model->repaint();
    }
}

void CombsPane::setIdle(bool idle) {
    m_exclude->setEnabled(idle);
}

int CombsPane::filtersHeight() const {
    // A height that has not been applied yet is reported as is, so a value set before layout is
    // not lost when it is read back.
    if (m_pendingFiltersHeight > 0) {
        return m_pendingFiltersHeight;
    }
    return m_splitter->sizes().value(1);
}

void CombsPane::setFiltersHeight(int height) {
    // The height is clamped to at least 1 because 0 means that nothing is pending.
    m_pendingFiltersHeight = std::max(1, height);
    // The height is applied only once the splitter is taller than it. The list gets the rest minus
    // the handle. For example, a 500-pixel splitter with a 5-pixel handle and a request of 120
    // gives the list 375. Otherwise the request stays pending for the next resize.
    if (m_splitter->height() > m_pendingFiltersHeight) {
        const int list = m_splitter->height() - m_splitter->handleWidth() - m_pendingFiltersHeight;
        m_splitter->setSizes({list, m_pendingFiltersHeight});
        m_pendingFiltersHeight = 0;
    }
}

bool CombsPane::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_exclude && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // interpretText commits the typed digits to the value first, which may emit
            // excludeCountChanged, so listeners of excludeEntered see the new count. Returning
            // true keeps the key from the spin box.
            m_exclude->interpretText();
            emit excludeEntered();
            return true;
        }
    }
    // Each splitter resize retries a pending height until it fits.
    if (watched == m_splitter && event->type() == QEvent::Resize && m_pendingFiltersHeight > 0) {
        setFiltersHeight(m_pendingFiltersHeight);
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace pentad
