// QNMTProcMon (stand-in): owns the process monitor's window "QNMTProcMon" and appends
// each message posted to it to "ProcMon/ProcMonMessages.log" in the application
// folder, one line per message: the number, TAB, wParam (the sender's process id),
// TAB, lParam. It ends on WM_CLOSE.
//
//   QNMTProcMon [AppPath=<application folder>] [Class=QNMTProcMonWindow|QNMTProcMonDevWindow]
//
// The monitor's window class is "QNMTProcMonWindow"; "QNMTProcMonDevWindow" is the class of
// its form when run inside a development environment.
#include "platform/win/RecordingWindow.h"
#include "shared/toolkit/modParseUtils.h"
#include "shared/trace/modAppTrace.h"

#include <QCoreApplication>
#include <QDir>

int main(int argc, char** argv) {
    if (modParseUtils::UsageRequested(argc, argv, QStringLiteral("QNMTProcMon [AppPath=<application folder>] [Class=QNMTProcMonWindow|QNMTProcMonDevWindow]"))) return 0;
    QCoreApplication app(argc, argv);
    QString appPath = modAppTrace::QuillonAppDataPath();
    QString windowClass = QStringLiteral("QNMTProcMonWindow");
    modParseUtils::ParseCommandLine(argc, argv, [&](const QString& name, const QString& value) {
        const QString key = name.toUpper();
        if (key == QLatin1String("APPPATH")) appPath = value;
        else if (key == QLatin1String("CLASS")) windowClass = value;
    });
    const QString folder = appPath + QStringLiteral("/ProcMon");
    QDir().mkpath(folder);
    const auto format = [](win::UINT message, win::WPARAM wParam, win::LPARAM lParam) -> QByteArray {
        if (message == win::WM_CLOSE) return {};
        return QByteArray::number(message) + '\t' + QByteArray::number(quint64(wParam)) + '\t' +
               QByteArray::number(qint64(lParam));
    };
    win::RecordingWindow window(windowClass, QStringLiteral("QNMTProcMon"),
                                folder + QStringLiteral("/ProcMonMessages.log"), format);
    return app.exec();
}
