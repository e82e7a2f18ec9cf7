#pragma once
// The institution's list files in the application folder, built from server data only
// after each identifier is checked (a dictation's header file: dialogarea/header/HeaderFiles.h).
#include <QString>
#include <QtGlobal>

namespace dialogarea {

class clsSessionSettings;

enum class InstitutionFileType : qint32 { Request402 = 0, ContactListRoot = 1, ContactDeltaRoot = 2 };

// The search lists "SearchLists_<institution>_<location>.xml", or the contact-list roots
// "ContactList_…_<realm>" and "ContactDeltas_…_<realm>" (no extension). Error 5 for ids
// that are not digits or a realm holding a separator; a kind outside the three is
// reported in the error box and gives an empty text.
QString InstitutionFile(InstitutionFileType eKind, const clsSessionSettings& settings);

// The contact-list root ("ContactList_…" or, with bDeltas, "ContactDeltas_…") of ids the
// caller holds (the state object's), under the same checks.
QString ContactFileRoot(const QString& sInstitution, const QString& sLocation, const QString& sRealm, bool bDeltas);

}  // namespace dialogarea
