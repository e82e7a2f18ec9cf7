/*
 * Wraps the Windows calls that place, name, search and hide windows. The modal search and the hide
 * pass both enumerate the calling thread's top-level windows and then each one's children, through
 * callbacks that answer TRUE to go on and FALSE to stop. The callbacks hand their findings back
 * through the State of the current trace component, so a pass and whatever reads its result must
 * run in the same component. A hide pass fills a list of handles that
 * RestoreWindowsInCurrentThread shows again and empties. The full-screen measures stay 0 until
 * GetFullScreenMeasures has run.
 */
#include "ModWindowUtils.h"

#include "platform/forms/MousePointer.h"
#include "platform/win/Machine.h"
#include "platform/win/Processes.h"
#include "platform/win/Windows.h"
#include "shared/trace/Context.h"
#include "shared/trace/Procedure.h"
#include "shared/trace/modAppTrace.h"

#include <vector>

using modAppTrace::GlobalTrace;
using trace::Procedure;

namespace ModWindowUtils {
namespace {

struct State {
    // Holds only windows that were visible when the hide pass met them, so a restore does not
    // bring up windows that were hidden before it.
    std::vector<HWND> hiddenWindows;
    // Tells a child enumeration that was stopped from one that had no children to visit: a 0 from
    // EnumChildWindows counts only when the child callback has set this. The hide pass has its own
    // flag for the same purpose.
    bool childSeenModalSearch = false;
    bool childSeenHide = false;
    qint32 fullScreenHeight = 0, fullScreenWidth = 0;
};
State& state() { return trace::current().module<State>(); }

void traceAs(const char* procedure, const QString& message) {
    GlobalTrace(QStringLiteral("ModWindowUtils.") + QLatin1String(procedure), message);
}

// Goes by the dialog frame style and visibility together, so a dialog that exists but is hidden
// does not count.
bool isModal(HWND window) {
    return win::IsWindowVisible(window) && (win::GetWindowLong(window, win::GWL_STYLE) & win::DS_MODALFRAME) != 0;
}

// The modal test of the search, traced: the window found, or that it was not one.
bool tracedModalTest(const char* procedure, HWND window) {
    if (!isModal(window)) {
        traceAs(procedure, QStringLiteral("Didn't find a Modal Window"));
        return false;
    }
    traceAs(procedure, QStringLiteral("Found a Modal Window, hWnd #") + QString::number(window) +
                           QStringLiteral(", Class = ") + sfnWindowClassName(window));
    traceAs(procedure, QStringLiteral("Window Title: ") + sfnWindowText(window));
    return true;
}

// One line of the window list: class, modal marker and caption, read through 255-character
// buffers; windows without a caption are left out.
bool traceWindowLine(HWND window, const char* procedure, const QString& prefix) {
    QString className = win::GetClassName(window, 255);
    QString caption = win::GetWindowText(window, 255);
    className = StripNulls(className);
    caption = StripNulls(caption);
    // The false also keeps EnumWinProc from descending into the children of a window without a
    // caption.
    if (caption.isEmpty()) return false;
    // Visibility is not asked here, so a hidden dialog is marked in the list although isModal
    // would pass it over.
    const bool modal = (win::GetWindowLong(window, win::GWL_STYLE) & win::DS_MODALFRAME) != 0;
    traceAs(procedure, prefix + className + QLatin1Char('(') + (modal ? QStringLiteral("*** MODAL ***") : QString()) +
                           QStringLiteral(" Title: ") + caption);
    return true;
}

}  // namespace

void GetFullScreenMeasures() {
    Procedure proc("ModWindowUtils.GetFullScreenMeasures");
    proc.topLevel([&] {
        forms::DefaultPointerOnError pointer;
        proc.step();
        state().fullScreenHeight = win::GetSystemMetrics(win::SM_CYFULLSCREEN);
        state().fullScreenWidth = win::GetSystemMetrics(win::SM_CXFULLSCREEN);
    });
}

qint32 FullScreenHeight() { return state().fullScreenHeight; }
qint32 FullScreenWidth() { return state().fullScreenWidth; }

// Moves the window into or out of the top-most band and leaves it where it is, since the position
// passed is the one just read. SWP_ASYNCWINDOWPOS posts the request when another thread owns the
// window, so a busy owner does not block the caller. Only a failure to make the window top-most is
// logged.
void SetTopMost(HWND window, bool top) {
    Procedure proc("ModWindowUtils.SetTopMost");
    proc.topLevel([&] {
        forms::DefaultPointerOnError pointer;
        proc.step();
        QRect rect;
        win::GetWindowRect(window, rect);
        if (top) {
            if (!win::SetWindowPos(window, win::HWND_TOPMOST, rect.left(), rect.top(), rect.width(), rect.height(),
                                   win::SWP_NOSIZE | win::SWP_ASYNCWINDOWPOS))
                modAppTrace::GlobalErrorsLog(proc.source(),
                                             QStringLiteral("Error ") + QString::number(win::GetLastError()) +
                                                 QStringLiteral(" during SetWindowPos (bTop = True)"),
                                             2, true, true);
        } else {
            win::SetWindowPos(window, win::HWND_NOTOPMOST, rect.left(), rect.top(), rect.width(), rect.height(),
                              win::SWP_ASYNCWINDOWPOS);
        }
        win::UpdateWindow(window);
    });
}

void SetTopMostUpperLeft(HWND window, bool top) {
    Procedure proc("ModWindowUtils.SetTopMostUpperLeft");
    proc.topLevel([&] {
        forms::DefaultPointerOnError pointer;
        proc.step();
        // The zero width and height are ignored because of SWP_NOSIZE; without that flag the
        // window would be shrunk. The position is not ignored: the window goes to 0, 0 whether top
        // is true or false.
        win::SetWindowPos(window, top ? win::HWND_TOPMOST : win::HWND_NOTOPMOST, 0, 0, 0, 0,
                          win::SWP_NOSIZE | win::SWP_ASYNCWINDOWPOS);
        win::UpdateWindow(window);
    });
}

void PutWindowOnTop(HWND window) {
    Procedure proc("ModWindowUtils.PutWindowOnTop");
    proc.logged([&] {
        proc.step();
        if (!win::IsWindow(window)) return;
        // Top-most first, then not: the second call drops the window out of the top-most band but
        // leaves it above the ordinary windows. In the other order it would stay top-most.
        SetTopMost(window, true);
        SetTopMost(window, false);
    });
}

void MaximizeWindow(HWND window) {
    Procedure proc("ModWindowUtils.MaximizeWindow");
    proc.topLevel([&] {
        forms::DefaultPointerOnError pointer;
        proc.step();
        if (win::IsWindow(window)) win::ShowWindow(window, win::SW_MAXIMIZE);
    });
}

QString sfnWindowText(HWND window) {
    Procedure proc("ModWindowUtils.sfnWindowText");
    return proc.topLevel([&] {
        forms::DefaultPointerOnError pointer;
        proc.step();
        const QString caption = win::GetWindowText(window, 80);
        // The placeholder keeps a window without a caption recognizable in the trace of the modal
        // search.
        return caption.isEmpty() ? QStringLiteral("***NONE") : caption;
    });
}

QString sfnWindowClassName(HWND window) {
    Procedure proc("ModWindowUtils.sfnWindowClassName");
    return proc.inner([&] {
        proc.step();
        return win::IsWindow(window) ? win::GetClassName(window, 80) : QString();
    });
}

// Changes the caller's string as well as returning it, so a caller that needs the raw text must
// keep a copy.
QString StripNulls(QString& text) {
    Procedure proc("ModWindowUtils.StripNulls");
    return proc.inner([&] {
        text = modAppTrace::StripNulls(text);
        return text;
    });
}

win::BOOL EnumWinProc(HWND window, LPARAM parameter) {
    Procedure proc("ModWindowUtils.EnumWinProc");
    return proc.inner([&] {
        proc.step();
        // A window left out of the list has its children left out too. The answer is TRUE either
        // way, so the listing goes on to the next top-level window.
        if (traceWindowLine(window, "EnumWinProc", QStringLiteral("Top level Class: ")))
            win::EnumChildWindows(window, &EnumChildProc, parameter);
        return win::TRUE;
    });
}

// Does not enumerate further itself, because EnumChildWindows already visits the children of
// children.
win::BOOL EnumChildProc(HWND window, LPARAM parameter) {
    Procedure proc("ModWindowUtils.EnumChildProc");
    return proc.inner([&] {
        proc.step();
        traceWindowLine(window, "EnumChildProc", QStringLiteral("    Child Class: "));
        return win::TRUE;
    });
}

void HandleModalWindowError(const QString& dialogName) {
    Procedure proc("ModWindowUtils.HandleModalWindowError");
    proc.inner([&] {
        proc.step();
        // The windows are listed in the trace before the message box opens, so the list shows what
        // was open when the dialog was refused and not the box itself.
        win::EnumWindows(&EnumWinProc, 0);
        proc.step();
        modAppTrace::MsgBox(QStringLiteral("Windows is waiting for you to respond to another open dialog.\r\n"
                                           "Please respond to that dialog before displaying the ") +
                                dialogName + QStringLiteral(" dialog."),
                            4096, QStringLiteral("Quillon Warning"), 3);
    });
}

bool CurrentThreadContainsModalWindows() {
    const win::BOOL result = win::EnumThreadWindows(win::GetCurrentThreadId(), &EnumThreadWindowsModalSearchProc, 0);
    traceAs("CurrentThreadContainsModalWindows", QStringLiteral("lRC = ") + QString::number(result));
    // The callback answers FALSE at the first modal window, which ends the enumeration and makes
    // its result 0; 0 is therefore read as found.
    return result == 0;
}

win::BOOL EnumThreadWindowsModalSearchProc(HWND window, LPARAM parameter) {
    const char* name = "EnumThreadWindowsModalSearchProc";
    traceAs(name, QStringLiteral("Entering Function, hWnd = ") + QString::number(window));
    win::BOOL answer = win::TRUE;
    if (tracedModalTest(name, window)) {
        answer = win::FALSE;
    } else {
        // Reset for each top-level window, or a flag left by the previous window's children would
        // be taken for this one's.
        state().childSeenModalSearch = false;
        const win::BOOL children = win::EnumChildWindows(window, &EnumChildWindowsModalSearchProc, parameter);
        traceAs(name, QStringLiteral("lRC = ") + QString::number(children));
        // With a modal child the flag is true and the result 0, so the search stops here. With no
        // children the flag is still false, and the search goes on whatever the result is.
        if (state().childSeenModalSearch && children == 0) answer = win::FALSE;
    }
    traceAs(name, QStringLiteral("Exiting Function, hWnd = ") + QString::number(window));
    return answer;
}

win::BOOL EnumChildWindowsModalSearchProc(HWND window, LPARAM) {
    const char* name = "EnumChildWindowsModalSearchProc";
    traceAs(name, QStringLiteral("Entering Function, hWnd = ") + QString::number(window));
    // Set before the test, so that a modal window found as the very first child still counts as
    // seen.
    state().childSeenModalSearch = true;
    const win::BOOL answer = tracedModalTest(name, window) ? win::FALSE : win::TRUE;
    traceAs(name, QStringLiteral("Exiting Function, hWnd = ") + QString::number(window));
    return answer;
}

bool HideWindowsInCurrentThread() {
    const char* name = "HideWindowsInCurrentThread";
    traceAs(name, QStringLiteral("Entering Function"));
    // Each pass starts with an empty list, so restore before hiding again: windows hidden by an
    // earlier pass would no longer be in it.
    state().hiddenWindows.clear();
    traceAs(name, QStringLiteral("ThreadID = ") + QString::number(win::GetCurrentThreadId()));
    const win::BOOL result = win::EnumThreadWindows(win::GetCurrentThreadId(), &EnumThreadWindowsHideProc, 0);
    traceAs(name, QStringLiteral("Exiting Function"));
    return result != 0;
}

win::BOOL EnumThreadWindowsHideProc(HWND window, LPARAM parameter) {
    const char* name = "EnumThreadWindowsHideProc";
    traceAs(name, QStringLiteral("Entering Function"));
    // The parent goes first. IsWindowVisible also looks at the ancestors, so the children of a
    // window just hidden report as not visible, are not listed, and reappear with their parent.
    HideWindow(window);
    state().childSeenHide = false;
    const win::BOOL children = win::EnumChildWindows(window, &EnumChildWindowsHideProc, parameter);
    traceAs(name, QStringLiteral("Exiting Function"));
    return state().childSeenHide && children == 0 ? win::FALSE : win::TRUE;
}

win::BOOL EnumChildWindowsHideProc(HWND window, LPARAM) {
    const char* name = "EnumChildWindowsHideProc";
    traceAs(name, QStringLiteral("Entering Function"));
    state().childSeenHide = true;
    const win::BOOL answer = HideWindow(window);
    traceAs(name, QStringLiteral("Exiting Function"));
    return answer;
}

// Answers TRUE whether or not it hid anything, so no window ends the hide pass early.
win::BOOL HideWindow(HWND window) {
    const char* name = "HideWindow";
    traceAs(name, QStringLiteral("Entering Subroutine"));
    if (win::IsWindowVisible(window)) {
        traceAs(name, QStringLiteral("Hiding hWnd #") + QString::number(window));
        state().hiddenWindows.push_back(window);
        win::ShowWindow(window, win::SW_HIDE);
    } else {
        traceAs(name, QStringLiteral("Not Hiding hWnd #") + QString::number(window));
    }
    traceAs(name, QStringLiteral("Exiting Subroutine"));
    return win::TRUE;
}

void RestoreWindowsInCurrentThread() {
    const char* name = "RestoreWindowsInCurrentThread";
    traceAs(name, QStringLiteral("Entering Subroutine"));
    for (const HWND window : state().hiddenWindows) {
        traceAs(name, QStringLiteral("Restoring hWnd #") + QString::number(window));
        win::ShowWindow(window, win::SW_SHOW);
    }
    // Emptied once shown, so a second restore does nothing.
    state().hiddenWindows.clear();
    traceAs(name, QStringLiteral("Exiting Subroutine"));
}

}  // namespace ModWindowUtils
