// SPDX-License-Identifier: GPL-3.0-or-later
#include "views/graph_chart.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <QAreaSeries>
#include <QBrush>
#include <QChart>
#include <QLegend>
#include <QLineSeries>
#include <QPen>
#include <QValueAxis>

#include "widgets/qt_text.h"

namespace pentad {
namespace {

// Fills a chart from GraphData. showGraphData clears the old series, adds each band as a filled
// area between its low and high lines, then adds each series as a line, tracking the extent of
// every point as it goes. valueAxis finds or creates one axis per orientation and keeps it across
// redraws, so repeated calls only reset ranges and ticks. Horizontal ticks use a 1-2-5 step from
// tickStep. The vertical range always includes zero and gets a little headroom before Qt rounds it
// to nice numbers.
constexpr int kMaxTicks = 12;
constexpr qreal kMarkerSize = 3;

// A step of 1, 2 or 5 times a power of ten that gives at most kMaxTicks.
double tickStep(double range) {
    // The step is at least 1, since the x labels show no decimals. Example: a range of 470 gives
    // raw 39.2 and power 10; the first factor whose multiple reaches it is 5, so the step is 50,
    // about nine ticks.
    const double raw = std::max(1.0, range / kMaxTicks);
    const double power = std::pow(10.0, std::floor(std::log10(raw)));
    for (double factor : {1.0, 2.0, 5.0, 10.0}) {
        if (factor * power >= raw) {
            return factor * power;
        }
    }
    return 10 * power;
}

// The chart's value axis of that orientation, made on first use.
QValueAxis* valueAxis(QChart& chart, Qt::Orientation orientation) {
    // Reuses the first value axis already present in that orientation.
    for (QAbstractAxis* axis : chart.axes(orientation)) {
        if (auto* values = qobject_cast<QValueAxis*>(axis)) {
            return values;
        }
    }
    auto* axis = new QValueAxis;
    chart.addAxis(axis, orientation == Qt::Horizontal ? Qt::AlignBottom : Qt::AlignLeft);
    return axis;
}

}  // namespace

QChart* makeGraphChart() {
    auto* chart = new QChart;
    chart->setBackgroundRoundness(0);
    chart->setMargins(QMargins(4, 4, 4, 4));
    chart->legend()->setAlignment(Qt::AlignBottom);
    return chart;
}

QList<QLineSeries*> showGraphData(QChart& chart, const GraphData& data) {
    // removeAllSeries deletes the previous series, so pointers returned by an earlier call must
    // not be used after this.
    chart.removeAllSeries();
    QList<QLineSeries*> labelled;
    // x starts inverted so the first point sets both ends. y starts at 0 so the vertical range
    // always includes zero.
    double minX = std::numeric_limits<double>::max();
    double maxX = std::numeric_limits<double>::lowest();
    double minY = 0;
    double maxY = 0;
    auto extend = [&](const GraphPoint& p) {
        minX = std::min(minX, double(p.x));
        maxX = std::max(maxX, double(p.x));
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    };
    // Bands first, so the lines are drawn over them.
    for (const GraphBand& b : data.bands) {
        auto* low = new QLineSeries;
        auto* high = new QLineSeries;
        for (const GraphPoint& p : b.low) {
            low->append(p.x, p.y);
            extend(p);
        }
        for (const GraphPoint& p : b.high) {
            high->append(p.x, p.y);
            extend(p);
        }
        // The two band lines are not added to the chart themselves; the area is drawn between
        // them, with high as its upper edge.
        auto* area = new QAreaSeries(high, low);
        area->setName(toQString(b.lowTitle) + QStringLiteral(" – ") + toQString(b.highTitle));
        QColor fill{QRgb(b.rgb)};
        area->setBrush(fill);
        // The outline is a darker shade of the fill, its brightness divided by 1.3.
        area->setPen(QPen(fill.darker(130), 1));
        chart.addSeries(area);
    }
    for (const GraphSeries& s : data.series) {
        auto* series = new QLineSeries;
        series->setName(uiText(s.title));
        QList<QPointF> points;
        points.reserve(static_cast<qsizetype>(s.points.size()));
        for (const GraphPoint& p : s.points) {
            points.append(QPointF(p.x, p.y));
            extend(p);
        }
        series->replace(points);
        // The theme gives a colour on adding; a colour of its own replaces it.
        chart.addSeries(series);
        QPen pen = series->pen();
        if (!s.autoColour) {
            pen.setColor(QColor(QRgb(s.rgb)));
        }
        pen.setWidth(2);
        series->setPen(pen);
        series->setColor(pen.color());
        series->setPointsVisible(s.markers);
        series->setMarkerSize(kMarkerSize);
        if (s.labels) {
            // Labels show each point's y value, and with clipping off, labels near the plot edge
            // may draw outside it.
            series->setPointLabelsFormat(QStringLiteral("@yPoint"));
            series->setPointLabelsVisible(true);
            series->setPointLabelsClipping(false);
            labelled.append(series);
        }
    }
    // With no points at all, a default range of 0..1 keeps the axis valid.
    if (minX > maxX) {
        minX = 0;
        maxX = 1;
    }
    // A single x value would give an empty range; for example, all points at x = 7 give a range of
    // 7..8.
    if (maxX - minX < 1) {
        maxX = minX + 1;
    }
    // The axes stay with the chart; a redraw only sets their ranges.
    QValueAxis* axisX = valueAxis(chart, Qt::Horizontal);
    axisX->setLabelFormat(QStringLiteral("%.0f"));
    axisX->setRange(minX, maxX);
    axisX->setTickType(QValueAxis::TicksDynamic);
    const double step = tickStep(maxX - minX);
    // Anchoring the ticks on the first multiple of the step at or above minX keeps the labels
    // round; for example, minX 123 and step 50 put the first tick at 150.
    axisX->setTickAnchor(std::ceil(minX / step) * step);
    axisX->setTickInterval(step);
    QValueAxis* axisY = valueAxis(chart, Qt::Vertical);
    const double span = std::max(1.0, maxY - minY);
    // Below zero the lower bound drops a further 5% of the span, and the top always gains 8%.
    // Example: y from 0 to 40 gives 0..43.2 before nice numbers round it.
    axisY->setRange(minY < 0 ? minY - span * 0.05 : 0, maxY + span * 0.08);
    axisY->applyNiceNumbers();
    // Every series, bands included, is attached to both kept axes, since newly added series start
    // unattached.
    for (QAbstractSeries* series : chart.series()) {
        series->attachAxis(axisX);
        series->attachAxis(axisY);
    }
    return labelled;
}

}  // namespace pentad
