#include "frmTimers.h"

#include "SessionTrace.h"
#include "cQuillon.h"

namespace {
struct Loaded {
    std::unique_ptr<frmTimers> form;
};
Loaded& loaded() { return transcription::libraryContext().module<Loaded>(); }
}  // namespace

frmTimers::frmTimers() : m_resetTimer([this] { ResetTimer_Timer(); }) { m_resetTimer.SetInterval(50); }

frmTimers& frmTimers::form() {
    auto& held = loaded().form;
    if (!held) held = std::make_unique<frmTimers>();
    return *held;
}

void frmTimers::unload() { loaded().form.reset(); }

void frmTimers::ResetTimer_Timer() {
    trace::Procedure proc(transcription::libraryContext(), QStringLiteral("frmTimers.ResetTimer_Timer"));
    proc.logged([&] {
        proc.step();
        m_resetTimer.SetEnabled(false);
        const auto session = m_objQuillon.lock();
        if (!session) {
            session::trace2(proc.source(), QStringLiteral("m_objQuillon is Nothing."));
            return;
        }
        session::trace2(proc.source(), QStringLiteral("Calling PlaySound."));
        session->PlaySound();
    });
}
