// Offline work: the pass phrase typed at login against the installation's setting, which
// holds only a salted key derivation of the phrase.
#include "modQuillonClientUtils.h"

#include "PasswordKey.h"

#include "platform/win/IniFiles.h"
#include "shared/trace/Procedure.h"
#include "shared/trace/modAppTrace.h"

using trace::Procedure;

namespace modQuillonClientUtils {
namespace {

// The installation's settings, written by the installer beside the programs.
QString installationSettingsFile() { return modAppTrace::ModulePath() + QStringLiteral("/Installation.ini"); }

}  // namespace

QString sfnOfflineWorkPasswordSetting(const QString& password) { return passwordkey::derivedSetting(password); }

bool bfnAuthorizedForOfflineWork(const QString& login, const http::MaskedSecret& password) {
    Procedure proc("modQuillonClientUtils.bfnAuthorizedForOfflineWork");
    return proc.inner([&] {
        proc.step();
        QString setting;
        win::GetPrivateProfileString(QStringLiteral("Installation"), QStringLiteral("OfflineWorkPassword"), QString(),
                                     setting, 1024, installationSettingsFile());
        if (setting.isEmpty()) return false;
        const passwordkey::Check result =
            password.withText([&](const QString& plain) { return passwordkey::check(plain, setting); });
        if (result == passwordkey::Check::NotADerivedKey) {
            modAppTrace::GlobalErrorsLog(proc.source(),
                                         QStringLiteral("The OfflineWorkPassword setting is not a derived key; "
                                                        "nobody works offline."),
                                         2, true, true);
            return false;
        }
        return result == passwordkey::Check::Matches;
    });
}

}  // namespace modQuillonClientUtils
