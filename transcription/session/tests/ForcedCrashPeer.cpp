// A program that installs the crash handler as the editor does and then asks a
// transcription session for its forced crash: AppPath=<folder>.
#include "editor/crashhandler/clsCrashHandler.h"
#include "transcription/session/cQuillon.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QString folder;
    for (const QString& a : app.arguments())
        if (a.startsWith(QLatin1String("AppPath="))) folder = a.mid(8);
    QNMTCrashHandler::clsCrashHandler handler;
    handler.SetAppPath(folder);
    handler.Init(true, QStringLiteral("QuillonMT"), false);
    const auto session = std::make_shared<cQuillon>();
    session->ForceCrash();
    return 0;
}
