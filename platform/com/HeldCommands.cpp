#include "platform/com/HeldCommands.h"

#include "platform/com/CallDepth.h"

#include <QTimer>
#include <deque>

namespace com {
namespace {
constexpr int kHeldCommandPollMs = 100;

struct HeldCommand {
    win::HWND window;
    win::UINT message;
    win::WPARAM wParam;
};

struct HeldCommands {
    std::deque<HeldCommand> waiting;
    bool polling = false;
};

HeldCommands& held() {
    static HeldCommands commands;
    return commands;
}

void releaseOnceNoBoxIsUp() {
    HeldCommands& commands = held();
    if (commands.polling) return;
    commands.polling = true;
    QTimer::singleShot(kHeldCommandPollMs, [] {
        HeldCommands& commands = held();
        commands.polling = false;
        if (inModalLoop()) return releaseOnceNoBoxIsUp();
        // All at once, oldest first: posted messages keep their order, and a command that
        // opens a box holds those behind it again, still in order.
        while (!commands.waiting.empty()) {
            const HeldCommand next = commands.waiting.front();
            commands.waiting.pop_front();
            win::PostMessage(next.window, next.message, next.wParam, 0);
        }
    });
}
}  // namespace

bool holdWhileModal(win::HWND window, win::UINT message, win::WPARAM wParam, WhileModal whileModal) {
    const bool modal = inModalLoop();
    HeldCommands& commands = held();
    if (!modal && commands.waiting.empty()) return false;
    if (modal && whileModal == WhileModal::Drop) return true;
    commands.waiting.push_back({window, message, wParam});
    releaseOnceNoBoxIsUp();
    return true;
}

}  // namespace com
