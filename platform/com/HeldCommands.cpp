#include "platform/com/HeldCommands.h"

#include "platform/com/CallDepth.h"

#include <QTimer>
#include <deque>
#include <optional>

namespace com {
namespace {
constexpr int kHeldCommandPollMs = 100;

struct HeldCommand {
    win::HWND window;
    win::UINT message;
    win::WPARAM wParam;
    bool operator==(const HeldCommand&) const = default;
};

// Per thread: a window's procedure, and so its hold, runs on the window's thread, and the
// release must run there too.
struct HeldCommands {
    std::deque<HeldCommand> waiting;
    bool polling = false;
    bool draining = false;
    // The command being handed back to its procedure, which lets it through.
    std::optional<HeldCommand> releasing;
};
thread_local HeldCommands t_held;

void releaseOnceNoBoxIsUp();

// Oldest first, each run to its end before the next: a command that opens a box holds the
// rest, and those that come meanwhile queue behind them. The procedure is called directly,
// not posted to, so nothing already in the thread's queue can run between two of them.
void releaseInOrder() {
    HeldCommands& held = t_held;
    held.polling = false;
    if (held.draining) return releaseOnceNoBoxIsUp();  // a released command still runs below
    held.draining = true;
    while (!held.waiting.empty() && !inModalLoop()) {
        const HeldCommand next = held.waiting.front();
        held.waiting.pop_front();
        held.releasing = next;
        win::SendMessage(next.window, next.message, next.wParam, 0);
        held.releasing.reset();
    }
    held.draining = false;
    if (!held.waiting.empty()) releaseOnceNoBoxIsUp();
}

void releaseOnceNoBoxIsUp() {
    HeldCommands& held = t_held;
    if (held.polling) return;
    held.polling = true;
    QTimer::singleShot(kHeldCommandPollMs, releaseInOrder);
}
}  // namespace

bool holdWhileModal(win::HWND window, win::UINT message, win::WPARAM wParam, WhileModal whileModal) {
    HeldCommands& held = t_held;
    const HeldCommand command{window, message, wParam};
    if (held.releasing == command) {
        held.releasing.reset();
        return false;
    }
    const bool modal = inModalLoop();
    if (!modal && held.waiting.empty()) return false;
    if (modal && whileModal == WhileModal::Drop) return true;
    held.waiting.push_back(command);
    releaseOnceNoBoxIsUp();
    return true;
}

}  // namespace com
