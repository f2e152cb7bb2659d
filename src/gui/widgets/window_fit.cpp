// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/window_fit.h"

#include <algorithm>
#include <vector>

#include <QApplication>
#include <QEvent>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QMainWindow>
#include <QMessageBox>
#include <QPointer>
#include <QScreen>
#include <QWidget>

namespace pentad {
namespace {

// The frame a window manager adds around a window that has not been shown
// yet (its size is known only once it is): a title bar and thin borders.
constexpr int kFrameTop = 40;
constexpr int kFrameSide = 8;
// Buttons (close, minimise, maximise) and the icon take about a title bar's
// height each; three of them on either side of the centred title.
constexpr int kTitleBarButtons = 3;
constexpr int kTitleBarButtonPadding = 12;

bool isFittedWindow(const QWidget& w) {
    // The main window keeps the place and size the user gave it.
    if (!w.isWindow() || qobject_cast<const QMainWindow*>(&w) != nullptr) {
        return false;
    }
    const Qt::WindowType type = w.windowType();
    return (type == Qt::Window || type == Qt::Dialog) &&
           !w.testAttribute(Qt::WA_DontShowOnScreen) &&
           !w.windowFlags().testFlag(Qt::FramelessWindowHint);
}

QScreen* screenOf(const QWidget& window) {
    if (const QWidget* owner = window.parentWidget()) {
        if (QScreen* screen = owner->window()->screen()) {
            return screen;
        }
    }
    QScreen* screen = window.screen();
    return screen != nullptr ? screen : QGuiApplication::primaryScreen();
}

// The frame around the window: known once it was shown, else assumed.
QMargins frameMargins(const QWidget& window) {
    const QRect frame = window.frameGeometry();
    const QRect inner = window.geometry();
    if (frame != inner) {
        return {inner.left() - frame.left(), inner.top() - frame.top(),
                frame.right() - inner.right(), frame.bottom() - inner.bottom()};
    }
    return {kFrameSide / 2, kFrameTop - kFrameSide / 2, kFrameSide / 2, kFrameSide / 2};
}

void fitTitle(QWidget& window) {
    const int needed = titleBarWidth(window);
    if (window.maximumWidth() < needed) {
        window.setMaximumWidth(needed);
    }
    if (window.minimumWidth() < needed) {
        window.setMinimumWidth(needed);
    }
}

// The windows in the order they were shown or activated, the latest last.
std::vector<QPointer<QWidget>>& recentWindows() {
    static std::vector<QPointer<QWidget>> windows;
    return windows;
}

void noteFrontWindow(QWidget& window) {
    std::vector<QPointer<QWidget>>& windows = recentWindows();
    std::erase_if(windows, [&](const QPointer<QWidget>& w) { return !w || w == &window; });
    windows.emplace_back(&window);
}

class WindowFitter : public QObject {
public:
    using QObject::QObject;

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (!watched->isWidgetType()) {
            return false;
        }
        const QEvent::Type type = event->type();
        if (type != QEvent::Show && type != QEvent::ShowToParent &&
            type != QEvent::WindowActivate) {
            return false;
        }
        auto* w = static_cast<QWidget*>(watched);
        if (!isFittedWindow(*w)) {
            return false;
        }
        if (type == QEvent::WindowActivate) {
            noteFrontWindow(*w);
        } else if (type == QEvent::Show) {
            noteFrontWindow(*w);
            // Before the window reaches the screen.
            fitTitle(*w);
            fitToScreen(*w);
        } else if (qobject_cast<QMessageBox*>(w) != nullptr && w->width() < titleBarWidth(*w)) {
            // A message box sizes itself when it is shown, to its text alone.
            w->setFixedWidth(titleBarWidth(*w));
            fitToScreen(*w);
        }
        return false;
    }
};

}  // namespace

int titleBarWidth(const QWidget& window) {
    QFont font = QApplication::font("QMdiSubWindowTitleBar");
    font.setBold(true);
    const QFontMetrics metrics(font);
    const int button = metrics.height() + kTitleBarButtonPadding;
    return metrics.horizontalAdvance(window.windowTitle()) + 2 * kTitleBarButtons * button;
}

void fitToScreen(QWidget& window) {
    QScreen* screen = screenOf(window);
    if (screen == nullptr || window.isMaximized() || window.isFullScreen()) {
        return;
    }
    // The window without its frame must lie inside the free area less the
    // frame.
    const QMargins frame = frameMargins(window);
    const QRect available = screen->availableGeometry().marginsRemoved(frame);
    const QSize size = window.size().boundedTo(available.size()).expandedTo(window.minimumSize());
    if (size != window.size()) {
        window.resize(size);
    }
    QRect inner(window.geometry().topLeft(), size);
    if (!window.isVisible() && !window.testAttribute(Qt::WA_Moved)) {
        if (const QWidget* owner = window.parentWidget()) {
            inner.moveCenter(owner->window()->geometry().center());
        }
    }
    inner.moveLeft(
        std::max(available.left(), std::min(inner.left(), available.right() - inner.width() + 1)));
    inner.moveTop(
        std::max(available.top(), std::min(inner.top(), available.bottom() - inner.height() + 1)));
    if (inner.topLeft() != window.geometry().topLeft()) {
        // A window is moved by the corner of its frame.
        window.move(inner.topLeft() - QPoint(frame.left(), frame.top()));
    }
}

void showChildWindow(QWidget& window) {
    fitTitle(window);
    fitToScreen(window);
    window.show();
    window.raise();
    window.activateWindow();
}

QWidget* frontWindow(const QWidget* except) {
    const std::vector<QPointer<QWidget>>& windows = recentWindows();
    for (auto it = windows.rbegin(); it != windows.rend(); ++it) {
        QWidget* w = it->data();
        if (w != nullptr && w != except && w->isVisible()) {
            return w;
        }
    }
    return nullptr;
}

void installWindowFitting() {
    static WindowFitter* fitter = nullptr;
    if (fitter == nullptr) {
        fitter = new WindowFitter(QCoreApplication::instance());
        QCoreApplication::instance()->installEventFilter(fitter);
    }
}

}  // namespace pentad
