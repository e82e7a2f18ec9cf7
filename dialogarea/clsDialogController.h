#pragma once
// clsDialogController: the header area's one controller. It answers the state object's
// header, contact-list, criteria, search and update events, forwards dialog requests to the
// dialog manager, and raises the dialog height and the texts for the main window and the
// diagnostic window.
#include "clsContainerForm.h"
#include "clsDialog.h"
#include "platform/com/Events.h"
#include "shared/editorutil/clsXMLDocument.h"

namespace dialogarea {

class clsDialogController : public HeightReport {
public:
    clsDialogController() = default;
    ~clsDialogController() override;
    clsDialogController(const clsDialogController&) = delete;
    clsDialogController& operator=(const clsDialogController&) = delete;

    // The main window's part: the state object, the host form, the window's members, the
    // document and work flow, and the dialogs the manager owns.
    void Init(DialogState& objStateMain, forms::Form& frmContainer, DialogWindow& window, DialogSession& session,
              SessionSettingsHolder& settings, DialogSet dialogs);
    void TearDown();
    void ShowDialog(qint32 eType, bool bEnabled, const QString& sAction);
    float GetCurrentDialogHeight() const { return m_currentDialogHeight; }
    void Fire_CurrentDialogHeight(float dHeight, bool bSetFocus) override;
    void Fire_UpdateXML(QString sXML) { DictationUpdateXML.fire(sXML); }
    void Fire_InlineContactInsert(QString sInsert) { InlineInsert.fire(sInsert); }
    void Fire_ColumnFieldsUpdate(QString sColumnFields) { ColumnFieldsUpdate.fire(sColumnFields); }

    // Null before Init and after TearDown.
    clsDialog* Dialog() const { return m_objDialog.get(); }
    clsContainerForm* ContainerForm() const { return m_containerForm.get(); }

    // The shortcut router and the review-grid commands.
    void ShowDialogFromShortCut(qint32 eType, const QString& sAction, bool bEnabled);
    bool InShowDialogFromShortCut() const { return m_inShowDialogFromShortCut; }
    void SwitchQAHeaderFocus(qint32 newActiveGrid);
    void ResolveSelectedPendingReason();
    void ReviseGradingScore();
    void ToggleMTReviewDisplay();
    void TogglePendingReasonDisplay();
    void HideMTReviewGrid();
    void DisplayMTReviewGrid();
    void DisplayPendingReasonGrid();
    void Toggle100PercentGrade();
    bool InRDRCorrectionMode();
    bool AllowRDRCorrection();
    qint32 GetActiveGrid();
    void SetActiveGrid(qint32 newActiveGrid);
    void SetPendingReasonXMLFile(const QString& sFile);
    void RemoveNewMTRCEntriesFromGridAndDoc();
    void DisableNewModificationsToMTRCGrid();
    void SaveQAReviewXML();
    void LoadQAReviewXML();
    void SaveMTReviewXML();
    void LoadMTReviewXML();
    void SavePendingReasonXML();
    void LoadPendingReasonXML(bool bIsNewlySplit);
    bool QAReviewGridIsEmpty();
    bool MTReviewGridIsEmpty();
    bool PendingReasonGridIsEmpty();

    // The state object's events; after TearDown they reach nothing.
    void InitializeCCList(bool bAfterRepost);
    void InitializeHeaders();
    void InitializePendingCriteria(const QString& sFilePath);
    void InitializeQAGradingCriteria(const QString& sFilePath);
    void RetrieveNewHeader(const QString& sResults, const QString& sErrorString);
    void SearchResults(const QString& sResults, bool bIsError);
    void UpdateDictFields(const QString& sResults, bool bIsError);

    com::Event<QString&> InlineInsert;
    com::Event<QString&> DictationUpdateXML;
    com::Event<float&, bool&> CurrentDialogHeight;
    com::Event<QString&> ColumnFieldsUpdate;

private:
    bool HeaderIsForCurrentDictation(const QString& sHeaderFile);
    bool SearchResultsForCurrentDictation(const QString& sResults);
    void HandleUpdateResult(const QString& sResults);
    bool AdditionalChangesApply(const clsXMLDocument& objXML, const xml::NodeList& objPairs);
    void ApplyAdditionalChanges(const xml::NodeList& objPairs);
    void ApplyMTInstructionChanges(const QString& sResults);
    HeaderInstance& CurrentHeader() const;
    void RouteToShownDialogFromDocument(qint32 eType, const QString& sAction, bool bEnabled);
    bool RouteInShownDialog(const QString& sAction);
    // Whether the action opens a picker that the document's table would open.
    bool OpensPickerFromDocument(qint32 eType, const QString& sAction);
    void RouteToOtherDialog(qint32 eType, const QString& sAction, bool bEnabled);
    bool PendingReasonCondition() const;
    bool ReviewCondition(qint32 eType);
    void RefreshWithoutRowFocus(bool bSetFocus);
    void ShowAndFocus(qint32 eType, bool bEnabled);
    // A refused command's message.
    void Refuse(const QString& sText);
    // A logged call on the manager (none runs without it).
    template <class R, class F>
    R onDialog(const char* name, R fallback, F&& call);
    clsSessionSettings& Settings() const { return m_settings->SessionSettings(); }

    DialogState* m_objStateMain = nullptr;
    DialogWindow* m_window = nullptr;
    DialogSession* m_session = nullptr;
    SessionSettingsHolder* m_settings = nullptr;
    std::unique_ptr<clsContainerForm> m_containerForm;
    std::unique_ptr<clsDialog> m_objDialog;
    float m_currentDialogHeight = 0;
    bool m_inShowDialogFromShortCut = false;
};

}  // namespace dialogarea
