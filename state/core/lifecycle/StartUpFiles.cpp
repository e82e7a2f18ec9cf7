// The files every start writes into the application folder: the log uploader's compress
// wrapper, the network trace kept for a route trace by hand, and the RDR grid files.
// The two command files are only written (mode 0600, not executable): nothing in the
// system runs them through a shell or finds a program by its bare name in that folder.
#include "state/core/clsStateMain.h"
#include "state/core/StateTrace.h"

#include "platform/win/PrivateFiles.h"
#include "shared/trace/Procedure.h"
#include "shared/trace/modAppTrace.h"

#include <QFile>

namespace QNMTState {

namespace {

// The lines that change into the application folder: its drive and a cd, or one cd
// when it has no drive letter.
QStringList changeFolderLines(const QString& appPath) {
    if (appPath.mid(1, 1) == QLatin1String(":"))
        return {appPath.left(2), QStringLiteral("cd \"") + appPath.mid(2) + QLatin1Char('"')};
    return {QStringLiteral("cd \"") + appPath + QLatin1Char('"')};
}

void writeLines(const QString& path, const QStringList& lines) {
    if (!win::replaceFileAtomically(path, (lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toUtf8()))
        rt::raise(75, QStringLiteral("Path/File access error: ") + path);
}

}  // namespace

QString clsStateMain::PublicWebHost() { return QStringLiteral("www.norvane.com"); }

void clsStateMain::WriteStartUpFiles() {
    WriteNewCompressBat();
    WriteTraceRouteBat();
    CheckForRDRQueueGridFiles();
}

void clsStateMain::WriteNewCompressBat() {
    trace::Procedure proc(*m_context, QStringLiteral("clsStateMain.WriteNewCompressBat"));
    proc.topLevel([&] {
        writeLines(m_sAppPath + QStringLiteral("/NewCompress.bat"),
                   changeFolderLines(m_sAppPath) << QStringLiteral("erase %2")
                                                 << QStringLiteral("START /B /WAIT /BELOWNORMAL Compress.exe -zx %1 %2"));
    });
}

void clsStateMain::WriteTraceRouteBat() {
    trace::Procedure proc(*m_context, QStringLiteral("clsStateMain.WriteTraceRouteBat"));
    proc.logged([&] {
        const QString log = m_sDetailLogPath.right(14).left(10) + QStringLiteral("Tracert.log");
        writeLines(m_sAppPath + QStringLiteral("/CommTrace.bat"),
                   changeFolderLines(m_sAppPath)
                       << QStringLiteral("ping -l 1000 ") + PublicWebHost() + QStringLiteral(" >> Logs\\") + log
                       << QStringLiteral("tracert -h 100 ") + PublicWebHost() + QStringLiteral(" >> Logs\\") + log
                       << QStringLiteral("erase logs\\TraceRoute.flg"));
    });
}

void clsStateMain::CheckForRDRQueueGridFiles() {
    trace::Procedure proc(*m_context, QStringLiteral("clsStateMain.CheckForRDRQueueGridFiles"));
    proc.logged([&] {
        if (QFile::exists(m_sAppPath + QStringLiteral("/QueueGrid_RDR.xml"))) return;
        for (const char* name : {"QueueGrid_RDR.xml", "QueueGridOriginal_RDR.xml"}) {
            const QString source = modAppTrace::ModulePath() + QLatin1Char('/') + QLatin1String(name);
            const QString target = m_sAppPath + QLatin1Char('/') + QLatin1String(name);
            QFile shipped(source);
            if (!shipped.open(QIODevice::ReadOnly)) rt::raise(53, QStringLiteral("File not found: ") + source);
            if (!win::replaceFileAtomically(target, shipped.readAll()))
                rt::raise(75, QStringLiteral("Path/File access error: ") + target);
        }
    });
}

}  // namespace QNMTState
