// A program that loads the crash handler and then faults as its command line asks:
// AppPath=<folder> Mode=segv|overflow|word|hosted|nolog (hosted: the word processor's handler
// set up after the program's own, as the add-in does inside the editor).
#include "platform/runtime/Convert.h"
#include "editor/crashhandler/clsCrashHandler.h"

#include <QCoreApplication>
#include <QFile>

namespace {

// Endless on purpose: Mode=overflow runs the stack out.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winfinite-recursion"
int deeper(int depth) {
    volatile char frame[4096];
    frame[0] = char(depth);
    return deeper(depth + 1) + frame[0];
}
#pragma GCC diagnostic pop

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QString folder, mode;
    for (const QString& a : app.arguments()) {
        if (a.startsWith(QLatin1String("AppPath="))) folder = a.mid(8);
        if (a.startsWith(QLatin1String("Mode="))) mode = a.mid(5);
    }
    QNMTCrashHandler::clsCrashHandler handler;
    handler.SetAppPath(folder);
    if (mode == QLatin1String("word")) handler.SetAsWordCrashHandler();
    handler.Init(true, QStringLiteral("CrashVictim"), false);
    QNMTCrashHandler::clsCrashHandler hostedWord;
    if (mode == QLatin1String("hosted")) {
        hostedWord.SetAsWordCrashHandler();
        hostedWord.Init(true, QStringLiteral("Winword"), false);
    }
    if (mode == QLatin1String("nolog")) QFile::remove(folder + QStringLiteral("/Logs/Mar07_1405.log"));
    if (mode == QLatin1String("overflow")) return deeper(0);
    *static_cast<volatile int*>(nullptr) = 1;
    return 0;
}
