#pragma once
// The hang-dump side of the tracing module: which errors go to the debug object or the
// hang dumper, and the debug object's interface as the module calls it.
#include "platform/com/Object.h"

#include <QString>
#include <memory>

namespace modAppTrace {

// The debug object of the debug library ("NorvaneDbgV10.clsDebug"), called late-bound.
class DebugObject : public com::Object {
public:
    virtual ~DebugObject() = default;
    virtual void Init(const QString& component) = 0;
    virtual void ParseErrorsToDiagnose() = 0;
    virtual void DoHangDumpIfNecessary(const QString& errorNumber, const QString& routine) = 0;
};

inline constexpr const char* kDebugObjectProgId = "NorvaneDbgV10.clsDebug";

// The hang dumper's command line for an error: the application folder's hang dumper,
// " Routine=" and the routine, " ErrNumToCheck=" and the number, both trimmed.
QString sfnHangDumperCommandLine(const QString& errorNumber, const QString& routine);

namespace hangdump {
// Hands one error to the debug object, or, when this thread may not call out now, to
// the hang dumper program, waiting a bounded time for it.
void Trigger(const QString& errorNumber, const QString& routine);
// How long the trigger waits for the hang dumper.
inline constexpr qint32 kDumperWaitMs = 120000;
}  // namespace hangdump

}  // namespace modAppTrace

namespace modHangDump {
// Writes "<name>.pid" in the application folder holding the process ID and a line end.
void WriteProcessID(const QString& name, qint64 processId);
}  // namespace modHangDump
