#pragma once
// The crash report's texts of a fault: its reason, the registers and the stack frames. They
// are made in the child the filter forks, never in the faulting process itself.
#include "components/QuillonUtilsV8/ExceptionRecord.h"

#include <QString>
#include <QStringList>

namespace QNMTCrashHandler {

QString FaultReasonText(const QuillonUtils::EXCEPTIONPOINTERS* pointers);
QString RegisterText(const QuillonUtils::EXCEPTIONPOINTERS* pointers);
// The frames of the calling thread, innermost first.
QStringList StackLines();

}  // namespace QNMTCrashHandler
