#pragma once
// INI files with the private-profile rules: section and key names compare without
// regard to case, values are raw text (blanks around them and one pair of enclosing
// double quotes dropped on reading; no escaping, no lists), lines end CR LF.
//
// A read never creates the file; a missing file, section or key reads as the default.
// A write creates the file (not its folder) and replaces it whole and atomically,
// holding a lock on the folder so that writers of other processes do not lose each
// other's changes. A null QString (not an empty one) stands for the absent argument:
// a null key deletes the section, a null value deletes the key.
#include "platform/win/PrivateFiles.h"
#include "platform/win/Types.h"

#include <QList>
#include <QString>

#include <functional>

namespace win {

// Copies at most bufferSize - 1 characters of the value (or of the default) into
// returned and answers that count. A null section lists the section names, a null key
// the section's key names, each followed by a NUL (cut to the buffer likewise).
DWORD GetPrivateProfileString(const QString& section, const QString& key, const QString& defaultValue,
                              QString& returned, DWORD bufferSize, const QString& file);
// The value's leading digits (with a sign) as a number; the default when missing.
UINT GetPrivateProfileInt(const QString& section, const QString& key, int defaultValue, const QString& file);
// FALSE with the last error when the file cannot be written (PATH_NOT_FOUND for a
// missing folder, ACCESS_DENIED for a read-only file). The file is replaced as `how` says.
BOOL WritePrivateProfileString(const QString& section, const QString& key, const QString& value,
                               const QString& file, Replace how = Replace::Durable);
// A key's value in one of the sections a write of several values sets.
struct ProfileValue {
    QString section, key, value;
};
// Writes each value as WritePrivateProfileString would, in order, all in one replace of the
// file under one hold of the folder's lock, so that a reader finds all of them or none.
BOOL WritePrivateProfileStrings(const QList<ProfileValue>& values, const QString& file, Replace how = Replace::Durable);
// Writes what change makes of the key's present value (empty when the key is missing; a
// null result deletes the key), read and replaced in one hold of the folder's lock, so
// that no writer of another process comes between the read and the write. A null key is
// INVALID_PARAMETER; errors otherwise as WritePrivateProfileString.
BOOL UpdatePrivateProfileString(const QString& section, const QString& key,
                                const std::function<QString(const QString&)>& change, const QString& file,
                                Replace how = Replace::Durable);

}  // namespace win
