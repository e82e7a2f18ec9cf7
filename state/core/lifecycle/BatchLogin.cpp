#include "state/core/lifecycle/BatchLogin.h"

#include "platform/win/IniFiles.h"
#include "shared/trace/Procedure.h"
#include "shared/trace/modAppTrace.h"

#include <QFileInfo>
#include <sys/stat.h>
#include <unistd.h>

namespace QNMTState {

QString sfnBatchFileRefusal(const QString& file) {
    struct stat st {};
    if (::lstat(QFile::encodeName(file).constData(), &st) != 0) return QStringLiteral("it cannot be read");
    if (!S_ISREG(st.st_mode)) return QStringLiteral("it is not a plain file");
    if (st.st_uid != ::getuid()) return QStringLiteral("it belongs to another user");
    if (st.st_mode & (S_IRWXG | S_IRWXO))
        return QStringLiteral("others may read or change it (mode %1; it must be 0600)")
            .arg(st.st_mode & 07777, 4, 8, QLatin1Char('0'));
    return {};
}

QString sfnBatchIniValue(const QString& sKeyName, const QString& sFileName) {
    trace::Procedure proc(QStringLiteral("clsStateMain.sfnBatchIniValue"));
    return proc.logged([&] {
        QString value;
        const auto length = win::GetPrivateProfileString(QStringLiteral("BatchEntries"), sKeyName, QStringLiteral(" "),
                                                         value, 255, sFileName);
        return length < 1 ? QString() : value.left(qint32(length)).trimmed();
    });
}

BatchLoginValues GetBatchLoginValues(const QString& appPath) {
    trace::Procedure proc(QStringLiteral("clsStateMain.GetBatchLoginValues"));
    BatchLoginValues values;
    proc.logged([&] {
        const QString file = appPath + QStringLiteral("/QNBatch.ini");
        if (!QFileInfo::exists(file) && !QFileInfo(file).isSymLink()) return;
        const QString refusal = sfnBatchFileRefusal(file);
        if (!refusal.isEmpty()) {
            modAppTrace::GlobalErrorsLog(proc.source(),
                                         QStringLiteral("The batch login file %1 is not used: %2.").arg(file, refusal));
            return;
        }
        values.login = sfnBatchIniValue(QStringLiteral("Login"), file);
        values.password = sfnBatchIniValue(QStringLiteral("Password"), file);
        values.institution = sfnBatchIniValue(QStringLiteral("Inst"), file);
    });
    return values;
}

}  // namespace QNMTState
