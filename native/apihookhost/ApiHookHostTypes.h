#pragma once
// The hook kinds, the thread types a hook serves, and the statuses the classes fail with.
#include <QtGlobal>

namespace ApiHookHost {

enum class HookID : qint32 {
    DiscardMouse = 0,
    TrapWordDeletes = 1,
    RecordMouseClicks = 2,
    PrintScriptCBTHook = 3,
};
constexpr qint32 kHookKinds = 4;

enum class QuillonThreadType : qint32 {
    MSWord = 0,
    QNClientMain = 1,
};

// Failures reach callers as errors whose number is the library's status.
namespace status {
constexpr qint32 InvalidHandle = qint32(0x80070006);
constexpr qint32 InvalidArgument = qint32(0x80070057);
}  // namespace status

}  // namespace ApiHookHost
