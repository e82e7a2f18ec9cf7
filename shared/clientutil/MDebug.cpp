/*
 * Records a failed run-time check in a debug file and then tells the user. BugAssert does nothing
 * for a true condition and otherwise hands its prefixed text to BugMessage, which can also be
 * called directly.
 */
#include "MDebug.h"

#include "platform/forms/MousePointer.h"
#include "platform/win/PrivateFiles.h"
#include "shared/trace/Context.h"
#include "shared/trace/Procedure.h"
#include "shared/trace/modAppTrace.h"

#include <QDir>
#include <QFile>

using trace::Procedure;

namespace MDebug {

void BugAssert(bool condition, const QString& message) {
    Procedure proc("MDebug.BugAssert");
    proc.topLevel([&] {
        forms::DefaultPointerOnError pointer;
        if (condition) return;
        proc.step();
        BugMessage(QStringLiteral("Assertion failed: ") + message);
    });
}

void BugMessage(const QString& message) {
    Procedure proc("MDebug.BugMessage");
    proc.topLevel([&] {
        forms::DefaultPointerOnError pointer;
        proc.step();
        // Append mode keeps the earlier messages. The relative location means the file follows the
        // process's current folder.
        QFile file(QDir::current().filePath(trace::current().executableName() + QStringLiteral(".DBG")));
        if (!win::openPrivate(file, QIODevice::WriteOnly | QIODevice::Append))
            rt::raise(rt::err::PathFileAccessError, QStringLiteral("Path/File access error: ") + file.fileName());
        // The flush brings out write errors that buffering would hide, and puts the text in the
        // file before the message box waits for the user.
        if (file.write((message + QStringLiteral("\r\n")).toUtf8()) < 0 || !file.flush())
            rt::raise(rt::err::DeviceIOError, QStringLiteral("Device I/O error: ") + file.fileName());
        file.close();
        proc.step();
        modAppTrace::MsgBox(message, 4096, QString(), 3);
    });
}

}  // namespace MDebug
