/*
 * Sends input to an X server and records what the server reports about windows, all over one
 * connection and dated by the server's clock. handlePending is where events are read: it fills
 * paints, captions and mappings, keeps the set of watched windows and picks up the answer to
 * stamp(). It runs only inside waitUntil, so the records grow during a wait, and also during now()
 * and press(), which wait for a stamp. Windows are recorded only if watchNewWindows was called
 * before they were created. Without a connection m_display is null and the public calls return at
 * once.
 */
#include "XTimedInput.h"

#include <QDeadlineTimer>
#include <QStringList>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/Xdamage.h>
#include <poll.h>

namespace bench {

namespace {
// A window watched as it is made can be gone before the bench's requests about it arrive;
// the server's refusal then says only that, and the bench goes on.
int ignoreGoneWindows(Display*, XErrorEvent*) { return 0; }
}  // namespace

XTimedInput::XTimedInput(const QString& display) {
    m_display = XOpenDisplay(display.toLocal8Bit().constData());
    if (!m_display) return;
    int damageError = 0, major = 0, minor = 0, opcode = 0, event = 0, error = 0;
    // The damage extension reports paintings and XTest sends the input, so lacking either counts
    // as not connected. m_damageEvent receives the extension's first event number, which
    // handlePending needs to recognise its events.
    if (!XDamageQueryExtension(m_display, &m_damageEvent, &damageError) ||
        !XTestQueryExtension(m_display, &event, &error, &major, &minor) ||
        !XQueryExtension(m_display, "XTEST", &opcode, &event, &error)) {
        XCloseDisplay(m_display);
        m_display = nullptr;
        return;
    }
    // This window is never mapped; it only carries the clock property. PropertyChangeMask makes
    // the server report changes to it back to this connection.
    m_own = XCreateSimpleWindow(m_display, DefaultRootWindow(m_display), 0, 0, 1, 1, 0, 0, 0);
    XSelectInput(m_display, m_own, PropertyChangeMask);
    m_clockAtom = XInternAtom(m_display, "QUILLON_BENCH_CLOCK", False);
    m_nameAtom = XInternAtom(m_display, "_NET_WM_NAME", False);
    m_wmNameAtom = XA_WM_NAME;
    m_utf8Atom = XInternAtom(m_display, "UTF8_STRING", False);
    m_stateAtom = XInternAtom(m_display, "WM_STATE", False);
    // Xlib's default handler ends the process on a protocol error. The handler is set for the
    // whole process, not for this connection alone.
    XSetErrorHandler(ignoreGoneWindows);
    XSync(m_display, False);
}

XTimedInput::~XTimedInput() {
    // Closing the connection also makes the server free the window and damage objects created
    // through it.
    if (m_display) XCloseDisplay(m_display);
}

// A property changed on the bench's own window comes back with the server's time of the
// change, which is dated in order with every request sent before it.
std::uint32_t XTimedInput::stamp() {
    const long value = 0;
    // The value stays 0 each time: the server sends PropertyNotify even when a property is
    // replaced with identical data.
    XChangeProperty(m_display, m_own, m_clockAtom, XA_INTEGER, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(&value), 1);
    XFlush(m_display);
    // Clearing the flag after the flush loses nothing, since an answer that has already arrived is
    // not looked at until handlePending runs.
    m_stampSeen = false;
    waitUntil([&] { return m_stampSeen; }, 5000);
    return m_stamped;
}

std::uint32_t XTimedInput::now() { return m_display ? stamp() : 0; }

// The keys go down in the order given and come up in reverse: "alt+n" presses Alt_L, then n, and
// releases n, then Alt_L, so the modifier is held for the whole stroke. The short names are
// replaced because XStringToKeysym knows only X's own key names.
std::uint32_t XTimedInput::press(const QString& keys) {
    if (!m_display) return 0;
    std::vector<unsigned int> codes;
    for (QString name : keys.split(QLatin1Char('+'))) {
        if (name.compare(QLatin1String("alt"), Qt::CaseInsensitive) == 0) name = QStringLiteral("Alt_L");
        else if (name.compare(QLatin1String("ctrl"), Qt::CaseInsensitive) == 0) name = QStringLiteral("Control_L");
        else if (name.compare(QLatin1String("shift"), Qt::CaseInsensitive) == 0) name = QStringLiteral("Shift_L");
        else if (name == QLatin1String(" ")) name = QStringLiteral("space");
        const KeySym symbol = XStringToKeysym(name.toLatin1().constData());
        // XKeysymToKeycode gives 0 when no key on the keyboard carries the symbol. Such a name is
        // left out and the remaining keys are still pressed.
        const KeyCode code = symbol == NoSymbol ? 0 : XKeysymToKeycode(m_display, symbol);
        if (code) codes.push_back(code);
    }
    for (const unsigned int code : codes) XTestFakeKeyEvent(m_display, code, True, 0);
    // Dated right after the press reaches the server, before its release.
    const std::uint32_t pressed = stamp();
    for (auto code = codes.rbegin(); code != codes.rend(); ++code) XTestFakeKeyEvent(m_display, *code, False, 0);
    XFlush(m_display);
    return pressed;
}

void XTimedInput::movePointer(QPoint to) {
    if (!m_display) return;
    // Screen -1 stands for the screen the pointer is already on.
    XTestFakeMotionEvent(m_display, -1, to.x(), to.y(), 0);
    XSync(m_display, False);
}

void XTimedInput::click() {
    if (!m_display) return;
    XTestFakeButtonEvent(m_display, 1, True, 0);
    XTestFakeButtonEvent(m_display, 1, False, 0);
    XSync(m_display, False);
}

void XTimedInput::watch(unsigned long window) {
    // The insert fails for a window already watched; a second damage object on it would record
    // every painting twice.
    if (!m_display || !m_watched.insert(window).second) return;
    // At the raw level each painted rectangle is reported as it comes, so the damage never has to
    // be subtracted to get further events.
    XDamageCreate(m_display, window, XDamageReportRawRectangles);
    XSelectInput(m_display, window, PropertyChangeMask | StructureNotifyMask);
    XSync(m_display, False);
}

void XTimedInput::watchNewWindows() {
    if (!m_display) return;
    // On the root window this mask reports the creation of its direct children, which
    // handlePending passes to watch().
    XSelectInput(m_display, DefaultRootWindow(m_display), SubstructureNotifyMask);
    XSync(m_display, False);
}

// The property's value as Xlib hands it out (32-bit items as longs); empty when the window
// has none of that type.
QByteArray XTimedInput::propertyOf(unsigned long window, unsigned long atom, unsigned long type, long items) {
    Atom actualType = 0;
    int format = 0;
    unsigned long count = 0, left = 0;
    unsigned char* data = nullptr;
    QByteArray value;
    if (XGetWindowProperty(m_display, window, atom, 0, items, False, type, &actualType, &format, &count, &left, &data) == Success &&
        data)
        value = QByteArray(reinterpret_cast<const char*>(data), qsizetype(count * (format == 32 ? sizeof(long) : std::size_t(format / 8))));
    // Xlib allocated the buffer and leaves it to the caller to free; value holds its own copy by
    // now.
    if (data) XFree(data);
    return value;
}

// The length is counted in 32-bit units, so 1024 allows captions of up to 4096 bytes.
QString XTimedInput::captionOf(unsigned long window) { return QString::fromUtf8(propertyOf(window, m_nameAtom, m_utf8Atom, 1024)); }

// The state the window manager keeps on a window it manages: its first word, 1 for normal.
bool XTimedInput::shownByTheManager(unsigned long window) {
    const QByteArray state = propertyOf(window, m_stateAtom, m_stateAtom, 2);
    // The size is tested first because a window without the property gives an empty array, with no
    // long to read.
    return state.size() >= qsizetype(sizeof(long)) && *reinterpret_cast<const long*>(state.constData()) == NormalState;
}

void XTimedInput::handlePending() {
    // XPending does not block and counts the events at hand, so XNextEvent is called only when
    // there is one to take.
    while (XPending(m_display)) {
        XEvent event;
        XNextEvent(m_display, &event);
        // Extensions get their event numbers from the server at run time, so this cannot be a
        // constant case like the core events.
        if (event.type == m_damageEvent + XDamageNotify) {
            const auto& damage = reinterpret_cast<const XDamageNotifyEvent&>(event);
            paints.push_back({std::uint32_t(damage.timestamp), damage.drawable,
                              QRect(damage.area.x, damage.area.y, damage.area.width, damage.area.height)});
        } else if (event.type == CreateNotify) {
            const XCreateWindowEvent& created = event.xcreatewindow;
            // Menus and tips pass the window manager by; a window it frames is one a person sees.
            if (created.parent == DefaultRootWindow(m_display) && !created.override_redirect) watch(created.window);
        } else if (event.type == DestroyNotify) {
            // The server may give a destroyed window's number to a new one, which watch() would
            // refuse if the old entry were still there.
            m_watched.erase(event.xdestroywindow.window);
        } else if (event.type == PropertyNotify) {
            const XPropertyEvent& property = event.xproperty;
            // The bench's own window is not in m_watched, so its clock must be tested before the
            // unwatched windows are passed over.
            if (property.window == m_own && property.atom == m_clockAtom) {
                m_stamped = std::uint32_t(property.time);
                m_stampSeen = true;
            } else if (!m_watched.count(property.window)) {
                continue;
            } else if (property.atom == m_nameAtom || property.atom == m_wmNameAtom) {
                // The event carries the time of the change but not the new text, so the caption is
                // fetched here with a request of its own.
                captions.push_back({std::uint32_t(property.time), property.window, captionOf(property.window)});
            } else if (property.atom == m_stateAtom) {
                // A deleted state counts as no longer shown, without asking the server for a
                // value.
                const bool shown = property.state == PropertyNewValue && shownByTheManager(property.window);
                mappings.push_back({std::uint32_t(property.time), property.window, shown});
            }
        }
    }
}

bool XTimedInput::waitUntil(const std::function<bool()>& done, int ms) {
    if (!m_display) return false;
    // Events are taken in before done() is asked, and done() before the deadline, so even a wait
    // of 0 ms makes one full pass.
    for (QDeadlineTimer deadline(ms);;) {
        handlePending();
        if (done()) return true;
        if (deadline.hasExpired()) return false;
        pollfd connection{ConnectionNumber(m_display), POLLIN, 0};
        ::poll(&connection, 1, 1);
    }
}

}  // namespace bench
