#include "Form.h"
#include "platform/keyboard/ModalKeyboard.h"

#include "ControlFactory.h"
#include "FormRegistry.h"
#include "Screen.h"
#include "platform/runtime/Error.h"
#include "platform/win/Processes.h"

#include <algorithm>
#include <QApplication>
#include <QCloseEvent>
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
    keepKeysInModalWindows();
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
    // Named before it shows: a panel enters the program's list of windows by its name.
    if (widget) {
        widget->setObjectName(name);
        widget->show();
    }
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
