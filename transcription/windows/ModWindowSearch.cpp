#include "ModWindowSearch.h"

#include "platform/forms/MousePointer.h"
#include "platform/win/Processes.h"
#include "platform/win/Windows.h"
#include "shared/trace/Context.h"
#include "shared/trace/Procedure.h"
#include "shared/trace/modAppTrace.h"

using modAppTrace::GlobalTrace;
using trace::Procedure;

namespace ModWindowUtils {
namespace {

MatchInfo& matchInfo() { return trace::current().module<MatchInfo>(); }

bool heavyDebug() { return trace::current().appTrace().traceLevel >= qint32(TRACE_LEVEL::tlHEAVYDEBUG); }

void traceMatch(const QString& message, TRACE_LEVEL level) {
    GlobalTrace(QStringLiteral("ModWindowUtils.lfnWindowMatchProc"), message, level);
}

HWND runSearch(const QString& source, HWND parent) {
    MatchInfo& info = matchInfo();
    const QString head = QStringLiteral("m_MatchInfo.type = 0x") + QString::number(info.type, 16).toUpper();
    if (parent) {
        GlobalTrace(source, head + QStringLiteral(". Calling EnumChildWindows"));
        win::EnumChildWindows(parent, &lfnWindowMatchProc, 0);
    } else {
        GlobalTrace(source, head + QStringLiteral(". Calling EnumWindows"));
        win::EnumWindows(&lfnWindowMatchProc, 0);
    }
    return info.hWnd;
}

void addClassAndThread(MatchInfo& info, const QString& className, win::DWORD threadID) {
    if (!className.isEmpty()) {
        info.type |= MatchInfo::matchClass;
        info.className = className;
    }
    if (info.type == 0) info.type = MatchInfo::listOnly;
    if (threadID) {
        info.type |= MatchInfo::matchThread;
        info.threadID = threadID;
    }
}

}  // namespace

void InitMatchInfo(MatchInfo& info) {
    Procedure proc("ModWindowUtils.InitMatchInfo");
    proc.topLevel([&] { info = MatchInfo{}; });
}

HWND hfnWindowByClassAndCaption(const QString& className, const QString& caption, HWND parent, win::DWORD threadID) {
    Procedure proc("ModWindowUtils.hfnWindowByClassAndCaption");
    return proc.inner([&] {
        MatchInfo& info = matchInfo();
        InitMatchInfo(info);
        if (!caption.isEmpty()) {
            info.type = MatchInfo::matchCaption;
            info.caption = {caption};
        }
        addClassAndThread(info, className, threadID);
        proc.step();
        return runSearch(proc.source(), parent);
    });
}

HWND hfnWindowByClassAndFuzzyCaption(const QString& className, const CaptionSought& caption, HWND parent,
                                     win::DWORD threadID) {
    Procedure proc("ModWindowUtils.hfnWindowByClassAndFuzzyCaption");
    return proc.inner([&] {
        MatchInfo& info = matchInfo();
        InitMatchInfo(info);
        if (const auto* list = std::get_if<QStringList>(&caption)) {
            proc.step();
            if (list->isEmpty())
                rt::raise(-1, QStringLiteral("hfnWindowWIthSpecifiedCaption passed an array of captions but array has no elements"));
            info.type = MatchInfo::matchCaption;
            info.caption = *list;
        } else if (const QString& text = std::get<QString>(caption); !text.isEmpty()) {
            info.type = MatchInfo::matchCaption;
            info.caption = {text};
        }
        addClassAndThread(info, className, threadID);
        proc.step();
        return runSearch(proc.source(), parent);
    });
}

win::BOOL lfnWindowMatchProc(HWND window, LPARAM) {
    Procedure proc("ModWindowUtils.lfnWindowMatchProc");
    return proc.logged([&]() -> win::BOOL {
        const MatchInfo& info = matchInfo();
        const QString handle = QString::number(window);
        const auto described = [&] {
            return QStringLiteral(". Class: ") + sfnWindowClassName(window) + QStringLiteral(". Caption: ") +
                   sfnWindowText(window);
        };
        proc.step();
        if (heavyDebug()) traceMatch(QStringLiteral("Processing hWnd: ") + handle + described(), TRACE_LEVEL::tlHEAVYDEBUG);
        if (info.type & MatchInfo::matchCaption) {
            proc.step();
            const QString caption = sfnWindowText(window);
            traceMatch(QStringLiteral("In lfnWindowMatchProc.  Looking at window caption: ") + caption,
                       TRACE_LEVEL::tlHEAVYDEBUG);
            for (const QString& text : info.caption)
                if (!caption.contains(text, Qt::CaseInsensitive)) return win::TRUE;
            if (info.caption.size() == 1)
                traceMatch(QStringLiteral("Caption match: ") + caption + QStringLiteral(" (searching for ") +
                               info.caption.first() + QLatin1Char(')'),
                           TRACE_LEVEL::tlNORMALLOG);
        }
        if (info.type & MatchInfo::matchThread) {
            proc.step();
            if (win::GetWindowThreadProcessId(window, nullptr) != info.threadID) return win::TRUE;
            if (heavyDebug())
                traceMatch(QStringLiteral("Window ") + handle + QStringLiteral(" threadID matches") + described(),
                           TRACE_LEVEL::tlHEAVYDEBUG);
        }
        if (info.type & MatchInfo::matchClass) {
            proc.step();
            const QString className = sfnWindowClassName(window);
            if (heavyDebug() && !className.isEmpty())
                traceMatch(QStringLiteral("In lfnWindowMatchProc.  Looking at hWnd: ") + handle +
                               QStringLiteral(". Examining classname: ") + className,
                           TRACE_LEVEL::tlHEAVYDEBUG);
            if (className != info.className) return win::TRUE;
            if (heavyDebug())
                traceMatch(QStringLiteral("hWnd: ") + handle + QStringLiteral(" matched desired class."),
                           TRACE_LEVEL::tlNORMALLOG);
        }
        if (info.type & MatchInfo::listOnly) {
            traceMatch(QStringLiteral("Class: ") + sfnWindowClassName(window) + QStringLiteral(". Caption: ") +
                           sfnWindowText(window) + QLatin1Char('.'),
                       TRACE_LEVEL::tlNORMALLOG);
            return win::TRUE;
        }
        if (heavyDebug())
            traceMatch(QStringLiteral("Exiting function with match on hWnd: ") + handle + described(),
                       TRACE_LEVEL::tlNORMALLOG);
        matchInfo().hWnd = window;
        return win::FALSE;
    });
}

void LogAllWindows() {
    Procedure proc("ModWindowUtils.LogAllWindows");
    proc.inner([&] {
        proc.step();
        win::EnumWindows(&EnumWinProc, 0);
    });
}

void SetTopMostUpperRight(HWND window, bool top, qint32 width, qint32) {
    Procedure proc("ModWindowUtils.SetTopMostUpperRight");
    proc.topLevel([&] {
        forms::DefaultPointerOnError pointer;
        proc.step();
        const qint32 left = FullScreenWidth() - (width + width / 20);
        win::SetWindowPos(window, top ? win::HWND_TOPMOST : win::HWND_NOTOPMOST, left, 0, 0, 0,
                          win::SWP_NOSIZE | win::SWP_ASYNCWINDOWPOS);
        win::UpdateWindow(window);
    });
}

}  // namespace ModWindowUtils
