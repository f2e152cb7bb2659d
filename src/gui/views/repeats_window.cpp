// SPDX-License-Identifier: GPL-3.0-or-later
#include "views/repeats_window.h"

#include <algorithm>

#include <QChart>
#include <QChartView>
#include <QCloseEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineSeries>
#include <QPushButton>
#include <QRandomGenerator>
#include <QSpinBox>
#include <QSplitter>
#include <QTableView>
#include <QVBoxLayout>

#include "app/workspace.h"
#include "shell/ini_file.h"
#include "shell/shell.h"
#include "shell/window_placement.h"
#include "views/graph_chart.h"
#include "views/repeats.h"
#include "views/repeats_model.h"
#include "views/view_controls.h"
#include "views/view_pane_texts.h"
#include "views/view_texts.h"
#include "widgets/list_view.h"
#include "widgets/qt_text.h"

namespace pentad {
namespace {

// Chart height used when the settings have no GraphHeight.
constexpr int kDesignedGraphHeight = 260;
constexpr int kMarkerSize = 2;

// A colour of random hue that stays readable on a white chart.
QColor randomColour() {
    // Saturation and value are fixed at 200 of 255; only the hue, from 0 to 359, is random.
    return QColor::fromHsv(QRandomGenerator::global()->bounded(360), 200, 200);
}

}  // namespace

RepeatsWindow::RepeatsWindow(Workspace& workspace, QWidget* parent)
    : QWidget(parent, Qt::Window), m_workspace(workspace) {
    setObjectName(QStringLiteral("TFormAnalyzeRepeats"));
    // The window frees itself once closeEvent has saved its settings.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(uiText(texts::kRepeatsCaption));
    resize(900, 640);
    const IniFile& frm = workspace.frm();
    // Both lengths come from the settings file, or from the defaults when absent.
    m_drawsLength =
        static_cast<int>(frm.readInt(kRepeatsSection, "DrawsLength", kDefaultRepeatsLength));
    m_drawsDeep = static_cast<int>(frm.readInt(kRepeatsSection, "DrawsDeep", kDefaultRepeatsDepth));
    m_length =
        makeLengthField("edDrawsLength", &m_drawsLength, nullptr, this, [this] { calculate(); });
    m_depth = makeLengthField("edDrawsDeep", &m_drawsDeep, nullptr, this, [this] { calculate(); });
    m_calc = makeButton("btnCalc", this);
    m_calc->setText(uiText(texts::kRepeatsCalc));
    connect(m_calc, &QPushButton::clicked, this, &RepeatsWindow::calculate);

    m_model = new RepeatsModel(this);
    m_view = makeListView("lvRepeats", m_model, QAbstractItemView::ExtendedSelection, this);
    m_view->horizontalHeader()->setStretchLastSection(true);
    m_view->setColumnWidth(0, 80);
    m_view->setColumnWidth(1, 90);
    m_view->setColumnWidth(2, 110);
    m_chart = new QChartView(makeGraphChart(), this);
    m_chart->setObjectName(QStringLiteral("chRepeats"));
    m_chart->setRenderHint(QPainter::Antialiasing);

    auto* fields = new QFormLayout;
    fields->addRow(uiText(texts::kRepeatsLengthLabel), m_length);
    fields->addRow(uiText(texts::kRepeatsDepthLabel), m_depth);
    auto* top = new QHBoxLayout;
    top->addLayout(fields);
    top->addWidget(m_calc, 0, Qt::AlignBottom);
    top->addStretch(1);
    m_splitter = new QSplitter(Qt::Vertical, this);
    m_splitter->setChildrenCollapsible(false);
    m_splitter->addWidget(m_view);
    m_splitter->addWidget(m_chart);
    m_chartHeight = new LowerPartHeight(m_splitter);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addLayout(top);
    layout->addWidget(m_splitter, 1);

    // Placement and column widths are restored under guard, so a failure is reported instead of
    // stopping construction.
    m_workspace.shell().guard("%s", [&] {
        restoreWindowPlacement(*this, frm, kRepeatsSection);
        restoreColumnWidths(*m_view, frm, kRepeatsSection);
    });
    // The chart height is requested after layout. LowerPartHeight keeps it pending until the
    // splitter is tall enough.
    m_chartHeight->setHeight(
        static_cast<int>(frm.readInt(kRepeatsSection, "GraphHeight", kDesignedGraphHeight)));
}

void RepeatsWindow::calculate() {
    Shell& shell = m_workspace.shell();
    // Does nothing while the shell is busy, so Enter or a click during another job is ignored.
    if (!shell.isIdle()) {
        return;
    }
    const TDrawsArray& draws = m_workspace.archive().draws();
    // The lengths are copied before the work starts, since the progress callback processes events
    // and fields may change meanwhile.
    const int length = m_drawsLength;
    const int depth = m_drawsDeep;
    shell.guard("%s", [&] {
        BusyScope busy(shell);
        RepeatsAnalysis analysis;
        {
            // The progress maximum is the length capped at the number of draws: a length of 100
            // with 60 draws gives 60.
            ProgressScope progress(shell, texts::kStatusCollecting,
                                   std::min(length, static_cast<int>(draws.size())));
            analysis = analyseRepeats(draws, length, depth, [&shell] {
                shell.stepProgress();
                shell.processEvents();
            });
        }
        const GraphData data = repeatsGraphData(analysis);
        {
            ProgressScope progress(shell, texts::kStatusRepeatCharts,
                                   static_cast<int>(analysis.rows.size()));
            QChart* chart = m_chart->chart();
            showGraphData(*chart, data);
            for (QAbstractSeries* series : chart->series()) {
                auto* line = static_cast<QLineSeries*>(series);
                line->setColor(randomColour());
                line->setMarkerSize(kMarkerSize);
                line->setPointsVisible(true);
            }
            // The chart stage advances its progress by the row count in one step, after drawing.
            shell.stepProgress(static_cast<int>(analysis.rows.size()));
        }
        // The list is updated last. If anything above fails, guard reports it and the list keeps
        // the previous analysis.
        m_model->show(std::move(analysis));
    });
}

void RepeatsWindow::closeEvent(QCloseEvent* event) {
    m_workspace.shell().guard("%s", [&] {
        IniFile& frm = m_workspace.frm();
        // The setting writes are grouped in one batch on the settings file.
        IniFile::Batch batch(frm);
        frm.writeInt(kRepeatsSection, "DrawsLength", m_drawsLength);
        frm.writeInt(kRepeatsSection, "DrawsDeep", m_drawsDeep);
        frm.writeInt(kRepeatsSection, "GraphHeight", m_chartHeight->height());
        saveColumnWidths(*m_view, frm, kRepeatsSection);
        saveWindowPlacement(*this, frm, kRepeatsSection);
    });
    // Closing is accepted even if saving failed.
    event->accept();
}

}  // namespace pentad
