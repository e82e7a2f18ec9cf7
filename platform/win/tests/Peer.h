#pragma once
// Starting win_testpeer from a test, and waiting for what it does.
#include "platform/win/Processes.h"

#include <QFile>
#include <QStringList>
#include <functional>

namespace wintest {

QString peerProgram();

// Starts the peer with the arguments; hProcess 0 when it could not start.
win::PROCESS_INFORMATION startPeer(const QStringList& arguments, win::DWORD flags = 0);

// Runs the event loop until the condition holds or the time is up.
bool waitUntil(const std::function<bool()>& condition, int timeoutMs = 10000);

QByteArray readFile(const QString& path);

// Ends a peer (a test's own child) and closes its handles.
void endPeer(win::PROCESS_INFORMATION& info);

}  // namespace wintest
