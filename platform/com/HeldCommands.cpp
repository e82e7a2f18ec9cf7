#include "platform/com/HeldCommands.h"

#include "platform/com/CallDepth.h"

#include <QTimer>

namespace com {
namespace {
constexpr int kHeldCommandPollMs = 100;
}  // namespace

bool holdWhileModal(win::HWND window, win::UINT message, win::WPARAM wParam) {
    if (!inModalLoop()) return false;
    QTimer::singleShot(kHeldCommandPollMs, [=] { win::PostMessage(window, message, wParam, 0); });
    return true;
}

}  // namespace com
