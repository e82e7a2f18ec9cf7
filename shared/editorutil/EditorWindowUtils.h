#pragma once
// The editor's window utilities: those it shares with the state program
// (shared/clientutil/ModWindowUtils.h), and its own search for a window by class name,
// caption and thread (or by caption alone), and placement of a window at screen coordinates.
#include "shared/clientutil/ModWindowUtils.h"

#include <QStringList>

namespace ModWindowUtils {

// The criteria of the one search that runs at a time.
struct MatchInfo {
    win::DWORD threadId = 0;
    QStringList caption;  // every text must be in the caption, without regard to case
    QString className;    // compared exactly
    qint32 type = 0;      // 2 thread, 4 caption, 16 class; 32 no criteria (trace every window)
    HWND found = 0;
};

// The first window (top-level, or a descendant of parent) in the system's order that
// meets every criterion given; 0 when none does or none was given.
HWND hfnWindowByClassAndCaption(const QString& className, const QString& caption, HWND parent, win::DWORD threadId);
// The first top-level window whose caption holds the text, without regard to case; thread
// 0 takes the windows of every thread. An empty caption traces every window and matches
// none. 0 when nothing matches.
HWND hfnWindowWithSpecifiedCaption(const QString& caption, win::DWORD threadId);
win::BOOL lfnWindowMatchProc(HWND window, LPARAM parameter);
void InitMatchInfo(MatchInfo& info);
// The vertical position comes before the horizontal one.
void MoveWindowToScreenCoordinates(HWND window, qint32 top, qint32 left, qint32 width, qint32 height, bool repaint);

}  // namespace ModWindowUtils
