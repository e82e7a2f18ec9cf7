#pragma once
// What the document's amendment dialog needs beyond the document's own services: the
// institution's setting, the addendum search form, the state object's amendment and link
// members, and the header dialog. The editor binds them; tests fake them.
#include <QString>

namespace editor {

// The user's choice in the addendum search and the chosen dictation (frmAddendum's
// properties once it is hidden).
struct AmendmentChoice {
    qint32 action = 0;  // 0 none, 1 amend, 2 link as addendum, 3 link and insert
    QString selectedDictationID, fileToBeInserted;
    QString visitCode, businessEntity, mrn, patientFirstName, patientLastName, speakerName, workType, documentVersion;
};

class AmendmentLinks {
public:
    virtual ~AmendmentLinks() = default;
    // AppConsoleSettings.DisableAmendment.
    virtual bool DisableAmendment() = 0;
    // frmAddendum, loaded and given the three values, Init with the state object, shown
    // modally; its answer once it is hidden.
    virtual AmendmentChoice ShowAddendumForm(const QString& sCurrentDocumentVersion, const QString& sMedicalRecordNumber,
                                             const QString& sUtteranceID) = 0;
    // A clsAmendedDictation filled in from the choice, handed to
    // clsStateMain.PrepareAmendedDictation.
    virtual void PrepareAmendedDictation(const AmendmentChoice& chosen) = 0;
    // clsStateMain.SetLinkedDocumentID.
    virtual void SetLinkedDocumentID(const QString& sLinkedDocumentID, bool bIsAddendum) = 0;
    // The header dialog with the header file of a dictation (modCaseHeader.HeaderFilePath):
    // RetrievingChangedHeader set, then InitializeHeaderInstance; or ApplyAddendumHeader.
    virtual void InitializeChangedHeader(const QString& sDictationID) = 0;
    virtual void ApplyAddendumHeader(const QString& sDictationID) = 0;
};

}  // namespace editor
