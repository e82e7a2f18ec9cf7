#pragma once
// The list through which callers create and remove hooks: one place per hook kind.
// Releasing the list removes every hook it still holds.
#include "ApiHookHostTypes.h"
#include "Hook.h"
#include "HookLogs.h"
#include "platform/com/Object.h"

#include <array>
#include <memory>

namespace ApiHookHost {

// The classes' programmatic and class identifiers.
inline constexpr const char* kHookListProgId = "ApiHookHostV10.HookList";
inline constexpr const char* kHookListClassId = "{3ADE2D30-677C-4BB9-A347-F133ED4F97DD}";
inline constexpr const char* kHookProgId = "ApiHookHostV10.Hook";
inline constexpr const char* kHookClassId = "{47C31D60-709F-437C-B70C-991685F60728}";
inline constexpr const char* kQuillonPropertiesProgId = "ApiHookHostV10.QuillonProperties";
inline constexpr const char* kQuillonPropertiesClassId = "{7EB331EF-438C-4223-AD29-A0979608160F}";

class HookList : public com::Object {
public:
    HookList() = default;
    ~HookList() override;
    HookList(const HookList&) = delete;
    HookList& operator=(const HookList&) = delete;

    // A new hook of the kind for the thread, kept in the kind's place; nothing is
    // installed yet. A hook the place held before is removed first. Fails with the
    // invalid-argument status for a kind outside 0 to 3, and with the creation error
    // when the hook object cannot be made.
    std::shared_ptr<Hook> AddHook(HookID kind, win::DWORD threadId, win::HANDLE instance);
    // Removes the kind's hook from the system and drops it; an empty place is no error.
    // Fails with the invalid-argument status for a kind outside 0 to 3.
    void DeleteHook(HookID kind);
    // The library trace files of the print watch.
    void setLogRoot(const QString& logRoot) { m_trace->setLogRoot(logRoot); }
    void setAppPath(const QString& appPath) { m_trace->setAppPath(appPath); }
    void setLogPath(const QString& logPath) { m_trace->setLogPath(logPath); }
    void SetLogVars(const QString& appPath, const QString& logPath, const QString& logRoot);
    const LibraryTrace& trace() const { return *m_trace; }

private:
    std::array<std::shared_ptr<Hook>, kHookKinds> m_places;
    std::shared_ptr<LibraryTrace> m_trace = std::make_shared<LibraryTrace>();
};

}  // namespace ApiHookHost
