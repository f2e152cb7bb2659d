// SPDX-License-Identifier: GPL-3.0-or-later
#include "views/view_controls.h"

#include <algorithm>
#include <climits>

#include <QAction>
#include <QEvent>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QSplitter>
#include <QTableView>

#include "app/workspace.h"
#include "filters/filter_texts.h"
#include "shell/command_set.h"
#include "views/view_pane_texts.h"
#include "widgets/qt_text.h"

namespace pentad {
namespace {

// Pixels added to the font height for each grid row.
constexpr int kRowPadding = 4;

// Runs a function when Enter is pressed in the watched field.
class EnterWatcher : public QObject {
public:
    EnterWatcher(QObject* parent, std::function<void()> entered)
        : QObject(parent), m_entered(std::move(entered)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // Return and Enter are consumed after the callback runs; every other event passes on.
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                m_entered();
                return true;
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> m_entered;
};

}  // namespace

QSpinBox* makeLengthField(const char* name, int* target, int* setting, QWidget* parent,
                          std::function<void()> entered) {
    auto* field = new QSpinBox(parent);
    field->setObjectName(QString::fromUtf8(name));
    // Any positive int is allowed, never 0 or below.
    field->setRange(1, INT_MAX);
    // The field starts at the target clamped to at least 1, and the target takes the field's
    // value: a target of -5 becomes 1.
    field->setValue(std::max(1, *target));
    *target = field->value();
    field->setMinimumWidth(80);
    // Keeps the target, and the setting when given, equal to the field on every change. Both
    // pointers must outlive the field.
    QObject::connect(field, &QSpinBox::valueChanged, field, [target, setting](int v) {
        *target = v;
        if (setting != nullptr) {
            *setting = v;
        }
    });
    field->installEventFilter(new EnterWatcher(field, [field, entered = std::move(entered)] {
        // Commits typed text first, so the value, and through valueChanged the target, is current
        // before the callback runs.
        field->interpretText();
        entered();
    }));
    return field;
}

QLabel* makeLengthLabel(QSpinBox* field, QWidget* parent) {
    auto* label = new QLabel(uiText(texts::kViewLengthLabel), parent);
    label->setBuddy(field);
    return label;
}

QPushButton* makeButton(const char* name, QWidget* parent) {
    auto* button = new QPushButton(parent);
    button->setObjectName(QString::fromUtf8(name));
    return button;
}

// Takes the address of the action pointer, so the pointer may be set later. The returned function
// checks it at each call and does nothing while it is null or disabled. The pointer variable must
// outlive the function.
std::function<void()> whenEnabled(QAction* const* action, std::function<void()> work) {
    return [action, work = std::move(work)] {
        if (*action != nullptr && (*action)->isEnabled()) {
            work();
        }
    };
}

QTableView* makeGridView(const char* name, QAbstractItemModel* model, QWidget* parent) {
    auto* view = new QTableView(parent);
    view->setObjectName(QString::fromUtf8(name));
    view->setModel(model);
    view->setSelectionBehavior(QAbstractItemView::SelectItems);
    view->setSelectionMode(QAbstractItemView::ExtendedSelection);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->setContextMenuPolicy(Qt::ActionsContextMenu);
    view->setWordWrap(false);
    view->setCornerButtonEnabled(false);
    view->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Rows have a fixed height of the font height plus kRowPadding.
    view->verticalHeader()->setDefaultSectionSize(view->fontMetrics().height() + kRowPadding);
    view->horizontalHeader()->setHighlightSections(false);
    view->verticalHeader()->setHighlightSections(false);
    return view;
}

// Parented to the splitter, so it is deleted with it, and it watches the splitter's resizes.
LowerPartHeight::LowerPartHeight(QSplitter* splitter) : QObject(splitter), m_splitter(splitter) {
    splitter->installEventFilter(this);
}

int LowerPartHeight::height() const {
    // A height not yet applied is reported as is, so saving before the first layout keeps the
    // request.
    if (m_pending > 0) {
        return m_pending;
    }
    const QList<int> sizes = m_splitter->sizes();
    // The lower pane's size, or 0 unless the splitter has exactly two panes.
    return sizes.size() == 2 ? sizes[1] : 0;
}

void LowerPartHeight::setHeight(int height) {
    // The height is at least 1 and applies only when the splitter is taller; otherwise it stays
    // pending. For example, a 600-pixel splitter with a 5-pixel handle and a request of 260 gives
    // sizes 335 and 260.
    m_pending = std::max(1, height);
    if (m_splitter->height() > m_pending) {
        const int upper = m_splitter->height() - m_splitter->handleWidth() - m_pending;
        m_splitter->setSizes({upper, m_pending});
        m_pending = 0;
    }
}

bool LowerPartHeight::eventFilter(QObject* watched, QEvent* event) {
    // Each resize retries a pending height until it fits.
    if (watched == m_splitter && event->type() == QEvent::Resize && m_pending > 0) {
        setHeight(m_pending);
    }
    return QObject::eventFilter(watched, event);
}

QAction* makeSeparator(QObject* parent, const char* caption) {
    auto* separator = new QAction(parent);
    // Without a caption the separator has no text.
    if (caption != nullptr) {
        separator->setText(uiText(caption));
    }
    separator->setSeparator(true);
    return separator;
}

std::vector<CellRange> selectionRanges(const QItemSelectionModel& selection) {
    std::vector<CellRange> ranges;
    // One CellRange per selection rectangle, as top, left, bottom, right; overlapping rectangles
    // may repeat cells.
    for (const QItemSelectionRange& r : selection.selection()) {
        ranges.push_back({r.top(), r.left(), r.bottom(), r.right()});
    }
    return ranges;
}

ViewFilterCommands addViewFilterCommands(CommandSet& commands, Workspace& workspace,
                                         const char* includeName, const char* excludeName,
                                         const char* caption, std::function<bool()> enabled,
                                         std::function<ViewValues()> values) {
    // Both commands need combinations present and the caller's own condition.
    auto canFilter = [&workspace, enabled] { return !workspace.combs().empty() && enabled(); };
    // values() is called when a command runs, so it reads the selection at that moment.
    auto run = [&workspace, values, caption](bool exclude) {
        // The applied-filter list names the tab as the user reads it.
        filterByView(workspace.shell(), workspace.combs(), workspace.filters(), values(),
                     toStdString(uiText(caption)), exclude);
    };
    ViewFilterCommands pair;
    pair.include = commands.add({.name = includeName,
                                 .caption = texts::kKeepSelected,
                                 .hint = texts::kHintViewInclude,
                                 .enabled = canFilter,
                                 .execute = [run] { run(false); }});
    pair.exclude = commands.add({.name = excludeName,
                                 .caption = texts::kDeleteSelected,
                                 .hint = texts::kHintViewExclude,
                                 .enabled = canFilter,
                                 .execute = [run] { run(true); }});
    return pair;
}

}  // namespace pentad
