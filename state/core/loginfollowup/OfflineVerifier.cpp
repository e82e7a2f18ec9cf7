#include "state/core/loginfollowup/OfflineVerifier.h"

#include "platform/win/PrivateFiles.h"
#include "shared/clientutil/PasswordKey.h"

#include <QFile>
#include <QFileInfo>

namespace QNMTState::offlineverifier {

QString FileOf(const QString& sAppPath, const QString& sLogin) {
    return sAppPath + QStringLiteral("/OfflineVerifiers/") + QString::fromLatin1(sLogin.toLower().toUtf8().toHex()) +
           QStringLiteral(".key");
}

namespace {

QString derivedSettingOf(const http::MaskedSecret& password) {
    return password.withText([](const QString& text) { return passwordkey::derivedSetting(text); });
}

}  // namespace

Derivation::Derivation(const http::MaskedSecret& password)
    : m_password(password), m_setting(std::async(std::launch::async, [password] { return derivedSettingOf(password); })) {}

bool Store(const QString& sAppPath, const QString& sLogin, const http::MaskedSecret& sPassword,
           std::optional<Derivation>* begun) {
    std::optional<Derivation> taken;
    if (begun) taken.swap(*begun);
    if (sLogin.isEmpty() || sPassword.isEmpty()) return false;
    const QString file = FileOf(sAppPath, sLogin);
    if (!win::makePrivateFolder(QFileInfo(file).path())) return false;
    const QString setting = taken && taken->isOf(sPassword) ? taken->setting() : derivedSettingOf(sPassword);
    if (!win::replaceFileAtomically(file, setting.toUtf8())) return false;
    // A file left by an older copy keeps its mode when replaced: it is narrowed here.
    return QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner);
}

Verdict Check(const QString& sAppPath, const QString& sLogin, const QString& sPassword) {
    QFile file(FileOf(sAppPath, sLogin));
    if (sLogin.isEmpty() || !file.open(QIODevice::ReadOnly)) return Verdict::NoVerifier;
    const QString setting = QString::fromUtf8(file.readAll()).trimmed();
    switch (passwordkey::check(sPassword, setting)) {
    case passwordkey::Check::Matches: return Verdict::Accepted;
    case passwordkey::Check::NotADerivedKey: return Verdict::NoVerifier;
    case passwordkey::Check::DiffersFromIt: break;
    }
    return Verdict::Differs;
}

}  // namespace QNMTState::offlineverifier
