#pragma once
// A small program started where nothing can be drawn (no X or Wayland display, no Qt
// platform chosen), as a support technician starts it over a remote shell: the jobs that
// need no window still run, on the offscreen platform, and one that does need a window says
// so instead of aborting in the platform's start.
#include "FailureNotice.h"

#include <QString>

namespace toolkit {

// Call before the QApplication is made: with no display and no QT_QPA_PLATFORM, chooses the
// offscreen platform. True when a display is there (or a platform was chosen by the caller).
bool chooseOffscreenWithoutDisplay();

// The exit code of a job that needs a window and has none.
inline constexpr int kNoWindowCode = kUsageErrorCode;

// For a job that needs a window: false, said on standard error ("<program>: ..."), when
// the start above found nothing to draw on.
bool windowCanShow(const QString& program);

}  // namespace toolkit
