#pragma once
// The support form's two window routines, which the log uploader uses too: the first
// top-level window whose caption holds a text, and minimizing a window.
#include "platform/win/Types.h"

#include <QString>

namespace ModWindowUtils {

// Without regard to case; thread 0 takes the windows of every thread. An empty caption
// traces every window and matches none. 0 when nothing matches.
win::HWND hfnWindowWithSpecifiedCaption(const QString& caption, win::DWORD threadId);
void MinimizeWindow(win::HWND window);

}  // namespace ModWindowUtils
