#pragma once
// A dictation identifier that names a file: one or more digits, so a path built from one
// (server data, a record's field) stays inside its folder.
#include "platform/runtime/Strings.h"

#include <QString>

namespace modQuillonClientUtils {

inline bool IsDictationID(const QString& sID) { return rt::IsDecimalDigits(sID); }

}  // namespace modQuillonClientUtils
