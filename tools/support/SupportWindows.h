#pragma once
// The support form's own window routine: minimizing a window (the caption search it uses
// is shared/editorutil's ModWindowUtils).
#include "platform/win/Types.h"

namespace ModWindowUtils {

void MinimizeWindow(win::HWND window);

}  // namespace ModWindowUtils
