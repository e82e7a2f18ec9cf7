#pragma once
// The crash handler each template program creates and registers when its object starts,
// made by the programmatic identifier the crash-handler library registers its class under,
// and known by the interface the dictation document knows it by.
#include "addin/CrashHandler.h"

namespace templates {

using CrashHandler = addin::clsCrashHandler;
inline constexpr const char* kCrashHandlerProgId = addin::kCrashHandlerProgId;

}  // namespace templates
