#pragma once
// The library's identifiers and its trace identity: one context for the whole library,
// whose logs Init sets, and the one that the window collection reports its errors under.
#include "shared/trace/Context.h"

namespace QNMTCBTHook {

inline constexpr const char* kCBTHookProgId = "QNMTCBTHookV10.clsCBTHook";
inline constexpr const char* kCBTHookClassId = "{15646AE1-8AC5-4301-8127-5CF4A6C123D4}";
inline constexpr const char* kWindowEncapsulationProgId = "QNMTCBTHookV10.clsWindowEncapsulation";
inline constexpr const char* kWindowEncapsulationClassId = "{FBECD8DC-3C64-47BE-985E-6DE300E497C9}";
inline constexpr const char* kSubClassedWindowsProgId = "QNMTCBTHookV10.clsSubClassedWindows";
inline constexpr const char* kSubClassedWindowsClassId = "{93A4B599-B21E-4E23-8CA9-1640B229F5DC}";

trace::Context& component();
trace::Context& threadWindowsComponent();

}  // namespace QNMTCBTHook
