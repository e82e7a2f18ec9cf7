#include "HeadlessStart.h"

#include "FailureNotice.h"

#include <QtGlobal>

namespace toolkit {

namespace {
// Set when this start chose the offscreen platform itself; a platform the caller chose
// (a test's offscreen run) is taken as able to show what it needs.
bool g_choseOffscreen = false;
}  // namespace

bool chooseOffscreenWithoutDisplay() {
    if (!qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") || !qEnvironmentVariableIsEmpty("DISPLAY") ||
        !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        return true;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    g_choseOffscreen = true;
    return false;
}

bool windowCanShow(const QString& program) {
    if (!g_choseOffscreen) return true;
    tellFailure(program, QStringLiteral("this needs a window, and there is no display to show it on (DISPLAY is not set)"));
    return false;
}

}  // namespace toolkit
