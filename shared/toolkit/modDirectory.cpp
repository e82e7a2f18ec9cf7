#include "modDirectory.h"

#include "clsDirectory.h"
#include "platform/runtime/Error.h"
#include "shared/trace/Procedure.h"
#include "shared/trace/modAppTrace.h"

#include <QFile>
#include <QFileInfo>

namespace modDirectory {

namespace {

// Renames like the runtime's Name statement: an existing destination is never replaced.
bool moveFile(const QString& from, const QString& to, qint32& number, QString& description) {
    if (!QFileInfo::exists(from))
        number = rt::err::FileNotFound;
    else if (QFileInfo::exists(to))
        number = rt::err::FileAlreadyExists;
    else if (QFile::rename(from, to))
        return true;
    else
        number = rt::err::PathFileAccessError;
    description = rt::standardErrorText(number);
    return false;
}

}  // namespace

QString sfnStripString(const QString& text) { return modAppTrace::StripNulls(text); }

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

}  // namespace modDirectory
