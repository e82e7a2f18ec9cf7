#include "modDiskUtils.h"

#include "platform/runtime/Rounding.h"
#include "platform/win/Files.h"
#include "shared/trace/Procedure.h"
#include "shared/trace/modAppTrace.h"

#include <QDir>
#include <QFileInfo>
#include <QStorageInfo>

using trace::Procedure;

namespace modDiskUtils {

QString DiskDrive(const QString& path) {
    Procedure proc(QStringLiteral("modDiskUtils.DiskDrive"));
    return proc.inner([&] {
        proc.step();
        if (path.size() > 1 && path.at(1) == QLatin1Char(':')) return path.left(2) + QLatin1Char('\\');
        if (path.startsWith(QStringLiteral("\\\\"))) {
            const qsizetype slash = path.indexOf(QLatin1Char('\\'), 2);
            return slash < 0 ? path + QLatin1Char('\\') : path.left(slash + 1);
        }
        if (path.startsWith(QLatin1Char('/'))) {
            // The mount of the nearest folder that exists.
            QString existing = QDir::cleanPath(path);
            while (!QFileInfo::exists(existing) && existing != QStringLiteral("/")) existing = QFileInfo(existing).path();
            return QStorageInfo(existing).rootPath();
        }
        rt::raise(-1, QStringLiteral("No drive in path passed to DiskDrive function: ") + path);
    });
}

double FreeDiskSpace(const QString& path, double valueToAssume) {
    Procedure proc(QStringLiteral("modDiskUtils.FreeDiskSpace"));
    double result = valueToAssume;
    try {
        proc.step();
        const QString drive = DiskDrive(path);
        quint64 toCaller = 0, total = 0, totalFree = 0;
        proc.step();
        if (win::GetDiskFreeSpaceEx(drive, &toCaller, &total, &totalFree))
            result = rt::Round(double(totalFree) / 1024000.0, 4);
        else
            modAppTrace::GlobalErrorsLog(proc.source(), QStringLiteral("GetFreeDiskSpaceEx failed. GetLastError = ") +
                                                            QString::number(win::GetLastError()),
                                         2, true, true);
    } catch (...) {
        if (valueToAssume == 0) proc.reraise();
        const rt::Error e = rt::currentAsError();
        modAppTrace::GlobalErrorsLog(proc.source(),
                                     QStringLiteral("Error ") + QString::number(e.number()) +
                                         QStringLiteral(" occurred at line ") + QString::number(proc.line()) +
                                         QStringLiteral(":\r\n") + e.description(),
                                     2, true, true);
        result = valueToAssume;
    }
    return result;
}

}  // namespace modDiskUtils
