#pragma once
// The folders a program of an installation finds by where it stands itself.
#include <QString>

namespace modAppTrace {

// The running program's own folder.
QString ProgramFolder();
// The module folder of a program that stands in an installation is its own folder:
// ModulePath.txt names whichever installation's editor ran last, so it speaks only for a
// program outside one (a development tree).
QString OwnModulePath();

}  // namespace modAppTrace
