// SPDX-License-Identifier: GPL-3.0-or-later
// The ratings tab: the list over the ratings with the sort mark of the
// column they are sorted by.
#include "stakes/ratings_pane.h"

#include <algorithm>

#include <QAction>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QSignalBlocker>
#include <QTableView>
#include <QVBoxLayout>

#include "app/workspace.h"
#include "stakes/ratings_baseline.h"
#include "stakes/ratings_model.h"
#include "widgets/list_view.h"

namespace pentad {

RatingsPane::RatingsPane(Workspace& workspace, QWidget* parent) : QWidget(parent) {
    // The baseline is created first, so the model gets its pointer before the view first asks for
    // cells.
    m_baseline = new RatingsBaseline(workspace, this);
    m_model = new RatingsModel(workspace, this);
    m_model->setBaseline(m_baseline);
    m_view = makeListView("lvRatings", m_model, QAbstractItemView::ExtendedSelection, this);
    QHeaderView* header = m_view->horizontalHeader();
    const StakeBook& book = workspace.stakes();
    // The indicator is set before sorting is enabled. Enabling it sorts by that indicator, which
    // reaches the model's sort, and since no sorter is set yet that call does nothing.
    header->setSortIndicator(book.ratingsSortColumn,
                             book.ratingsDescending ? Qt::DescendingOrder : Qt::AscendingOrder);
    m_view->setSortingEnabled(true);
    const QFontMetrics metrics = header->fontMetrics();
    // The first column is fixed at 300 pixels. Each other column gets the wider of its caption and
    // a sample value, plus 20 pixels: the comparison columns, the columns from 12 and the rest
    // each use their own sample.
    m_view->setColumnWidth(0, 300);
    for (int c = 1; c < RatingsModel::kColumnCount; ++c) {
        const QString caption = m_model->headerData(c, Qt::Horizontal).toString();
        const int sample = metrics.horizontalAdvance(c >= RatingsModel::kBaselineColumn
                                                         ? QStringLiteral("-00000.00 ± 0.00")
                                                     : c >= 12 ? QStringLiteral("-000.000%")
                                                               : QStringLiteral("000000"));
        m_view->setColumnWidth(c, std::max(metrics.horizontalAdvance(caption), sample) + 20);
    }

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(m_view);

    // Hides or shows the comparison columns once at the start; after that they follow every
    // changed signal, which also redraws the cells.
    showBaselineColumns();
    connect(m_baseline, &RatingsBaseline::changed, this, [this] {
        showBaselineColumns();
        m_model->repaint();
    });

    connect(m_view->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &RatingsPane::selectionChanged);
    // A reset clears the selection, so listeners of selectionChanged are told through the same
    // signal.
    connect(m_model, &QAbstractItemModel::modelReset, this, &RatingsPane::selectionChanged);
    // A double click on empty space gives an invalid index and is ignored.
    connect(m_view, &QTableView::doubleClicked, this, [this](const QModelIndex& index) {
        if (index.isValid()) {
            emit rowActivated();
        }
    });
}

void RatingsPane::bindCommands(const QList<QAction*>& contextMenu) {
    m_view->addActions(contextMenu);
}

std::vector<int> RatingsPane::selectedRows() const {
    return pentad::selectedRows(*m_view);
}

bool RatingsPane::hasSelection() const {
    return m_view->selectionModel()->hasSelection();
}

// The model is reset only when rows were added, removed or reordered.
void RatingsPane::refresh(bool rowsChanged, int sortColumn, bool descending) {
    if (rowsChanged) {
        m_model->reload();
    }
    QHeaderView* header = m_view->horizontalHeader();
    // With sorting enabled, a new indicator would make the view sort again through the model's
    // sorter. Blocking the header's signals only moves the mark.
    QSignalBlocker block(header);
    header->setSortIndicator(sortColumn, descending ? Qt::DescendingOrder : Qt::AscendingOrder);
}

void RatingsPane::repaint() {
    m_model->repaint();
}

void RatingsPane::showBaselineColumns() {
    // Columns 18 to 20 are hidden together whenever the option is off.
    for (int c = RatingsModel::kBaselineColumn; c < RatingsModel::kColumnCount; ++c) {
        m_view->setColumnHidden(c, !m_baseline->shown());
    }
}

void RatingsPane::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Showing the tab is one point where out-of-date figures get computed. update itself skips the
    // work when they are hidden, current or the shell is busy.
    m_baseline->update();
}

}  // namespace pentad
