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
    return builtinsecrets::BuiltInSecret(globals().appPath, QLatin1String(kProtectionPasswordSetting),
                                         QStringLiteral("Qn7mTPr0t3ct"));
}

void ProtectDoc(word::Document& document) {
    Procedure proc(addinContext(), QStringLiteral("modQuillonDocUtils.ProtectDoc"));
    proc.logged([&] {
        proc.step();
        try {
            document.Protect(wdNoProtection, ProtectionPassword(), true);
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
        try {
            document.Unprotect(ProtectionPassword());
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
