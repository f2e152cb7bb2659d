// SPDX-License-Identifier: GPL-3.0-or-later
// The ledger tab: the list over the ledger file and the painting of the
// stake and result digits, each digit on its own so that matches stand out.
#include "stakes/stakes_pane.h"

#include <algorithm>

#include <QAction>
#include <QApplication>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QVBoxLayout>

#include "app/workspace.h"
#include "shell/window_placement.h"
#include "stakes/stake_texts.h"
#include "stakes/stakes_model.h"
#include "widgets/list_view.h"
#include "widgets/qt_text.h"

namespace pentad {
namespace {

// Pen for matched digits. On a selected row the matched digits keep their bold font but take the
// highlighted-text colour instead (see paint).
const QColor kMatchColor(0x00, 0x00, 0xFF);

// Draws "d;d;d;d;d" with the matching digits in bold blue.
class StakeDigitsDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // Lets the style draw the cell without its text, then draws the pieces between ";" one by one,
    // centred as a group, with each matched position in bold.
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        // Only the stake and result cells of a scored stake carry a mask. Every other cell,
        // including the placeholder row of an empty ledger, gets the default painting.
        const QVariant mask = index.data(StakesModel::MatchMaskRole);
        if (!mask.isValid()) {
            QStyledItemDelegate::paint(painter, option, index);
            return;
        }
        // The option is filled from the model first, so that opt.text holds the cell text to
        // split.
        QStyleOptionViewItem opt(option);
        initStyleOption(&opt, index);
        const QStringList digits = opt.text.split(QLatin1Char(';'));
        // With the text cleared, the style draws the background, selection and focus but no text,
        // so the digits are not drawn twice.
        opt.text.clear();
        const QWidget* widget = opt.widget;
        QStyle* style = widget != nullptr ? widget->style() : QApplication::style();
        style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, widget);

        // The text rectangle the style would have used; all pieces are placed and clipped inside
        // it.
        const QRect area = style->subElementRect(QStyle::SE_ItemViewItemText, &opt, widget);
        QFont bold = opt.font;
        bold.setBold(true);
        const QFontMetrics normalMetrics(opt.font);
        const QFontMetrics boldMetrics(bold);
        const QString separator = QStringLiteral(";");
        const int bits = mask.toInt();
        // Only pieces 0..4 can be marked, and bit i stands for piece i. Example: mask 5 (binary
        // 101) marks the first and third digits.
        auto matched = [bits](int i) { return i < 5 && (bits & (1 << i)) != 0; };
        // Measured with the same fonts the drawing loop uses, so the centring below matches what
        // is painted. Bold digits are wider than plain ones.
        int total = 0;
        for (int i = 0; i < digits.size(); ++i) {
            total += (matched(i) ? boldMetrics : normalMetrics).horizontalAdvance(digits[i]);
            if (i + 1 < digits.size()) {
                total += normalMetrics.horizontalAdvance(separator);
            }
        }
        const bool selected = (opt.state & QStyle::State_Selected) != 0;
        const QColor plain = selected ? opt.palette.color(QPalette::HighlightedText)
                                      : opt.palette.color(QPalette::Text);
        // The painter is shared with the other cells, so its font, pen and clip are restored at
        // the end.
        painter->save();
        painter->setClipRect(area);
        // Example: area width 120 and total 80 start the group 20 px in. When the text is wider
        // than the area it starts at the left edge and the clip cuts it off.
        int x = area.left() + std::max(0, (area.width() - total) / 2);
        for (int i = 0; i < digits.size(); ++i) {
            const bool hit = matched(i);
            painter->setFont(hit ? bold : opt.font);
            painter->setPen(hit && !selected ? kMatchColor : plain);
            const int width = (hit ? boldMetrics : normalMetrics).horizontalAdvance(digits[i]);
            painter->drawText(QRect(x, area.top(), width, area.height()), Qt::AlignCenter,
                              digits[i]);
            x += width;
            if (i + 1 < digits.size()) {
                painter->setFont(opt.font);
                painter->setPen(plain);
                const int sepWidth = normalMetrics.horizontalAdvance(separator);
                painter->drawText(QRect(x, area.top(), sepWidth, area.height()), Qt::AlignCenter,
                                  separator);
                x += sepWidth;
            }
        }
        painter->restore();
    }
};

}  // namespace

// The model reads the ledger length before the view exists, so the view starts with the right
// number of rows.
StakesPane::StakesPane(Workspace& workspace, QWidget* parent) : QWidget(parent) {
    m_model = new StakesModel(workspace, this);
    m_model->reload();
    m_view = makeListView("lvStakes", m_model, QAbstractItemView::ContiguousSelection, this);
    m_view->setItemDelegate(new StakeDigitsDelegate(m_view));
    // The designed widths, widened where this font needs more for a caption
    // or for the longest kind name.
    const QFontMetrics metrics = m_view->horizontalHeader()->fontMetrics();
    // A copy of the nine designed widths, one per column, in column order.
    std::vector<int> widths(std::begin(kStakeColumnWidths), std::end(kStakeColumnWidths));
    for (int c = 0; c < StakesModel::kColumnCount; ++c) {
        const QString caption = m_model->headerData(c, Qt::Horizontal).toString();
        // The caption width plus 16 px of padding, kept only when it is wider than the designed
        // width.
        widths[static_cast<size_t>(c)] =
            std::max(widths[static_cast<size_t>(c)], metrics.horizontalAdvance(caption) + 16);
    }
    // Column 1 is KindColumn. Its width also covers the scenario kind caption, plus 12 px.
    widths[1] = std::max(
        widths[1],
        metrics.horizontalAdvance(uiText(texts::kStakeKindCaptions[kStakeScenario])) +
            12);
    setColumnWidths(*m_view, widths);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(m_view);

    connect(m_view->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &StakesPane::selectionChanged);
    // A reset drops the view's selection, so listeners are told then as well and can read
    // selectedRange again.
    connect(m_model, &QAbstractItemModel::modelReset, this, &StakesPane::selectionChanged);
}

void StakesPane::bindCommands(const QList<QAction*>& contextMenu) {
    m_view->addActions(contextMenu);
}

// Takes the lowest top and the highest bottom over all selection ranges and turns them into
// 1-based positions; first stays 0 while unset.
std::pair<int, int> StakesPane::selectedRange() const {
    int first = 0;
    int last = 0;
    for (const QItemSelectionRange& range : m_view->selectionModel()->selection()) {
        if (first == 0 || range.top() + 1 < first) {
            first = range.top() + 1;
        }
        last = std::max(last, range.bottom() + 1);
    }
    // Example: on an empty ledger, selecting the placeholder row gives first 1 and last min(1, 0)
    // = 0. Since last is below first, the result is {0, 0}. Rows 2..4 give {3, 5}.
    last = std::min(last, m_model->recordCount());
    if (first < 1 || last < first) {
        return {0, 0};
    }
    return {first, last};
}

// The view is not scrolled when records were removed or only rewritten in place.
void StakesPane::refresh(bool scrollToEnd) {
    const bool grew = m_model->reload();
    if (grew && scrollToEnd) {
        const QModelIndex last = m_model->index(m_model->rowCount() - 1, 0);
        m_view->scrollTo(last);
        // NoUpdate moves the focus to the last row without changing the selection.
        m_view->selectionModel()->setCurrentIndex(last, QItemSelectionModel::NoUpdate);
    }
}

}  // namespace pentad
