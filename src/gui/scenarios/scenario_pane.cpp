// SPDX-License-Identifier: GPL-3.0-or-later
// The scenario tab: the line list over the current scenario and the five
// panels of the scenario status bar.
#include "scenarios/scenario_pane.h"

#include <algorithm>

#include <QAction>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QSplitter>
#include <QTableView>
#include <QVBoxLayout>

#include "app/workspace.h"
#include "scenarios/scenario_model.h"
#include "scenarios/scenario_texts.h"
#include "shell/error.h"
#include "widgets/list_view.h"
#include "widgets/qt_text.h"

namespace pentad {
namespace {

// Designed widths of the comment and options columns; the filters share the
// rest at their own width.
constexpr int kCommentWidth = 150;
constexpr int kOptionsWidth = 360;
constexpr int kFilterWidth = 220;
// Minimum widths of the status panels; the free text takes the rest.
constexpr std::array<int, 4> kPanelWidths = {90, 80, 90, 100};

}  // namespace

// The constructor builds the list, the status row and the splitter, then connects the view's
// signals; the closing showStatus() fills the panels before any run has happened.
ScenarioPane::ScenarioPane(Workspace& workspace, QWidget* parent)
    : QWidget(parent), m_workspace(workspace) {
    m_model = new ScenarioModel(workspace, this);
    m_view = makeListView("lvScript", m_model, QAbstractItemView::ExtendedSelection, this);
    m_view->setColumnWidth(ScenarioModel::CommentColumn, kCommentWidth);
    m_view->setColumnWidth(ScenarioModel::OptionsColumn, kOptionsWidth);
    // Each of columns 2..8 gets the same filter width.
    for (int c = ScenarioModel::FirstFilterColumn; c < ScenarioModel::kColumnCount; ++c) {
        m_view->setColumnWidth(c, kFilterWidth);
    }

    auto* statusRow = new QHBoxLayout;
    statusRow->setSpacing(2);
    // Each of the five panels is named sbScript1..sbScript5; indexes 0..3 take their minimum
    // widths from kPanelWidths, and index 4 falls to the else branch and takes all spare width
    // with stretch 1.
    for (size_t i = 0; i < m_panels.size(); ++i) {
        auto* panel = new QLabel(this);
        panel->setObjectName(QStringLiteral("sbScript%1").arg(i + 1));
        panel->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
        panel->setContentsMargins(2, 0, 2, 0);
        if (i < kPanelWidths.size()) {
            panel->setMinimumWidth(kPanelWidths[i]);
            statusRow->addWidget(panel);
        } else {
            // A long variant text must not widen the window.
            panel->setMinimumWidth(1);
            // The Ignored horizontal policy lets the layout shrink this label below its text's
            // size hint.
            panel->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
            statusRow->addWidget(panel, 1);
        }
        m_panels[i] = panel;
    }

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    // The splitter holds only the list until addLowerPanel() adds a second widget, and neither
    // part can be collapsed to nothing.
    m_split = new QSplitter(Qt::Vertical, this);
    m_split->setChildrenCollapsible(false);
    m_split->addWidget(m_view);
    layout->addWidget(m_split, 1);
    layout->addLayout(statusRow);

    // Changes to the selection and moves of the current index both emit the one selectionChanged
    // signal; its receivers read currentRow() and selectedRows() themselves.
    connect(m_view->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &ScenarioPane::selectionChanged);
    connect(m_view->selectionModel(), &QItemSelectionModel::currentChanged, this,
            &ScenarioPane::selectionChanged);
    connect(m_view, &QAbstractItemView::doubleClicked, this, &ScenarioPane::rowActivated);
    showStatus();
}

void ScenarioPane::addLowerPanel(QWidget* panel, int height) {
    m_split->addWidget(panel);
    // Stretch factor 1 on index 0 hands any later resize of the splitter to the list, so the lower
    // panel keeps its height.
    m_split->setStretchFactor(0, 1);
    // The sizes come from the splitter's present height: a height of 500 with a panel of 150 gives
    // 350 and 150. The list is held to at least 1 pixel when the panel is taller than the
    // splitter.
    m_split->setSizes({std::max(1, m_split->height() - height), height});
}

void ScenarioPane::bindCommands(const QList<QAction*>& contextMenu) {
    m_view->addActions(contextMenu);
}

int ScenarioPane::currentRow() const {
    const QModelIndex current = m_view->selectionModel()->currentIndex();
    return current.isValid() ? current.row() : -1;
}

std::vector<int> ScenarioPane::selectedRows() const {
    return pentad::selectedRows(*m_view);
}

void ScenarioPane::selectRow(int row) {
    // Rows out of range, -1 included, are ignored.
    if (row < 0 || row >= m_model->rowCount()) {
        return;
    }
    const QModelIndex index = m_model->index(row, 0);
    m_view->selectionModel()->setCurrentIndex(
        index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    m_view->scrollTo(index);
}

void ScenarioPane::refresh() {
    // A count that differs from the scenario's means lines were added or removed, which needs a
    // model reset; an equal count needs only the cells redrawn.
    if (m_model->rowCount() != m_workspace.scenario().count()) {
        m_model->reload();
    } else {
        m_model->repaint();
    }
    showStatus();
}

void ScenarioPane::showStatus() {
    const ScenarioRunner& runner = m_workspace.runner();
    const ScenarioStatus& status = runner.status();
    // While a run is going on, the line count comes from the runner's status; otherwise it comes
    // from the scenario.
    const int lines = runner.running() ? status.lines : m_workspace.scenario().count();
    m_panels[0]->setText(uiText(format(texts::kPanelLines, lines)));
    m_panels[1]->setText(uiText(format(texts::kPanelCycle, status.cycle)));
    m_panels[2]->setText(uiText(format(texts::kPanelLine, status.line)));
    m_panels[3]->setText(uiText(format(texts::kPanelRunStakes, status.stakes)));
    m_panels[4]->setText(uiText(status.text));
    // The free text may be cut off because of its Ignored size policy, so the tool tip carries it
    // whole.
    m_panels[4]->setToolTip(m_panels[4]->text());
}

void ScenarioPane::setRunning(bool running) {
    // A disabled view takes no clicks, selection or keys for as long as the run lasts.
    m_view->setEnabled(!running);
}

}  // namespace pentad
