#include "addin/DocumentProtection.h"

#include "addin/AddinGlobals.h"
#include "platform/word/Document.h"
#include "platform/word/WordErrors.h"
#include "shared/clientutil/BuiltInSecrets.h"
#include "shared/trace/Procedure.h"
#include "shared/trace/modAppTrace.h"

using trace::Procedure;

namespace addin {
namespace {
constexpr qint32 wdNoProtection = -1;

void reportFailure(const Procedure& proc, const rt::Error& error, QString text) {
    modAppTrace::ErrMsgBox(text);
    modAppTrace::GlobalErrorsLog(proc.source(), proc.topLevelText(error), 2);
}
}  // namespace

QString ProtectionPassword() {
    return builtinsecrets::BuiltInSecret(globals().appPath, QLatin1String(kProtectionPasswordSetting), QString());
}

namespace {
// No password is shipped: without the installations' shared one the document is left as it is.
bool havePassword(const Procedure& proc, const QString& password) {
    if (!password.isEmpty()) return true;
    modAppTrace::GlobalErrorsLog(proc.source(),
                                 QStringLiteral("No document protection password is configured (%1 in [Secrets] of %2); "
                                                "the document's protection is left as it is.")
                                     .arg(QLatin1String(kProtectionPasswordSetting), QLatin1String(builtinsecrets::kFileName)),
                                 2);
    return false;
}
}  // namespace

void ProtectDoc(word::Document& document) {
    Procedure proc(addinContext(), QStringLiteral("modQuillonDocUtils.ProtectDoc"));
    proc.logged([&] {
        proc.step();
        const QString password = ProtectionPassword();
        if (!havePassword(proc, password)) return;
        try {
            document.Protect(wdNoProtection, password, true);
        } catch (const rt::Error& error) {
            if (error.number() == word::err::CommandNotAvailable)
                modAppTrace::GlobalTrace(proc.source(), QStringLiteral("The document is already protected with another "
                                                                       "protection type other than wdNoProtection"));
            reportFailure(proc, error, "Unable to protect this document " + document.Name() +
                                           ". Please contact your administrator");
        }
    });
}

void UnprotectDoc(word::Document& document) {
    Procedure proc(addinContext(), QStringLiteral("modQuillonDocUtils.UnprotectDoc"));
    proc.logged([&] {
        proc.step();
        const QString password = ProtectionPassword();
        if (!havePassword(proc, password)) return;
        try {
            document.Unprotect(password);
        } catch (const rt::Error& error) {
            if (error.number() == word::err::CommandNotAvailable)
                return modAppTrace::GlobalTrace(proc.source(), QStringLiteral("Couldn't unprotect the document since it was "
                                                                              "already unprotected, probably a document from a previous version"));
            modAppTrace::GlobalTrace(proc.source(), QStringLiteral("Couldn't unprotect with the password provided ErrNum:%1 "
                                                                   "ErrorDescription:%2").arg(error.number()).arg(error.description()));
            reportFailure(proc, error, "Unable to unprotect the current document " + document.Name() +
                                           ". Please contact your administrator.");
        }
    });
}

}  // namespace addin
