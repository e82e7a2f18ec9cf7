#pragma once
// ExceptionRelay: the vectored-exception helper. It keeps the main module's address range and
// passes a program's exceptions from outside that range, while forwarding is on, to the one
// handler installed (the crash handler's CallVectorHandler).
#include "components/QuillonUtilsV8/ExceptionRecord.h"

#include <functional>

namespace ExceptionRelay {

using Handler = std::function<void(QuillonUtils::EXCEPTIONPOINTERS*)>;

// The handler that forwarded exceptions reach; set by the crash handler object.
void SetForwardTarget(Handler handler);
void InitVectorHandler(quint64 start, quint64 end);
void TurnOffExceptionForwarding();
void RemoveVectorHandler();
// Forwards one exception when the handler is installed, forwarding is on and the faulting
// address lies outside the range; true when it was forwarded.
bool ForwardException(QuillonUtils::EXCEPTIONPOINTERS* pointers);

}  // namespace ExceptionRelay
