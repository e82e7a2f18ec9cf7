#include "cQNWindows.h"

#include "ModWindowSearch.h"
#include "TranscriptionContext.h"

#include "platform/win/Processes.h"
#include "platform/win/Windows.h"
#include "platform/word/Application.h"
#include "platform/word/Document.h"
#include "shared/trace/Procedure.h"
#include "shared/trace/modAppTrace.h"

using trace::Procedure;

namespace {

// The searches list what they visit only at the heavy-debug level: it is raised for them
// and put back on every exit.
class HeavyDebugWhileSearching {
public:
    HeavyDebugWhileSearching() : m_level(trace::current().appTrace().traceLevel) { trace::current().appTrace().traceLevel = 4; }
    ~HeavyDebugWhileSearching() { trace::current().appTrace().traceLevel = m_level; }

private:
    qint32 m_level;
};

void trace2(const QString& source, const QString& text) { modAppTrace::GlobalTrace(source, text); }
void logError(const QString& source, const QString& text) { modAppTrace::GlobalErrorsLog(source, text, 2, true, true); }
bool heavyDebug() { return trace::current().appTrace().traceLevel >= 4; }

}  // namespace

cQNWindows::cQNWindows() = default;

cQNWindows::~cQNWindows() {
    Procedure proc(transcription::libraryContext(), QStringLiteral("cQNWindows.Terminate"));
    proc.topLevel([&] {
        trace2(proc.source(), QStringLiteral("Destroying GenericWindows"));
        DestroyGenericWindows();
    });
}

bool cQNWindows::InitializeWindowObjects(const std::shared_ptr<word::Document>& CurDoc) {
    Procedure proc(transcription::libraryContext(), QStringLiteral("cQNWindows.InitializeWindowObjects"));
    return proc.topLevel([&] {
        proc.step();
        if (m_nNumWindows > 0) DestroyGenericWindows();
        // A rebuild starts clean: what an earlier build found must not stand for this one.
        m_objNorvaneFrameWindow.reset();
        m_objNorvaneEditWindow.reset();
        m_hFrameWindow = m_hEditWindow = m_hWndVerticalScrollBar = m_hWndHorizontalScrollBar = 0;
        m_bInThisDoc = false;
        m_objGenericWindows.assign(1, nullptr);
        return TraverseWindows(CurDoc);
    });
}

bool cQNWindows::TraverseWindows(const std::shared_ptr<word::Document>& CurDoc) {
    Procedure proc(QStringLiteral("cQNWindows.TraverseWindows"));
    return proc.inner([&] {
        proc.step();
        const QString docCaption = CurDoc->ActiveWindow()->Caption();
        const QString appCaption = CurDoc->Application().Caption();
        m_bInThisDoc = false;
        m_hFrameWindow = lfnNorvaneWindowHandle(docCaption + QStringLiteral(" - ") + appCaption, QStringLiteral(" - ") + appCaption);
        if (!m_hFrameWindow) {
            m_sErrorMessage = QStringLiteral("Unable to locate window handle for Quillon MT Word Window");
            m_lErrorNumber = 1;
            return true;
        }
        proc.step();
        m_nNumWindows = 0;
        m_objGenericWindows.assign(1, std::make_shared<WindowWrapKit::Window>());
        m_objNorvaneFrameWindow = m_objGenericWindows[0];
        m_objNorvaneFrameWindow->Init(m_hFrameWindow, sfnWindowClassName(m_hFrameWindow), sfnWindowText(m_hFrameWindow), m_hEditorInstance);
        m_nNumWindows = 1;
        m_objNorvaneFrameWindow->SetLevel(1);
        m_hEditorInstance = win::GetWindowLong(m_hFrameWindow, win::GWL_HINSTANCE);
        trace2(proc.source(), QStringLiteral("Calling TraverseThisDocWindows"));
        HeavyDebugWhileSearching raised;
        TraverseThisDocWindows(docCaption, m_hFrameWindow, 4);
        if (m_objNorvaneEditWindow) return false;
        logError(proc.source(), QStringLiteral("TraverseThisDocWindows could not find Word Edit Window.  Trying again."));
        m_sDocWindowCaption = docCaption;
        const win::HWND edit = hfnWordEditWindow();
        if (edit && win::IsWindow(edit)) {
            trace2(proc.source(), QStringLiteral("Got the Word Edit Window on second try."));
            ConstructWordEditWindowObject(edit, true);
            return false;
        }
        logError(proc.source(), QStringLiteral("Could not find Word EditWindow."));
        trace2(proc.source(), QStringLiteral("Enumerating all windows"));
        ModWindowUtils::hfnWindowByClassAndCaption(QString(), QString(), 0, 0);
        trace2(proc.source(), QStringLiteral("Finished Enumerating all windows"));
        m_sErrorMessage = QStringLiteral("Unable to locate window handle for Quillon MT Editor");
        m_lErrorNumber = 2;
        return true;
    });
}

win::HWND cQNWindows::lfnNorvaneWindowHandle(const QString& caption, const QString& partialCaption) {
    const QString source = QStringLiteral("cQNWindows.lfnNorvaneWindowHandle");
    trace2(source, QStringLiteral("Searching for ") + caption);
    const QString frameClass = QStringLiteral("OpusApp");
    win::HWND found = win::FindWindow(frameClass, caption);
    if (!found) {
        trace2(source, QStringLiteral("FindWindow did not find OpusApp window with caption: ") + caption +
                           QStringLiteral(". Now searching for OpusApp window with partial caption: ") + partialCaption);
        found = ModWindowUtils::hfnWindowByClassAndFuzzyCaption(frameClass, partialCaption, 0, 0);
    }
    if (!found) {
        trace2(source, QStringLiteral("Both searches for Quillon OpusApp window returned 0.  Temporarily bumping up loglevel"));
        if (!heavyDebug()) {
            HeavyDebugWhileSearching raised;
            ModWindowUtils::hfnWindowByClassAndFuzzyCaption(frameClass, partialCaption, 0, win::GetCurrentThreadId());
        }
        return 0;
    }
    trace2(source, QStringLiteral("Found OpusApp Quillon window handle: %1").arg(found));
    return found;
}

void cQNWindows::TraverseThisDocWindows(const QString& docCaption, win::HWND parent, qint32 indent) {
    const qint16 level = qint16(indent / 4 + 1);
    for (win::HWND child = win::FindWindowEx(parent, 0, QString(), QString()); child;
         child = win::FindWindowEx(parent, child, QString(), QString())) {
        const QString className = sfnWindowClassName(child);
        const QString text = sfnWindowText(child);
        if (heavyDebug())
            trace2(QStringLiteral("cQNWindows.TraverseThisDocWindows"),
                   QStringLiteral("Level %1.  Class: %2. Caption: %3").arg(level).arg(className, text));
        if (m_bInThisDoc && m_nDocLevel >= level) m_bInThisDoc = false;
        if (className.compare(QStringLiteral("_WwB"), Qt::CaseInsensitive) == 0 && text.contains(docCaption, Qt::CaseInsensitive)) {
            m_bInThisDoc = true;
            m_nDocLevel = level;
        }
        CreateNewWindowObject(child, text, className, level);
        if (m_bInThisDoc) {
            if (className.compare(QStringLiteral("_WwG"), Qt::CaseInsensitive) == 0)
                ConstructWordEditWindowObject(child, false);
            else if (className.compare(QStringLiteral("ScrollBar"), Qt::CaseInsensitive) == 0)
                (bfnIsVerticalScrollBar(child) ? m_hWndVerticalScrollBar : m_hWndHorizontalScrollBar) = child;
        }
        ++m_nNumWindows;
        TraverseThisDocWindows(docCaption, child, indent + 4);
    }
}

void cQNWindows::CreateNewWindowObject(win::HWND handle, const QString& text, const QString& className, qint16 level) {
    m_objGenericWindows.resize(size_t(m_nNumWindows) + 1);
    auto window = std::make_shared<WindowWrapKit::Window>();
    window->Init(handle, className, text, m_hEditorInstance);
    window->SetLevel(level);
    m_objGenericWindows[size_t(m_nNumWindows)] = std::move(window);
}

void cQNWindows::ConstructWordEditWindowObject(win::HWND handle, bool fromScratch) {
    if (fromScratch) {
        CreateNewWindowObject(handle, QString(), QStringLiteral("_WwG"), 3);
        m_objNorvaneEditWindow = m_objGenericWindows[size_t(m_nNumWindows)];
        ++m_nNumWindows;
    } else {
        m_objNorvaneEditWindow = m_objGenericWindows[size_t(m_nNumWindows)];
    }
    trace2(QStringLiteral("cQNWindows.ConstructWordEditWindowObject"),
           QStringLiteral("FromScratch = %1. Found Word EditWindow: %2. Initialized m_objNorvaneEditWindow.  IsWindow = %3")
               .arg(fromScratch ? QStringLiteral("True") : QStringLiteral("False")).arg(handle).arg(win::IsWindow(handle) ? 1 : 0));
    m_objNorvaneEditWindow->SetHighlightType(m_eEditHighlightType);
    m_hEditWindow = handle;
}

win::HWND cQNWindows::hfnWordEditWindow() {
    const QString source = QStringLiteral("cQNWindows.hfnWordEditWindow");
    trace2(source, QStringLiteral("Calling hfnWindowByClassAndCaption for _WwB, %1. ThreadID = %2")
                       .arg(m_sDocWindowCaption).arg(win::GetCurrentThreadId()));
    HeavyDebugWhileSearching raised;
    const win::HWND document =
        ModWindowUtils::hfnWindowByClassAndCaption(QStringLiteral("_WwB"), m_sDocWindowCaption, 0, win::GetCurrentThreadId());
    if (!document || !win::IsWindow(document)) {
        trace2(source, QStringLiteral("Didn't find \"_WwB\""));
        return 0;
    }
    trace2(source, QStringLiteral("Calling hfnWindowByClassAndCaption for _WwG"));
    const win::HWND edit = ModWindowUtils::hfnWindowByClassAndCaption(QStringLiteral("_WwG"), QString(), document, 0);
    trace2(source, edit ? QStringLiteral("Found _WwG as child of _WwB.") : QStringLiteral("Couldn't get _WwG as child of _WwB."));
    return edit;
}

bool cQNWindows::bfnIsVerticalScrollBar(win::HWND handle) {
    QRect rect;
    win::GetWindowRect(handle, rect);
    return !(rect.height() < rect.width());
}

QString cQNWindows::sfnWindowClassName(win::HWND handle) { return win::GetClassName(handle, 80); }

QString cQNWindows::sfnWindowText(win::HWND handle) {
    if (!win::IsWindow(handle)) return {};
    const QString text = win::GetWindowText(handle, 80);
    return text.isEmpty() ? QStringLiteral("***NONE") : text;
}

cQNWindows::WindowPtr cQNWindows::WindowObject(qint16 index) const {
    return index >= 0 && index < qint16(m_objGenericWindows.size()) ? m_objGenericWindows[size_t(index)] : nullptr;
}

void cQNWindows::DestroyGenericWindows() {
    for (size_t i = 0; i < m_objGenericWindows.size(); ++i) {
        if (!m_objGenericWindows[i]) {
            logError(QStringLiteral("cQNWindows.DestroyGenericWindows"), QStringLiteral("Window %1 is uninitialized.").arg(i));
            continue;
        }
        if (heavyDebug()) {
            const auto& window = *m_objGenericWindows[i];
            modAppTrace::GlobalTrace(QStringLiteral("DestroyGenericWindows"),
                                     QStringLiteral("Destroying window %1. Caption: %2 ... Class: %3 ... IsWindow = %4")
                                         .arg(i).arg(window.Caption(), window.ClassName()).arg(win::IsWindow(window.hWnd()) ? 1 : 0),
                                     TRACE_LEVEL::tlHEAVYDEBUG);
        }
        m_objGenericWindows[i].reset();
        trace2(QStringLiteral("cQNWindows.DestroyGenericWindows"), QStringLiteral("After destroying window: %1").arg(i));
    }
    m_objGenericWindows.clear();
    m_nNumWindows = 0;
}

PlacementKit::Placement* cQNWindows::GetPlacementKit(qint16 Index, bool& bRetVal) {
    Procedure proc(transcription::libraryContext(), QStringLiteral("cQNWindows.PlacementKit"));
    bRetVal = false;
    return proc.topLevel([&]() -> PlacementKit::Placement* {
        const WindowPtr window = WindowObject(Index);
        if (window && m_objPlacementKit.ReadPlacement(window->hWnd()) != 0) return &m_objPlacementKit;
        m_sErrorMessage = QStringLiteral("Error in GetPlacementKit for Window: %1").arg(Index);
        m_lErrorNumber = 0;
        bRetVal = true;
        return nullptr;
    });
}

bool cQNWindows::ValidateWindow(const WindowPtr& objGenericWindow) {
    Procedure proc(transcription::libraryContext(), QStringLiteral("cQNWindows.ValidateWindow"));
    return proc.topLevel([&] {
        const qint32 code = objGenericWindow->ValidateRect();
        if (code == 0) return false;
        m_sErrorMessage = QStringLiteral("ValidateRect error: %1 on window: %2").arg(code).arg(objGenericWindow->ClassName());
        m_lErrorNumber = 0;
        return true;
    });
}

bool cQNWindows::ValidateAllWindows() {
    Procedure proc(transcription::libraryContext(), QStringLiteral("cQNWindows.ValidateAllWindows"));
    return proc.topLevel([&] {
        bool failed = false;
        for (size_t i = 0; i < m_objGenericWindows.size(); ++i) {
            if (!m_objGenericWindows[i])
                logError(proc.source(), QStringLiteral("Window object %1 is uninitialized.").arg(i));
            else if (ValidateWindow(m_objGenericWindows[i]))
                failed = true;
        }
        return failed;
    });
}

void cQNWindows::ReportOnAllWordWindows() {
    Procedure proc(transcription::libraryContext(), QStringLiteral("cQNWindows.ReportOnAllWordWindows"));
    proc.topLevel([&] {
        if (!heavyDebug()) return;
        for (size_t i = 0; i < m_objGenericWindows.size(); ++i) {
            const WindowPtr& window = m_objGenericWindows[i];
            if (!window) {
                logError(proc.source(), QStringLiteral("Window object %1 is uninitialized.").arg(i));
                continue;
            }
            trace2(proc.source(), QStringLiteral("Window %1. Caption: %2 ... Class: %3 ... Handle = %4 ... IsWindow = %5")
                                      .arg(i)
                                      .arg(window->Caption(), window->ClassName(),
                                           QString::number(window->hWnd(), 16).toUpper())
                                      .arg(win::IsWindow(window->hWnd()) ? 1 : 0));
        }
    });
}
