#pragma once
// A program that cannot write the application folder, or the runtime folder its processes
// share, can neither keep its logs nor make a window its peers find; its start says so once
// and it ends, rather than waiting on a box about a log it cannot write.
#include <QString>

#include <functional>

namespace toolkit {

// True when a file can be made in both (in the nearest folder above one that is missing). The
// application folder is the one in the user's data home.
// Otherwise false, after one line on standard error that begins with the program's name and,
// where a box can be seen, one box that says the same; the program then ends with
// kJobFailedCode. Call it before the application object is made: Qt's own start may trace
// already, and a trace looks for the tracer's window in the runtime folder.
// A program whose own start check says so in words of its own passes them (the folder given)
// and its box's title.
// `withApplication` runs once the box's application object is made, before the box shows
// (the editor's widget map, which reports what it shows).
struct FolderRefusal {
    std::function<QString(const QString& folder)> text;
    QString title;
    std::function<void()> withApplication;
};
bool applicationFolderWritable(const QString& program, const FolderRefusal& refusal = {});

}  // namespace toolkit
