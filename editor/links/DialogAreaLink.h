#pragma once
// The header area's dialog controller (clsDialogController) as the editor holds it: made by
// the main window's InitController, bound to the state object's header-area events, its
// dialog height laid out by the window, and the header forms drawn on the window. It is also
// what the document object and the work flow ask of the dialog area (through a
// DialogAreaForwarder, which they hold from before the controller exists).
#include "ContainerDialogLinks.h"
#include "dialogarea/DialogQueueLink.h"
#include "dialogarea/SessionSettingsHolder.h"
#include "dialogarea/clsDialogController.h"
#include "dialogarea/contacts/HeaderAreaContactHost.h"
#include "editor/document/DocumentHost.h"
#include "editor/session/EditorLinks.h"

#include <memory>
#include <vector>

class clsHeaderInstance;
namespace QNMTState {
class clsStateMain;
}

namespace editor {

class ContainerV9ReviewHost;
class ContainerV10ReviewHost;
class CurrentCCListPanel;
class DialogAreaForwarder;
class HeaderAreaSession;
class StateContactState;
class StateDialogState;

// The work flow's questions to the dialog manager and to the current header form; without a
// form nothing waits for confirmation, and nothing is confirmed.
class HeaderQueueDialogs : public dialogarea::DialogQueueLink {
public:
    HeaderQueueDialogs(dialogarea::clsDialogController& controller, HeaderAreaSession& area)
        : DialogQueueLink(controller), m_area(area) {}

    bool NewHeaderRequired() override;
    bool ConfirmEnabled() const override;
    bool MTInstructionFieldChanged() const override;
    bool ConfirmValues() override;
    bool AskForNewHeader(const QString& sAction) override;
    QString UploadValuesXML(QString& sRequiredField, QString& sProductivityMessage, bool& bRequiredForUpload,
                            QString& sPendingNote) override;
    void UpdateHeader(const QString& sXML, const QString& sProductivityMessage, const QString& sPendingNote) override;
    bool HeaderWaitingForConfirm() override;

private:
    HeaderAreaSession& m_area;
};

// Makes the header area's controls known to the forms by their identifiers: the header
// forms' user controls and summaries, the pick lists' list box, the interop contact list
// and the version-9 grading grid.
// Once a run.
void registerHeaderAreaControls();

class DialogAreaLink : public DialogControllerLink, public DialogController {
public:
    // The forwarder, when given, reaches this dialog area while it lives.
    DialogAreaLink(frmContainer& container, DialogAreaForwarder* forwarder = nullptr);
    ~DialogAreaLink() override;
    DialogAreaLink(const DialogAreaLink&) = delete;
    DialogAreaLink& operator=(const DialogAreaLink&) = delete;

    dialogarea::clsDialogController& controller() { return m_controller; }
    // Null before Init.
    HeaderQueueDialogs* WorkFlowDialogs() const { return m_queueDialogs.get(); }
    // The current header form; null when none is shown.
    clsHeaderInstance* CurrentForm() const;
    // Loads a dictation's header state into the header area and shows its form.
    void InitializeHeaderInstance(const QString& sHeaderFile);
    // Gives the current dialog the focus.
    void FocusCurrentDialog();
    // ---- online search: the header area with its header dialog; null before Init.
    HeaderAreaSession* HeaderArea() const { return m_headerArea.get(); }
    // ---- focus sink: the type of the dialog shown (0 for none), and the first field of the
    // header form (1) or the contact list (3) given the focus.
    qint32 CurrentDialogType() const;
    void CycleDialogToFirstTab(qint32 nDialogType);
    // ---- contact panel: the window's layout pass places it at top (twips); the height taken.
    double PositionContactList(double sTop);

    // ---- DialogControllerLink: the state object given must be the client session (error 91).
    void Init(StateLink& objState) override;
    void ShowDialog(qint32 eDialogType, bool bEnabled, const QString& sFirstChar) override;

    // ---- DialogController, as the document object calls it
    void InitV10ReviewDisplay() override;
    void InitV9ReviewDisplay() override;
    void HideDuringLoad() override;
    void ResetAfterLoad() override;
    qint32 GetCurrentDialogHeight() override { return qint32(m_controller.GetCurrentDialogHeight()); }
    void LoadPendingReasonXML(bool bIsNewlySplit) override { m_controller.LoadPendingReasonXML(bIsNewlySplit); }
    void LoadMTReviewXML() override { m_controller.LoadMTReviewXML(); }
    void LoadQAReviewXML() override { m_controller.LoadQAReviewXML(); }
    void SavePendingReasonXML() override { m_controller.SavePendingReasonXML(); }
    void SaveMTReviewXML() override { m_controller.SaveMTReviewXML(); }
    void SaveQAReviewXML() override { m_controller.SaveQAReviewXML(); }

    // ---- The review dialogs and the header dialog as the amendment dialog calls them
    // The header of an amended dictation, read as a changed header.
    void RetrieveChangedHeader(const QString& sHeaderFile);
    void ApplyAddendumHeader(const QString& sHeaderFile);
    void SetPendingReasonXMLFile(const QString& sFile) { m_controller.SetPendingReasonXMLFile(sFile); }
    void RemoveNewMTRCEntriesFromGridAndDoc() { m_controller.RemoveNewMTRCEntriesFromGridAndDoc(); }
    void DisableNewModificationsToMTRCGrid() { m_controller.DisableNewModificationsToMTRCGrid(); }

private:
    void SubscribeToState(QNMTState::clsStateMain& state);

    frmContainer& m_container;
    DialogAreaForwarder* m_forwarder;
    ContainerDialogWindow m_window;
    ContainerDialogSession m_session;
    dialogarea::SessionSettingsHolder m_settings;
    std::unique_ptr<StateDialogState> m_state;
    std::unique_ptr<StateContactState> m_contactState;
    std::unique_ptr<contacts::HeaderAreaContactHost> m_contactHost;
    // ---- contact panel: after its host, which it holds.
    std::unique_ptr<CurrentCCListPanel> m_ccListPanel;
    // Before the controller, which tears the header dialog down before the area goes.
    std::unique_ptr<HeaderAreaSession> m_headerArea;
    // The version-10 review dialog's editor; before the controller, which owns the dialog.
    std::unique_ptr<ContainerV9ReviewHost> m_v9ReviewHost;
    std::unique_ptr<ContainerV10ReviewHost> m_v10ReviewHost;
    dialogarea::clsDialogController m_controller;
    std::unique_ptr<HeaderQueueDialogs> m_queueDialogs;
    std::vector<com::Subscription> m_sinks;
};

}  // namespace editor
