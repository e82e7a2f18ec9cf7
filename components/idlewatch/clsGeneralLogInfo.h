#pragma once
// IdleWatchV10.clsGeneralLogInfo: the creator's four log settings, handed to Init; the
// same class the transcription library hands on.
#include "shared/trace/clsGeneralLogInfo.h"

namespace idlewatch {

using clsGeneralLogInfo = ::clsGeneralLogInfo;

}  // namespace idlewatch
