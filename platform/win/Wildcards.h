#pragma once
// File-name patterns with the Windows wildcard rules (internal).
//
// "*" matches any run of characters, dots too; "*" before a dot stops at the name's last
// dot, so "*.log" wants the last extension to be "log". "?" matches one character, or
// none at the end of the name or before a dot ("file?.txt" finds "file.txt"). A dot
// before "*" or "?" or at the end of the pattern also matches the end of a name without
// one: "*.*" and "*" match every name, "Local_12.*" matches "Local_12", "*." matches
// only names without a dot. Letters compare without regard to case; every other
// character, brackets included, stands for itself.
#include <QString>

namespace win::detail {

bool wildcardMatches(const QString& pattern, const QString& name);

}  // namespace win::detail
