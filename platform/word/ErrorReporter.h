#pragma once
// The word processor's error reporting on a crash: when the system's replacement of its
// reporter is installed (DW20.txt in the module folder), a crash starts QNMTDW20 there
// with the reporter's crash line "-x -s <n>", and does not wait for it.
#include "platform/win/Types.h"

namespace word {

void StartErrorReporter(win::DWORD processId);

}  // namespace word
