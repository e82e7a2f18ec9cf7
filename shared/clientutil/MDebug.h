#pragma once
// Run-time assertions: a failed one is appended to the program's debug file in the
// current folder ("<program>.DBG") and shown to the user.
#include <QString>

namespace MDebug {

void BugAssert(bool condition, const QString& message = {});
void BugMessage(const QString& message);

}  // namespace MDebug
