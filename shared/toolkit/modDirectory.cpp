#include "modDirectory.h"

#include "clsDirectory.h"
#include "platform/runtime/Dates.h"
#include "platform/runtime/Error.h"
#include "platform/win/Files.h"
#include "shared/trace/Procedure.h"
#include "shared/trace/modAppTrace.h"

#include <QDir>
#include <QFileInfo>

namespace modDirectory {

namespace {

// Renames like the runtime's Name statement: an existing destination is never replaced.
bool moveFile(const QString& from, const QString& to, qint32& number, QString& description) {
    if (win::MoveFile(from, to)) return true;
    switch (win::GetLastError()) {
    case win::error::FILE_NOT_FOUND:
    case win::error::PATH_NOT_FOUND: number = rt::err::FileNotFound; break;
    case win::error::FILE_EXISTS:
    case win::error::ALREADY_EXISTS: number = rt::err::FileAlreadyExists; break;
    default: number = rt::err::PathFileAccessError; break;
    }
    description = rt::standardErrorText(number);
    return false;
}

}  // namespace

QString sfnStripString(const QString& text) { return modAppTrace::StripNulls(text); }

void LogDirectoryContents(const QString& folder) {
    trace::Procedure proc(QStringLiteral("modDirectory.LogDirectoryContents"));
    proc.topLevel([&] {
        proc.step();
        toolkit::clsDirectory files;
        files.DirEx2(folder, QStringLiteral("*.*"), toolkit::clsDirectory::dirFiles);
        for (QString name = files.FirstFile(); !name.isEmpty(); name = files.NextFile()) {
            const QString path = folder + QLatin1Char('/') + name;
            const QFileInfo info(path);
            const QString unknown = QStringLiteral("unknown");
            const QString length = info.exists() ? QString::number(info.size()) : unknown;
            const QString modified = info.exists() ? rt::CStr(info.lastModified()) : unknown;
            const QString padded = path.size() > 60 ? path + QLatin1Char(' ') : path.leftJustified(60);
            modAppTrace::GlobalTrace(QString(), padded + QLatin1Char('\t') + length + QLatin1Char('\t') + modified,
                                     TRACE_LEVEL::tlNORMALLOG, false);
        }
    });
}

void MoveDirectoryFiles(const QString& sourceFolder, const QString& destinationFolder, const QString& pattern,
                        bool raiseErrors) {
    trace::Procedure proc(QStringLiteral("modDirectory.MoveDirectoryFiles"));
    proc.inner([&] {
        toolkit::clsDirectory files;
        files.Dir(sourceFolder + QLatin1Char('/') + pattern);
        for (QString name = files.FirstFile(); !name.isEmpty(); name = files.NextFile()) {
            const QString from = sourceFolder + QLatin1Char('/') + name;
            const QString to = destinationFolder + QLatin1Char('/') + name;
            modAppTrace::GlobalTrace(proc.source(), QStringLiteral("Moving  ") + from + QStringLiteral(" to ") + to,
                                     TRACE_LEVEL::tlHEAVYDEBUG);
            proc.step();
            qint32 number = 0;
            QString description;
            if (moveFile(from, to, number, description)) continue;
            const QString text = QStringLiteral("Error while moving") + from + QStringLiteral(" to ") + to +
                                 QStringLiteral(":\r\n") + description;
            if (raiseErrors) rt::raise(number, text);
            modAppTrace::GlobalTrace(proc.source(), text, TRACE_LEVEL::tlNORMALLOG);
        }
    });
}

QString sfnDefaultMSILogPath(const QString& appPath, const QString& traceSource) {
    trace::Procedure proc("modDirectory.sfnDefaultMSILogPath");
    return proc.inner([&] {
        modAppTrace::GlobalTrace(traceSource, QStringLiteral("Exiting sub. System Dir = ") + appPath);
        if (appPath.isEmpty()) return QString();
        return QDir(appPath).filePath(QStringLiteral("QuillonMSILogs"));
    });
}

}  // namespace modDirectory
