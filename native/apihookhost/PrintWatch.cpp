#include "PrintWatch.h"

#include "QuillonProperties.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/Error.h"
#include "platform/win/KernelObjects.h"
#include "platform/win/PrivateFiles.h"
#include "platform/win/Timers.h"
#include "platform/win/Windows.h"

#include <QDir>
#include <QFile>

namespace ApiHookHost {
namespace {

bool hasDialogStyle(win::LONG style) { return (style & win::DS_MODALFRAME) || (style & win::WS_DLGFRAME); }

// The word processor's own frames and the spreadsheet's windows are never dialogs to close.
bool isWatchedClass(const QString& className) {
    return className != QLatin1String("OpusApp") && className != QLatin1String("_WwB") &&
           className != QLatin1String("MS-SDIa") && !className.startsWith(QLatin1String("EXCEL"));
}

bool isAncestorOrSelf(win::HWND ancestor, win::HWND window) {
    for (win::HWND w = window; w; w = win::GetParent(w))
        if (w == ancestor) return true;
    return false;
}

const QString kStars(95, QLatin1Char('*'));

}  // namespace

QString plainFileNamePart(const QString& name) {
    QString out;
    for (const QChar c : name)
        if ((c.unicode() < 128 && c.isLetterOrNumber()) || c == QLatin1Char(' ') || c == QLatin1Char('.') ||
            c == QLatin1Char('-') || c == QLatin1Char('_'))
            out += c;
    // A name of dots alone would name a folder.
    return out.count(QLatin1Char('.')) == out.size() ? QString() : out;
}

PrintWatch::PrintWatch(std::shared_ptr<const LibraryTrace> trace) : m_trace(std::move(trace)) {}

PrintWatch::~PrintWatch() { stopTimer(); }

void PrintWatch::trace(const char* place, const QString& message) const {
    m_trace->trace(QStringLiteral("CBTHook.") + QLatin1String(place), message);
}

void PrintWatch::error(const char* place, const QString& message) const {
    m_trace->error(QStringLiteral("CBTHook.") + QLatin1String(place), message);
}

void PrintWatch::secondSetUp(QuillonProperties& properties) {
    // Settings not held by anyone else are kept as they stand now.
    m_settings = properties.weak_from_this().lock();
    if (!m_settings) m_settings = std::make_shared<QuillonProperties>(properties);
    m_warningFolder = properties.PrintScriptWarningPath();
    trace("InitPrintScript_CBTHook", QStringLiteral("Creating the Modal Dialog Event"));
    m_event = win::CreateEvent(true, false, QLatin1String(kModalCloseEventName));
    if (m_event)
        trace("InitPrintScript_CBTHook", QStringLiteral("The Modal Dialog Event has been created"));
    else
        error("InitPrintScript_CBTHook",
              QStringLiteral("Unable to create NorvanePrintScriptModalClose event.  Error: %1").arg(win::GetLastError()));
}

void PrintWatch::tearDown() {
    // The timer goes first: a tick after this point would reach a watch that is gone.
    stopTimer();
    if (m_event) {
        trace("ShutDown_PrintScriptCBT", QStringLiteral("Closing the Modal Dialog Event Handle"));
        win::CloseHandle(std::exchange(m_event, 0));
        trace("ShutDown_PrintScriptCBT", QStringLiteral("The Modal Dialog Event Handle is closed"));
    }
    m_settings.reset();
    m_monitored = m_lastClosed = 0;
}

void PrintWatch::stopTimer() {
    if (m_timer) win::KillTimer(0, std::exchange(m_timer, 0));
}

win::LRESULT PrintWatch::procedure(int code, win::WPARAM wParam, win::LPARAM lParam) {
    if (code < 0) return passOn(code, wParam, lParam);
    const win::HWND window = win::HWND(wParam);
    switch (code) {
    case win::HCBT_CREATEWND:
        if (const auto* create = reinterpret_cast<const win::CBT_CREATEWND*>(lParam); create && create->lpcs)
            onCreate(window, *create->lpcs);
        break;
    case win::HCBT_ACTIVATE: {
        const auto* activation = reinterpret_cast<const win::CBTACTIVATESTRUCT*>(lParam);
        const win::HWND active = activation ? activation->hWndActive : 0;
        if (active && win::IsWindow(active) && active == m_monitored) {
            trace("CBTHandleActivate_PrintScript",
                  QStringLiteral("Monitored window activated by %1. Handle x'%2. Title: %3.")
                      .arg(activation->fMouse ? QStringLiteral("mouse") : QStringLiteral("keyboard"))
                      .arg(active, 0, 16)
                      .arg(win::GetWindowText(active)));
            closeMonitoredWindows();
        }
        break;
    }
    case win::HCBT_SETFOCUS: {
        const win::HWND losing = win::HWND(lParam);
        if (m_monitored && isAncestorOrSelf(m_monitored, window)) {
            trace("CBTHandleSetFocus_PrintScript",
                  QStringLiteral("Ancestor of current focus window is being monitored. FocusWindow: (x'%1): %2. Old focus "
                                 "window (x'%3): %4.")
                      .arg(window, 0, 16)
                      .arg(win::GetWindowText(window))
                      .arg(losing, 0, 16)
                      .arg(win::GetWindowText(losing)));
            closeMonitoredWindows();
        }
        break;
    }
    case win::HCBT_DESTROYWND:
        if (window && window == m_lastClosed)
            trace("CBTHandleDestroyWindow_PrintScript",
                  QStringLiteral("Destroying modal dialog window x'%1. Text: %2.  Class: %3.")
                      .arg(window, 0, 16)
                      .arg(win::GetWindowText(window), win::GetClassName(window)));
        break;
    default: break;
    }
    return passOn(code, wParam, lParam);
}

void PrintWatch::onCreate(win::HWND window, const win::CREATESTRUCT& create) {
    if (!hasDialogStyle(create.style) || !isWatchedClass(create.lpszClass)) return;
    if (m_monitored) {
        trace("AddWindowToMonitor", QStringLiteral("Detected a modal window (Text: %1, Class: %2) but we are monitoring "
                                                   "another one.")
                                        .arg(create.lpszName, create.lpszClass));
        return;
    }
    if (m_event) win::ResetEvent(m_event);
    trace("AddWindowToMonitor", QStringLiteral("Reset the event."));
    // The uppermost modal owner is what the user sees as the dialog.
    win::HWND target = window;
    QString text = create.lpszName, className = create.lpszClass;
    for (win::HWND owner = create.hwndParent; owner; owner = win::GetParent(owner)) {
        const bool modal = hasDialogStyle(win::GetWindowLong(owner, win::GWL_STYLE));
        trace("ModalOwner", QStringLiteral("Parent window found (x'%1).  Text: %2.  Class: %3. Modal: %4")
                                .arg(owner, 0, 16)
                                .arg(win::GetWindowText(owner), win::GetClassName(owner),
                                     modal ? QStringLiteral("True") : QStringLiteral("False")));
        if (modal) {
            target = owner;
            text = win::GetWindowText(owner);
            className = win::GetClassName(owner);
        }
    }
    if (target != window) trace("ModalOwner", QStringLiteral("Found modal owner of the window we are examining."));
    addWindowToMonitor(target, text, className);
}

void PrintWatch::addWindowToMonitor(win::HWND window, const QString& text, const QString& className) {
    m_monitored = window;
    trace("AddWindowToMonitor",
          QStringLiteral("Setting window (Text: %1, Class: %2) to monitor for activation").arg(text, className));
    stopTimer();
    const std::weak_ptr<PrintWatch> self = weak_from_this();
    m_timer = win::SetTimer(0, 0, kCloseDelayMs, [self](win::HWND, win::UINT, win::ULONG_PTR, win::DWORD) {
        const auto watch = self.lock();
        if (!watch) return;
        watch->stopTimer();
        watch->trace("CloseWindowTimerProc", QStringLiteral("Calling CloseMonitoredWindows"));
        watch->closeMonitoredWindows();
    });
}

void PrintWatch::closeMonitoredWindows() {
    trace("CloseMonitoredWindows", QStringLiteral("Entering sub."));
    stopTimer();
    if (!win::IsWindow(m_monitored)) {
        error("CloseMonitoredWindows",
              QStringLiteral("No windows to close.  Window does not exist. Handle = %1.").arg(m_monitored, 0, 16));
        m_monitored = 0;
        return;
    }
    const QString title = win::GetWindowText(m_monitored);
    trace("CloseMonitoredWindows", QStringLiteral("Attempting to close monitored window (x'%1): %2").arg(m_monitored, 0, 16).arg(title));
    trace("CloseMonitoredWindows", QStringLiteral("Current Modal Dialog Title: %1").arg(title));
    if (title.contains(QLatin1String("Printing")) || title.contains(QLatin1String("Type a question for help"))) {
        trace("CloseMonitoredWindows", QStringLiteral("Ignoring a false modal dialog titled: %1").arg(title));
        return;
    }
    writeWarning(m_monitored, title);
    if (m_event) win::SetEvent(m_event);
    trace("CloseMonitoredWindows", QStringLiteral("Set the event again."));
    win::PostMessage(m_monitored, win::WM_CLOSE, 0, 0);
    m_lastClosed = std::exchange(m_monitored, 0);
    trace("CloseMonitoredWindows", QStringLiteral("Exiting sub."));
}

void PrintWatch::writeWarning(win::HWND dialog, const QString& title) {
    const QString printer = m_settings ? plainFileNamePart(m_settings->CurrentPrinter()) : QString();
    const QString document = m_settings ? plainFileNamePart(m_settings->CurrentFile()) : QString();
    const QString time = rt::now().toString(QStringLiteral("MMddyyyy_HHmmss"));
    QString name;
    if (printer.isEmpty() || document.isEmpty()) {
        trace("PrintScriptWarningFile", QStringLiteral("No current printer or file."));
        name = time + QStringLiteral(".wrn");
    } else {
        name = printer + QLatin1Char('_') + document + QLatin1Char('_') + time + QStringLiteral(".wrn");
    }
    const QString path = QDir(m_warningFolder).filePath(name);
    QFile file(path);
    if (!win::openPrivate(file, QIODevice::WriteOnly | QIODevice::Truncate)) {
        error("PrintScriptWarningFile", QStringLiteral("Unable to open %1").arg(path));
        return;
    }
    trace("PrintScriptWarningFile", QStringLiteral("Writing warning to %1").arg(path));
    QString content = QStringLiteral("PrintScript closed a Word dialog box containing the data below.\n\n") + kStars +
                      QStringLiteral("\n* Title: ") + title + QStringLiteral("\n\n");
    win::EnumChildWindows(
        dialog,
        [&](win::HWND child, win::LPARAM) {
            const QString text = win::GetWindowText(child);
            if (!text.isEmpty()) {
                QString className = win::GetClassName(child);
                if (className.isEmpty()) className = QStringLiteral("Unknown type");
                content += QStringLiteral("* ") + className + QStringLiteral(": ") + text + QLatin1Char('\n');
            }
            return win::TRUE;
        },
        0);
    content += kStars + QStringLiteral("\n\n");
    file.write(content.toUtf8());
}

}  // namespace ApiHookHost
