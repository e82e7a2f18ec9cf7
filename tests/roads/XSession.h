#pragma once
// A private X server (Xvfb) with a window manager that frames every window with its title
// bar, as a desktop does, and the person at it: key presses, typing and clicks through
// xdotool, and screenshots. Every program started here runs in a process group of its own,
// ended with the session, so nothing outlives the test.
#include <QDeadlineTimer>
#include <QHash>
#include <QProcess>
#include <QPoint>
#include <QProcessEnvironment>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

struct xcb_connection_t;

namespace roads {

// Starts `program` in `folder` in a process group of its own; the group is killed when it
// is destroyed.
class GroupProcess {
public:
    // `inputFile`, when given, is the program's standard input (else it reads nothing).
    GroupProcess(const QString& program, const QStringList& arguments, const QProcessEnvironment& environment,
                 const QString& folder, const QString& outputFile, const QString& inputFile = {});
    ~GroupProcess();
    GroupProcess(const GroupProcess&) = delete;
    GroupProcess& operator=(const GroupProcess&) = delete;

    bool running() const { return m_process.state() != QProcess::NotRunning; }
    // True once the leader has ended, asked now (without an event loop the state is not
    // followed by itself).
    bool ended() { return !running() || m_process.waitForFinished(0); }
    qint64 pid() const { return m_process.processId(); }
    // SIGKILL to the whole group, then waits for the leader.
    void kill();
    // Waits for the leader to end by itself; false when it still runs after `ms`.
    bool waitForExit(int ms);
    // The leader's exit code once it ended by itself (-1 when it was killed or still runs).
    int exitCode() const;

private:
    QProcess m_process;
};

class XSession {
public:
    // The size the server's one screen has, so that a window fitted to it lays out alike
    // on every run.
    static constexpr QSize kScreen{1600, 1000};
    // True when this machine has what a session needs (Xvfb and xdotool).
    static bool available();

    // `folder` keeps the server's output.
    explicit XSession(const QString& folder);
    ~XSession();

    bool started() const { return !m_display.isEmpty(); }
    // `base` with DISPLAY set to this server and Qt on its xcb platform.
    QProcessEnvironment environment(QProcessEnvironment base) const;

    // The first visible window whose name matches the regular expression and is none of
    // `besides`, waited for; empty when none appears within `ms`. A window found so is one
    // the road named: it expected it. A window found the first time is returned a reaction
    // time after it showed, when a person could answer it.
    QString waitForWindow(const QString& namePattern, int ms, const QStringList& besides = {}) const;
    // Every window a person sees now (visible and titled), of whatever program.
    QStringList shownWindows() const;
    // True when the road has found the window by its name.
    bool named(const QString& window) const { return m_named.contains(window); }
    // The window's own rectangle on the screen (under a framing window manager, its client area's).
    QRect geometry(const QString& window) const;
    // What a person sees of a window: the frame the window manager put around it, border and
    // title bar included (the window itself when it has none); null when it cannot be read.
    QRect frameGeometry(const QString& window) const;
    QString windowName(const QString& window) const;
    // How long a person reads a box before she answers it after a pause: longer than a
    // typist's pause, so her key is not one typed on through its mapping.
    static constexpr int kReadingMs = 800;
    // True once the window has the keyboard (the X focus) and she has seen it, a reaction time
    // after it first showed: the road never gives it, so where the program does not, the road
    // is stuck as she would be without a click. The roads that answer within a reaction time
    // use keyAfterMapping; those that read a box first wait kReadingMs.
    bool activate(const QString& window) const;
    // She reads what came after her last key (a box, a notice) before her next: kReadingMs
    // after that key, so that her next is no key typed on through its coming.
    void readBeforeHerNextKey() const;
    // What came into a window she has (a dictation loaded into the main window) she sees a
    // reaction time after it came: her next key or click comes no sooner.
    void seesWhatCameNow() const;
    // A key pressed sooner than she reads: the first window whose name matches, waited for as
    // closely as the window system tells it maps (within some 10 ms), and `keys` pressed
    // `afterMs` after it did; empty when none maps within `ms`.
    QString keyAfterMapping(const QString& namePattern, int afterMs, const QStringList& keys, int ms = 20000) const;
    // The window that has the keyboard (the X focus); empty when none has.
    QString focusedWindow() const;
    // Key names as xdotool spells them: "alt+o", "F4", "ctrl+End"; several, one after another.
    bool key(const QStringList& keys) const;
    // At msPerCharacter a character; a typist's pace is 60 ms.
    bool type(const QString& text, int msPerCharacter = 20) const;
    // The mouse's buttons by their X numbers: the right one opens a control's own menu.
    enum class Button { Left = 1, Right = 3 };
    // A click (a left one unless told) at a point of the screen.
    bool click(QPoint at, Button button = Button::Left) const;
    // The wheel turned `steps` notches away from her (towards her when negative) at a point,
    // with a key held while it turns ("ctrl"; none when empty).
    bool wheel(QPoint at, int steps, const QString& held = {}) const;
    // A left click whose press and release reach the server together.
    bool clickAsOne(QPoint at) const;
    // The same click at a person's pace: the button held down a fifth of a second.
    bool clickAtHumanSpeed(QPoint at) const;
    // A left click on the window's title bar, as a person gives a window the keyboard.
    bool clickTitleOf(const QString& window) const;
    // The window manager's close of the window (its title bar's close, twm's Delete): the
    // WM_DELETE_WINDOW message it sends the program, sent the same way.
    bool closeByTheWindowManager(const QString& window) const;
    // That close with her letters typed on at once: the first the moment the window goes from
    // the screen (the server tells of its unmapping), the rest at a typist's pace. A window
    // manager moves the keyboard in that moment; a letter typed then is one a person types.
    bool closeByTheWindowManagerTypingOn(const QString& window, const QString& letters) const;
    // A key of the window's own that closes it (its letter, Alt and its letter, Return, Escape: a
    // chord as xdotool names it, "alt+n"), her letters typed on at once as at that close.
    bool keyClosingTypingOn(const QString& window, const QString& chord, const QString& letters) const;
    // A left click on a control of a window, placed by the window's own layout: its
    // rectangle in the window's client area, in pixels.
    bool clickIn(const QString& window, const QRect& control) const;
    // Read from the server's frame buffer file, not asked of the server: a screen held by a
    // grab (a window manager placing a window by hand) is photographed too.
    bool screenshot(const QString& pngPath) const;

    // Waits until the window system tells of a change a road waits on (a window made, mapped,
    // moved, renamed or given the keyboard), or `alsoReady` (a descriptor, -1 for none) is
    // ready to read, at most `ms`; true when one came.
    bool waitForAChange(int ms, int alsoReady = -1) const;

private:
    bool xdotool(const QStringList& arguments, QString* output = nullptr, int ms = 10000) const;
    std::optional<QString> xwininfo(const QString& window) const;
    // The window closed by `close` (on a connection of its own, given the window's id), her
    // letters typed on as it goes.
    bool closedTypingOn(const QString& window, const QString& letters, const std::function<bool(xcb_connection_t*, uint32_t)>& close) const;
    QStringList visibleWindows(const QString& namePattern) const;

    // The window seen now for the first time is named; a person's key at it comes a
    // reaction time after then.
    void seen(const QString& window) const;
    void waitUntilSeen(const QString& window) const;
    void waitUntilSheSawWhatCame() const;
    void listenForChanges();
    // The changes the server told since last asked, taken in; true when there were any.
    bool heardChanges() const;

    QString m_display;
    QString m_frameBuffer;  // the screen's frame buffer, the file the server keeps it in
    mutable QStringList m_named;
    mutable QHash<QString, QDeadlineTimer> m_seenBy;  // when a person has seen each window found
    mutable QDeadlineTimer m_readAfterTheLastKey;
    mutable QDeadlineTimer m_seeingWhatCame;  // expired: she has seen all that came
    std::vector<std::unique_ptr<GroupProcess>> m_servers;
    // The session's own connection to the server, which hears of every window's changes.
    std::unique_ptr<xcb_connection_t, void (*)(xcb_connection_t*)> m_changes{nullptr, nullptr};
};

}  // namespace roads
