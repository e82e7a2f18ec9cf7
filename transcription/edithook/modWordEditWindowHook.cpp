#include "modWordEditWindowHook.h"

#include "shared/trace/Context.h"
#include "shared/trace/Procedure.h"

namespace modWordEditWindowHook {
namespace {

struct State {
    std::shared_ptr<HookProperties> properties;  // set while the hook is set
    qint32 savedCount = 0;
    bool firstReadSinceSet = false;
};

State& state() { return trace::current().module<State>(); }

}  // namespace

void HookSet(std::shared_ptr<HookProperties> properties) {
    State& s = state();
    s.properties = std::move(properties);
    s.firstReadSinceSet = true;
}

void HookRemoved() {
    State& s = state();
    if (s.properties) s.savedCount = s.properties->KeyStrokeCount();
    s.properties.reset();
}

qint32 lfnKeyStrokesInSegment() {
    trace::Procedure proc(QStringLiteral("modWordEditWindowHook.lfnKeyStrokesInSegment"));
    return proc.logged([&] {
        State& s = state();
        if (!s.properties) return s.savedCount;
        qint32 count = s.properties->KeyStrokeCount();
        // The keystrokes that set the hook going are counted by it too.
        if (s.firstReadSinceSet && count > 1) count -= 2;
        s.firstReadSinceSet = false;
        return count;
    });
}

void StartKeyStrokeSegment() {
    trace::Procedure proc(QStringLiteral("modWordEditWindowHook.StartKeyStrokeSegment"));
    proc.logged([&] {
        if (State& s = state(); s.properties) s.properties->StartNewKeyStrokeSegment();
    });
}

void ConnectProductivityLog() {
    auto& appTrace = trace::current().appTrace();
    appTrace.keyStrokesInSegment = [] { return lfnKeyStrokesInSegment(); };
    appTrace.startKeyStrokeSegment = [] { StartKeyStrokeSegment(); };
}

}  // namespace modWordEditWindowHook
