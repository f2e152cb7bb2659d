// SPDX-License-Identifier: GPL-3.0-or-later
#include "views/graph_pane.h"

#include <algorithm>

#include <QAction>
#include <QChart>
#include <QChartView>
#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QLineSeries>
#include <QPainter>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QVBoxLayout>

#include "app/workspace.h"
#include "shell/command_set.h"
#include "views/graph_chart.h"
#include "views/view_controls.h"
#include "views/view_pane_texts.h"
#include "widgets/action_button.h"
#include "widgets/qt_text.h"

namespace pentad {
namespace {

// Builds the graph tab: a chooser of graph statistics, a length field, a draw button, and a chart
// whose labelled series a check box switches. GraphPage m_page holds the data. refresh copies the
// chosen entry, the window length and the sort order into it, lets it decide whether to rebuild,
// and only then redraws through showGraphData. The choice itself lives in the workspace's
// statistics page. fillChooser writes that choice back into the combo box with signals blocked, so
// refilling never starts a refresh. The length field and the chooser refresh through whenEnabled
// with the address of m_drawAction, which createCommands sets.
constexpr int kMarkerSize = 4;

// A small square in the series' green with a magenta outline.
QImage valueMarker() {
    // The outline colour fills the whole 4×4 image first. The inner 2×2 square is then painted in
    // the main colour, leaving a one-pixel border.
    QImage image(kMarkerSize, kMarkerSize, QImage::Format_ARGB32);
    image.fill(QColor(QRgb(kGraphMarkerOutline)));
    QPainter painter(&image);
    painter.fillRect(1, 1, kMarkerSize - 2, kMarkerSize - 2, QColor(QRgb(kGraphMainColor)));
    return image;
}

}  // namespace

GraphPane::GraphPane(Workspace& workspace, QWidget* parent)
    : QWidget(parent),
      m_workspace(workspace),
      m_page(workspace.shell(), workspace.stats(), workspace.archive()) {
    setObjectName(QStringLiteral("tsGraphs"));
    // The length starts from the saved form value, and the length field is given the addresses of
    // both this value and the form's.
    m_page.length = workspace.form().DrawsGraphLen;

    m_chooser = new QComboBox(this);
    m_chooser->setObjectName(QStringLiteral("cbGraphType"));
    m_chooser->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    m_chooser->setMinimumContentsLength(24);
    m_chooser->setMaxVisibleItems(24);
    auto* chooserLabel = new QLabel(uiText(texts::kGraphTypeLabel), this);
    chooserLabel->setBuddy(m_chooser);
    m_length = makeLengthField("edDrawsGraphLen", &m_page.length, &workspace.form().DrawsGraphLen,
                               this, whenEnabled(&m_drawAction, [this] { refresh(false); }));
    QLabel* lengthLabel = makeLengthLabel(m_length, this);
    m_draw = makeButton("btnDrawsGraphDraw", this);
    m_labels = new QCheckBox(uiText(texts::kGraphTabLabels), this);
    m_labels->setObjectName(QStringLiteral("cbGraphTabLabels"));

    m_chart = new QChartView(makeGraphChart(), this);
    m_chart->setObjectName(QStringLiteral("chDrawsGraph"));
    m_chart->setRenderHint(QPainter::Antialiasing);

    auto* top = new QHBoxLayout;
    top->addWidget(chooserLabel);
    top->addWidget(m_chooser, 1);
    top->addWidget(lengthLabel);
    top->addWidget(m_length);
    top->addWidget(m_draw);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addLayout(top);
    layout->addWidget(m_chart, 1);
    layout->addWidget(m_labels);

    connect(m_chooser, &QComboBox::currentIndexChanged, this, [this](int item) {
        // Changes made while the shell is busy are ignored. fillChooser's own changes are blocked
        // and never arrive here.
        if (m_workspace.shell().isIdle()) {
            m_workspace.statPage().setGraphChoiceIndex(item);
            whenEnabled(&m_drawAction, [this] { refresh(false); })();
        }
    });
    connect(m_labels, &QCheckBox::toggled, this, [this](bool on) {
        // Only the series made with labels are switched; the others never show any.
        for (QLineSeries* series : m_labelled) {
            series->setPointLabelsVisible(on);
        }
    });
}

QList<QAction*> GraphPane::createCommands(CommandSet& commands) {
    // The command is enabled only with a non-empty archive and a chosen graph. Its execute forces
    // a rebuild, unlike the refreshes from the chooser and the length field, which pass false.
    m_drawAction = commands.add({.name = "DrawsGraphDraw",
                                 .caption = texts::kCmdRefresh,
                                 .enabled =
                                     [this] {
                                         return !m_workspace.archive().empty() &&
                                                m_workspace.statPage().graphChoiceIndex() >= 0;
                                     },
                                 .execute = [this] { refresh(true); }});
    bindButton(m_draw, m_drawAction);
    m_chart->addAction(m_drawAction);
    // The chart's context menu lists the chart's own actions, here only the draw command.
    m_chart->setContextMenuPolicy(Qt::ActionsContextMenu);
    return {m_drawAction};
}

void GraphPane::fillChooser() {
    const StatPage& statPage = m_workspace.statPage();
    QStringList captions;
    for (int entry : statPage.graphChoices()) {
        captions.append(toQString(m_workspace.stats().ListCaption(entry, true)));
    }
    QSignalBlocker block(m_chooser);
    // The items are rebuilt only when the captions differ, so an unchanged list is left as it is.
    if (captions != m_captions) {
        m_chooser->clear();
        m_chooser->addItems(captions);
        m_captions = captions;
    }
    // A choice of -1 leaves the combo box with no current item.
    m_chooser->setCurrentIndex(statPage.graphChoiceIndex());
}

void GraphPane::refresh(bool force) {
    fillChooser();
    const StatPage& statPage = m_workspace.statPage();
    const int item = statPage.graphChoiceIndex();
    // An index outside the choices, such as -1, becomes entry -1 rather than reading past the
    // list.
    m_page.entry = item >= 0 && item < static_cast<int>(statPage.graphChoices().size())
                       ? statPage.graphChoices()[static_cast<size_t>(item)]
                       : -1;
    m_page.sorted = statPage.SortedDraws;
    bool rebuilt = false;
    // rebuilt stays false when the guarded call does not finish, and the chart then keeps its last
    // graph.
    m_workspace.shell().guard("%s", [&] { rebuilt = m_page.refresh(force); });
    if (rebuilt) {
        showGraph();
    }
}

void GraphPane::showGraph() {
    QChart* chart = m_chart->chart();
    // m_labelled is replaced on each redraw, since showGraphData deletes the series the old list
    // pointed to.
    m_labelled = showGraphData(*chart, statGraphData(m_page.graph(), true));
    for (QLineSeries* series : m_labelled) {
        // New labelled series take the check box's current state and the small square marker.
        series->setPointLabelsVisible(m_labels->isChecked());
        series->setLightMarker(valueMarker());
    }
}

void GraphPane::setIdle(bool idle) {
    // While busy, the user cannot change the chooser or the length.
    m_chooser->setEnabled(idle);
    m_length->setEnabled(idle);
}

}  // namespace pentad
