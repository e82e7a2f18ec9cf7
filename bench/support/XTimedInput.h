#pragma once
// The bench's own client of a private X server: keys pressed through the test extension, and
// what the server dates of the editor's windows (a caption set, a part painted, a window shown
// or hidden by the window manager) read back with the server's own times, so a wait is the one
// a person at the screen meets.
#include <QByteArray>
#include <QPoint>
#include <QRect>
#include <QString>
#include <cstdint>
#include <functional>
#include <set>
#include <vector>

typedef struct _XDisplay Display;

namespace bench {

struct DatedPaint {
    std::uint32_t time;
    unsigned long window;
    QRect area;  // in the window
};

struct DatedCaption {
    std::uint32_t time;
    unsigned long window;
    QString caption;
};

// The window manager's word that a window is now shown (its state normal) or no longer.
struct DatedMapping {
    std::uint32_t time;
    unsigned long window;
    bool shown;
};

class XTimedInput {
public:
    explicit XTimedInput(const QString& display);
    ~XTimedInput();
    XTimedInput(const XTimedInput&) = delete;
    XTimedInput& operator=(const XTimedInput&) = delete;

    bool connected() const { return m_display != nullptr; }
    // The server's clock now, in milliseconds.
    std::uint32_t now();
    // Presses and releases the keys, xdotool's way of naming them ("alt+n", "ctrl+End", "q");
    // the server's time of the press.
    std::uint32_t press(const QString& keys);
    void movePointer(QPoint to);
    // The first button pressed and released where the pointer is.
    void click();
    // Every top-level window made from now on is watched as it is made, before it is shown: its
    // paintings, caption changes and mappings are recorded.
    void watchNewWindows();
    // Reads what the server reports until `done` holds or `ms` pass; false on time-out.
    // `done` is also asked every millisecond while the server is silent.
    bool waitUntil(const std::function<bool()>& done, int ms);

    std::vector<DatedPaint> paints;
    std::vector<DatedCaption> captions;
    std::vector<DatedMapping> mappings;

private:
    void watch(unsigned long window);
    void handlePending();
    std::uint32_t stamp();  // asks the server to date this point in the request stream
    QByteArray propertyOf(unsigned long window, unsigned long atom, unsigned long type, long items);
    QString captionOf(unsigned long window);
    bool shownByTheManager(unsigned long window);

    Display* m_display = nullptr;
    unsigned long m_own = 0;
    std::set<unsigned long> m_watched;
    unsigned long m_clockAtom = 0, m_nameAtom = 0, m_wmNameAtom = 0, m_utf8Atom = 0, m_stateAtom = 0;
    int m_damageEvent = 0;
    std::uint32_t m_stamped = 0;
    bool m_stampSeen = false;
};

}  // namespace bench
