#pragma once
// What a small program says when it fails: one line on standard error, "<program>: <text>",
// for the person who started it from a terminal, whatever else its logs keep; and the check
// of a name from its command line before it goes into a path.
#include <QString>

namespace toolkit {

// Every program's exit codes: 0 the job done, kJobFailedCode when it failed, kUsageErrorCode
// for a command line its caller never passes (and for a window with no display to show it
// on); each but 0 with a line on standard error.
inline constexpr int kJobFailedCode = 1;
inline constexpr int kUsageErrorCode = 2;

void tellFailure(const QString& program, const QString& text);

// A name that stays one component of a path: no separator, not "." or "..". A log root, a
// login or an institution given from outside goes into file names only when it is one.
bool isOneComponent(const QString& name);

}  // namespace toolkit
