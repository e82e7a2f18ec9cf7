/*
 * Keeps this process's windows in one table under a mutex and brings messages to each on the
 * thread that made it, whether they come from this process or another. Look-ups try the table
 * first; several then fall back to the published entries of other processes, whose messages go out
 * through the message channel. A window may have a QObject attached, whose properties then answer
 * for visibility and geometry and take the changes made here. A new window enters the table before
 * hooks and WM_CREATE run; a destroyed one hears WM_DESTROY, loses its children and only then
 * leaves the table. Procedures, hooks and enumeration callbacks run without the table's lock held.
 */
#include "platform/win/Windows.h"

#include "platform/win/CbtHooks.h"
#include "platform/win/Components.h"
#include "platform/win/Machine.h"
#include "platform/win/MessageChannel.h"
#include "platform/win/PostsPending.h"
#include "platform/win/Processes.h"
#include "platform/win/WindowDirectory.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QHash>
#include <QMetaObject>
#include <QPointer>
#include <QRecursiveMutex>
#include <QThread>
#include <QVariant>
#include <QWidget>

#include <atomic>
#include <unistd.h>

namespace win {
namespace {

// One window of this process. It is shared, so a call in progress keeps the record valid after the
// window has left the table. Only top-level windows have a published entry, and that entry goes
// when the last reference to the record does.
struct Window {
    HWND hwnd = 0;
    HWND parent = 0;
    QString className;
    QString caption;
    LONG style = 0;
    LONG exStyle = 0;
    // Answers for the window's place only while no attached object reports a geometry of its own.
    QRect rect;
    bool iconic = false;
    bool zoomed = false;
    DWORD threadId = 0;
    ComponentId component = nullptr;  // the thread's component that made it
    QObject* threadContext = nullptr;  // lives in the window's thread
    WNDPROC procedure;
    // Not owned; it turns null by itself when the object dies, and the window then answers from
    // its own fields again.
    QPointer<QObject> object;
    std::unique_ptr<detail::PublishedWindow> published;
};

// The map and the creation order hold the same handles, since both change under one lock. Loops
// over the order rely on this when they use the looked-up record without testing it for null.
struct Table {
    QRecursiveMutex mutex;
    QHash<HWND, std::shared_ptr<Window>> windows;
    QList<HWND> order;  // creation order
    HWND foreground = 0;
    HWND focus = 0;
};
Table& table() {
    static Table t;
    return t;
}

// A count and not a flag, because sends can nest: after 1, 2 and back to 1, the outer message is
// still being handled.
thread_local int t_inSend = 0;

// One object per thread, made on first use and deleted when the thread ends. Posts and sends from
// other threads run through it, so the thread needs a running event loop, and its windows must be
// gone before it ends.
QObject* contextOfThisThread() {
    thread_local std::unique_ptr<QObject> context;
    if (!context) context = std::make_unique<QObject>();
    return context.get();
}

// The lock covers the look-up alone. The returned reference keeps the record alive, but the window
// may leave the table at any time after.
std::shared_ptr<Window> local(HWND hwnd) {
    Table& t = table();
    QMutexLocker lock(&t.mutex);
    return t.windows.value(hwnd);
}

// Asked on every message sent: the window's context lives in its thread, and comparing
// threads makes no system call, as asking for the thread's id does.
bool onWindowsThread(const Window& w) { return w.threadContext->thread() == QThread::currentThread(); }

// For calls that work on this process's windows alone: a live window of another process gives
// ACCESS_DENIED, a handle nobody holds INVALID_WINDOW_HANDLE.
std::shared_ptr<Window> localOrFail(HWND hwnd) {
    auto w = local(hwnd);
    if (!w) SetLastError(detail::findPublished(hwnd).hwnd ? error::ACCESS_DENIED : error::INVALID_WINDOW_HANDLE);
    return w;
}

// A top-level window of the toolkit's own, named by its native id as the forms hand it out
// (a dialog's handle its caller brings to the front); null on another thread or for no such
// window of this process.
QWidget* toolkitWindow(HWND hwnd) {
    // Widgets may be touched on the application's thread only, so the thread is tested before the
    // search.
    const QCoreApplication* app = QCoreApplication::instance();
    if (!hwnd || !app || QThread::currentThread() != app->thread()) return nullptr;
    QWidget* widget = QWidget::find(WId(hwnd));
    return widget && widget->isWindow() ? widget : nullptr;
}

detail::WindowEntry entryOf(const Window& w) {
    return {w.hwnd, DWORD(::getpid()), w.className, w.caption};
}

// A failure never leaves a window procedure: it would unwind through the event loop.
// Procedures report their own errors; what escapes is noted on the debugger output.
LRESULT runProcedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    auto w = local(hwnd);
    // The probe is answered here, before any procedure sees it. A window gone by the time its
    // message runs also answers 0.
    if (!w || message == WM_THREAD_PROBE) return 0;
    const WNDPROC procedure = w->procedure;  // a copy: the procedure may replace itself
    try {
        return procedure ? procedure(hwnd, message, wParam, lParam) : DefWindowProc(hwnd, message, wParam, lParam);
    } catch (const std::exception& e) {
        OutputDebugString(QStringLiteral("Window %1, message %2: %3").arg(hwnd).arg(message).arg(QString::fromLocal8Bit(e.what())));
    } catch (...) {
        OutputDebugString(QStringLiteral("Window %1, message %2: unknown failure").arg(hwnd).arg(message));
    }
    return 0;
}

// Runs a message that another thread or process sent.
LRESULT runSent(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    ++t_inSend;
    const LRESULT result = runProcedure(hwnd, message, wParam, lParam);
    // Reached after a throwing procedure too, since runProcedure lets no exception out; otherwise
    // the count would stay raised.
    --t_inSend;
    return result;
}

// The sender's pointer means nothing in this process, so WM_COPYDATA gets a new structure on this
// stack that points into the received bytes. Both last only for the call: a procedure copies what
// it wants to keep.
LRESULT deliverRemote(const detail::WireMessage& m, bool sent) {
    COPYDATASTRUCT copy;
    LPARAM lParam = m.lParam;
    if (m.message == WM_COPYDATA) {
        copy.dwData = m.copyKind;
        copy.cbData = DWORD(m.copyData.size());
        copy.lpData = m.copyData.constData();
        lParam = reinterpret_cast<LPARAM>(&copy);
    }
    return sent ? runSent(m.hwnd, m.message, m.wParam, lParam) : runProcedure(m.hwnd, m.message, m.wParam, lParam);
}

// A post belongs to the window it was posted to: when that window is destroyed before the
// post runs, the post goes with it, even if a later window has been given the same handle.
void queueOnOwner(const std::shared_ptr<Window>& w, std::function<void()> call) {
    QObject* const context = w->threadContext;
    // Queued even when the poster is on the window's own thread, so a post never runs inside the
    // call that made it.
    QMetaObject::invokeMethod(
        context,
        [context, target = std::weak_ptr<Window>(w), hwnd = w->hwnd, call = std::move(call),
         pending = std::make_shared<detail::PendingPost>()] {
            detail::runPost(context, [target, hwnd, call, pending] {
                pending->begins();
                const auto alive = target.lock();
                // Both tests are needed. A record can outlive its place in the table while some
                // call still holds it, and the handle alone could by now name a later window.
                if (alive && local(hwnd) == alive) call();
            });
        },
        Qt::QueuedConnection);
}

// What arrives from other processes goes to the window's own thread.
void startListening() {
    detail::MessageSink sink;
    sink.post = [](const detail::WireMessage& m) {
        // The message is captured by value because it runs after this function has returned; the
        // send below waits, so references are enough there.
        if (auto w = local(m.hwnd)) queueOnOwner(w, [m] { deliverRemote(m, false); });
    };
    sink.send = [](const detail::WireMessage& m) -> LRESULT {
        auto w = local(m.hwnd);
        if (!w) return 0;
        // A blocking queued call to the current thread would wait for itself for ever, so this
        // case runs directly.
        if (onWindowsThread(*w)) return deliverRemote(m, true);
        LRESULT result = 0;
        QMetaObject::invokeMethod(w->threadContext, [&] { result = deliverRemote(m, true); },
                                  Qt::BlockingQueuedConnection);
        return result;
    };
    detail::listenForMessages(sink);
}

// Visits depth first, in creation order: with children B and C, and D below B, the order is B, D,
// C. Handles are gathered under the lock and visited after it, so a visitor may create or destroy
// windows. All levels share stopped, so a refusal deep down ends the whole walk.
void forEachChild(HWND parent, bool recursive, const std::function<bool(HWND)>& visit, bool& stopped) {
    QList<HWND> children;
    {
        Table& t = table();
        QMutexLocker lock(&t.mutex);
        for (const HWND h : t.order)
            if (t.windows.value(h)->parent == parent) children << h;
    }
    for (const HWND h : children) {
        if (stopped) return;
        if (!visit(h)) {
            stopped = true;
            return;
        }
        if (recursive) forEachChild(h, true, visit, stopped);
    }
}

// An empty wish accepts everything, so a search cannot ask for windows whose caption is empty.
// Case counts.
bool matches(const QString& want, const QString& have) { return want.isEmpty() || want == have; }

// maxCount includes room for a terminating zero, as in the Windows calls: 5 gives at most four
// characters, 1 gives none, and 0 or less the whole text.
QString cut(const QString& text, int maxCount) { return maxCount > 0 ? text.left(maxCount - 1) : text; }

// Runs at once in the object's own thread and is queued from another one, so the caller may return
// before the object has changed.
void mirrorToObject(const Window& w, const char* slot) {
    if (w.object) QMetaObject::invokeMethod(w.object, slot, Qt::AutoConnection);
}

// activateWindow is no slot of a widget, so the form is called in its own thread.
void activateObject(const Window& w) {
    if (auto* widget = qobject_cast<QWidget*>(w.object.data()))
        QMetaObject::invokeMethod(widget, [widget] { widget->activateWindow(); }, Qt::AutoConnection);
}

void setObjectProperty(const Window& w, const char* name, const QVariant& value) {
    // An object without a declared property of this name gets a dynamic one, which later reads by
    // the same name find again.
    if (w.object) w.object->setProperty(name, value);
}

// A window's rectangle, as the Windows rule gives and takes it, holds its frame and title
// bar; Qt's geometry is the client area's. An object that keeps its whole rectangle itself
// places it, framed or not framed yet.
const char* const wholeGeometry = "wholeGeometry";

void placeObject(const Window& w, const QRect& whole) {
    if (!w.object) return;
    if (w.object->metaObject()->indexOfProperty(wholeGeometry) >= 0) return setObjectProperty(w, wholeGeometry, whole);
    const QRect frame = w.object->property("frameGeometry").toRect(), client = w.object->property("geometry").toRect();
    // An object that reports no valid frame or client rectangle gives no margins to take off, so
    // it gets the rectangle unchanged.
    if (!frame.isValid() || !client.isValid()) return setObjectProperty(w, "geometry", whole);
    // The frame's present margins are taken off each side. With margins of 5 left, right and below
    // and 30 above, a whole of 410 x 335 at (0, 0) becomes a client area of 400 x 300 at (5, 30).
    setObjectProperty(w, "geometry",
                      whole.adjusted(client.left() - frame.left(), client.top() - frame.top(),
                                     client.right() - frame.right(), client.bottom() - frame.bottom()));
}

// Foreground and focus are cleared along with the handle, so that a later window given the same
// handle does not inherit them.
void forget(HWND hwnd) {
    Table& t = table();
    QMutexLocker lock(&t.mutex);
    t.windows.remove(hwnd);
    t.order.removeOne(hwnd);
    if (t.foreground == hwnd) t.foreground = 0;
    if (t.focus == hwnd) t.focus = 0;
}

// The application left (another program activated) or entered again: its top-level
// windows hear WM_ACTIVATEAPP, as the Windows rule sends it.
void watchApplicationState() {
    static std::atomic<bool> watching{false};
    auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    // The application is tested first: a window made before it exists leaves the flag down, and a
    // later one tries again. The exchange lets a single caller connect.
    if (!app || watching.exchange(true)) return;
    QObject::connect(app, &QGuiApplication::applicationStateChanged, app, [](Qt::ApplicationState state) {
        if (state != Qt::ApplicationActive && state != Qt::ApplicationInactive) return;
        QList<HWND> tops;
        {
            Table& t = table();
            QMutexLocker lock(&t.mutex);
            for (const HWND h : t.order)
                if (!t.windows.value(h)->parent) tops << h;
        }
        // Sent after the lock is released: a window on another thread is waited for, and its
        // procedure needs the table. Each handle is looked up again because an earlier procedure
        // may have destroyed it.
        for (const HWND h : tops)
            if (local(h)) SendMessage(h, WM_ACTIVATEAPP, state == Qt::ApplicationActive ? TRUE : FALSE, 0);
    });
}

// Keeps a form's window caption its title, so a search by caption finds the form.
class CaptionFollower : public QObject {
public:
    // The form owns its follower, so the two end together.
    CaptionFollower(HWND hwnd, QObject* form) : QObject(form), m_hwnd(hwnd) {}
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::WindowTitleChange) return false;
        const QString title = watched->property("windowTitle").toString();
        // The comparison ends the circle: SetWindowText stores the caption before it sets the
        // form's title, so the event that follows finds both equal.
        if (title != GetWindowText(m_hwnd)) SetWindowText(m_hwnd, title);
        // False lets the form handle the event as usual.
        return false;
    }

private:
    HWND m_hwnd;
};

}  // namespace

HWND CreateWindowEx(DWORD exStyle, const QString& className, const QString& caption, LONG style, const QRect& rect,
                    HWND parent, WNDPROC procedure) {
    // A parent must be a window of this process; a published one elsewhere is refused.
    if (parent && !local(parent)) {
        SetLastError(error::INVALID_WINDOW_HANDLE);
        return 0;
    }
    auto w = std::make_shared<Window>();
    // The counter lives in the runtime folder: after the folder changed (tests give each
    // its own) it may hand out a handle a window of this process still holds.
    do {
        w->hwnd = detail::allocateWindowHandle();
        if (!w->hwnd) return 0;
    } while (local(w->hwnd));
    w->parent = parent;
    w->className = className;
    w->caption = caption;
    w->style = style;
    w->exStyle = LONG(exStyle);
    w->rect = rect;
    w->threadId = DWORD(::gettid());
    w->component = currentComponent();
    w->threadContext = contextOfThisThread();
    w->procedure = std::move(procedure);
    // Only top-level windows are published, so other processes cannot find a child window.
    if (!parent) {
        if (QCoreApplication::instance()) startListening();
        w->published = std::make_unique<detail::PublishedWindow>(entryOf(*w));
    }
    {
        // Entered before the hooks and WM_CREATE run, since both may already use the handle.
        Table& t = table();
        QMutexLocker lock(&t.mutex);
        t.windows.insert(w->hwnd, w);
        t.order << w->hwnd;
    }
    CREATESTRUCT create;
    create.hInstance = moduleInstance;
    create.hwndParent = parent;
    create.x = rect.x(), create.y = rect.y(), create.cx = rect.width(), create.cy = rect.height();
    create.style = style;
    create.lpszName = caption;
    create.lpszClass = className;
    create.dwExStyle = exStyle;
    // This and the structure it points to live on the stack, so a hook must not keep the pointers.
    CBT_CREATEWND cbt{&create, HWND_TOP};
    // A nonzero answer refuses the window. It leaves without WM_CREATE or WM_DESTROY, and its
    // published entry goes with the last reference to w.
    if (detail::runCbtHooks(HCBT_CREATEWND, w->hwnd, reinterpret_cast<LPARAM>(&cbt))) {
        forget(w->hwnd);
        return 0;
    }
    watchApplicationState();
    runProcedure(w->hwnd, WM_CREATE, 0, 0);
    return w->hwnd;
}

// Only the thread that made a window may destroy it. A hook can refuse as well, and FALSE then
// comes without an error set here.
BOOL DestroyWindow(HWND hwnd) {
    auto w = localOrFail(hwnd);
    if (!w) return FALSE;
    if (w->threadId != DWORD(::gettid())) {
        SetLastError(error::ACCESS_DENIED);
        return FALSE;
    }
    if (detail::runCbtHooks(HCBT_DESTROYWND, hwnd, 0)) return FALSE;
    runProcedure(hwnd, WM_DESTROY, 0, 0);
    bool stopped = false;
    QList<HWND> children;
    // Gathered after WM_DESTROY has run, because the procedure may have destroyed children itself
    // or made new ones.
    forEachChild(hwnd, false, [&](HWND child) { children << child; return true; }, stopped);
    for (const HWND child : children) DestroyWindow(child);
    // Last, so that the window's procedure and its children can still look it up while they are
    // being taken down.
    forget(hwnd);
    return TRUE;
}

// A procedure that wants to keep its window open answers WM_CLOSE itself and does not pass it on
// to here.
LRESULT DefWindowProc(HWND hwnd, UINT message, WPARAM, LPARAM) {
    if (message == WM_CLOSE) DestroyWindow(hwnd);
    return 0;
}

// Returns the former procedure, so the new one can pass messages on through CallWindowProc. An
// empty result may mean failure or a window that had none; CallWindowProc takes it either way and
// uses the default handling.
WNDPROC SetWindowProc(HWND hwnd, WNDPROC procedure) {
    auto w = localOrFail(hwnd);
    if (!w) return {};
    Table& t = table();
    QMutexLocker lock(&t.mutex);
    WNDPROC previous = std::move(w->procedure);
    w->procedure = std::move(procedure);
    return previous;
}

LRESULT CallWindowProc(const WNDPROC& procedure, HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    return procedure ? procedure(hwnd, message, wParam, lParam) : DefWindowProc(hwnd, message, wParam, lParam);
}

BOOL IsWindow(HWND hwnd) { return hwnd && (local(hwnd) || detail::findPublished(hwnd).hwnd) ? TRUE : FALSE; }

// Children are searched in creation order, top-level windows by handle. With windows 10, 12 and 14
// and childAfter 12, the search passes over 10 and 12 and tests 14 first, so passing the last
// result back in steps through all matches. An unknown childAfter finds nothing.
HWND FindWindowEx(HWND parent, HWND childAfter, const QString& className, const QString& caption) {
    bool passed = childAfter == 0;
    HWND found = 0;
    // Returns true to go on and false once found, as forEachChild expects. firstPublished wants
    // the opposite, so its caller below turns the answer round.
    auto visit = [&](HWND h, const QString& hisClass, const QString& hisCaption) {
        if (!passed) {
            passed = h == childAfter;
            return true;
        }
        if (matches(className, hisClass) && matches(caption, hisCaption)) {
            found = h;
            return false;
        }
        return true;
    };
    if (parent) {
        bool stopped = false;
        forEachChild(parent, false, [&](HWND h) { return visit(h, GetClassName(h), GetWindowText(h)); }, stopped);
    } else {
        // The entries carry class and caption: asking each window again would read its entry
        // once more per window. A window matched and found gone leaves the search going on.
        found = detail::firstPublished(
            [&](const detail::WindowEntry& e) { return !visit(e.hwnd, e.className, e.caption); });
    }
    return found;
}

HWND FindWindow(const QString& className, const QString& caption) { return FindWindowEx(0, 0, className, caption); }

// Asks the table, then the toolkit's own widgets, then the published entries. An unknown handle
// gives an empty text.
QString GetWindowText(HWND hwnd, int maxCount) {
    if (auto w = local(hwnd)) {
        Table& t = table();
        QMutexLocker lock(&t.mutex);
        return cut(w->caption, maxCount);
    }
    if (const QWidget* widget = toolkitWindow(hwnd)) return cut(widget->windowTitle(), maxCount);
    return cut(detail::findPublished(hwnd).caption, maxCount);
}

// Takes handle, process and caption from one look-up, so a later send to the result need not
// search the directory again.
FoundWindow LookUpWindow(HWND hwnd) {
    if (auto w = local(hwnd)) {
        Table& t = table();
        QMutexLocker lock(&t.mutex);
        return {hwnd, DWORD(::getpid()), w->caption};
    }
    const auto entry = detail::findPublished(hwnd);
    return {entry.hwnd, entry.pid, entry.caption};
}

int GetWindowTextLength(HWND hwnd) { return int(GetWindowText(hwnd).size()); }

BOOL SetWindowText(HWND hwnd, const QString& caption) {
    auto w = localOrFail(hwnd);
    if (!w) return FALSE;
    {
        Table& t = table();
        QMutexLocker lock(&t.mutex);
        // An unchanged caption leaves the published entry as it is: views set theirs again
        // whenever their settings are refreshed.
        if (w->caption != caption) {
            w->caption = caption;
            if (w->published) w->published->update(entryOf(*w));
        }
    }
    // Outside the test for a change, so that a form whose title differs from the stored caption is
    // brought back in line.
    setObjectProperty(*w, "windowTitle", caption);
    return TRUE;
}

QString GetClassName(HWND hwnd, int maxCount) {
    if (auto w = local(hwnd)) return cut(w->className, maxCount);
    return cut(detail::findPublished(hwnd).className, maxCount);
}

// An unknown handle gives 0 for both the thread and the process.
DWORD GetWindowThreadProcessId(HWND hwnd, DWORD* processId) {
    if (auto w = local(hwnd)) {
        if (processId) *processId = DWORD(::getpid());
        return w->threadId;
    }
    const auto entry = detail::findPublished(hwnd);
    if (processId) *processId = entry.pid;
    return entry.pid;  // the main thread of a program has its process's id
}

HWND GetParent(HWND hwnd) {
    auto w = local(hwnd);
    return w ? w->parent : 0;
}

// The result is the visibility before the call, not success: a hidden window now shown gives
// FALSE, as do an unknown handle and a hook's refusal.
BOOL ShowWindow(HWND hwnd, int command) {
    auto w = localOrFail(hwnd);
    if (!w) return FALSE;
    if (!w->parent) command = firstShowCommand(command);
    const bool minMax = command == SW_SHOWMINIMIZED || command == SW_MINIMIZE || command == SW_SHOWMAXIMIZED ||
                        command == SW_RESTORE || command == 7 || command == 11;
    if (minMax && detail::runCbtHooks(HCBT_MINMAX, hwnd, command)) return FALSE;
    // Read before the style changes below; GetWindowLong takes it from the attached object if
    // there is one.
    const BOOL wasVisible = (GetWindowLong(hwnd, GWL_STYLE) & WS_VISIBLE) ? TRUE : FALSE;
    {
        Table& t = table();
        QMutexLocker lock(&t.mutex);
        if (command == 0) w->style &= ~WS_VISIBLE;
        else w->style |= WS_VISIBLE;
        // Both flags are set anew each time: 2 leaves the window iconic, 3 zoomed, and 5 or 0
        // neither.
        w->iconic = command == 2 || command == 6 || command == 7 || command == 11;
        w->zoomed = command == 3;
    }
    if (command == 0) setObjectProperty(*w, "visible", false);
    else if (w->iconic) mirrorToObject(*w, "showMinimized");
    else if (w->zoomed) mirrorToObject(*w, "showMaximized");
    else if (command == 9 || command == 1) mirrorToObject(*w, "showNormal");
    else setObjectProperty(*w, "visible", true);
    return wasVisible;
}

// Climbs to the top-level window, since one hidden ancestor hides all below it. An attached
// object's own state outranks the style bit, because a form can be shown or hidden without
// ShowWindow.
BOOL IsWindowVisible(HWND hwnd) {
    for (HWND h = hwnd; h; h = GetParent(h)) {
        auto w = local(h);
        if (!w) return FALSE;
        if (w->object && !w->object->property("visible").toBool()) return FALSE;
        if (!w->object && !(w->style & WS_VISIBLE)) return FALSE;
    }
    return TRUE;
}

BOOL IsIconic(HWND hwnd) {
    auto w = local(hwnd);
    if (!w) return FALSE;
    // The user can minimize a form without any call here, so the stored flag counts only for
    // windows without an object.
    if (w->object) return w->object->property("minimized").toBool() ? TRUE : FALSE;
    return w->iconic ? TRUE : FALSE;
}

BOOL IsZoomed(HWND hwnd) {
    auto w = local(hwnd);
    if (!w) return FALSE;
    if (w->object) return w->object->property("maximized").toBool() ? TRUE : FALSE;
    return w->zoomed ? TRUE : FALSE;
}

BOOL GetWindowRect(HWND hwnd, QRect& rect) {
    auto w = localOrFail(hwnd);
    if (!w) return FALSE;
    // An object's own whole rectangle comes first, then its frame, then the stored one: the same
    // meaning of "whole" that placeObject applies when setting it.
    const QVariant whole = w->object ? w->object->property(wholeGeometry) : QVariant();
    const QVariant frame = w->object ? w->object->property("frameGeometry") : QVariant();
    rect = whole.isValid() ? whole.toRect() : frame.isValid() ? frame.toRect() : w->rect;
    return TRUE;
}

BOOL MoveWindow(HWND hwnd, int x, int y, int width, int height, bool) {
    return SetWindowPos(hwnd, HWND_TOP, x, y, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
}

BOOL SetWindowPos(HWND hwnd, HWND insertAfter, int x, int y, int width, int height, UINT flags) {
    auto w = localOrFail(hwnd);
    if (!w) return FALSE;
    QRect rect;
    // Starts from the present place so that a flag can keep half of it: from 300 x 200 at (10,
    // 20), a move to (50, 60) with SWP_NOSIZE gives 300 x 200 at (50, 60).
    GetWindowRect(hwnd, rect);
    const QRect before = rect;
    if (!(flags & SWP_NOMOVE)) rect.moveTo(x, y);
    if (!(flags & SWP_NOSIZE)) rect.setSize(QSize(width, height));
    {
        Table& t = table();
        QMutexLocker lock(&t.mutex);
        w->rect = rect;
        // Only the topmost bit is recorded; an ordinary window in insertAfter changes nothing.
        if (!(flags & SWP_NOZORDER)) {
            if (insertAfter == HWND_TOPMOST) w->exStyle |= WS_EX_TOPMOST;
            if (insertAfter == HWND_NOTOPMOST) w->exStyle &= ~WS_EX_TOPMOST;
        }
    }
    if (rect != before) placeObject(*w, rect);
    if (flags & SWP_SHOWWINDOW) ShowWindow(hwnd, 5);
    // Comes after the show, so hiding wins when both flags are given.
    if (flags & SWP_HIDEWINDOW) ShowWindow(hwnd, 0);
    return TRUE;
}

BOOL UpdateWindow(HWND hwnd) {
    auto w = localOrFail(hwnd);
    if (!w) return FALSE;
    mirrorToObject(*w, "update");
    return TRUE;
}

// 0 may be a real value, an unknown index or a failed look-up.
LONG GetWindowLong(HWND hwnd, int index) {
    auto w = localOrFail(hwnd);
    if (!w) return 0;
    if (index == GWL_EXSTYLE) return w->exStyle;
    if (index == GWL_HINSTANCE) return LONG(moduleInstance);
    if (index != GWL_STYLE) return 0;
    LONG style = w->style;
    // The stored bit can lag behind a form that was shown or hidden directly, so the object
    // decides it.
    if (w->object) style = w->object->property("visible").toBool() ? (style | WS_VISIBLE) : (style & ~WS_VISIBLE);
    return style;
}

LONG SetWindowLong(HWND hwnd, int index, LONG value) {
    auto w = localOrFail(hwnd);
    if (!w) return 0;
    Table& t = table();
    QMutexLocker lock(&t.mutex);
    LONG& field = index == GWL_EXSTYLE ? w->exStyle : w->style;
    const LONG previous = field;
    // Changes the stored number only; an attached object is shown or hidden through ShowWindow.
    if (index == GWL_STYLE || index == GWL_EXSTYLE) field = value;
    return previous;
}

// The window last noted by SetForegroundWindow, which need not be the one active on the desktop.
HWND GetForegroundWindow() {
    Table& t = table();
    QMutexLocker lock(&t.mutex);
    return t.windows.contains(t.foreground) ? t.foreground : 0;
}

BOOL SetForegroundWindow(HWND hwnd) {
    // The table goes first. A toolkit window that it does not hold is raised directly, without the
    // hook and without being noted as foreground.
    if (QWidget* widget = local(hwnd) ? nullptr : toolkitWindow(hwnd)) {
        widget->raise();
        widget->activateWindow();
        return TRUE;
    }
    auto w = localOrFail(hwnd);
    if (!w) return FALSE;
    CBTACTIVATESTRUCT activation{FALSE, GetForegroundWindow()};
    // Asked before anything changes, so a refusal leaves the former foreground window noted.
    if (detail::runCbtHooks(HCBT_ACTIVATE, hwnd, reinterpret_cast<LPARAM>(&activation))) return FALSE;
    {
        Table& t = table();
        QMutexLocker lock(&t.mutex);
        t.foreground = hwnd;
    }
    mirrorToObject(*w, "raise");
    activateObject(*w);
    return TRUE;
}

HWND GetFocus() {
    const QObject* focused = nullptr;
    if (auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance())) focused = app->focusObject();
    // The keyboard is usually held by a widget inside a form, so the search climbs its parents to
    // the nearest one that stands for a window.
    for (const QObject* o = focused; o; o = o->parent())
        if (const HWND h = WindowForObject(o)) return h;
    Table& t = table();
    QMutexLocker lock(&t.mutex);
    // A widget of no window here has the keyboard (a form's box): the window noted last lost
    // it, unless no widget stands for that window.
    if (focused) {
        const auto noted = t.windows.value(t.focus);
        if (noted && noted->object) return 0;
    }
    return t.focus;
}

HWND SetFocus(HWND hwnd) {
    auto w = localOrFail(hwnd);
    if (!w) return 0;
    // Taken before the hook and the change, as both messages and the result need the former
    // holder.
    const HWND previous = GetFocus();
    if (detail::runCbtHooks(HCBT_SETFOCUS, hwnd, LPARAM(previous))) return 0;
    detail::noteFocus(hwnd);  // before the form's own focus event, which then changes nothing
    // The loser hears first, with the new window as wParam, and then the winner with the old one.
    // The former window is looked up again because the hook may have destroyed it.
    if (previous && previous != hwnd && local(previous)) SendMessage(previous, WM_KILLFOCUS, hwnd, 0);
    mirrorToObject(*w, "setFocus");
    SendMessage(hwnd, WM_SETFOCUS, previous, 0);
    return previous;
}

// Checks the ids and joins nothing: focus is kept in the one table that all threads of the process
// share.
BOOL AttachThreadInput(DWORD attachThread, DWORD toThread, bool) {
    if (attachThread == toThread || !attachThread || !toThread) {
        SetLastError(error::INVALID_PARAMETER);
        return FALSE;
    }
    return TRUE;
}

// The callback gets handles from a copy of the list, with the directory's lock released, so it may
// look windows up or destroy them. It can therefore be given one that has just gone.
BOOL EnumWindows(const WNDENUMPROC& callback, LPARAM parameter) {
    // Published entries cover this process's top-level windows as well.
    for (const auto& entry : detail::publishedWindows())
        if (!callback(entry.hwnd, parameter)) return FALSE;
    return TRUE;
}

BOOL EnumChildWindows(HWND parent, const WNDENUMPROC& callback, LPARAM parameter) {
    bool stopped = false;
    // Parent 0 walks every window of this process, as top-level windows are stored with parent 0.
    forEachChild(parent, true, [&](HWND h) { return callback(h, parameter) != FALSE; }, stopped);
    return stopped ? FALSE : TRUE;
}

BOOL EnumThreadWindows(DWORD threadId, const WNDENUMPROC& callback, LPARAM parameter) {
    // The calling thread is a thread of its own for each component (Components.h).
    const DWORD me = DWORD(::gettid());
    const ComponentId component = currentComponent();
    QList<HWND> mine;
    {
        Table& t = table();
        QMutexLocker lock(&t.mutex);
        for (const HWND h : t.order) {
            const auto& w = t.windows.value(h);
            // The component matters only when the caller asks about its own thread; another
            // thread's top-level windows are all listed.
            if (!w->parent && w->threadId == threadId && (threadId != me || w->component == component)) mine << h;
        }
    }
    for (const HWND h : mine)
        if (!callback(h, parameter)) return FALSE;
    return TRUE;
}

BOOL PostMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    // The data hangs on a pointer that the sender may release as soon as the call returns, so it
    // cannot wait in a queue.
    if (message == WM_COPYDATA) {
        SetLastError(error::MESSAGE_SYNC_ONLY);
        return FALSE;
    }
    if (auto w = local(hwnd)) {
        queueOnOwner(w, [hwnd, message, wParam, lParam] { runProcedure(hwnd, message, wParam, lParam); });
        // TRUE means queued: the window may still go before the message runs, and the message is
        // then dropped.
        return TRUE;
    }
    const auto entry = detail::findPublished(hwnd);
    if (!entry.hwnd) {
        SetLastError(error::INVALID_WINDOW_HANDLE);
        return FALSE;
    }
    return detail::postRemote(entry.pid, {hwnd, message, wParam, lParam, 0, {}});
}

// A failed send and an answer of 0 look the same here; callers that must tell them apart use
// SendMessageTimeout.
LRESULT SendMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    LRESULT result = 0;
    return SendMessageTimeout(hwnd, message, wParam, lParam, sendTimeoutMs, result) ? result : 0;
}

namespace {
BOOL sendToProcess(DWORD processId, HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, DWORD timeoutMs, LRESULT& result) {
    detail::WireMessage m{hwnd, message, wParam, lParam, 0, {}};
    if (message == WM_COPYDATA) {
        const auto* copy = reinterpret_cast<const COPYDATASTRUCT*>(lParam);
        if (!copy) {
            SetLastError(error::INVALID_PARAMETER);
            return FALSE;
        }
        // The address is of no use in the other process. The bytes travel instead, and
        // deliverRemote builds a new structure around them.
        m.lParam = 0;
        m.copyKind = copy->dwData;
        m.copyData = QByteArray(static_cast<const char*>(copy->lpData), qsizetype(copy->cbData));
    }
    return detail::sendRemote(processId, m, timeoutMs, result) ? TRUE : FALSE;
}

// A window of this process, run on its own thread; false when the window is not one of them.
bool sendToOwnWindow(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    auto w = local(hwnd);
    if (!w) return false;
    // A direct call on the window's own thread does not count as a sent message, so InSendMessage
    // stays as it was.
    if (onWindowsThread(*w)) {
        result = runProcedure(hwnd, message, wParam, lParam);
    } else {
        // Waits for as long as the window's thread takes, since the timeout goes to other
        // processes only. The caller must not hold the table's lock, which the procedure's
        // look-ups need.
        QMetaObject::invokeMethod(w->threadContext, [&] { result = runSent(hwnd, message, wParam, lParam); },
                                  Qt::BlockingQueuedConnection);
    }
    return true;
}
}  // namespace

BOOL SendMessageTimeout(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, DWORD timeoutMs, LRESULT& result) {
    result = 0;
    if (sendToOwnWindow(hwnd, message, wParam, lParam, result)) return TRUE;
    const auto entry = detail::findPublished(hwnd);
    if (!entry.hwnd) {
        SetLastError(error::INVALID_WINDOW_HANDLE);
        return FALSE;
    }
    return sendToProcess(entry.pid, hwnd, message, wParam, lParam, timeoutMs, result);
}

// Uses the process noted in the earlier look-up and skips the directory. Handle 0 falls through to
// the table, is not found there and fails as invalid.
BOOL SendMessageTimeout(const FoundWindow& found, UINT message, WPARAM wParam, LPARAM lParam, DWORD timeoutMs,
                        LRESULT& result) {
    result = 0;
    if (found.window && found.processId != DWORD(::getpid()))
        return sendToProcess(found.processId, found.window, message, wParam, lParam, timeoutMs, result);
    if (sendToOwnWindow(found.window, message, wParam, lParam, result)) return TRUE;
    SetLastError(error::INVALID_WINDOW_HANDLE);
    return FALSE;
}

BOOL InSendMessage() { return t_inSend > 0 ? TRUE : FALSE; }

// Remembers the former user id and puts it back at the end of its scope, so nested overrides have
// to end in reverse order.
PeerUserOverride::PeerUserOverride(qint64 uid) : m_previous(detail::expectedPeerUid()) {
    detail::setExpectedPeerUid(uid);
}

PeerUserOverride::~PeerUserOverride() { detail::setExpectedPeerUid(m_previous); }

// The window does not take ownership. A null object detaches the present one, and an unknown
// handle is ignored.
void AttachObject(HWND hwnd, QObject* object) {
    if (auto w = local(hwnd)) {
        Table& t = table();
        QMutexLocker lock(&t.mutex);
        w->object = object;
    }
}

HWND WindowForObject(const QObject* object) {
    // Windows without an object hold a null pointer, so a null search would otherwise match the
    // first of them.
    if (!object) return 0;
    Table& t = table();
    QMutexLocker lock(&t.mutex);
    for (const HWND h : t.order)
        if (t.windows.value(h)->object.data() == object) return h;
    return 0;
}

QObject* ObjectForWindow(HWND hwnd) {
    auto w = local(hwnd);
    return w ? w->object.data() : nullptr;
}

ComponentId WindowComponent(HWND hwnd) {
    auto w = local(hwnd);
    return w ? w->component : nullptr;
}

// Moves the window to another component's share of the thread, which is what EnumThreadWindows
// lists it by.
BOOL SetWindowComponent(HWND hwnd, ComponentId component) {
    auto w = localOrFail(hwnd);
    if (!w) return FALSE;
    Table& t = table();
    QMutexLocker lock(&t.mutex);
    w->component = component;
    return TRUE;
}

HWND CreateWindowForObject(QObject* object, const QString& className, LONG style) {
    if (!object) {
        SetLastError(error::INVALID_PARAMETER);
        return 0;
    }
    const HWND hwnd = CreateWindowEx(0, className, object->property("windowTitle").toString(), style, QRect(), 0, {});
    if (!hwnd) return 0;
    // Attached only after creation, so hooks and WM_CREATE still see a window without an object.
    AttachObject(hwnd, object);
    object->installEventFilter(new CaptionFollower(hwnd, object));
    // The context belongs to the creating thread, so DestroyWindow runs there, as it requires,
    // even when the object dies on another thread.
    QObject::connect(object, &QObject::destroyed, contextOfThisThread(), [hwnd] { DestroyWindow(hwnd); });
    return hwnd;
}

namespace detail {
HWND noteFocus(HWND hwnd) {
    Table& t = table();
    QMutexLocker lock(&t.mutex);
    // A noted handle whose window is no longer in the table is reported as none.
    const HWND previous = t.windows.contains(t.focus) ? t.focus : 0;
    t.focus = hwnd;
    return previous;
}
}  // namespace detail

}  // namespace win
