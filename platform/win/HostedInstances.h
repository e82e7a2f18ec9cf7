#pragma once
// Objects that run inside the editor in place of a process of their own (an instance
// of the word processor) get a process id of their own, so that what callers do with
// "its process" still works: OpenProcess of the id, WaitForSingleObject or
// WaitForProcess on the handle, GetExitCodeProcess, TerminateProcess and GetProcessId.
//
// The ids lie above every id the kernel gives (hostedIdBase up), are unique among the
// user's processes, and live in the runtime folder, so another process of the user (the
// process monitor) opens and waits for them too: an instance runs while its host holds
// the lock of its entry there. When it ends its exit code is recorded; one whose host
// process ended first reads as ended with PROCESS_ABORTED. Only the host process may
// terminate an instance (ACCESS_DENIED elsewhere); terminating makes it die.
#include "platform/win/Types.h"

#include <QString>
#include <functional>
#include <memory>

namespace win {
namespace detail {
struct HostedEntry;
}

constexpr DWORD hostedIdBase = 0x40000000;
// The exit code of a process that ended by a fault, as the Windows rule reports it.
constexpr DWORD STATUS_ACCESS_VIOLATION = 0xC0000005;
// What an instance reads as when its host ended without ending it.
constexpr DWORD PROCESS_ABORTED = 1067;

class HostedInstance {
public:
    // Registers a running instance of the program (its file name, "Winword.exe").
    // onTerminate runs when a caller terminates it, before it is marked ended: the
    // instance dies there (later calls on it fail).
    explicit HostedInstance(const QString& exeName, std::function<void(UINT exitCode)> onTerminate = {});
    ~HostedInstance();  // ends it with 0 when still running
    HostedInstance(const HostedInstance&) = delete;
    HostedInstance& operator=(const HostedInstance&) = delete;

    DWORD processId() const;
    bool running() const;
    // The instance ends (quits with 0, or crashes with STATUS_ACCESS_VIOLATION); once.
    void end(DWORD exitCode);

private:
    std::shared_ptr<detail::HostedEntry> m_entry;
};

bool isHostedProcessId(DWORD processId);

namespace detail {
// The handle of a hosted instance by its id (Processes.h's calls use these); 0 with
// INVALID_PARAMETER when no such instance was registered.
HANDLE openHostedProcess(DWORD processId);
bool isHostedHandle(HANDLE handle);
// STILL_ACTIVE while it runs.
DWORD hostedExitCode(HANDLE handle);
BOOL terminateHosted(HANDLE handle, UINT exitCode);
DWORD hostedProcessId(HANDLE handle);
}  // namespace detail

}  // namespace win
