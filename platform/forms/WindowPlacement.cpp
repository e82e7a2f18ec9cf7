#include "WindowPlacement.h"

#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QProxyStyle>
#include <QGuiApplication>
#include <QScreen>
#include <QStyle>
#include <QWidget>
#include <QWindow>
#include <algorithm>

namespace forms {
namespace {

// The window it belongs to: its parent's, else the one active now.
const QWidget* ownerOf(const QWidget& window) {
    if (const QWidget* parent = window.parentWidget()) return parent->window();
    const QWidget* active = QApplication::activeWindow();
    return active && active != &window && active->isVisible() ? active : nullptr;
}

// Every kind of top-level window the window manager places: a splash too; a list or a tip
// passes it by.
bool placedByRule(const QWidget& widget) {
    if (!widget.isWindow() || widget.testAttribute(Qt::WA_Moved) || widget.testAttribute(Qt::WA_DontShowOnScreen)) return false;
    const Qt::WindowType type = widget.windowType();
    return type == Qt::Window || type == Qt::Dialog || type == Qt::Sheet || type == Qt::Tool || type == Qt::SplashScreen;
}

// Its place as its native window is made, for a window of no other (a program's first:
// its splash, the crash recovery's), given to the native window alone: it carries a place
// from its first moment, whoever maps it and whenever (twm was seen taking a restarted
// editor's splash up to be placed by hand before the editor had mapped it), and is placed
// again as it shows, at its size then. A window over another of the program waits for its
// show: a form that sizes itself once made (the search results) keeps its own size so.
void placeAsMade(QWidget& widget) {
    QWindow* handle = widget.windowHandle();
    if (placedByRule(widget) && !ownerOf(widget) && handle && widget.internalWinId())
        handle->setPosition(placeOver(widget, nullptr));
}

// A drop-down list drops below its box, as the Windows rule has it, never over it: a list
// mapped under the pointer makes a focus-follows-pointer window manager take the keyboard
// from the box's window, and the program, left without an active window, closes the list
// again at once.
class ListBelowTheBox final : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget, QStyleHintReturn* data) const override {
        return hint == SH_ComboBox_Popup ? 0 : QProxyStyle::styleHint(hint, option, widget, data);
    }
};

// One for every box, the application's: a widget does not own the style it is given.
QStyle* listBelowTheBox() {
    static QStyle* const style = [] {
        auto* made = new ListBelowTheBox(QApplication::style()->name());
        made->setParent(qApp);
        return made;
    }();
    return style;
}

// A window is placed as its native window is made and again as it is shown (sent before it
// is mapped: a place given then goes with its first map). A box gets its list's place when
// it is polished, before it can first drop.
class Placement : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Polish) {
            auto* box = qobject_cast<QComboBox*>(watched);
            if (box && box->style() != listBelowTheBox()) box->setStyle(listBelowTheBox());
            return false;
        }
        if (!watched->isWidgetType()) return false;
        auto& widget = static_cast<QWidget&>(*watched);
        if (event->type() == QEvent::WinIdChange) placeAsMade(widget);
        if (event->type() != QEvent::Show || !placedByRule(widget)) return false;
        const QWidget* owner = ownerOf(widget);
        placeOverOwner(widget, owner);
        if (widget.windowType() == Qt::Dialog && owner && widget.windowHandle() && owner->windowHandle() &&
            !widget.windowHandle()->transientParent())
            widget.windowHandle()->setTransientParent(owner->windowHandle());
        return false;
    }
};

}  // namespace

QPoint placeOver(const QWidget& window, const QWidget* owner) {
    const QScreen* screen = owner ? owner->screen() : QGuiApplication::primaryScreen();
    const QRect room = screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
    const QRect over = owner ? owner->frameGeometry() : room;
    const QSize size = window.size().boundedTo(room.size());
    QRect place(QPoint(), size);
    place.moveCenter(over.center());
    place.moveLeft(std::clamp(place.left(), room.left(), room.right() - size.width() + 1));
    // The window manager's title bar goes above the window, its height known once the window
    // was framed: a window about as tall as the screen keeps its title bar on the screen, by
    // which it is moved, and runs off at its foot instead.
    const int title = std::max(window.geometry().top() - window.frameGeometry().top(),
                               window.style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, &window));
    place.moveTop(std::max(room.top() + title, std::min(place.top(), room.bottom() - size.height() + 1)));
    return place.topLeft();
}

void placeOverOwner(QWidget& window, const QWidget* owner) { window.move(placeOver(window, owner)); }

void installWindowPlacement() {
    static bool installed = false;
    if (installed || !qApp) return;
    installed = true;
    qApp->installEventFilter(new Placement(qApp));
}

}  // namespace forms
