/*
 * Starts the peer program for tests, polls for its effects and ends it again. A test hands the
 * record from startPeer to endPeer, and in between can combine waitUntil with readFile to see what
 * the peer wrote.
 */
#include "platform/win/tests/Peer.h"

#include "platform/win/KernelObjects.h"
#include "tests/support/TempFolder.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>

namespace wintest {

QString peerProgram() { return testsupport::binaryFolder() + QStringLiteral("/win_testpeer"); }

win::PROCESS_INFORMATION startPeer(const QStringList& arguments, win::DWORD flags) {
    win::PROCESS_INFORMATION info;
    win::STARTUPINFO startup;
    win::CreateProcessWithArguments(QStringList{peerProgram()} + arguments, flags, QString(), startup, info);
    return info;
}

bool waitUntil(const std::function<bool()>& condition, int timeoutMs) {
    QElapsedTimer clock;
    clock.start();
    // The condition is tried before the clock, so one that already holds succeeds even with a
    // timeout of 0.
    while (!condition()) {
        if (clock.elapsed() > timeoutMs) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(5);
    }
    return true;
}

QByteArray readFile(const QString& path) {
    QFile f(path);
    // A file that cannot be opened reads as empty, so a test may poll before the peer has made it.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void endPeer(win::PROCESS_INFORMATION& info) {
    if (info.hProcess) {
        win::TerminateProcess(info.hProcess, 1);
        win::WaitForSingleObject(info.hProcess, 5000);
        win::CloseHandle(info.hProcess);
    }
    if (info.hThread) win::CloseHandle(info.hThread);
    // Zeroed handles make a second call do nothing.
    info = {};
}

}  // namespace wintest
