#include "HookList.h"

#include "platform/com/Factory.h"
#include "platform/runtime/Error.h"

namespace ApiHookHost {
namespace {

// The classes register here: every user of the library calls the list, so this file is
// always part of the program.
const com::Registration hookList(QLatin1String(kHookListProgId), QLatin1String(kHookListClassId),
                                 [] { return std::make_shared<HookList>(); });
const com::Registration hook(QLatin1String(kHookProgId), QLatin1String(kHookClassId),
                             [] { return std::make_shared<Hook>(); });
const com::Registration properties(QLatin1String(kQuillonPropertiesProgId), QLatin1String(kQuillonPropertiesClassId),
                                   [] { return std::make_shared<QuillonProperties>(); });

std::shared_ptr<Hook>& place(std::array<std::shared_ptr<Hook>, kHookKinds>& places, HookID kind) {
    const qint32 index = qint32(kind);
    if (index < 0 || index >= kHookKinds)
        rt::raise(status::InvalidArgument, win::errorText(win::error::INVALID_PARAMETER));
    return places[size_t(index)];
}

}  // namespace

HookList::~HookList() {
    for (auto& hook : m_places)
        if (hook) hook->ReleaseHook();
}

std::shared_ptr<Hook> HookList::AddHook(HookID kind, win::DWORD threadId, win::HANDLE instance) {
    std::shared_ptr<Hook>& slot = place(m_places, kind);
    auto hook = std::dynamic_pointer_cast<Hook>(com::createObjectByClassId(QLatin1String(kHookClassId)));
    if (!hook) rt::raise(rt::err::TypeMismatch);
    hook->setHookID(kind);
    hook->setThreadID(threadId);
    hook->setHInstance(instance);
    hook->setTrace(m_trace);
    // A replaced hook left installed would go on recording with nobody able to remove it.
    if (slot) slot->ReleaseHook();
    slot = hook;
    return hook;
}

void HookList::DeleteHook(HookID kind) {
    std::shared_ptr<Hook>& slot = place(m_places, kind);
    if (!slot) return;
    slot->ReleaseHook();
    slot.reset();
}

void HookList::SetLogVars(const QString& appPath, const QString& logPath, const QString& logRoot) {
    setAppPath(appPath);
    setLogPath(logPath);
    setLogRoot(logRoot);
}

}  // namespace ApiHookHost
