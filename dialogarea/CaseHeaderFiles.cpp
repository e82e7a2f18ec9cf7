/*
 * Builds full paths for the search lists and contact lists from an institution id, a location id
 * and a realm; it opens and creates nothing. Both public functions end in the same private
 * helpers, which check the ids, then the realm, and last the joined path. A failed check throws
 * error 5 before any path is returned.
 */
#include "CaseHeaderFiles.h"

#include "clsSessionSettings.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/Strings.h"
#include "shared/trace/Procedure.h"
#include "shared/trace/modAppTrace.h"

#include <QDir>

namespace dialogarea {

namespace {

void requireDigits(const QString& text, const QString& what) {
    if (!rt::IsDecimalDigits(text))
        throw rt::Error(5, QStringLiteral("The %1 \"%2\" is not a number; no file name is made from it.").arg(what, text));
}

// The name joined to the application folder, which the result must stay inside.
QString inAppFolder(const QString& sName) {
    // cleanPath resolves "." and ".." in the text alone, without looking at the disk.
    const QString folder = QDir::cleanPath(modAppTrace::AppPath());
    const QString path = QDir::cleanPath(folder + QLatin1Char('/') + sName);
    // The slash belongs to the comparison: with the folder "/app", the name "../app2/x" becomes
    // "/app2/x", which starts with "/app" but not with "/app/".
    if (!path.startsWith(folder + QLatin1Char('/')))
        throw rt::Error(5, QStringLiteral("The file name \"%1\" leaves the application folder.").arg(sName));
    return path;
}

// Refuses ".." anywhere, so "a..b" fails too. An empty realm passes and leaves a name ending in
// "_".
void requireRealm(const QString& sRealm) {
    if (sRealm.contains(QLatin1Char('/')) || sRealm.contains(QLatin1Char('\\')) || sRealm.contains(QStringLiteral("..")))
        throw rt::Error(5, QStringLiteral("The realm \"%1\" is not a valid file name part.").arg(sRealm));
}

// "<prefix><institution>_<location>", the ids checked first.
QString institutionRoot(const QString& sPrefix, const QString& sInstitution, const QString& sLocation) {
    // With "SearchLists_", "12" and "3" the result is "SearchLists_12_3".
    requireDigits(sInstitution, QStringLiteral("institution id"));
    requireDigits(sLocation, QStringLiteral("location id"));
    return sPrefix + sInstitution + QLatin1Char('_') + sLocation;
}

// For 12, 3, the realm "north" and bDeltas set, the path ends in "/ContactDeltas_12_3_north".
QString contactRoot(const QString& sInstitution, const QString& sLocation, const QString& sRealm, bool bDeltas) {
    const QString sRoot =
        institutionRoot(bDeltas ? QStringLiteral("ContactDeltas_") : QStringLiteral("ContactList_"), sInstitution, sLocation);
    requireRealm(sRealm);
    return inAppFolder(sRoot + QLatin1Char('_') + sRealm);
}

}  // namespace

QString ContactFileRoot(const QString& sInstitution, const QString& sLocation, const QString& sRealm, bool bDeltas) {
    trace::Procedure proc(QStringLiteral("modCaseHeader.ContactFileRoot"));
    return proc.inner([&] { return contactRoot(sInstitution, sLocation, sRealm, bDeltas); });
}

QString InstitutionFile(InstitutionFileType eKind, const clsSessionSettings& settings) {
    trace::Procedure proc(QStringLiteral("modCaseHeader.InstitutionFile"));
    return proc.inner([&]() -> QString {
        const QString sInstitution = settings.InstitutionID(), sLocation = settings.LocationID();
        proc.step();
        // Each known kind returns from the switch, so only a number cast from outside the enum
        // gets past it. The search lists do not use the realm, so it goes unchecked there.
        switch (eKind) {
        case InstitutionFileType::Request402:
            return inAppFolder(institutionRoot(QStringLiteral("SearchLists_"), sInstitution, sLocation) + QStringLiteral(".xml"));
        case InstitutionFileType::ContactListRoot: return contactRoot(sInstitution, sLocation, settings.Realm(), false);
        case InstitutionFileType::ContactDeltaRoot: return contactRoot(sInstitution, sLocation, settings.Realm(), true);
        }
        // The error is only made for its text, not thrown: kind 3 shows "Invalid institution file
        // type: 3", and the caller must be ready for an empty path.
        QString text = proc.topLevelText(rt::Error(5, QStringLiteral("Invalid institution file type: %1").arg(qint32(eKind))));
        modAppTrace::ErrMsgBox(text, 4096);
        return {};
    });
}

}  // namespace dialogarea
