#include "XSession.h"

#include "platform/keyboard/KeysWhereAimed.h"
#include "tests/support/TestTimeout.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QThread>
#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <poll.h>
#include <unistd.h>
#include <xcb/xcb.h>
// Last: its macros (None, Status) would rename what the headers above declare.
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

namespace roads {

GroupProcess::GroupProcess(const QString& program, const QStringList& arguments, const QProcessEnvironment& environment,
                           const QString& folder, const QString& outputFile, const QString& inputFile) {
    m_process.setProcessEnvironment(environment);
    m_process.setWorkingDirectory(folder);
    m_process.setStandardOutputFile(outputFile, QIODevice::Append);
    m_process.setStandardErrorFile(outputFile, QIODevice::Append);
    m_process.setStandardInputFile(inputFile.isEmpty() ? QProcess::nullDevice() : inputFile);
    m_process.setChildProcessModifier([] { ::setpgid(0, 0); });
    m_process.start(program, arguments);
    m_process.waitForStarted(10000);
}

GroupProcess::~GroupProcess() { kill(); }

void GroupProcess::kill() {
    if (m_process.state() == QProcess::NotRunning) return;
    ::kill(-pid_t(m_process.processId()), SIGKILL);
    m_process.waitForFinished(10000);
}

bool GroupProcess::waitForExit(int ms) { return m_process.waitForFinished(testsupport::boundedWait(ms)); }

int GroupProcess::exitCode() const {
    return m_process.state() == QProcess::NotRunning && m_process.exitStatus() == QProcess::NormalExit ? m_process.exitCode() : -1;
}

bool XSession::available() {
    return !QStandardPaths::findExecutable(QStringLiteral("Xvfb")).isEmpty() &&
           !QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty();
}

XSession::XSession(const QString& folder) {
    const QString out = folder + QStringLiteral("/xvfb.out");
    const QString screen = QStringLiteral("%1x%2x24").arg(kScreen.width()).arg(kScreen.height());
    // Xvfb takes a free display and writes its number on the descriptor it is given.
    auto server = std::make_unique<GroupProcess>(
        QStringLiteral("Xvfb"),
        QStringList{QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"), QStringLiteral("0"),
                    screen, QStringLiteral("-nolisten"), QStringLiteral("tcp"), QStringLiteral("-fbdir"), folder},
        QProcessEnvironment::systemEnvironment(), folder, out);
    for (QDeadlineTimer deadline(20000); !deadline.hasExpired() && server->running(); QThread::msleep(50)) {
        QFile file(out);
        if (!file.open(QIODevice::ReadOnly)) continue;
        const auto number = QRegularExpression(QStringLiteral("^(\\d+)\\n"), QRegularExpression::MultilineOption)
                                .match(QString::fromLatin1(file.readAll()));
        if (number.hasMatch()) {
            m_display = QStringLiteral(":") + number.captured(1);
            break;
        }
    }
    if (m_display.isEmpty()) return;
    m_frameBuffer = folder + QStringLiteral("/Xvfb_screen0");
    m_servers.push_back(std::move(server));
    listenForChanges();
    if (!QStandardPaths::findExecutable(QStringLiteral("twm")).isEmpty()) {
        QProcessEnvironment managerEnvironment = environment(QProcessEnvironment::systemEnvironment());
        // In a UTF-8 locale twm loads no fonts and frames nothing; in the C locale it draws
        // its title bars and focuses the window under the pointer.
        managerEnvironment.insert(QStringLiteral("LC_ALL"), QStringLiteral("C"));
        m_servers.push_back(std::make_unique<GroupProcess>(QStringLiteral("twm"), QStringList(), managerEnvironment,
                                                           folder, folder + QStringLiteral("/twm.out")));
    }
}

XSession::~XSession() {
    m_changes.reset();
    while (!m_servers.empty()) m_servers.pop_back();  // the window manager first, then the server
}

namespace {

// What the session hears of a top-level window: its map, its name, its keyboard, and its
// frame's children under a reparenting window manager.
constexpr uint32_t kWindowChanges =
    XCB_EVENT_MASK_STRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_PROPERTY_CHANGE | XCB_EVENT_MASK_FOCUS_CHANGE;

// The window a notice of the root's children tells of, made or moved in there.
xcb_window_t madeOrMovedIn(const xcb_generic_event_t& event) {
    switch (event.response_type & 0x7f) {
    case XCB_CREATE_NOTIFY: return reinterpret_cast<const xcb_create_notify_event_t&>(event).window;
    case XCB_REPARENT_NOTIFY: return reinterpret_cast<const xcb_reparent_notify_event_t&>(event).window;
    case XCB_MAP_NOTIFY: return reinterpret_cast<const xcb_map_notify_event_t&>(event).window;
    default: return XCB_WINDOW_NONE;
    }
}

}  // namespace

void XSession::listenForChanges() {
    xcb_connection_t* c = xcb_connect(m_display.toLocal8Bit().constData(), nullptr);
    m_changes = {c, xcb_disconnect};
    if (xcb_connection_has_error(c)) return;
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_PROPERTY_CHANGE;
    xcb_change_window_attributes(c, root, XCB_CW_EVENT_MASK, &mask);
    xcb_flush(c);
}

bool XSession::waitForAChange(int ms, int alsoReady) const {
    xcb_connection_t* c = m_changes.get();
    const bool listening = c && !xcb_connection_has_error(c);
    pollfd ready[2] = {{listening ? xcb_get_file_descriptor(c) : -1, POLLIN, 0}, {alsoReady, POLLIN, 0}};
    for (QDeadlineTimer deadline(std::max(0, ms));;) {
        if (heardChanges()) return true;
        if (deadline.hasExpired() || ::poll(ready, 2, int(deadline.remainingTime())) <= 0) return false;
        if (ready[1].revents & POLLIN) return true;
    }
}

// Events already read off the connection wait in its queue, not on its descriptor.
bool XSession::heardChanges() const {
    xcb_connection_t* c = m_changes.get();
    if (!c || xcb_connection_has_error(c)) return false;
    bool heard = false;
    while (xcb_generic_event_t* event = xcb_poll_for_event(c)) {
        heard = true;
        // A window new at the top is heard of too: its name, its keyboard, its children.
        if (const xcb_window_t window = madeOrMovedIn(*event); window != XCB_WINDOW_NONE)
            xcb_change_window_attributes(c, window, XCB_CW_EVENT_MASK, &kWindowChanges);
        // The server gives a gone window's number to a later one (another program's, a program
        // started again): that one is new to her, seen and named afresh.
        if ((event->response_type & 0x7f) == XCB_DESTROY_NOTIFY) {
            const QString gone = QString::number(reinterpret_cast<const xcb_destroy_notify_event_t*>(event)->window);
            m_seenBy.remove(gone);
            m_named.removeAll(gone);
        }
        free(event);
    }
    xcb_flush(c);
    return heard;
}

QProcessEnvironment XSession::environment(QProcessEnvironment base) const {
    base.insert(QStringLiteral("DISPLAY"), m_display);
    base.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    base.remove(QStringLiteral("WAYLAND_DISPLAY"));
    return base;
}

bool XSession::xdotool(const QStringList& arguments, QString* output, int ms) const {
    QProcess process;
    process.setProcessEnvironment(environment(QProcessEnvironment::systemEnvironment()));
    process.start(QStringLiteral("xdotool"), arguments);
    if (!process.waitForFinished(ms)) {
        process.kill();
        process.waitForFinished();
        return false;
    }
    if (output) *output = QString::fromUtf8(process.readAllStandardOutput());
    return process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

QString XSession::waitForWindow(const QString& namePattern, int ms, const QStringList& besides) const {
    for (QDeadlineTimer deadline(testsupport::boundedWait(ms));; waitForAChange(int(deadline.remainingTime()))) {
        for (const QString& window : visibleWindows(namePattern))
            if (!besides.contains(window)) {
                seen(window);
                waitUntilSeen(window);
                return window;
            }
        if (deadline.hasExpired()) return {};
    }
}

QStringList XSession::shownWindows() const { return visibleWindows(QStringLiteral(".")); }

QStringList XSession::visibleWindows(const QString& namePattern) const {
    QString found;
    xdotool({QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--name"), namePattern}, &found);
    QStringList windows;
    for (const QString& window : found.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) windows << window.trimmed();
    return windows;
}

namespace {

// A window as xwininfo tells it: its outer corner on the screen and its size inside its
// border, border included here, and its parent and the root.
struct WindowInfo {
    QRect outer;
    QString parent, root;
};

WindowInfo parsedWindowInfo(const QString& info) {
    const auto field = [&](const char* name) {
        return QRegularExpression(QStringLiteral("%1:\\s*(\\S+)").arg(QLatin1String(name))).match(info).captured(1);
    };
    const int border = field("Border width").toInt();
    return {QRect(field("Absolute upper-left X").toInt(), field("Absolute upper-left Y").toInt(),
                  field("Width").toInt() + 2 * border, field("Height").toInt() + 2 * border),
            field("Parent window id"), field("Root window id")};
}

}  // namespace

std::optional<QString> XSession::xwininfo(const QString& window) const {
    QProcess process;
    process.setProcessEnvironment(environment(QProcessEnvironment::systemEnvironment()));
    process.start(QStringLiteral("xwininfo"), {QStringLiteral("-stats"), QStringLiteral("-children"), QStringLiteral("-id"), window});
    if (!process.waitForFinished(10000) || process.exitCode() != 0) return std::nullopt;
    return QString::fromUtf8(process.readAllStandardOutput());
}

QRect XSession::geometry(const QString& window) const {
    const std::optional<QString> info = xwininfo(window);
    return info ? parsedWindowInfo(*info).outer : QRect();
}

// The window's ancestor just below the root.
QRect XSession::frameGeometry(const QString& window) const {
    QString id = window;
    for (int depth = 0; depth < 8; ++depth) {
        const std::optional<QString> info = xwininfo(id);
        if (!info) return {};
        const WindowInfo shown = parsedWindowInfo(*info);
        if (shown.parent.isEmpty() || shown.parent == shown.root) return shown.parent.isEmpty() ? QRect() : shown.outer;
        id = shown.parent;
    }
    return {};
}

QString XSession::windowName(const QString& window) const {
    QString name;
    xdotool({QStringLiteral("getwindowname"), window}, &name);
    return name.trimmed();
}

QString XSession::focusedWindow() const {
    QString focused;
    return xdotool({QStringLiteral("getwindowfocus")}, &focused) ? focused.trimmed() : QString();
}

void XSession::seen(const QString& window) const {
    heardChanges();
    if (!m_named.contains(window)) m_named << window;
    if (!m_seenBy.contains(window)) m_seenBy.insert(window, QDeadlineTimer(forms::kSeeingMs));
}

void XSession::waitUntilSeen(const QString& window) const {
    QThread::msleep(quint64(m_seenBy.value(window).remainingTime()));
}

bool XSession::activate(const QString& window) const {
    for (QDeadlineTimer deadline(testsupport::boundedWait(5000));; waitForAChange(int(deadline.remainingTime()))) {
        if (focusedWindow() == window) {
            seen(window);
            waitUntilSeen(window);
            return true;
        }
        if (deadline.hasExpired()) return false;
    }
}

// Asked again at once: each search is a few milliseconds of xdotool's.
QString XSession::keyAfterMapping(const QString& namePattern, int afterMs, const QStringList& keys, int ms) const {
    for (QDeadlineTimer deadline(testsupport::boundedWait(ms)); !deadline.hasExpired();) {
        const QStringList shown = visibleWindows(namePattern);
        if (shown.isEmpty()) continue;
        seen(shown.first());
        QThread::msleep(afterMs);
        if (!key(keys)) return {};
        return shown.first();
    }
    return {};
}

void XSession::readBeforeHerNextKey() const { QThread::msleep(quint64(m_readAfterTheLastKey.remainingTime())); }

void XSession::seesWhatCameNow() const { m_seeingWhatCame.setRemainingTime(forms::kSeeingMs); }

void XSession::waitUntilSheSawWhatCame() const { QThread::msleep(quint64(m_seeingWhatCame.remainingTime())); }

bool XSession::key(const QStringList& keys) const {
    waitUntilSheSawWhatCame();
    const bool pressed = xdotool(QStringList{QStringLiteral("key"), QStringLiteral("--clearmodifiers"), QStringLiteral("--delay"),
                                             QStringLiteral("50")} + keys);
    m_readAfterTheLastKey.setRemainingTime(kReadingMs);
    return pressed;
}

bool XSession::type(const QString& text, int msPerCharacter) const {
    waitUntilSheSawWhatCame();
    const bool typed = xdotool({QStringLiteral("type"), QStringLiteral("--delay"), QString::number(msPerCharacter), text}, nullptr, 60000);
    m_readAfterTheLastKey.setRemainingTime(kReadingMs);
    return typed;
}

// Without --sync: a move with it never returns when the pointer is already there.
bool XSession::click(QPoint at, Button button) const {
    waitUntilSheSawWhatCame();
    return xdotool({QStringLiteral("mousemove"), QString::number(at.x()), QString::number(at.y()),
                    QStringLiteral("click"), QString::number(int(button))});
}

bool XSession::wheel(QPoint at, int steps, const QString& held) const {
    QStringList arguments{QStringLiteral("mousemove"), QString::number(at.x()), QString::number(at.y())};
    if (!held.isEmpty()) arguments << QStringLiteral("keydown") << held;
    arguments << QStringLiteral("click") << QStringLiteral("--repeat") << QString::number(qAbs(steps)) << QStringLiteral("--delay")
              << QStringLiteral("150") << (steps >= 0 ? QStringLiteral("4") : QStringLiteral("5"));
    if (!held.isEmpty()) arguments << QStringLiteral("keyup") << held;
    return xdotool(arguments);
}

// The press on a title starts twm's move, which holds the whole display (a server grab)
// until the release: a release sent after the press, as xdotool sends it, could come once
// that hold began and wait behind it for ever. Sent in one batch with the press, the server
// reads it before twm hears of the press.
bool XSession::clickAsOne(QPoint at) const {
    waitUntilSheSawWhatCame();
    Display* display = XOpenDisplay(m_display.toLocal8Bit().constData());
    if (!display) return false;
    int event = 0, error = 0, major = 0, minor = 0;
    const bool sent = XTestQueryExtension(display, &event, &error, &major, &minor) &&
                      XTestFakeMotionEvent(display, -1, at.x(), at.y(), 0) && XTestFakeButtonEvent(display, 1, True, 0) &&
                      XTestFakeButtonEvent(display, 1, False, 0);
    XSync(display, False);
    XCloseDisplay(display);
    return sent;
}

bool XSession::clickAtHumanSpeed(QPoint at) const {
    waitUntilSheSawWhatCame();
    return xdotool({QStringLiteral("mousemove"), QString::number(at.x()), QString::number(at.y()), QStringLiteral("mousedown"),
                    QStringLiteral("1"), QStringLiteral("sleep"), QStringLiteral("0.2"), QStringLiteral("mouseup"), QStringLiteral("1")});
}

// Between the frame's top and the window's own: the title bar the window manager drew.
bool XSession::clickTitleOf(const QString& window) const {
    const QRect frame = frameGeometry(window), client = geometry(window);
    if (frame.isNull() || client.isNull() || client.top() <= frame.top()) return false;
    // Near the title's left end, past the window manager's button there: a window over this
    // one most often covers the middle of its title, as one centred on it does.
    return clickAsOne(QPoint(client.left() + std::min(60, client.width() / 4), (frame.top() + client.top()) / 2));
}

namespace {

// The window manager's WM_DELETE_WINDOW, sent on `c` to the window; false when it could not be.
bool sendTheWindowManagersClose(xcb_connection_t* c, xcb_window_t id) {
    const auto atom = [c](const char* name) {
        xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, uint16_t(strlen(name)), name), nullptr);
        const xcb_atom_t value = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
        free(reply);
        return value;
    };
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = id;
    message.type = atom("WM_PROTOCOLS");
    message.data.data32[0] = atom("WM_DELETE_WINDOW");
    message.data.data32[1] = XCB_CURRENT_TIME;
    xcb_generic_error_t* error = xcb_connection_has_error(c) || message.type == XCB_ATOM_NONE ? nullptr :
        xcb_request_check(c, xcb_send_event_checked(c, false, id, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&message)));
    const bool sent = !xcb_connection_has_error(c) && message.type != XCB_ATOM_NONE && !error;
    free(error);
    return sent;
}

// True once the server tells `c` that the window it watches went (unmapped or destroyed),
// waited for at most `ms`.
bool heardItGo(xcb_connection_t* c, xcb_window_t id, int ms) {
    pollfd ready{xcb_get_file_descriptor(c), POLLIN, 0};
    for (QDeadlineTimer deadline(ms);;) {
        while (xcb_generic_event_t* event = xcb_poll_for_event(c)) {
            const uint8_t type = event->response_type & 0x7f;
            const bool gone = (type == XCB_UNMAP_NOTIFY && reinterpret_cast<xcb_unmap_notify_event_t*>(event)->window == id) ||
                              (type == XCB_DESTROY_NOTIFY && reinterpret_cast<xcb_destroy_notify_event_t*>(event)->window == id);
            free(event);
            if (gone) return true;
        }
        if (xcb_connection_has_error(c) || deadline.hasExpired() || ::poll(&ready, 1, int(deadline.remainingTime())) <= 0) return false;
    }
}

}  // namespace

bool XSession::closeByTheWindowManager(const QString& window) const {
    bool numbered = false;
    const xcb_window_t id = xcb_window_t(window.toULong(&numbered));
    xcb_connection_t* c = numbered ? xcb_connect(m_display.toLocal8Bit().constData(), nullptr) : nullptr;
    if (!c) return false;
    const bool sent = sendTheWindowManagersClose(c, id);
    xcb_disconnect(c);
    return sent;
}

bool XSession::closeByTheWindowManagerTypingOn(const QString& window, const QString& letters) const {
    return closedTypingOn(window, letters, sendTheWindowManagersClose);
}

namespace {

// Her chord as xdotool names it ("alt+n", "Return"): its keys pressed in order, let go in reverse.
bool pressChord(const QString& display, const QString& chord) {
    Display* keyboard = XOpenDisplay(display.toLocal8Bit().constData());
    if (!keyboard) return false;
    static const QHash<QString, QString> modifiers{{QStringLiteral("alt"), QStringLiteral("Alt_L")},
                                                   {QStringLiteral("shift"), QStringLiteral("Shift_L")},
                                                   {QStringLiteral("ctrl"), QStringLiteral("Control_L")}};
    std::vector<KeyCode> keys;
    for (const QString& name : chord.split(QLatin1Char('+')))
        keys.push_back(XKeysymToKeycode(keyboard, XStringToKeysym(modifiers.value(name.toLower(), name).toLatin1().constData())));
    const bool known = std::find(keys.begin(), keys.end(), KeyCode(0)) == keys.end();
    for (auto key = keys.begin(); known && key != keys.end(); ++key) XTestFakeKeyEvent(keyboard, *key, True, 0);
    for (auto key = keys.rbegin(); known && key != keys.rend(); ++key) XTestFakeKeyEvent(keyboard, *key, False, 0);
    XSync(keyboard, False);
    XCloseDisplay(keyboard);
    return known;
}

}  // namespace

bool XSession::keyClosingTypingOn(const QString& window, const QString& chord, const QString& letters) const {
    return closedTypingOn(window, letters, [&](xcb_connection_t*, uint32_t) { return pressChord(m_display, chord); });
}

bool XSession::closedTypingOn(const QString& window, const QString& letters,
                              const std::function<bool(xcb_connection_t*, uint32_t)>& close) const {
    waitUntilSheSawWhatCame();
    bool numbered = false;
    const xcb_window_t id = xcb_window_t(window.toULong(&numbered));
    xcb_connection_t* c = numbered ? xcb_connect(m_display.toLocal8Bit().constData(), nullptr) : nullptr;
    Display* keyboard = c ? XOpenDisplay(m_display.toLocal8Bit().constData()) : nullptr;
    // Her first letter's key, found before the close: it goes the moment the window does.
    const KeyCode first = keyboard && !letters.isEmpty() ? XKeysymToKeycode(keyboard, XStringToKeysym(letters.left(1).toLatin1().constData())) : 0;
    const uint32_t structure = XCB_EVENT_MASK_STRUCTURE_NOTIFY;
    xcb_generic_error_t* error = c ? xcb_request_check(c, xcb_change_window_attributes_checked(c, id, XCB_CW_EVENT_MASK, &structure)) : nullptr;
    const bool gone = c && !error && first != 0 && close(c, id) && heardItGo(c, id, testsupport::boundedWait(10000));
    if (gone) {
        // The server held while it goes in: it meets the keyboard as the window's going left it,
        // before the program or the window manager moves it, however fast they are.
        XGrabServer(keyboard);
        XTestFakeKeyEvent(keyboard, first, True, 0);
        XTestFakeKeyEvent(keyboard, first, False, 0);
        XUngrabServer(keyboard);
        XSync(keyboard, False);
    }
    free(error);
    if (keyboard) XCloseDisplay(keyboard);
    if (c) xcb_disconnect(c);
    m_readAfterTheLastKey.setRemainingTime(kReadingMs);
    return gone && (letters.size() < 2 || type(letters.mid(1), 60));
}

// Relative to the window itself: under a reparenting window manager its reported position
// is that of its frame.
bool XSession::clickIn(const QString& window, const QRect& control) const {
    waitUntilSheSawWhatCame();
    return xdotool({QStringLiteral("mousemove"), QStringLiteral("--window"), window, QString::number(control.center().x()),
                    QString::number(control.center().y()), QStringLiteral("click"), QStringLiteral("1")});
}

bool XSession::screenshot(const QString& pngPath) const {
    QProcess process;
    process.setProcessEnvironment(environment(QProcessEnvironment::systemEnvironment()));
    process.start(QStringLiteral("convert"), {QStringLiteral("xwd:") + m_frameBuffer, pngPath});
    return process.waitForFinished(20000) && process.exitCode() == 0;
}

}  // namespace roads
