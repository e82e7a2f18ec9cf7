#pragma once
// What a small program says when it fails: one line on standard error, "<program>: <text>",
// for the person who started it from a terminal, whatever else its logs keep; and the check
// of a name from its command line before it goes into a path.
#include <QString>

namespace toolkit {

void tellFailure(const QString& program, const QString& text);

// A name that stays one component of a path: no separator, not "." or "..". A log root, a
// login or an institution given from outside goes into file names only when it is one.
bool isOneComponent(const QString& name);

}  // namespace toolkit
