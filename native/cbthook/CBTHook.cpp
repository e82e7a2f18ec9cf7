#include "CBTHook.h"

#include "CBTHookLibrary.h"
#include "platform/com/CallDepth.h"
#include "platform/com/Factory.h"
#include "platform/runtime/Error.h"
#include "platform/win/CbtHooks.h"
#include "platform/win/Processes.h"
#include "platform/win/Windows.h"
#include "shared/trace/Procedure.h"
#include "shared/trace/modAppTrace.h"

#include <QDir>

namespace QNMTCBTHook {
namespace {

const com::Registration cbtHook(QLatin1String(kCBTHookProgId), QLatin1String(kCBTHookClassId),
                                [] { return std::make_shared<clsCBTHook>(); });

// This library's own module instance, as the platform reports one for every window.
constexpr win::HANDLE kLibraryInstance = win::moduleInstance;

void trace(const char* source, const QString& message) {
    modAppTrace::GlobalTrace(QLatin1String(source), message, TRACE_LEVEL::tlNORMALLOG);
}

const QString kCrLf = QStringLiteral("\r\n");

}  // namespace

trace::Context& component() {
    static trace::Context& context = trace::lastingContext(QStringLiteral("CBTHookDLL"), QStringLiteral("QNMTCBTHook"));
    return context;
}

namespace modCBTHook {

bool QuillonWindow(const QString& text) {
    trace::Procedure proc(QStringLiteral("modCBTHook.QuillonWindow"));
    return proc.logged([&] { return text.contains(QLatin1String("Quillon"), Qt::CaseInsensitive); });
}

QString TrimNull(const QString& text) {
    trace::Procedure proc(QStringLiteral("modCBTHook.TrimNull"));
    return proc.logged([&] {
        const qsizetype at = text.indexOf(QChar(0));
        // The position is held in 16 bits: a caption beyond that is the runtime's overflow.
        if (at > 32767 || (at < 0 && text.size() > 32767)) rt::raise(rt::err::Overflow);
        return at < 0 ? text : text.left(at);
    });
}

QString WindowText(win::HWND hWnd) {
    trace::Procedure proc(QStringLiteral("modCBTHook.WindowText"));
    return proc.logged([&] {
        const int length = win::GetWindowTextLength(hWnd);
        return TrimNull(length > 0 ? win::GetWindowText(hWnd, length + 1) : QString());
    });
}

QString WindowClass(win::HWND hWnd) {
    trace::Procedure proc(QStringLiteral("modCBTHook.WindowClass"));
    return proc.logged([&] { return TrimNull(win::GetClassName(hWnd, 64)); });
}

bool IsDialog(win::HWND hWnd) {
    if (!(win::GetWindowLong(hWnd, win::GWL_EXSTYLE) & win::WS_EX_DLGMODALFRAME)) return false;
    trace("modCBTHook.IsDialog", QStringLiteral("dwStyleEx And WS_EX_DLGMODALFRAME <> 0"));
    return true;
}

bool InModalState(win::HWND hWnd) {
    trace::Procedure proc(QStringLiteral("modCBTHook.InModalState"));
    return proc.logged([&] { return !com::CanRaiseEventOnCurrentSTAThread() && IsDialog(hWnd); });
}

}  // namespace modCBTHook

using namespace modCBTHook;

// Every notification goes on to the thread's other hooks, whatever this one made of it.
win::LRESULT CBTHookProc(clsCBTHook& hook, int code, win::WPARAM wParam, win::LPARAM lParam) {
    trace::Procedure proc(component(), QStringLiteral("modCBTHook.CBTHookProc"));
    proc.logged([&] {
        proc.step();
        const win::HWND window = win::HWND(wParam);
        if (code == win::HCBT_DESTROYWND) {
            hook.ReleaseSubClass(window);
        } else if (code == win::HCBT_ACTIVATE) {
            const QString text = WindowText(window);
            if (QuillonWindow(text)) {
                hook.LogWindow(text, WindowClass(window), true);
                trace("modCBTHook.CBTHookProc", QStringLiteral("Quillon activating a window: ") + kCrLf + hook.m_sWindowInfo);
            } else if (const QString className = WindowClass(window); className.contains(QLatin1String("OpusApp"))) {
                trace("modCBTHook.CBTHookProc", QStringLiteral("Activating a Word document window: ") + text +
                                                    QStringLiteral(". hWnd = ") + QString::number(window));
            } else {
                hook.LogWindow(text, className, true);
                win::EnumChildWindows(
                    window,
                    [&](win::HWND child, win::LPARAM) {
                        trace::Procedure each(QStringLiteral("modCBTHook.EnumChildProc"));
                        return each.logged([&] {
                            hook.LogWindow(WindowText(child), WindowClass(child), false);
                            return win::TRUE;
                        });
                    },
                    0);
                trace("modCBTHook.CBTHookProc", hook.m_sThreadName + QStringLiteral(" activating a window:") + kCrLf +
                                                    kCrLf + hook.m_sWindowInfo + kCrLf);
            }
            if (InModalState(window)) {
                if (hook.InSpecialAction()) {
                    trace("modCBTHook.CBTHookProc",
                          QStringLiteral("Activating ") + text + QStringLiteral(", Quillon is in special action."));
                    hook.SubClassModalWindow(window);
                } else {
                    trace("modCBTHook.CBTHookProc", QStringLiteral("Activating ") + text +
                                                        QStringLiteral(".  In modal state but Quillon is not in special "
                                                                       "action."));
                }
            }
        }
    });
    return 0;
}

clsCBTHook::clsCBTHook() {
    trace::ContextScope scope(component());
    modAppTrace::SetAppName(QStringLiteral("QNMTCBTHook"));
    m_objSubClassedWindows = com::create<clsSubClassedWindows>(QLatin1String(kSubClassedWindowsProgId));
}

clsCBTHook::~clsCBTHook() {
    trace::Procedure proc(component(), QStringLiteral("clsCBTHook.Class_Terminate"));
    proc.logged([&] {
        trace("clsCBTHook.Class_Terminate", QStringLiteral("Entering sub"));
        if (m_hHook) win::UnhookWindowsHookEx(m_hHook);
        for (const auto& window : m_objSubClassedWindows->NewEnum()) {
            trace("clsCBTHook.Class_Terminate", QStringLiteral("Releasing subclass window"));
            window->ResetWindowProc();
        }
        m_objSubClassedWindows.reset();
    });
}

void clsCBTHook::Init(const QString& sLogRoot, const QString& sThreadName) {
    trace::Procedure proc(component(), QStringLiteral("clsCBTHook.Init"));
    proc.logged([&] {
        m_sThreadName = sThreadName;
        if (sLogRoot.isEmpty()) return modAppTrace::DefaultInitLogs(QString());
        auto& logs = trace::current().appTrace();
        logs.logFolder = QDir(modAppTrace::AppPath()).filePath(QStringLiteral("Logs"));
        logs.detailLogPath = QDir(logs.logFolder).filePath(sLogRoot + QStringLiteral(".log"));
        logs.summaryLogPath = QDir(logs.logFolder).filePath(sLogRoot + QStringLiteral("Summary.log"));
    });
}

void clsCBTHook::SetHook(win::HWND hWndApp) {
    trace::Procedure proc(component(), QStringLiteral("clsCBTHook.SetHook"));
    proc.logged([&] {
        trace("clsCBTHook.SetHook", QStringLiteral("Setting CBT hook."));
        trace("clsCBTHook.SetHook", QStringLiteral("hInstance from GetWindowLong: ") +
                                        QString::number(win::GetWindowLong(hWndApp, win::GWL_HINSTANCE)));
        trace("clsCBTHook.SetHook", QStringLiteral("hInstance from App object: ") + QString::number(kLibraryInstance));
        // The procedure reaches this object through a weak reference: a hook left behind by
        // an object that has ended passes everything on and touches nothing.
        const std::weak_ptr<clsCBTHook> self = weak_from_this();
        auto handle = std::make_shared<win::HHOOK>(0);
        *handle = win::SetWindowsHookEx(
            win::WH_CBT,
            [self, handle](int code, win::WPARAM wParam, win::LPARAM lParam) -> win::LRESULT {
                if (code >= 0)
                    if (const auto hook = self.lock()) CBTHookProc(*hook, code, wParam, lParam);
                return win::CallNextHookEx(*handle, code, wParam, lParam);
            },
            0, win::GetCurrentThreadId());
        m_hHook = *handle;
        const win::DWORD lastError = win::GetLastError();
        if (m_hHook)
            trace("clsCBTHook.SetHook", QStringLiteral("Successfully set hook."));
        else
            trace("clsCBTHook.SetHook", QStringLiteral("Could not create hook.  LastError = ") + QString::number(lastError));
    });
}

void clsCBTHook::ReleaseHook() {
    trace::Procedure proc(component(), QStringLiteral("clsCBTHook.ReleaseHook"));
    proc.logged([&] {
        win::UnhookWindowsHookEx(m_hHook);
        m_hHook = 0;
    });
}

void clsCBTHook::SubClassModalWindow(win::HWND hWnd) {
    trace::Procedure proc(component(), QStringLiteral("clsCBTHook.SubClassModalWindow"));
    proc.logged([&] {
        if (const auto window = m_objSubClassedWindows->Add(hWnd)) window->HookWindowProc(hWnd);
    });
}

void clsCBTHook::ReleaseSubClass(win::HWND hWnd) {
    trace::Procedure proc(component(), QStringLiteral("clsCBTHook.ReleaseSubClass"));
    proc.logged([&] {
        const QString key = QString::number(hWnd);
        std::shared_ptr<clsWindowEncapsulation> window;
        try {
            window = m_objSubClassedWindows->Item(key);
        } catch (const rt::Error&) {
            return;  // never subclassed: the usual case
        }
        if (!window) return;
        trace("clsCBTHook.ReleaseSubClass", QStringLiteral("Releasing hWnd: ") + key);
        window->ResetWindowProc();
        m_objSubClassedWindows->Remove(key);
    });
}

void clsCBTHook::LogWindow(const QString& title, const QString& className, bool bParent) {
    trace::Procedure proc(QStringLiteral("modCBTHook.LogWindow"));
    proc.logged([&] {
        const QString gap(4, QLatin1Char(' '));
        if (bParent)
            m_sWindowInfo = QStringLiteral("ParentWindowTitle: \"") + title + QLatin1Char('"') + gap +
                            QStringLiteral("ParentWindowClass: ") + className;
        else
            m_sWindowInfo += kCrLf + gap + QStringLiteral("ChildWindowTitle: \"") + title + QLatin1Char('"') + gap +
                             QStringLiteral("ChildWindowClass: ") + className;
    });
}

}  // namespace QNMTCBTHook
