#pragma once
// A program that cannot write the application folder, or the runtime folder its processes
// share, can neither keep its logs nor make a window its peers find; its start says so once
// and it ends, rather than waiting on a box about a log it cannot write.
#include <QString>

namespace toolkit {

// True when a file can be made in both (in the nearest folder above one that is missing).
// Otherwise false, after one line on standard error that begins with the program's name and,
// where a box can be seen, one box that says the same; the program then ends with
// kJobFailedCode. Call it once the application object is made, before any log is opened.
bool applicationFolderWritable(const QString& program);

}  // namespace toolkit
