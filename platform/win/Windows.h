#pragma once
// Window handles, window procedures and messages, in the process and across the
// user's processes.
//
// A window belongs to the thread that created it; its procedure runs on that thread.
// A posted message is a queued call on that thread's event loop, in the order posted.
// A sent message to a window of the calling thread runs at once; to another thread of
// the process it runs there while the sender blocks.
//
// Top-level windows are published in the runtime folder (handle, class, caption, owner
// process), so any process of the user finds them by class or caption. Messages to a
// window of another process travel over that process's socket in the runtime folder:
// a connection per sender and target, so posts arrive in the order posted; a sent
// message waits for the answer (at most sendTimeoutMs, then 0 with TIMEOUT), and while
// it waits the sender answers no message sent to it in turn. A message sent to a
// process runs ahead of what was posted to it and is still queued. Both ends
// check that the peer runs as the same user and refuse it otherwise. WM_COPYDATA
// carries its bytes across; other pointer-valued parameters do not cross.
//
// Subclassing is a chain: SetWindowProc puts a new procedure in front and returns the
// one it replaces, which the new one calls with CallWindowProc to pass a message on.
#include "platform/win/Types.h"

#include <QByteArray>
#include <QList>
#include <QRect>
#include <QString>
#include <functional>
#include <memory>

class QObject;

namespace win {

// Message numbers.
constexpr UINT WM_NULL = 0x0000;
// Answered by the window's thread without reaching its procedure, so it asks only whether
// the thread takes messages: the editor's command window gives WM_NULL a meaning of its own.
constexpr UINT WM_THREAD_PROBE = 0x7FFF0000;
constexpr UINT WM_CREATE = 0x0001;
constexpr UINT WM_DESTROY = 0x0002;
constexpr UINT WM_MOVE = 0x0003;
constexpr UINT WM_SIZE = 0x0005;
constexpr UINT WM_ACTIVATE = 0x0006;
constexpr UINT WM_SETFOCUS = 0x0007;
constexpr UINT WM_KILLFOCUS = 0x0008;
constexpr UINT WM_SETTEXT = 0x000C;
constexpr UINT WM_GETTEXT = 0x000D;
constexpr UINT WM_CLOSE = 0x0010;
constexpr UINT WM_QUIT = 0x0012;
constexpr UINT WM_SHOWWINDOW = 0x0018;
constexpr UINT WM_ACTIVATEAPP = 0x001C;  // wParam TRUE: the application is entered, FALSE: left
constexpr UINT WM_COPYDATA = 0x004A;
constexpr UINT WM_KEYDOWN = 0x0100;
constexpr UINT WM_KEYUP = 0x0101;
constexpr UINT WM_CHAR = 0x0102;
constexpr UINT WM_SYSKEYDOWN = 0x0104;
constexpr UINT WM_SYSKEYUP = 0x0105;
constexpr UINT WM_COMMAND = 0x0111;
constexpr UINT WM_TIMER = 0x0113;
constexpr UINT WM_MOUSEMOVE = 0x0200;
constexpr UINT WM_LBUTTONDOWN = 0x0201;
constexpr UINT WM_LBUTTONUP = 0x0202;
constexpr UINT WM_LBUTTONDBLCLK = 0x0203;
constexpr UINT WM_RBUTTONDOWN = 0x0204;
constexpr UINT WM_RBUTTONUP = 0x0205;
constexpr UINT WM_RBUTTONDBLCLK = 0x0206;
constexpr UINT WM_MBUTTONDOWN = 0x0207;
constexpr UINT WM_MBUTTONUP = 0x0208;
constexpr UINT WM_MOUSEWHEEL = 0x020A;
constexpr UINT WM_USER = 0x0400;

// The record WM_COPYDATA carries (lParam points to one).
struct COPYDATASTRUCT {
    ULONG_PTR dwData = 0;
    DWORD cbData = 0;
    const void* lpData = nullptr;
};

using WNDPROC = std::function<LRESULT(HWND, UINT, WPARAM, LPARAM)>;

// Styles (GWL_STYLE) the callers read.
constexpr LONG WS_VISIBLE = 0x10000000;
constexpr LONG WS_CHILD = 0x40000000;
constexpr LONG WS_POPUP = static_cast<LONG>(0x80000000);
constexpr LONG DS_MODALFRAME = 0x80;
constexpr LONG WS_DLGFRAME = 0x00400000;
constexpr LONG WS_EX_DLGMODALFRAME = 0x00000001;
constexpr int GWL_STYLE = -16;
constexpr int GWL_EXSTYLE = -20;
constexpr int GWL_HINSTANCE = -6;  // the process's module instance (moduleInstance)
// The module instance of this process, the same for every window it makes.
constexpr HANDLE moduleInstance = 0x400000;
constexpr LONG WS_EX_TOPMOST = 0x00000008;

// Creates a window of the calling thread. parent 0 makes a top-level window (published
// for other processes); a child belongs to its parent and dies with it. The procedure
// receives WM_CREATE before the call returns. 0 on failure (INVALID_WINDOW_HANDLE for a
// parent that is not a window; 0 as well when a CBT hook refuses it). The application's
// top-level windows hear WM_ACTIVATEAPP when the user leaves it for another and comes back.
HWND CreateWindowEx(DWORD exStyle, const QString& className, const QString& caption, LONG style, const QRect& rect,
                    HWND parent, WNDPROC procedure);
// Sends WM_DESTROY, destroys the children first, and removes the window. Only its own
// thread may destroy it.
BOOL DestroyWindow(HWND window);
// What a procedure calls for a message it does not handle: WM_CLOSE destroys the
// window; anything else answers 0.
LRESULT DefWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

WNDPROC SetWindowProc(HWND window, WNDPROC procedure);
LRESULT CallWindowProc(const WNDPROC& procedure, HWND window, UINT message, WPARAM wParam, LPARAM lParam);

BOOL IsWindow(HWND window);
// Top-level windows only, of any process of the user. An empty class or caption
// matches any; both are compared exactly.
HWND FindWindow(const QString& className, const QString& caption);
// Children of parent (0: top-level windows) after childAfter, in creation order.
HWND FindWindowEx(HWND parent, HWND childAfter, const QString& className, const QString& caption);

// The caption cut to maxCount - 1 characters, as a fixed buffer would hold it; "" for
// no window. maxCount below 1 gives the whole caption.
QString GetWindowText(HWND window, int maxCount = 0);
// A window as one look-up finds it: its caption and the process that owns it (window 0 when
// there is none). A caller that checks a window and sends to it at once (every trace line, to
// the tracer) hands the look-up to SendMessageTimeout, which then looks the window up no more.
struct FoundWindow {
    HWND window = 0;
    DWORD processId = 0;
    QString caption;
};
FoundWindow LookUpWindow(HWND window);
int GetWindowTextLength(HWND window);
BOOL SetWindowText(HWND window, const QString& caption);
QString GetClassName(HWND window, int maxCount = 0);
DWORD GetWindowThreadProcessId(HWND window, DWORD* processId);
HWND GetParent(HWND window);

// Placement and visibility: windows of the calling process only (FALSE with
// ACCESS_DENIED for another's). A window tied to a form (AttachObject) shows the
// change on the form through its properties and slots (visible, geometry,
// windowTitle, showMinimized, showMaximized, showNormal, raise; a widget activateWindow) and
// reads its visibility and geometry back from it.
BOOL ShowWindow(HWND window, int showCommand);
BOOL IsWindowVisible(HWND window);  // also every ancestor visible
BOOL IsIconic(HWND window);
BOOL IsZoomed(HWND window);
BOOL GetWindowRect(HWND window, QRect& rect);
BOOL MoveWindow(HWND window, int x, int y, int width, int height, bool repaint);
constexpr HWND HWND_TOP = 0;
constexpr HWND HWND_BOTTOM = 1;
constexpr HWND HWND_TOPMOST = static_cast<HWND>(-1);
constexpr HWND HWND_NOTOPMOST = static_cast<HWND>(-2);
constexpr UINT SWP_NOSIZE = 0x0001;
constexpr UINT SWP_NOMOVE = 0x0002;
constexpr UINT SWP_NOZORDER = 0x0004;
constexpr UINT SWP_NOACTIVATE = 0x0010;
constexpr UINT SWP_SHOWWINDOW = 0x0040;
constexpr UINT SWP_HIDEWINDOW = 0x0080;
constexpr UINT SWP_ASYNCWINDOWPOS = 0x4000;
BOOL SetWindowPos(HWND window, HWND insertAfter, int x, int y, int width, int height, UINT flags);
BOOL UpdateWindow(HWND window);
LONG GetWindowLong(HWND window, int index);
LONG SetWindowLong(HWND window, int index, LONG value);
HWND GetForegroundWindow();
BOOL SetForegroundWindow(HWND window);
// The window with the keyboard focus: the one of the focused form or control when it has
// a handle, else the last given it by SetFocus. SetFocus sends WM_KILLFOCUS to the one
// losing it and WM_SETFOCUS to the one gaining it, and answers the one that had it.
HWND GetFocus();
HWND SetFocus(HWND window);
// Every thread of the process shares one input state here: attaching changes nothing
// and succeeds for two threads that differ.
BOOL AttachThreadInput(DWORD attachThread, DWORD toThread, bool attach);

// Enumeration stops when the callback answers FALSE; the result is then FALSE.
using WNDENUMPROC = std::function<BOOL(HWND, LPARAM)>;
BOOL EnumWindows(const WNDENUMPROC& callback, LPARAM parameter);  // top-level, all processes
BOOL EnumChildWindows(HWND parent, const WNDENUMPROC& callback, LPARAM parameter);  // all descendants
BOOL EnumThreadWindows(DWORD threadId, const WNDENUMPROC& callback, LPARAM parameter);  // top-level of a thread

// Queues the message for the window's thread and returns at once. WM_COPYDATA may not
// be posted (FALSE with MESSAGE_SYNC_ONLY). FALSE with INVALID_WINDOW_HANDLE for no
// window, ACCESS_DENIED when the owner's socket refuses the caller.
BOOL PostMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// Runs the window's procedure and returns its answer; 0 with the last error set when
// the window is gone or does not answer in time.
LRESULT SendMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// As SendMessage, with the answer in result and at most timeoutMs of waiting for another
// process's window: FALSE with TIMEOUT when it has not answered by then, so a caller can
// tell a window that does not answer from one that answers 0.
BOOL SendMessageTimeout(HWND window, UINT message, WPARAM wParam, LPARAM lParam, DWORD timeoutMs, LRESULT& result);
// The same to a window just looked up: one that has gone since answers nothing, as it would
// had it gone just after a look-up of its own.
BOOL SendMessageTimeout(const FoundWindow& found, UINT message, WPARAM wParam, LPARAM lParam, DWORD timeoutMs,
                        LRESULT& result);
// Whether the calling thread is running a message sent by another thread or process.
BOOL InSendMessage();

// Tests: while one lives, message peers are accepted only when they run as the given
// user id, so a test can see a peer of another user refused.
class PeerUserOverride {
public:
    explicit PeerUserOverride(qint64 uid);
    ~PeerUserOverride();
    PeerUserOverride(const PeerUserOverride&) = delete;
    PeerUserOverride& operator=(const PeerUserOverride&) = delete;

private:
    qint64 m_previous;
};

// ---- Refused senders: a program that must record them installs a handler, which hears the
// process id and user id of every peer of another user whose connection to this process's
// windows was refused (on the thread that listens, the one that made the first window).
using RefusedPeerHandler = std::function<void(DWORD processId, qint64 userId)>;
void setRefusedPeerHandler(RefusedPeerHandler handler);

// How long a message sent to another process may take before the sender gives up.
constexpr DWORD sendTimeoutMs = 30000;

// Ties a window to the Qt object that shows it (a form), so hooks and callers that
// hold the object find its handle; 0 when the object has none.
void AttachObject(HWND window, QObject* object);
HWND WindowForObject(const QObject* object);
QObject* ObjectForWindow(HWND window);

}  // namespace win
