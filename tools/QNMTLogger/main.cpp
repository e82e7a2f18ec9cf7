// QNMTLogger: the global tracer. It owns the window "GlobalTracer - QuillonMT", writes
// every record it receives as WM_COPYDATA to "<LogRoot>GlobalTracer.log" in the Logs
// folder of AppPath, one line per record: the data kind (1 detail, 2 summary, 3 errors
// log), TAB, the tracer flag (wParam), TAB, the text. An errors-log record's text is also
// appended, as it came, to the session's errors log "<LogRoot>Errors.log" in the Errors
// folder of AppPath: while the tracer runs, the programs write no errors log of their own,
// and it is the file a user or the log upload reads. It announces itself to the
// process monitor when the editor tells it the monitor has started (message 1025), and
// ends on WM_CLOSE.
//
//   QNMTLogger AppPath=<application folder> AppName=<program> LogRoot=<log root>
#include "platform/win/Files.h"
#include "platform/win/Processes.h"
#include "platform/win/PrivateFiles.h"
#include "platform/win/RecordingWindow.h"
#include "shared/toolkit/FailureNotice.h"
#include "shared/toolkit/KnownKeys.h"
#include "shared/toolkit/WritableFolders.h"
#include "shared/toolkit/modParseUtils.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace {

constexpr auto caption = "GlobalTracer - QuillonMT";
constexpr win::UINT monitorStarted = win::WM_USER + 1;
constexpr win::UINT tracerStarted = win::WM_USER + 10;
constexpr win::ULONG_PTR errorsLogKind = 3;

// The records carry the senders' code page, UTF-8, and are written as they came; a byte that
// is no part of UTF-8 becomes the replacement character, so the logs stay UTF-8 and the errors
// log XML. A record of ASCII alone, as nearly every one is, is not decoded at all.
QByteArray utf8Record(const QByteArray& bytes) {
    if (std::all_of(bytes.cbegin(), bytes.cend(), [](char c) { return quint8(c) < 0x80; })) return bytes;
    return QString::fromUtf8(bytes).toUtf8();
}

}  // namespace

int main(int argc, char** argv) {
    const QString usage = QStringLiteral("QNMTLogger AppPath=<application folder> AppName=<program> LogRoot=<log root>");
    if (modParseUtils::UsageRequested(argc, argv, usage)) return 0;
    // A start without the session the editor names, or with keys it never passes, would
    // trace for nobody until killed.
    const QString commandLine = modParseUtils::sfnCommandLineText(argc, argv);
    if (commandLine.trimmed().isEmpty()) {
        toolkit::tellFailure(QStringLiteral("QNMTLogger"),
                             QStringLiteral("the editor starts the tracer of its session with AppPath=, AppName= and LogRoot=. usage: ") + usage);
        return toolkit::kUsageErrorCode;
    }
    if (toolkit::refusedCommandLine(QStringLiteral("QNMTLogger"), commandLine,
                                    {QStringLiteral("APPPATH"), QStringLiteral("APPNAME"), QStringLiteral("LOGROOT")}, usage))
        return toolkit::kUsageErrorCode;
    if (!toolkit::applicationFolderWritable(QStringLiteral("QNMTLogger"))) return toolkit::kJobFailedCode;
    QCoreApplication app(argc, argv);
    QString appPath, logRoot;
    modParseUtils::ParseCommandLine(argc, argv, [&](const QString& name, const QString& value) {
        const QString key = name.toUpper();
        if (key == QLatin1String("APPPATH")) appPath = value;
        else if (key == QLatin1String("LOGROOT")) logRoot = value;
    });
    // One tracer per session: a second start leaves the first in charge.
    if (win::FindWindow(QString(), QLatin1String(caption))) return 0;
    // The user's application folder, never the installation's, which is not the user's to write.
    if (appPath.isEmpty()) appPath = win::applicationFolder();
    if (logRoot.isEmpty()) logRoot = QLocale::c().toString(QDateTime::currentDateTime(), QStringLiteral("MMMdd_HHmm"));
    const QString logFolder = appPath + QStringLiteral("/Logs");
    win::makePrivateFolder(logFolder);

    const auto format = [](win::UINT message, win::WPARAM wParam, win::LPARAM lParam) -> QByteArray {
        if (message != win::WM_COPYDATA) return {};
        return QByteArray::number(quint64(win::RecordingWindow::copyDataKind(lParam))) + '\t' +
               QByteArray::number(quint64(wParam)) + '\t' +
               utf8Record(win::RecordingWindow::copyDataBytes(lParam));
    };
    const QString errorsLog = appPath + QStringLiteral("/Errors/") + logRoot + QStringLiteral("Errors.log");
    const auto react = [errorsLog](win::UINT message, win::WPARAM, win::LPARAM lParam) -> win::LRESULT {
        if (message == win::WM_COPYDATA && win::RecordingWindow::copyDataKind(lParam) == errorsLogKind) {
            const QByteArray text = utf8Record(win::RecordingWindow::copyDataBytes(lParam));
            // Every sender that finds no errors log of its own begins one with the head
            // lines; the session's file has its head once.
            const bool head = text.startsWith("<?xml") || text.trimmed() == "<Errors>";
            QFile file(errorsLog);
            const bool repeated = head && file.open(QIODevice::ReadOnly) && file.readAll().contains(text.trimmed());
            file.close();
            if (!repeated && win::makePrivateFolder(QFileInfo(errorsLog).path()) && win::openPrivate(file, QIODevice::Append))
                file.write(text + "\r\n");
        }
        if (message == monitorStarted) {
            if (const win::HWND monitor = win::FindWindow(QString(), QStringLiteral("QNMTProcMon")))
                win::PostMessage(monitor, tracerStarted, win::GetCurrentProcessId(), 0);
        }
        return message == win::WM_COPYDATA ? 1 : 0;
    };
    win::RecordingWindow window(QStringLiteral("QNMTLoggerWnd"), QLatin1String(caption),
                                logFolder + QLatin1Char('/') + logRoot + QStringLiteral("GlobalTracer.log"), format,
                                react);
    return app.exec();
}
