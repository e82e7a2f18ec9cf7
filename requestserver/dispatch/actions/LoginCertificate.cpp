#include "LoginCertificate.h"

#include "platform/runtime/Error.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QUuid>

namespace ReqServer::actions {

namespace {
// A login names a file in the certificate folder and nothing outside it.
bool namesAFile(const QString& login) {
    return !login.trimmed().isEmpty() && login != QLatin1String(".") && login != QLatin1String("..") &&
           !login.contains(QLatin1Char('/')) && !login.contains(QLatin1Char('\\')) && !login.contains(QChar(0));
}
}  // namespace

QString LoginCertificate(const QString& appFolder, const QString& login) {
    if (!namesAFile(login))
        rt::raise(rt::err::InvalidProcedureCall, QStringLiteral("The login \"") + login +
                                                     QStringLiteral("\" cannot name a certificate file."));
    const QString folder = appFolder + QStringLiteral("/Logins");
    const QString path = folder + QLatin1Char('/') + login + QStringLiteral(".cfg");
    QFile existing(path);
    if (existing.exists()) {
        if (!existing.open(QIODevice::ReadOnly))
            rt::raise(rt::err::PathFileAccessError, QStringLiteral("The certificate file ") + path +
                                                         QStringLiteral(" cannot be read: ") + existing.errorString());
        return QString::fromUtf8(existing.readAll()).trimmed();
    }
    const QString certificate = QUuid::createUuid().toString(QUuid::WithoutBraces).remove(QLatin1Char('-'));
    QSaveFile made(path);
    // A certificate signs the user in: only the user may read it.
    if (!QDir().mkpath(folder) || !made.open(QIODevice::WriteOnly) ||
        !made.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner) ||
        made.write(certificate.toUtf8()) < 0 || !made.commit())
        rt::raise(rt::err::PathFileAccessError, QStringLiteral("The certificate file ") + path +
                                                     QStringLiteral(" cannot be written: ") + made.errorString());
    return certificate;
}

}  // namespace ReqServer::actions
