#include "clsMouseHook.h"

#include "platform/com/Factory.h"
#include "platform/win/Processes.h"
#include "shared/trace/Procedure.h"
#include "shared/trace/modAppTrace.h"

using namespace ApiHookHost;

namespace {
// A thread hook of the program's own thread needs no module handle.
constexpr win::HANDLE kProgramInstance = 0;
}  // namespace

clsMouseHook::~clsMouseHook() {
    trace::Procedure proc("clsMouseHook.Class_Terminate");
    // A destructor cannot pass a failure on: it is logged.
    proc.logged([&] {
        modAppTrace::GlobalTrace(proc.source(), QStringLiteral("Entering sub."), TRACE_LEVEL::tlNORMALLOG);
        if (!objHook || !objHookList) {
            modAppTrace::GlobalTrace(
                QStringLiteral("clsMouseHook.Terminate"),
                QStringLiteral("objHook and objHookList are not initialized. Exiting sub without doing anything."));
            return;
        }
        m_properties.reset();
        objHook.reset();
        proc.step();
        objHookList->DeleteHook(HookID::RecordMouseClicks);
        objHookList.reset();
    });
}

void clsMouseHook::SetHook(bool& bLogHooks) {
    trace::Procedure proc("clsMouseHook.SetHook");
    proc.inner([&] {
        proc.step();
        objHookList = com::create<HookList>(QLatin1String(kHookListProgId));
        proc.step();
        objHook = objHookList->AddHook(HookID::RecordMouseClicks, win::GetCurrentThreadId(), kProgramInstance);
        proc.step();
        m_properties = com::create<QuillonProperties>(QLatin1String(kQuillonPropertiesProgId));
        m_properties->setLogFile(modAppTrace::CurrentProductivityLog());
        m_properties->setLogging(bLogHooks);
        m_properties->setRecordMouseClicks(true);
        m_properties->setThreadType(QuillonThreadType::QNClientMain);
        proc.step();
        objHook->SetQuillonHook(*m_properties);
    });
}

void clsMouseHook::ResetLogFile() {
    if (m_properties) m_properties->ResetMouseRecorderLog(modAppTrace::CurrentProductivityLog());
}
