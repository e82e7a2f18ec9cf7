#pragma once
// A stand-in program that writes the arguments it was started with to "<program>.args":
// for tests of code that starts another program and does not wait for it.
#include <QString>

namespace testsupport {

// Writes the recorder (a shell script) at path, runnable by the user.
void writeArgumentRecorder(const QString& path);
// The arguments the recorder at path was started with, joined by blanks; empty when it has
// not run within the time.
QString recordedArguments(const QString& path, int milliseconds = 10000);

}  // namespace testsupport
