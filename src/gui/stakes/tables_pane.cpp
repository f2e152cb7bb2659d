// SPDX-License-Identifier: GPL-3.0-or-later
// The regular stakes tab: the list over the rules.
#include "stakes/tables_pane.h"

#include <algorithm>

#include <QAction>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QTableView>
#include <QVBoxLayout>

#include "shell/window_placement.h"
#include "stakes/tables_model.h"
#include "widgets/list_view.h"

namespace pentad {

TablesPane::TablesPane(Workspace& workspace, QWidget* parent) : QWidget(parent) {
    m_model = new TablesModel(workspace, this);
    m_view = makeListView("lvTables", m_model, QAbstractItemView::ExtendedSelection, this);
    // The comment takes most of the room; the other columns fit their captions.
    const QFontMetrics metrics = m_view->horizontalHeader()->fontMetrics();
    // Column 0 holds the comment and gets 300 px. Each other column gets its caption width plus 20
    // px, and at least 50 px.
    std::vector<int> widths = {300};
    for (int c = 1; c < TablesModel::kColumnCount; ++c) {
        const QString caption = m_model->headerData(c, Qt::Horizontal).toString();
        widths.push_back(std::max(50, metrics.horizontalAdvance(caption) + 20));
    }
    setColumnWidths(*m_view, widths);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(m_view);

    connect(m_view->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &TablesPane::selectionChanged);
    // currentRow follows the focused index, which can move without the selection changing, so
    // listeners are told then too.
    connect(m_view->selectionModel(), &QItemSelectionModel::currentChanged, this,
            &TablesPane::selectionChanged);
    connect(m_model, &QAbstractItemModel::modelReset, this, &TablesPane::selectionChanged);
}

void TablesPane::bindCommands(const QList<QAction*>& contextMenu) {
    m_view->addActions(contextMenu);
}

int TablesPane::currentRow() const {
    const QModelIndex current = m_view->selectionModel()->currentIndex();
    // Example: on an empty list, a stale current index on row 0 is not below rowCount 0, so the
    // result is -1.
    return current.isValid() && current.row() < m_model->rowCount() ? current.row() : -1;
}

std::vector<int> TablesPane::selectedRows() const {
    // The qualified name calls the free helper from the list_view header and not this member,
    // which would call itself.
    return pentad::selectedRows(*m_view);
}

// reload keeps the selection when the number of rules is unchanged; otherwise the model is reset.
void TablesPane::refresh() {
    m_model->reload();
}

}  // namespace pentad
