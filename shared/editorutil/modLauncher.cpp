#include "modLauncher.h"

#include "platform/runtime/Convert.h"
#include "shared/trace/Procedure.h"

#include <optional>

namespace modLauncher {
namespace {
struct State {
    std::optional<bool> userShutDown;
    std::function<void(const QString&)> setWordPID;
};
State& state() { return trace::current().module<State>(); }
}  // namespace

void SetWordPIDReceiver(std::function<void(const QString& processId)> receiver) {
    state().setWordPID = std::move(receiver);
}

bool UserShutDown() {
    State& s = state();
    if (!s.userShutDown) s.userShutDown = false;
    return *s.userShutDown;
}

void AssignCommandlineParm(const QString& name, const QString& value) {
    trace::Procedure proc(QStringLiteral("modLauncher.AssignCommandlineParm"));
    proc.logged([&] {
        proc.step();
        const QString upper = name.toUpper();
        if (upper == QStringLiteral("PID")) {
            if (state().setWordPID) state().setWordPID(value);
        } else if (upper == QStringLiteral("USERSHUTDOWN")) {
            proc.step();
            state().userShutDown = rt::CBool(value);
        }
    });
}

}  // namespace modLauncher
