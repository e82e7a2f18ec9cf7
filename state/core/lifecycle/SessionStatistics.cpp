#include "state/core/lifecycle/SessionStatistics.h"

#include "platform/runtime/Convert.h"
#include "platform/win/PrivateFiles.h"
#include "shared/trace/Procedure.h"

#include <QFile>
#include <QFileInfo>

namespace QNMTState {

qint16 nfnArchiveNum(const QString& appPath, const QString& fileName) {
    trace::Procedure proc(QStringLiteral("clsStateMain.nfnArchiveNum"));
    qint16 number = 0;
    proc.logged([&] {
        const QString counter = appPath + QLatin1Char('/') + fileName.left(fileName.size() - 3) + QStringLiteral("arc");
        QFile file(counter);
        if (file.open(QIODevice::ReadOnly)) {
            const QString first = QString::fromUtf8(file.readLine()).trimmed();
            if (rt::IsNumeric(first)) number = rt::CInt(first);
        }
        number = qint16(number + 1);
        if (!win::replaceFileAtomically(counter, QByteArray::number(number) + "\r\n"))
            rt::raise(75, QStringLiteral("Path/File access error: ") + counter);
    });
    return number;
}

void ArchiveLogFile(const QString& logsFolder, const QString& appPath, const QString& fileName) {
    const QString path = logsFolder + QLatin1Char('/') + fileName;
    if (QFileInfo(path).size() <= kArchiveThresholdBytes) return;
    const QString archive = logsFolder + QLatin1Char('/') + fileName.left(fileName.size() - 4) + QStringLiteral("Base") +
                            QString::number(nfnArchiveNum(appPath, fileName)) + QStringLiteral(".log");
    QFile::rename(path, archive);
}

}  // namespace QNMTState
