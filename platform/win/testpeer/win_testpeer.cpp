// win_testpeer: "another process" for tests that need one. It runs its arguments in
// order, each NAME=VALUE (or a bare name), then, when it owns a window, runs until
// the window is closed; else it ends. Tests start it with wintest::startPeer
// (platform/win/tests/Peer.h, library quillon_win_testing). Exit codes: 0 done,
// 2 an argument it does not know, 3 a wait timed out, 4 no such window, 5 no such
// event or process, 6 a post was refused.
//
//   event=NAME             creates (or opens) the named auto-reset event and holds it ("{pid}"
//                          in NAME is the peer's process id)
//   mutex=NAME             creates the named mutex and owns it
//   signal=NAME            opens the named event and signals it
//   wait-event=NAME:MS     waits up to MS for the named event; exits 3 on time-out
//   class=CLASS            the class of the windows made after it
//   window=CAPTION         makes a top-level window; each message it gets is appended to
//                          the record file as "MSG WPARAM LPARAM" or, for WM_COPYDATA,
//                          "copydata KIND WPARAM TEXT"; WM_CLOSE ends the program
//   caption=CAPTION        gives its last window the caption
//   record=FILE            the record file of the windows made after it
//   post=CAPTION:MSG:W:L   posts the message to the window found by caption (exit 4 if none);
//                          "#N" in place of a caption names the window by its handle N
//   send=CAPTION:MSG:W:L   sends it and appends "answer N" to the record file
//   copydata=CAPTION:KIND:TEXT  sends TEXT as WM_COPYDATA of that kind
//   write=FILE:TEXT        writes TEXT to FILE (start marker)
//   nice=FILE              writes the process's nice value to FILE
//   show=FILE              writes the show state it was started with to FILE
//   shown=FILE             shows its last window twice (SW_SHOWNORMAL) and writes whether it
//                          was visible after each ("0 1") to FILE
//   stdin=FILE             copies its standard input, to its end, to FILE
//   priority=FILE          writes "CLASS LEVEL", its own priority class and thread level, to FILE
//   busy=MS                blocks for MS before the event loop runs (delays readiness)
//   run=MS                 runs the event loop for MS
//   sleep=MS               sleeps MS without the event loop
//   helper=FILE            starts another peer that sleeps a minute and ends with this one
//                          (ENDS_WITH_STARTER), and writes its process id to FILE
//   reg-read=KEY|VALUE|FILE  writes "TYPE HEXDATA" of the value under HKEY_CURRENT_USER\KEY
//                          to FILE ("missing" when there is none)
//   wait-process=ID:FILE:MS  opens the process (or hosted instance) ID, waits up to MS for its
//                          end and writes "WAITRESULT EXITCODE" to FILE (exit 5 if none)
//   hosted=FILE            registers a hosted instance "Winword.exe", held to the end, and
//                          writes its id to FILE
//   exit=CODE              ends now with CODE
#include "platform/win/HostedInstances.h"
#include "platform/win/KernelObjects.h"
#include "platform/win/Processes.h"
#include "platform/win/RecordingWindow.h"
#include "platform/win/Registry.h"
#include "platform/win/Windows.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QFile>
#include <QThread>
#include <QTimer>

#include <memory>
#include <sys/resource.h>
#include <unistd.h>
#include <vector>

namespace {

void appendTo(const QString& file, const QByteArray& line) {
    QFile f(file);
    if (f.open(QIODevice::Append)) f.write(line + "\r\n");
}

void writeFile(const QString& file, const QByteArray& content) {
    QFile f(file);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate)) f.write(content);
}

void runLoop(int ms) {
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

// "#N" is a handle, anything else a caption.
win::HWND target(const QString& name) {
    if (name.startsWith(QLatin1Char('#'))) {
        const win::HWND hwnd = win::HWND(name.mid(1).toULongLong());
        return win::IsWindow(hwnd) ? hwnd : 0;
    }
    return win::FindWindow(QString(), name);
}

QByteArray record(win::UINT message, win::WPARAM wParam, win::LPARAM lParam) {
    if (message == win::WM_COPYDATA)
        return "copydata " + QByteArray::number(quint64(win::RecordingWindow::copyDataKind(lParam))) + ' ' +
               QByteArray::number(quint64(wParam)) + ' ' + win::RecordingWindow::copyDataBytes(lParam);
    return QByteArray::number(message) + ' ' + QByteArray::number(quint64(wParam)) + ' ' +
           QByteArray::number(qint64(lParam));
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QString windowClass = QStringLiteral("WinTestPeer");
    QString recordFile;
    std::vector<std::unique_ptr<win::RecordingWindow>> windows;
    std::vector<win::HANDLE> held;
    std::vector<std::unique_ptr<win::HostedInstance>> hosted;

    for (const QString& argument : app.arguments().mid(1)) {
        const qsizetype eq = argument.indexOf(QLatin1Char('='));
        const QString name = argument.left(eq);
        const QString value = eq < 0 ? QString() : argument.mid(eq + 1);
        const QStringList parts = value.split(QLatin1Char(':'));
        if (name == QLatin1String("event")) {
            // "{pid}" in the name is the peer's own process id, as a process names its own marks.
            held.push_back(win::CreateEvent(false, false, QString(value).replace(QStringLiteral("{pid}"), QString::number(::getpid()))));
        } else if (name == QLatin1String("mutex")) {
            held.push_back(win::CreateMutex(true, value));
        } else if (name == QLatin1String("signal")) {
            const win::HANDLE e = win::OpenEvent(win::EVENT_ALL_ACCESS, false, value);
            if (!e) return 5;
            win::SetEvent(e);
            win::CloseHandle(e);
        } else if (name == QLatin1String("wait-event")) {
            const win::HANDLE e = win::CreateEvent(false, false, parts.value(0));
            const auto result = win::WaitForSingleObject(e, parts.value(1).toUInt());
            win::CloseHandle(e);
            if (result != win::WAIT_OBJECT_0) return 3;
        } else if (name == QLatin1String("class")) {
            windowClass = value;
        } else if (name == QLatin1String("record")) {
            recordFile = value;
        } else if (name == QLatin1String("window")) {
            windows.push_back(std::make_unique<win::RecordingWindow>(windowClass, value, recordFile, record));
        } else if (name == QLatin1String("caption")) {
            if (windows.empty()) return 4;
            win::SetWindowText(windows.back()->handle(), value);
        } else if (name == QLatin1String("post") || name == QLatin1String("send")) {
            const win::HWND window = target(parts.value(0));
            if (!window) return 4;
            const auto message = parts.value(1).toUInt();
            const auto wParam = win::WPARAM(parts.value(2).toULongLong());
            const auto lParam = win::LPARAM(parts.value(3).toLongLong());
            if (name == QLatin1String("post")) {
                if (!win::PostMessage(window, message, wParam, lParam)) return 6;
            } else {
                appendTo(recordFile, "answer " + QByteArray::number(qint64(win::SendMessage(window, message, wParam, lParam))));
            }
        } else if (name == QLatin1String("copydata")) {
            const win::HWND window = target(parts.value(0));
            if (!window) return 4;
            const QByteArray text = parts.mid(2).join(QLatin1Char(':')).toLatin1();
            win::COPYDATASTRUCT copy{win::ULONG_PTR(parts.value(1).toULongLong()), win::DWORD(text.size()), text.constData()};
            win::SendMessage(window, win::WM_COPYDATA, 0, reinterpret_cast<win::LPARAM>(&copy));
        } else if (name == QLatin1String("write")) {
            writeFile(parts.value(0), parts.mid(1).join(QLatin1Char(':')).toUtf8());
        } else if (name == QLatin1String("nice")) {
            writeFile(value, QByteArray::number(getpriority(PRIO_PROCESS, 0)));
        } else if (name == QLatin1String("show")) {
            writeFile(value, QByteArray::number(win::startupShowWindow()));
        } else if (name == QLatin1String("shown")) {
            if (windows.empty()) return 4;
            QByteArray visible;
            for (int i = 0; i < 2; ++i) {
                win::ShowWindow(windows.back()->handle(), win::SW_SHOWNORMAL);
                visible += QByteArray(i ? " " : "") + (win::IsWindowVisible(windows.back()->handle()) ? "1" : "0");
            }
            writeFile(value, visible);
        } else if (name == QLatin1String("stdin")) {
            QFile input;
            if (input.open(stdin, QIODevice::ReadOnly)) writeFile(value, input.readAll());
        } else if (name == QLatin1String("priority")) {
            writeFile(value, QByteArray::number(win::GetPriorityClass(win::GetCurrentProcess())) + ' ' +
                                 QByteArray::number(win::GetThreadPriority(win::GetCurrentThread())));
        } else if (name == QLatin1String("busy") || name == QLatin1String("sleep")) {
            QThread::msleep(value.toULong());
        } else if (name == QLatin1String("run")) {
            runLoop(value.toInt());
        } else if (name == QLatin1String("reg-read")) {
            const QStringList fields = value.split(QLatin1Char('|'));
            win::HKEY key = 0;
            win::DWORD type = 0;
            QByteArray data;
            const bool found = win::RegOpenKeyEx(win::HKEY_CURRENT_USER, fields.value(0), win::KEY_READ, &key) == 0 &&
                               win::RegQueryValueEx(key, fields.value(1), &type, &data) == 0;
            writeFile(fields.value(2), found ? QByteArray::number(type) + ' ' + data.toHex() : QByteArray("missing"));
            win::RegCloseKey(key);
        } else if (name == QLatin1String("wait-process")) {  // id:file:timeout, writes "result exitcode"
            const win::HANDLE process = win::OpenProcess(win::SYNCHRONIZE_PROCESS, false, parts.value(0).toUInt());
            if (!process) return 5;
            const auto result = win::WaitForSingleObject(process, parts.value(2).toUInt());
            win::DWORD code = 0;
            win::GetExitCodeProcess(process, code);
            win::CloseHandle(process);
            writeFile(parts.value(1), QByteArray::number(result) + ' ' + QByteArray::number(code));
        } else if (name == QLatin1String("hosted")) {
            hosted.push_back(std::make_unique<win::HostedInstance>(QStringLiteral("Winword.exe")));
            writeFile(value, QByteArray::number(hosted.back()->processId()));
        } else if (name == QLatin1String("helper")) {
            win::STARTUPINFO startup;
            win::PROCESS_INFORMATION helper;
            if (!win::CreateProcessWithArguments({QCoreApplication::applicationFilePath(), QStringLiteral("sleep=60000")},
                                                 win::ENDS_WITH_STARTER, {}, startup, helper))
                return 5;
            writeFile(value, QByteArray::number(helper.dwProcessId));
        } else if (name == QLatin1String("exit")) {
            return value.toInt();
        } else {
            return 2;
        }
    }
    if (windows.empty()) return 0;
    return app.exec();
}
