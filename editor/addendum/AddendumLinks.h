#pragma once
// What the addendum search calls of its neighbours, each named as its owner names the
// members: the state object it posts to and whose three completion events it handles, and
// the header area around it (the shared state accessor's date format, the main window for
// help). The editor binds them; tests record them.
#include "platform/com/Events.h"
#include "platform/win/Types.h"

#include <QString>
#include <memory>

class QObject;
namespace forms {
class Form;
}

namespace addendum {

// The action a link choice hands back (LINK_ACTION).
enum LINK_ACTION : qint32 { laNone = 0, laAmend = 1, laLink = 2, laLinkAndInsert = 3 };

// The state object (clsStateMain).
class AddendumState {
public:
    virtual ~AddendumState() = default;
    // The text begins with "&"; the answer comes as DictationSearchResults.
    virtual void PostDictationSearch(const QString& sParameters) = 0;
    // The answer comes as LinkDictationCandidate.
    virtual void PostDownloadLinkDictation(const QString& sUtteranceID, const QString& sDocumentVersion) = 0;
    // The answer comes as LinkDictation; bCheckOut also checks the parent out for editing.
    virtual void PostLinkDictation(const QString& sUtteranceID, const QString& sParentID, bool bCheckOut) = 0;

    com::Event<QString, bool> DictationSearchResults;
    com::Event<QString> LinkDictationCandidate;
    com::Event<QString, bool> LinkDictation;
};

// The link-document preview (frmLinkDocument), as the search form uses it.
class LinkPreview {
public:
    virtual ~LinkPreview() = default;
    virtual void Init(const QString& sUtteranceID, bool bSigned, qint32 lLinkStatus, const QString& sAppPath,
                      const QString& sCurrentUtteranceID, const QString& sCurrentDocumentVersion) = 0;
    // modQuillonMT.ShowFormModally: returns once the preview is hidden.
    virtual void ShowModally() = 0;
    virtual bool Canceled() const = 0;
    virtual qint32 Action() const = 0;
    virtual QString DocumentToInsert() const = 0;
    virtual QString DocumentText() const = 0;
    virtual QString PatientFirstName() const = 0;
    virtual QString PatientLastName() const = 0;
    virtual QString MRN() const = 0;
    virtual QString VisitCode() const = 0;
    virtual QString SpeakerName() const = 0;
    virtual QString WorkType() const = 0;
    virtual QString StartDate() const = 0;
    virtual QString EndDate() const = 0;
    virtual QString BusinessEntity() const = 0;
};

// What the preview calls of the editor around it: the dialog controller's MT-review grid
// and the session settings.
class LinkDocumentArea {
public:
    virtual ~LinkDocumentArea() = default;
    // clsDialogController.
    virtual void SaveMTReviewXML() = 0;
    virtual void RemoveNewMTRCEntriesFromGridAndDoc() = 0;
    virtual void DisableNewModificationsToMTRCGrid() = 0;
    // clsSessionSettings.QAReviewInterface (2 version 10) and WorkQueueMode (1 pending-list review).
    virtual qint32 QAReviewInterface() = 0;
    virtual qint32 WorkQueueMode() = 0;
    // modQuillonMT.ShowFormModally: returns once the form is hidden.
    virtual void ShowFormModally(forms::Form& form) = 0;
};

// The header area and the editor around the form.
class AddendumArea {
public:
    virtual ~AddendumArea() = default;
    // modCaseHeader.StateMain's ApplyDateFormat.
    virtual void ApplyDateFormat(QObject* DTPickerControl, qint32 eGuiType) = 0;
    virtual win::HWND ContainerWindow() = 0;
    // A new preview form (loaded, not shown).
    virtual std::unique_ptr<LinkPreview> NewLinkDocument() = 0;
    // clsDocument.MarkLinkDocForCleanup.
    virtual void MarkLinkDocForCleanup(const QString& sPath) = 0;
    // clsSessionSettings.PendingReasonInterface (2 the version-10 grid).
    virtual qint32 PendingReasonInterface() = 0;
    // clsDialogController.SetPendingReasonXMLFile.
    virtual void SetPendingReasonXMLFile(const QString& sFile) = 0;
};

}  // namespace addendum
