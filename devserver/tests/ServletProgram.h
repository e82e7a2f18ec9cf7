#pragma once
// The servlet program itself, as a client of the servlet meets it: its allocator settings
// and signal handling are its own, and its memory is measured apart from the clients'.
#include "devserver/store/DataFolder.h"
#include "devserver/tests/HttpCall.h"
#include "tests/support/TempFolder.h"

#include <QFile>
#include <QProcess>
#include <QStringList>
#include <QUrl>

namespace devserver::testing {

struct ServletProgram {
    // `arguments` beside its data folder and a free port.
    explicit ServletProgram(const QStringList& arguments = {}) {
        DataFolder(temp.file("data")).addUser("mt1", "secret pass");
        process.start(::testsupport::binaryFolder() + "/QuillonDevServer", QStringList{"--data", temp.file("data"), "--port", "0"} + arguments);
        while ((url.isEmpty() || (arguments.contains("--pages-port") && pagesUrl.isEmpty())) &&
               (process.canReadLine() || process.waitForReadyRead(10000))) {
            const QString line = QString::fromUtf8(process.readLine()).trimmed();
            if (line.startsWith("Servlet: ")) url = line.mid(9);
            if (line.startsWith("Template pages: ")) pagesUrl = line.mid(16).chopped(QStringLiteral("/Norvane/").size());
        }
    }
    ~ServletProgram() {
        process.terminate();
        process.waitForFinished(10000);
    }

    int port() const { return QUrl(url).port(); }

    HttpResult post(const QByteArray& body, const QByteArray& type = "application/x-www-form-urlencoded") const {
        return perform({.url = url, .body = body, .contentType = type, .login = "mt1", .password = "secret pass", .timeoutMs = 30000});
    }

    // The most it has held since it started (VmHWM), in bytes.
    qint64 peakBytes() const { return statusBytes("VmHWM:"); }
    // What it holds now (VmRSS), in bytes.
    qint64 residentBytes() const { return statusBytes("VmRSS:"); }

    // A figure of the process's status file, in bytes.
    qint64 statusBytes(const QByteArray& field) const {
        QFile status(QStringLiteral("/proc/%1/status").arg(process.processId()));
        if (!status.open(QIODevice::ReadOnly)) return 0;
        for (const QByteArray& line : status.readAll().split('\n'))
            if (line.startsWith(field)) return line.mid(field.size()).trimmed().split(' ').value(0).toLongLong() * 1024;
        return 0;
    }

    ::testsupport::TempFolder temp;
    QProcess process;
    QString url;
    QString pagesUrl;  // with --pages-port
};

}  // namespace devserver::testing
