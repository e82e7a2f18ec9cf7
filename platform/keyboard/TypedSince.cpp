#include "TypedSince.h"
#include "WindowSystemFocus.h"

#include <QAbstractNativeEventFilter>
#include <QGuiApplication>
#include <QKeyEvent>
#include <vector>
#include <xcb/xcb.h>

namespace forms {
namespace {

xcb_atom_t markAtom(xcb_connection_t* c) {
    static xcb_atom_t atom = XCB_ATOM_NONE;
    if (atom != XCB_ATOM_NONE) return atom;
    static const char name[] = "_QUILLON_TYPED_SINCE";
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(c, xcb_intern_atom(c, false, sizeof name - 1, name), nullptr);
    if (reply) atom = reply->atom;
    free(reply);
    return atom;
}

// Hands each property notice of the mark on to the clock of its window.
class MarkDates final : public QAbstractNativeEventFilter {
public:
    static MarkDates& instance() {
        static MarkDates* dates = [] {
            auto* d = new MarkDates;
            qGuiApp->installNativeEventFilter(d);
            return d;
        }();
        return *dates;
    }
    std::vector<TypedSince*> clocks;
    xcb_atom_t atom = XCB_ATOM_NONE;

    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
        if (type != "xcb_generic_event_t" || atom == XCB_ATOM_NONE) return false;
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        if ((event->response_type & 0x7f) != XCB_PROPERTY_NOTIFY) return false;
        const auto* notice = static_cast<const xcb_property_notify_event_t*>(message);
        if (notice->atom != atom || notice->state != XCB_PROPERTY_NEW_VALUE) return false;
        for (TypedSince* clock : clocks)
            if (clock->windowId() == notice->window) clock->dated(notice->time);
        return true;
    }
};

}  // namespace

TypedSince::TypedSince(QWidget& window) : m_window(&window) { MarkDates::instance().clocks.push_back(this); }

TypedSince::~TypedSince() { std::erase(MarkDates::instance().clocks, this); }

quint32 TypedSince::windowId() const {
    return m_window && m_window->testAttribute(Qt::WA_WState_Created) ? quint32(windowSystemId(*m_window)) : 0;
}

void TypedSince::markNow() {
    xcb_connection_t* c = xcbConnection();
    const quint32 window = windowId();
    if (!c || !window) return;
    MarkDates::instance().atom = markAtom(c);
    if (MarkDates::instance().atom == XCB_ATOM_NONE) return;
    const quint32 mark = ++m_marksSent;
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, window, MarkDates::instance().atom, XCB_ATOM_CARDINAL, 32, 1, &mark);
    xcb_flush(c);
    m_sinceMark.start();
}

// Each change of the property comes back as one notice, in the order the changes were made.
void TypedSince::dated(quint32 time) {
    if (m_marksDated == m_marksSent) return;
    ++m_marksDated;
    m_time = time;
}

bool TypedSince::typedBefore(const QKeyEvent& key) const { return msAfterMark(key).value_or(0) < 0; }

std::optional<qint64> TypedSince::msAfterMark(const QKeyEvent& key) const {
    // A key the program made itself carries no time.
    if (m_marksSent == 0 || key.timestamp() == 0) return std::nullopt;
    // Its date still on its way, behind this key; a notice never seen holds no key for long.
    if (m_marksDated != m_marksSent) return m_sinceMark.elapsed() < kLongestWaitMs ? -1 : kLongestWaitMs;
    // The server's clock wraps after 49 days: the difference tells the order.
    return qint32(quint32(key.timestamp()) - m_time);
}

}  // namespace forms
