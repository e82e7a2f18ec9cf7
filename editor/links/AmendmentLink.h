#pragma once
// The document's amendment dialog as the editor binds it: the state object's console
// setting, its three posts and their events, the amended-dictation record and the link;
// the addendum search with the real link preview over the main window, the document for
// the clean-up of fetched files, and the session settings. The review grids and the header
// dialog's addendum members are the dialog area's, reached through the document's dialog
// controller; without a dialog area those calls are traced and do nothing (the changed
// header of an amendment then goes to the main window's header instance).
#include "editor/addendum/AddendumLinks.h"
#include "editor/document/AmendmentLinks.h"
#include "platform/com/Events.h"

#include <vector>

namespace QNMTState {
class clsStateMain;
}

namespace editor {

class DialogAreaLink;
class DialogController;
class DocumentHost;
class SessionSettings;
class clsDocument;

class AmendmentLink : public AmendmentLinks, public addendum::AddendumArea, public addendum::LinkDocumentArea {
public:
    // The dialogs, when given, are the document's dialog controller.
    AmendmentLink(QNMTState::clsStateMain& state, DocumentHost& host, SessionSettings& settings,
                  DialogController* dialogs = nullptr);
    ~AmendmentLink() override;
    // The document that fetched files are left to for its clean-up.
    void setDocument(clsDocument* document) { m_document = document; }

    bool DisableAmendment() override;
    AmendmentChoice ShowAddendumForm(const QString& sCurrentDocumentVersion, const QString& sMedicalRecordNumber,
                                     const QString& sUtteranceID) override;
    void PrepareAmendedDictation(const AmendmentChoice& chosen) override;
    void SetLinkedDocumentID(const QString& sLinkedDocumentID, bool bIsAddendum) override;
    void InitializeChangedHeader(const QString& sDictationID) override;
    void ApplyAddendumHeader(const QString& sDictationID) override;

    void ApplyDateFormat(QObject* DTPickerControl, qint32 eGuiType) override;
    win::HWND ContainerWindow() override;
    std::unique_ptr<addendum::LinkPreview> NewLinkDocument() override;
    void MarkLinkDocForCleanup(const QString& sPath) override;
    qint32 PendingReasonInterface() override;
    void SetPendingReasonXMLFile(const QString& sFile) override;

    void SaveMTReviewXML() override;
    void RemoveNewMTRCEntriesFromGridAndDoc() override;
    void DisableNewModificationsToMTRCGrid() override;
    qint32 QAReviewInterface() override;
    qint32 WorkQueueMode() override;
    void ShowFormModally(forms::Form& form) override;

private:
    // The state object as the search form posts to it and hears its answers.
    class StateAddendum : public addendum::AddendumState {
    public:
        explicit StateAddendum(QNMTState::clsStateMain& state);
        void PostDictationSearch(const QString& sParameters) override;
        void PostDownloadLinkDictation(const QString& sUtteranceID, const QString& sDocumentVersion) override;
        void PostLinkDictation(const QString& sUtteranceID, const QString& sParentID, bool bCheckOut) override;

    private:
        QNMTState::clsStateMain& m_state;
        std::vector<com::Subscription> m_events;
    };

    // The editor's dialog area behind the document's dialog controller; null without one.
    DialogAreaLink* dialogArea() const;

    QNMTState::clsStateMain& m_state;
    DocumentHost& m_host;
    DialogController* m_dialogs;
    SessionSettings& m_settings;
    clsDocument* m_document = nullptr;
    StateAddendum m_stateAddendum;
};

}  // namespace editor
