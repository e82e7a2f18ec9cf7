#include "EditorWindowUtils.h"

#include "TraceLevel.h"
#include "platform/forms/MousePointer.h"
#include "platform/win/Windows.h"
#include "shared/trace/Procedure.h"
#include "shared/trace/modAppTrace.h"

using modAppTrace::GlobalTrace;
using trace::Procedure;

namespace ModWindowUtils {
namespace {
constexpr qint32 byThread = 2, byCaption = 4, byClass = 16, listOnly = 32;

MatchInfo& m_MatchInfo() { return trace::current().module<MatchInfo>(); }

QString describe(HWND window) {
    return QString::number(window) + QStringLiteral(". Class: ") + sfnWindowClassName(window) +
           QStringLiteral(". Caption: ") + sfnWindowText(window);
}
}  // namespace

void InitMatchInfo(MatchInfo& info) {
    Procedure proc(QStringLiteral("ModWindowUtils.InitMatchInfo"));
    proc.topLevel([&] {
        forms::DefaultPointerOnError pointer;
        info = MatchInfo();
    });
}

HWND hfnWindowByClassAndCaption(const QString& className, const QString& caption, HWND parent, win::DWORD threadId) {
    Procedure proc(QStringLiteral("ModWindowUtils.hfnWindowByClassAndCaption"));
    return proc.inner([&] {
        proc.step();
        MatchInfo& match = m_MatchInfo();
        InitMatchInfo(match);
        if (!className.isEmpty() || !caption.isEmpty()) {
            if (!className.isEmpty()) {
                match.type = byClass;
                match.className = className;
            }
            if (!caption.isEmpty()) {
                match.type |= byCaption;
                match.caption = QStringList{caption};
            }
        } else {
            match.type = listOnly;
        }
        if (threadId != 0) {
            match.type |= byThread;
            match.threadId = threadId;
        }
        proc.step();
        const QString type = QStringLiteral("m_MatchInfo.type = 0x") + QString::number(match.type, 16).toUpper();
        if (parent) {
            GlobalTrace(proc.source(), type + QStringLiteral(". Calling EnumChildWindows"));
            win::EnumChildWindows(parent, &lfnWindowMatchProc, 0);
        } else {
            GlobalTrace(proc.source(), type + QStringLiteral(". Calling EnumWindows"));
            win::EnumWindows(&lfnWindowMatchProc, 0);
        }
        return match.found;
    });
}

HWND hfnWindowWithSpecifiedCaption(const QString& caption, win::DWORD threadId) {
    Procedure proc(QStringLiteral("ModWindowUtils.hfnWindowWithSpecifiedCaption"));
    return proc.inner([&] {
        GlobalTrace(proc.source(), QStringLiteral("Searching for window caption containing '") + caption +
                                       QStringLiteral("'. ThreadID = ") + QString::number(threadId) +
                                       QStringLiteral(". DesktopOnly = False"));
        proc.step();
        return hfnWindowByClassAndCaption(QString(), caption, 0, threadId);
    });
}

win::BOOL lfnWindowMatchProc(HWND window, LPARAM) {
    Procedure proc(QStringLiteral("ModWindowUtils.lfnWindowMatchProc"));
    // An unexpected error is logged and ends the enumeration without a result.
    return proc.logged([&]() -> win::BOOL {
        proc.step();
        MatchInfo& match = m_MatchInfo();
        const bool detail = editorutil::traceLevel() >= 4;
        if (detail) GlobalTrace(proc.source(), QStringLiteral("Processing hWnd: ") + describe(window));
        if (match.type & byCaption) {
            const QString caption = sfnWindowText(window);
            if (!caption.isEmpty())
                GlobalTrace(proc.source(), QStringLiteral("In lfnWindowMatchProc.  Looking at window caption: ") + caption,
                            TRACE_LEVEL::tlHEAVYDEBUG);
            for (const QString& text : match.caption)
                if (!caption.contains(text, Qt::CaseInsensitive)) return win::TRUE;
            if (match.caption.size() == 1)
                GlobalTrace(proc.source(), QStringLiteral("Caption match: ") + caption + QStringLiteral(" (searching for ") +
                                               match.caption.first() + QLatin1Char(')'));
        }
        proc.step();
        if (match.type & byThread) {
            if (win::GetWindowThreadProcessId(window, nullptr) != match.threadId) return win::TRUE;
            if (detail)
                GlobalTrace(proc.source(), QStringLiteral("Window ") + QString::number(window) +
                                               QStringLiteral(" threadID matches.  Class: ") + sfnWindowClassName(window) +
                                               QStringLiteral(". Caption: ") + sfnWindowText(window),
                            TRACE_LEVEL::tlHEAVYDEBUG);
        }
        if (match.type & byClass) {
            const QString windowClass = sfnWindowClassName(window);
            if (detail && !windowClass.isEmpty())
                GlobalTrace(proc.source(), QStringLiteral("In lfnWindowMatchProc.  Looking at hWnd: ") +
                                               QString::number(window) + QStringLiteral(". Examining classname: ") +
                                               windowClass,
                            TRACE_LEVEL::tlHEAVYDEBUG);
            if (windowClass != match.className) return win::TRUE;
            if (detail)
                GlobalTrace(proc.source(), QStringLiteral("hWnd: ") + QString::number(window) +
                                               QStringLiteral(" matched desired class."));
        }
        if (match.type & listOnly) {
            GlobalTrace(proc.source(), QStringLiteral("Class: ") + sfnWindowClassName(window) +
                                           QStringLiteral(". Caption: ") + sfnWindowText(window) + QLatin1Char('.'));
            return win::TRUE;
        }
        if (detail) GlobalTrace(proc.source(), QStringLiteral("Exiting function with match on hWnd: ") + describe(window));
        match.found = window;
        return win::FALSE;
    });
}

}  // namespace ModWindowUtils
