// Offline work: the pass phrase typed at login against the installation's setting, which
// holds only a salted key derivation of the phrase.
#include "modQuillonClientUtils.h"

#include "platform/win/IniFiles.h"
#include "shared/trace/Procedure.h"
#include "shared/trace/modAppTrace.h"

#include <QCryptographicHash>
#include <QPasswordDigestor>
#include <QRandomGenerator>
#include <QStringList>

using trace::Procedure;

namespace modQuillonClientUtils {
namespace {

const QString scheme = QStringLiteral("pbkdf2-sha256");
constexpr int iterations = 100000;
constexpr int keyLength = 32;

QByteArray derive(const QString& password, const QByteArray& salt, int rounds) {
    return QPasswordDigestor::deriveKeyPbkdf2(QCryptographicHash::Sha256, password.toUtf8(), salt, rounds, keyLength);
}

// The same time whatever the bytes hold.
bool equalInConstantTime(const QByteArray& a, const QByteArray& b) {
    if (a.size() != b.size()) return false;
    unsigned char difference = 0;
    for (qsizetype i = 0; i < a.size(); ++i) difference |= static_cast<unsigned char>(a[i] ^ b[i]);
    return difference == 0;
}

// The installation's settings, written by the installer beside the programs.
QString installationSettingsFile() { return modAppTrace::ModulePath() + QStringLiteral("/Installation.ini"); }

}  // namespace

QString sfnOfflineWorkPasswordSetting(const QString& password) {
    QByteArray salt(16, '\0');
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32*>(salt.data()), salt.size() / 4);
    return scheme + QLatin1Char(':') + QString::number(iterations) + QLatin1Char(':') +
           QString::fromLatin1(salt.toBase64()) + QLatin1Char(':') +
           QString::fromLatin1(derive(password, salt, iterations).toBase64());
}

bool bfnAuthorizedForOfflineWork(const QString& login, const QString& password) {
    Procedure proc("modQuillonClientUtils.bfnAuthorizedForOfflineWork");
    return proc.inner([&] {
        proc.step();
        QString setting;
        win::GetPrivateProfileString(QStringLiteral("Installation"), QStringLiteral("OfflineWorkPassword"), QString(),
                                     setting, 1024, installationSettingsFile());
        if (setting.isEmpty()) return false;
        const QStringList parts = setting.split(QLatin1Char(':'));
        bool roundsRead = false;
        const int rounds = parts.size() == 4 ? parts[1].toInt(&roundsRead) : 0;
        const QByteArray salt = parts.size() == 4 ? QByteArray::fromBase64(parts[2].toLatin1()) : QByteArray();
        const QByteArray expected = parts.size() == 4 ? QByteArray::fromBase64(parts[3].toLatin1()) : QByteArray();
        if (parts[0] != scheme || !roundsRead || rounds < 1 || salt.isEmpty() || expected.size() != keyLength) {
            modAppTrace::GlobalErrorsLog(proc.source(),
                                         QStringLiteral("The OfflineWorkPassword setting is not a derived key; "
                                                        "nobody works offline."),
                                         2, true, true);
            return false;
        }
        return equalInConstantTime(derive(password, salt, rounds), expected);
    });
}

}  // namespace modQuillonClientUtils
