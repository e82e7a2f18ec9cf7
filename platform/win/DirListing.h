#pragma once
// Directory listings as the runtime's Dir gives them: the names that match a pattern,
// normal files always, and hidden or system files and folders only when the attributes
// ask for them. "Does the file exist, hidden files included" is a listing with
// DIR_HIDDEN that is not empty.
#include "platform/win/Types.h"

#include <QStringList>

namespace win {

constexpr DWORD DIR_NORMAL = 0;
constexpr DWORD DIR_HIDDEN = 2;
constexpr DWORD DIR_SYSTEM = 4;
constexpr DWORD DIR_DIRECTORY = 16;

// The matching names, by name (Files.h's findFiles and its wildcard rules).
QStringList listDirectory(const QString& pattern, DWORD attributes = DIR_NORMAL);

}  // namespace win
