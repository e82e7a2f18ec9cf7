#include "ExceptionRelay.h"

namespace ExceptionRelay {

namespace {
struct Relay {
    Handler target;
    bool installed = false;
    bool forwarding = false;
    quint64 start = 0;
    quint64 end = 0;
};
Relay& relay() {
    static Relay r;
    return r;
}
}  // namespace

void SetForwardTarget(Handler handler) { relay().target = std::move(handler); }

void InitVectorHandler(quint64 start, quint64 end) {
    relay().installed = relay().forwarding = true;
    relay().start = start;
    relay().end = end;
}

void TurnOffExceptionForwarding() { relay().forwarding = false; }

void RemoveVectorHandler() { relay().installed = relay().forwarding = false; }

bool ForwardException(QuillonUtils::EXCEPTIONPOINTERS* pointers) {
    const Relay& r = relay();
    const quint64 at = QuillonUtils::ExceptionEIP(pointers);
    if (!r.installed || !r.forwarding || !r.target || (at >= r.start && at < r.end)) return false;
    r.target(pointers);
    return true;
}

}  // namespace ExceptionRelay
