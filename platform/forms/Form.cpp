#include "Form.h"

#include "ControlFactory.h"
#include "FormRegistry.h"
#include "Screen.h"
#include "Twips.h"
#include "platform/runtime/Error.h"
#include "platform/win/Processes.h"

#include <algorithm>
#include <QApplication>
#include <QCloseEvent>
#include <QResizeEvent>
#include <QSessionManager>
#include <QWindow>

namespace forms {
namespace {

constexpr qint32 controlNotFound = 730;
constexpr qint32 nameAlreadyUsed = 727;
constexpr qint32 modalFormDisplayed = 401;

// The desktop session's end reaches every loaded form once, however many forms there are.
void watchSessionEnd() {
    static const bool watching = [] {
        QObject::connect(qGuiApp, &QGuiApplication::commitDataRequest, qGuiApp, [](QSessionManager& manager) {
            if (!endSession() && manager.allowsInteraction()) manager.cancel();
        });
        return true;
    }();
    (void)watching;
}

}  // namespace

Control& Controls::Item(const QString& name) const {
    for (const auto& control : m_items)
        if (control->Name().compare(name, Qt::CaseInsensitive) == 0) return *control;
    rt::raise(controlNotFound, QStringLiteral("Control '") + name + QStringLiteral("' not found"));
}

bool Controls::Contains(const QString& name) const {
    return std::any_of(m_items.begin(), m_items.end(),
                       [&](const auto& control) { return control->Name().compare(name, Qt::CaseInsensitive) == 0; });
}

Control& Controls::Item(qint32 index) const {
    if (index < 0 || index >= Count()) rt::raise(rt::err::SubscriptOutOfRange);
    return *m_items[size_t(index)];
}

Form::Form(QWidget* parent) : QDialog(parent), m_component(win::currentComponent()) {
    if (qGuiApp) watchSessionEnd();
    load();
}

Form::~Form() { registry::forget(this); }

void Form::load() {
    if (m_loaded) return;
    m_loaded = true;
    registry::loaded().push_back(this);
}

void Form::setVisible(bool visible) {
    if (visible && !isVisible() && isWindow() && !isModal()) {
        for (Form* form : loadedForms(m_component))
            if (form != this && form->isModal() && form->isVisible())
                rt::raise(modalFormDisplayed, QStringLiteral("Can't show non-modal form when modal form is displayed"));
    }
    if (visible) {
        load();
        registry::bringToFront(this);
    }
    // A modal form runs its own loop until it is answered, so it is always shown.
    if (visible && isWindow() && !isModal() && !isVisible()) {
        switch (win::firstShowCommand(win::SW_SHOWNORMAL)) {
        case win::SW_HIDE: return;
        case win::SW_SHOWMINIMIZED:
        case win::SW_MINIMIZE: setWindowState(windowState() | Qt::WindowMinimized); break;
        default: break;
        }
    }
    QDialog::setVisible(visible);
}

Control& Form::Add(const QString& typeName, const QString& name, Control* container, bool multiLine) {
    if (m_controls.Contains(name))
        rt::raise(nameAlreadyUsed, QStringLiteral("There is already a control with the name '") + name + QLatin1Char('\''));
    QWidget* parent = container && container->widget() ? container->widget() : this;
    QWidget* widget = newControlWidget(typeName, parent, multiLine);
    if (widget) widget->show();
    return insertControl(typeName, name, widget);
}

Control& Form::insertControl(const QString& typeName, const QString& name, QWidget* widget) {
    if (widget) widget->installEventFilter(this);
    m_controls.m_items.push_back(std::make_unique<Control>(name, typeName, widget));
    Control& control = *m_controls.m_items.back();
    if (widget) {
        m_tabOrder.push_back(&control);
        applyTabOrder();
    }
    return control;
}

void Form::Remove(const QString& name) { dropControl(m_controls.Item(name)); }

void Form::dropControl(Control& control) {
    std::erase(m_tabOrder, &control);
    delete control.widget();
    std::erase_if(m_controls.m_items, [&](const auto& item) { return item.get() == &control; });
}

qint32 Form::TabIndex(const Control& control) const {
    const auto at = std::find(m_tabOrder.begin(), m_tabOrder.end(), &control);
    if (at == m_tabOrder.end()) rt::raise(rt::err::NotSupported);
    return qint32(at - m_tabOrder.begin());
}

void Form::setTabIndex(Control& control, qint32 index) {
    if (index < 0) rt::raise(rt::err::InvalidPropertyValue);
    std::erase(m_tabOrder, &control);
    m_tabOrder.insert(m_tabOrder.begin() + std::min<size_t>(size_t(index), m_tabOrder.size()), &control);
    applyTabOrder();
}

void Form::applyTabOrder() {
    for (size_t i = 1; i < m_tabOrder.size(); ++i) QWidget::setTabOrder(m_tabOrder[i - 1]->widget(), m_tabOrder[i]->widget());
}

bool Form::askToUnload(UnloadMode mode) {
    const win::ComponentScope scope(m_component);
    bool cancel = false;
    emit QueryUnload(cancel, mode);
    return !cancel;
}

bool Form::finishUnload() {
    const win::ComponentScope scope(m_component);
    bool cancel = false;
    emit Unloading(cancel);
    if (cancel) return false;
    m_loaded = false;
    std::erase(registry::loaded(), this);
    QDialog::setVisible(false);
    return true;
}

bool Form::Unload(UnloadMode mode) {
    if (m_unloading || !m_loaded) return !m_loaded;
    m_unloading = true;
    const bool unloaded = askToUnload(mode) && finishUnload();
    m_unloading = false;
    return unloaded;
}

// The user's close is mode 0; a close that anything else asks for is an outside request.
// While the session ends, Qt closes the windows after endSession has asked every form:
// one still loaded then has refused already.
void Form::closeEvent(QCloseEvent* event) {
    if (qGuiApp->isSavingSession()) {
        event->setAccepted(!m_loaded);
        return;
    }
    if (Unload(event->spontaneous() ? FormControlMenu : AppTaskManager))
        event->accept();
    else
        event->ignore();
}

Control* Form::ActiveControl() const {
    for (const QWidget* widget = focusWidget(); widget && widget != this; widget = widget->parentWidget())
        for (const auto& control : m_controls)
            if (control->widget() == widget) return control.get();
    return nullptr;
}

// As the Windows rule's z-order switch, the shown window changes in place: a widget's change
// of flags would hide it and make its native window anew, and a window manager that begins
// to manage the short-lived window finds none of its hints and asks the person to place it.
void Form::setTopMost(bool top) {
    if (QWindow* handle = windowHandle()) handle->setFlag(Qt::WindowStaysOnTopHint, top);
    if (!isVisible()) setWindowFlag(Qt::WindowStaysOnTopHint, top);
    registry::bringToFront(this);
}

bool Form::isTopMost() const {
    const QWindow* handle = windowHandle();
    return (handle ? handle->flags() : windowFlags()).testFlag(Qt::WindowStaysOnTopHint);
}

double Form::TextWidth(const QString& text) const { return forms::TextWidth(font(), text); }
double Form::TextHeight(const QString& text) const { return forms::TextHeight(font(), text); }

// Qt places a window by its frame (move, pos) but sizes its client area (resize, size).
QMargins Form::frameMargins() const {
    const QRect whole = frameGeometry(), client = geometry();
    return {client.left() - whole.left(), client.top() - whole.top(), whole.right() - client.right(),
            whole.bottom() - client.bottom()};
}

double Form::Left() const { return toTwips(x()); }
double Form::Top() const { return toTwips(y()); }
namespace {
// The window manager frames every window of the program alike: the frame it gave the last
// form is the one a form not framed yet will get.
QMargins& lastFrame() {
    static QMargins frame;
    return frame;
}
}  // namespace

QMargins Form::expectedFrame() const {
    if (!isWindow()) return {};
    const QMargins own = frameMargins();
    if (!own.isNull()) lastFrame() = own;
    return lastFrame();
}

double Form::Width() const {
    const QMargins frame = expectedFrame();
    return toTwips(width() + frame.left() + frame.right());
}
double Form::Height() const {
    const QMargins frame = expectedFrame();
    return toTwips(height() + frame.top() + frame.bottom());
}
void Form::setLeft(double twips) { move(toPixels(twips), y()); }
void Form::setTop(double twips) { move(x(), toPixels(twips)); }
void Form::setWidth(double twips) { resizeWhole(QSize(toPixels(twips), toPixels(Height()))); }
void Form::setHeight(double twips) { resizeWhole(QSize(toPixels(Width()), toPixels(twips))); }

void Form::Move(double left, double top, double width, double height) {
    move(toPixels(left), toPixels(top));
    resizeWhole(QSize(toPixels(width), toPixels(height)));
}

// A window not framed yet is sized for the frame it is expected to get, so that it is not
// resized later, at whatever moment the window manager frames it, unless that frame differs.
void Form::resizeWhole(QSize whole) {
    // A platform that frames a window as it makes it tells the frame once the window is made.
    if (isWindow()) winId();
    const QMargins frame = expectedFrame();
    const QSize client(std::max(0, whole.width() - frame.left() - frame.right()),
                       std::max(0, whole.height() - frame.top() - frame.bottom()));
    const QSize before = size();
    resize(client);
    // The Windows rule tells a window its new size at once, shown or not; Qt holds a hidden
    // widget's resize back until it is shown, when what it lays out may have moved.
    if (!isVisible() && testAttribute(Qt::WA_PendingResizeEvent)) {
        setAttribute(Qt::WA_PendingResizeEvent, false);
        QResizeEvent resized(client, before);
        QCoreApplication::sendEvent(this, &resized);
    }
    if (isWindow() && frameMargins().isNull())
        m_sizeAwaitingFrame = {whole, client};
    else
        m_sizeAwaitingFrame.reset();
}

// Qt learns the frame once the window manager has framed the window: by the move, the
// paint of the framed window or its activation that follows. A size set since by other
// means is kept.
bool Form::event(QEvent* event) {
    const bool handled = QDialog::event(event);
    const QEvent::Type type = event->type();
    if (m_sizeAwaitingFrame && (type == QEvent::Move || type == QEvent::Resize || type == QEvent::Show ||
                                type == QEvent::Paint || type == QEvent::WindowActivate)) {
        if (size() != m_sizeAwaitingFrame->client)
            m_sizeAwaitingFrame.reset();
        else if (!frameMargins().isNull())
            resizeWhole(m_sizeAwaitingFrame->whole);
    }
    return handled;
}

bool Form::eventFilter(QObject* watched, QEvent* event) {
    // A caption may need another box at another font, measured once the widget has taken it.
    if (event->type() == QEvent::FontChange && watched->isWidgetType())
        QMetaObject::invokeMethod(
            watched,
            [this, widget = static_cast<QWidget*>(watched)] {
                for (const auto& control : m_controls.m_items)
                    if (control->widget() == widget) control->place();
            },
            Qt::QueuedConnection);
    if (m_keyPreview && previewKey(event)) return true;
    if (controlKeyUp(watched, event)) return true;
    return QDialog::eventFilter(watched, event);
}

}  // namespace forms
