#pragma once
// What names one running process of the user's even after its id is reused.
#include "platform/win/Types.h"

#include <QString>

namespace win {

// Its start time and its program file ("<clock ticks since boot> <path>"); empty when no
// running process of the user has the id.
QString processIdentity(DWORD pid);

}  // namespace win
