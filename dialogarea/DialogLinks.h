#pragma once
// What the header area's dialog manager and controller call of their neighbours, each named
// as its owner names the members: the dialogs' shared state (IDialogImpl), the dialogs, the
// current header form (clsHeaderInstance), the header dialog (clsHeaderDialog), the main
// window with its framer, the state object, the document object and the work flow. The
// editor binds them; tests script them.
#include "SessionSources.h"
#include "components/enums/InterfaceEnums.h"
#include "platform/xml/Dom.h"
#include "requestserver/record/clsUtteranceObject.h"
#include "shared/enums/HeaderFieldEnums.h"

#include <QString>
#include <QtGlobal>
#include <functional>
#include <memory>

class QWidget;

namespace dialogarea {

// The state every dialog shares with the manager. Top and Height are twips.
class IDialogImpl {
public:
    virtual ~IDialogImpl() = default;
    virtual qint32 DialogType() const = 0;
    virtual void setDialogType(qint32 eType) = 0;
    virtual float Height() const = 0;
    virtual void setTop(float fTop) = 0;
    virtual bool WaitingForConfirm() = 0;
    virtual QString WaitingForConfirmWarning() = 0;
    virtual void Fire_HideDialog() = 0;
    virtual void Fire_SetFocus() = 0;
    virtual void Fire_Enabled(bool bEnabled) = 0;
};

class IDialog {
public:
    virtual ~IDialog() = default;
    virtual IDialogImpl& Implementation() = 0;
};

class IInputControlImpl;

// A header region (clsRegion), as the dialogs take it.
class Region {
public:
    virtual ~Region() = default;
    virtual qint16 fieldTypeID() const = 0;

    // What the contact dialogs read of the field they edit (defaults: a field without them).
    // The label as the header definition gives it (it may end in ":").
    virtual QString Label() const { return {}; }
    // GUITYPEID: 13 a single contact, 14 a contact list.
    virtual qint32 GuiType() const { return 0; }
    virtual bool IsCCList() const { return fieldTypeID() == fieldtype::CC_LIST; }
    // The field value's text in one form (FieldValueType), empty when it has none.
    virtual QString SpecifiedValue(qint32 eValueType) const {
        Q_UNUSED(eValueType);
        return {};
    }
    virtual IInputControlImpl* InputControlImpl() const { return nullptr; }
};

// An input control's shared state (IInputControlImpl).
class IInputControlImpl {
public:
    virtual ~IInputControlImpl() = default;
    virtual void Fire_SetFocus() = 0;
};

// The current header form (clsHeaderInstance).
class HeaderInstance : public IDialog {
public:
    virtual void Show(bool bEnabled) = 0;
    virtual void Hide() = 0;
    virtual void ShowSearch() = 0;
    virtual Region* CCListRegion() = 0;
    virtual bool HeaderHasSummary() = 0;
    virtual void ShowSummary() = 0;
    virtual IDialog& HeaderSummary() = 0;
    virtual bool SetFocusOnGrid() = 0;
    virtual void FocusHeaderGrid() = 0;
    virtual IInputControlImpl* CurrentInputControl() = 0;
    // What the controller's update handling reads and sets.
    virtual bool ResetEnabled() const = 0;
    virtual void setResetEnabled(bool bEnabled) = 0;
    virtual bool ConfirmEnabled() const = 0;
    virtual void setConfirmEnabled(bool bEnabled) = 0;
    virtual void UpdateRegion(const xml::Node& objFieldValuePair, bool bClearChanged) = 0;
    virtual void ShowSearchResultsDialog(const QString& sResults) = 0;
    // The server refused the online search: the search dialog takes her next Search.
    virtual void SearchRefused() = 0;
    virtual void setMTInstructionFieldChanged(bool bChanged) = 0;
    // What the header area's key rules ask and forward.
    virtual void HandleShortCut(qint16 nKeyCode, qint16 nShift) = 0;
    virtual qint32 ShortCutID(qint16 nKeyCode, qint16 nShift) = 0;
    virtual void RecalculateConfirmState() = 0;
};

// The header dialog (clsHeaderDialog) and the header state it holds.
class HeaderDialogLink : public IDialog {
public:
    virtual void Init(const QString& sDefinitionsPath) = 0;
    virtual void InitializeHeaderInstance(const QString& sHeaderFile) = 0;
    // The current header form; null when there is none.
    virtual HeaderInstance* CurrentHeader() = 0;
    // The current header state's UtteranceID.
    virtual QString CurrentUtteranceID() = 0;
    virtual void setRetrievingChangedHeader(bool b) = 0;
    virtual void setChangedForThisDictation(bool b) = 0;
    virtual void TearDown() = 0;
};

// The contact dialogs (clsContactDialog, clsContactDialogNet).
class ContactDialogLink : public IDialog {
public:
    virtual void InitParent(void* objParentForm) = 0;
    virtual void Show(Region* objRegion, const QString& sFirstChar, bool bEnabled, qint32 eType,
                      IInputControlImpl* objInputControlImpl) = 0;
    // clsContactDialog.SetupCCList, clsContactDialogNet.SetupNetCCList.
    virtual bool SetupCCList(bool bAfterRepost) = 0;
    virtual void TearDown() = 0;
    // What its exit entry tells.
    virtual QString CurrentContactType() const = 0;
    virtual qint32 NumEntriesOnExit() const = 0;
};

// The review dialogs (clsV9QAReviewDialog, clsV10QAReviewDialog).
class V9ReviewDialog : public IDialog {
public:
    virtual void Show() = 0;
    // Takes the grading criteria file.
    virtual void Init(const QString& sCriteriaFile) = 0;
    virtual void ShowSmartComboBox() = 0;
    virtual void SelectEmptyRow() = 0;
    virtual void SelectLatestComment() = 0;
    virtual void MoveFromBookMarkCell() = 0;
    virtual void SaveXML() = 0;
    virtual void LoadXML() = 0;
    virtual bool GridIsEmpty() = 0;
};

// Its grids: 0 the MT-review grid, 1 the pending-reason grid.
class V10ReviewDialog : public IDialog {
public:
    virtual void Show(bool bSetFocus) = 0;
    virtual void Init(const QString& sLoggedInUser) = 0;
    virtual void InitMTReview(const QString& sCriteriaFile) = 0;
    virtual void InitPendingReasons(const QString& sCriteriaFile) = 0;
    virtual void ShowPendingReasonSmartComboBox() = 0;
    virtual void ShowMTReviewSmartComboBox() = 0;
    virtual void SelectEmptyPendingReasonRow() = 0;
    virtual void SelectEmptyMTReviewRow() = 0;
    virtual void SelectLatestPendingReasonComment() = 0;
    virtual void SelectLatestMTReviewComment() = 0;
    virtual void ToggleMTReviewDisplay(bool qaHeaderIsDisplayed) = 0;
    virtual void TogglePendingReasonDisplay(bool qaHeaderIsDisplayed) = 0;
    virtual bool InRDRCorrectionMode() = 0;
    virtual void Toggle100PercentGrade() = 0;
    virtual bool MTReviewGridVisible() = 0;
    virtual bool PendingReasonGridVisible() = 0;
    virtual void MoveFromBookMarkCell() = 0;
    virtual void SaveMTReviewXML() = 0;
    virtual void LoadMTReviewXML() = 0;
    virtual void SavePendingReasonXML() = 0;
    virtual void LoadPendingReasonXML(bool bIsNewlySplit) = 0;
    virtual bool AllowRDRCorrection() = 0;
    virtual void SetActiveGrid(qint32 newActiveGrid) = 0;
    virtual void SetActiveGridFocus(qint32 newActiveGrid) = 0;
    virtual qint32 GetActiveGrid() = 0;
    virtual void SetPendingReasonXMLFile(const QString& sFile) = 0;
    virtual void setIgnoreRowFocus(bool bIgnore) = 0;
    virtual bool MTReviewGridIsEmpty() = 0;
    virtual bool PendingReasonGridIsEmpty() = 0;
    virtual void ResolveSelectedPendingReason(const QString& sBookmarkName) = 0;
    virtual void ReviseGradingScore() = 0;
    virtual void RemoveNewMTRCEntriesFromGridAndDoc() = 0;
    virtual void DisableNewModificationsToMTRCGrid() = 0;
};

// The dialogs the manager creates at construction, and the review dialogs it creates later.
struct DialogSet {
    std::unique_ptr<HeaderDialogLink> header;
    std::unique_ptr<ContactDialogLink> contact;
    std::unique_ptr<ContactDialogLink> contactNet;
    std::unique_ptr<IDialog> search;
    // ---- online search (made in Init once the host form is measured, as its control sizes to it)
    std::function<std::unique_ptr<IDialog>(QWidget& frmContainer)> newSearch;
    // Makes the review dialog of the session's interface, once.
    std::function<std::unique_ptr<V9ReviewDialog>()> newV9Review;
    std::function<std::unique_ptr<V10ReviewDialog>()> newV10Review;
};

// The controller's height report, as the manager raises it.
class HeightReport {
public:
    virtual ~HeightReport() = default;
    virtual void Fire_CurrentDialogHeight(float dHeight, bool bSetFocus) = 0;
};

// The main window (frmContainer) with its framer and status bar.
class DialogWindow {
public:
    virtual ~DialogWindow() = default;
    virtual bool ContainerHasFocus() = 0;
    // The framer's oFramer.SuppressAsynchFocusMessage.
    virtual void SetSuppressAsynchFocusMessage(bool bSuppress) = 0;
    virtual void ResetV9CCListDisplayed(bool b) = 0;
    virtual void ResetAudioProgressDisplayed(bool b) = 0;
    virtual void ResetMTInstructionsCtlDisplayed(bool b) = 0;
    virtual void ResetMTInstructionsFrmDisplayed(bool b) = 0;
    virtual void ResetMTInstructionsIconDisplayed(bool b) = 0;
    virtual void ResetMTInstructionsNewIconDisplayed(bool b) = 0;
    virtual void SetMTInstructionControlVisible(bool b) = 0;
    virtual void SetAudioProgressControlVisible(bool b) = 0;
    virtual void ShowSplitLabel(bool bShow, qint32 lSegment, qint32 lSegments) = 0;
    virtual void SetFocusOnDoc() = 0;
    virtual float Top() const = 0;
    virtual float Height() const = 0;
    virtual bool Visible() const = 0;
    virtual void Show() = 0;
    // The status bar's first panel (SetToolTip) and its second panel (the split label or
    // the instruction status).
    virtual void SetToolTip(const QString& sText) = 0;
    virtual QString StatusPanelText(qint32 nPanel) const = 0;
    virtual void SetInstructionStatus(const QString& sText) = 0;
    virtual bool HasInstructions() = 0;
    virtual void StopProgressStatus(const QString& sStatus) = 0;
    virtual void AlertAboutServerFieldUpdate(const QString& sText) = 0;
    virtual void ReLoadMTInstructions() = 0;
};

// The state object's members the controller calls beside the session options.
class DialogState : public SessionSource {
public:
    virtual qint32 TraceLevel() const = 0;
    virtual std::shared_ptr<ReqServer::clsUtteranceObject> CurrentUtteranceObject() = 0;
    virtual void AddNorvanistNote(const QString& sUtteranceID, const QString& sNote) = 0;
    virtual QString TranscriptionistName() const = 0;
    virtual bool EnabledForMTReview() const = 0;
    virtual bool CanViewOtherMTReviews() const = 0;
    // The date pattern of a field kind (gtDate 5); for the date picker or for text.
    virtual QString GetDateCustomFormat(qint32 eGuiType, bool bForPicker) = 0;
};

// The document object, the work flow, and the loaded dictation's record.
class DialogSession {
public:
    virtual ~DialogSession() = default;
    virtual bool QuillonDocumentLoaded() const = 0;
    virtual bool LoadingDocument() const = 0;
    virtual void SetQueueBusy(bool bBusy) = 0;
    virtual void UploadAndGetNext(bool bOverRideWarnings) = 0;
    // modQuillonMT.CurrentUtteranceInfo's UtteranceID; 0 without a dictation.
    virtual qint32 CurrentUtteranceID() = 0;
    // The MT-instruction component: records the instruction changes an update carries.
    virtual void RecordMTInstructionChanges(qint32 lUtteranceID, const QString& sResultXML) = 0;
    // The add-in's GetSelectedBookmarkName: empty unless the selection holds one bookmark.
    virtual QString GetSelectedBookmarkName() = 0;
};

}  // namespace dialogarea
