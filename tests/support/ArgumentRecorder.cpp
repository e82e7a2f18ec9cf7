/*
 * Plants a shell script that echoes its arguments into a file beside itself, then polls for that
 * file, since nothing here waits on the script's process.
 */
#include "ArgumentRecorder.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QThread>

namespace testsupport {

void writeArgumentRecorder(const QString& path) {
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    // The shell puts the script's own path in $0, so a recorder at /tmp/p writes /tmp/p.args.
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate)) f.write("#!/bin/sh\necho \"$@\" > \"$0.args\"\n");
    f.close();
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
}

QString recordedArguments(const QString& path, int milliseconds) {
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < milliseconds && !QFile::exists(path + ".args")) QThread::msleep(20);
    if (!QFile::exists(path + ".args")) return QString();
    QFile f(path + ".args");
    // The script may still be writing: its line is complete once it ends with the line end.
    while (clock.elapsed() < milliseconds + 2000) {
        if (f.open(QIODevice::ReadOnly)) {
            const QByteArray text = f.readAll();
            f.close();
            // A run without arguments leaves just the line end, so it too comes back empty.
            if (text.endsWith('\n')) return QString::fromUtf8(text).trimmed();
        }
        QThread::msleep(20);
    }
    return QString();
}

}  // namespace testsupport
