#pragma once
// The keys a program's caller passes: a start with any other is none of its caller's.
#include <QString>
#include <QStringList>

namespace toolkit {

// The first key of the KEY=value command line that is none of `known` (compared in upper
// case, `known` written in upper case); empty when every key is known.
QString unknownKey(const QString& commandLine, const QStringList& known);

// The first word of the command line that belongs to no KEY=value pair (one in front of the
// first key, or any word of a line without "="); empty when there is none. Words after a
// pair are its value's.
QString strayWord(const QString& commandLine);

// For a program whose caller passes only the `known` keys: true, and said on standard error
// in one line with the usage's first ("<program>: unknown argument bogus. usage: ...",
// "<program>: unknown key FOO. usage: ..."), when the line holds a stray word or another key
// (any key passes when `known` is empty); the program then ends with kUsageErrorCode.
bool refusedCommandLine(const QString& program, const QString& commandLine, const QStringList& known, const QString& usage);

}  // namespace toolkit
