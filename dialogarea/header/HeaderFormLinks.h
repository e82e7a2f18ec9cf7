#pragma once
// What one header form (clsHeaderInstance) needs of classes built elsewhere: how it uses
// its fields (clsRegion, which it makes itself) with their input-control hubs, the visit and
// order grid (clsHeaderGrid), its buttons and user control, and the session around it (the
// header area its fields need, state object, work flow, dialog controller, main window).
// Each is named as its owner names it; the editor binds them, tests record them.
#include "dialogarea/DialogLinks.h"
#include "dialogarea/header/fields/FormFocusState.h"
#include "dialogarea/inputcontrols/IInputControlImpl.h"
#include "platform/win/Types.h"
#include "platform/xml/Dom.h"
#include "shared/enums/HeaderFieldEnums.h"

#include <QString>
#include <QtGlobal>
#include <memory>

class clsFieldValue;
class clsHeaderInstance;
class clsHeaderState;

namespace forms {
class Control;
}
namespace inputcontrols {
class InputHeaderForm;
}

namespace header {

class RegionArea;
class RegionHeader;

// One header field (clsRegion), as its form uses it beyond what the dialogs read.
class Region : public dialogarea::Region {
public:
    // The label without any ":".
    virtual QString description() const = 0;
    virtual bool IsVisible() const = 0;
    virtual bool IsEditable() const = 0;
    virtual bool IsRequiredForUpload() const = 0;
    // The field must hold a value (the grid refuses to blank a cell mapped to it).
    virtual bool IsRequired() const = 0;
    virtual qint32 CurInit() const = 0;
    virtual void setCurInit(qint32 lValue) = 0;
    virtual clsFieldValue& FieldValueObject() = 0;
    // The field's input-control hub; nothing while the field has no input control.
    inputcontrols::IInputControlImpl* InputControlImpl() const override = 0;
    virtual void InitValue(const xml::Node& objFieldValuePair) = 0;
    virtual void setChangeInProcess(bool bValue) = 0;
    // Applies a change still being typed first.
    virtual bool Changed() = 0;
    virtual void setChanged(bool bChanged) = 0;
    virtual void Clear() = 0;
    virtual void Reset() = 0;
    virtual void UpdateValue(const QString& sValue, FieldValueType eType) = 0;
    virtual QString UploadValue() = 0;
    virtual void setTabIndex(qint16 nTabIndex) = 0;
    // Marks the field's shortcut key in its label as its access key.
    virtual void CreateShortCut() = 0;
    // The definition's pick list and shortcut key.
    virtual QString TreeNodeName() const = 0;
    virtual QString RowNodeName() const = 0;
    virtual QString DescriptionFieldName() const = 0;
    virtual QString KeyFieldName() const = 0;
    virtual QString ShortCutKey() const = 0;
};

// The visit and order grid of a header with grid columns.
class HeaderGrid : public GridPresence {
public:
    virtual ~HeaderGrid() = default;
    // A deep copy of the temporary visit row's resultRow element.
    virtual xml::Node TemporaryVisitRow() = 0;
    virtual bool TemporaryVisitRowSelected() = 0;
    virtual void Populate(clsHeaderState& objHeaderState, bool bRecalculateConfirm, bool bApplyingSearch) = 0;
    virtual bool SelectionIsRequired() const = 0;
    virtual bool SelectionIsRequiredForUpload() const = 0;
    virtual QString RequiredSelectionDescription() = 0;
    virtual void Reset() = 0;
    // The order-group descriptions of the selected rows joined by "%9".
    virtual QString ExamType() = 0;
    // The text of the cell last entered in an order-number or visit-code column.
    virtual QString SearchPrefillValue() = 0;
    // Visible columns count from 0.
    virtual void SortByColumn(qint32 lColumn) = 0;
    virtual void SetFocusOnColumn(qint32 lColumn) = 0;
    virtual void SelectTemporaryVisitRow() = 0;
    // The grid control takes the focus.
    virtual void SetFocus() = 0;
};

// The online search dialog (clsSearchCriteria) with its dialog state.
class SearchDialog {
public:
    virtual ~SearchDialog() = default;
    // nPrefillFieldTypeID -1 for none; bSelectText selects the prefill, else the caret follows it.
    virtual void Show(qint16 nSearchTypeID, qint16 nPrefillFieldTypeID, const QString& sPrefillValue, bool bSelectText) = 0;
    virtual bool WaitingOnSearchResults() = 0;
    virtual void setWaitingOnSearchResults(bool bWaiting) = 0;
    virtual void ToggleToHeader() = 0;
    virtual void setWaitingForConfirm(bool bWaiting) = 0;
    virtual void setWaitingForConfirmWarning(const QString& sWarning) = 0;
    virtual void Fire_SetFocus() = 0;
};

// The search-results dialog (clsSearchInstance).
class SearchResultsDialog {
public:
    virtual ~SearchResultsDialog() = default;
    virtual void Init(const xml::Node& objColumnDefinitions, bool bEmbeddedSearch) = 0;
    // The rows leave the caller's document.
    virtual void LoadResults(const xml::NodeList& objResultRows) = 0;
    // Modal.
    virtual void Show() = 0;
    virtual bool SelectedVisits() const = 0;
    // A searchResults element with the chosen rows.
    virtual xml::Node SearchResults() const = 0;
};

// A control the form enables and disables: its buttons and its user control.
class Switch {
public:
    virtual ~Switch() = default;
    virtual bool Enabled() const = 0;
    virtual void setEnabled(bool bEnabled) = 0;
};

// What the form's user control gives it: the control itself and its four buttons.
struct FormControls {
    Switch* control = nullptr;
    Switch* confirm = nullptr;
    Switch* reset = nullptr;
    Switch* search = nullptr;
    Switch* help = nullptr;
};

// The form's user control as its wrapper (clsHeaderControl) lays it out on the host form.
class ControlWrapper {
public:
    virtual ~ControlWrapper() = default;
    virtual FormControls Switches() = 0;
    // The width the control was sized to: the host form's (twips).
    virtual double Width() const = 0;
    // A line across the control at the top of every frame after the first.
    virtual void AddFrameDivider(double fTop) = 0;
    // The buttons' frame below the last frame of fields, where the grid takes its place beside it.
    virtual void PlaceButtonFrame(double fFramesBottom) = 0;
    // The buttons' frame below the last frame of fields, the grid and the buttons in tab
    // order, the control's height; its bottom.
    virtual double LayoutButtons(double fFramesBottom) = 0;
    virtual void setVisible(bool bVisible) = 0;
    virtual void SetFocus() = 0;
    // The user control itself, the dialog state's extender.
    virtual forms::Control* Extender() = 0;
    // Where the form's fields make their input controls.
    virtual inputcontrols::InputHeaderForm& InputForm() = 0;
};

// What the shortcuts of a header form drive: the dialog controller and manager, the
// session settings, the document's review navigation and the editor's command window.
class ShortcutSession {
public:
    virtual ~ShortcutSession() = default;
    virtual bool InShowDialogFromShortCut() = 0;
    virtual void ShowDialogFromShortCut(qint32 eDialogType, const QString& sAction, bool bEnabled) = 0;
    virtual qint32 CurrentDialogType() = 0;
    // clsDialog.Show with hide-current True, no prefill and no input control.
    virtual void ShowDialogForRegion(qint32 eDialogType, bool bEnabled, Region* objRegion) = 0;
    virtual bool ContainerHasFocus() = 0;
    virtual qint32 CCListInterface() = 0;
    virtual qint32 QAReviewInterface() = 0;
    virtual qint32 PendingReasonInterface() = 0;
    virtual bool EnabledForMTReview() = 0;
    virtual void SwitchQAHeaderFocus(qint32 lGrid) = 0;
    virtual void SetActiveGrid(qint32 lGrid) = 0;
    virtual void DisplayMTReviewGrid() = 0;
    virtual void DisplayPendingReasonGrid() = 0;
    virtual void ResolveSelectedPendingReason() = 0;
    virtual void ReviseGradingScore() = 0;
    // Posts the editor's command (a ContainerCommand), wParam and lParam 0, to the command
    // window; it runs later.
    virtual void PostCommand(win::UINT nCommand) = 0;
    virtual void HighlightNextMTRC() = 0;
    virtual void HighlightPreviousMTRC() = 0;
    virtual void HighlightNextPR() = 0;
    virtual void HighlightPreviousPR() = 0;
    virtual void HighlightNextQARevision() = 0;
    virtual void HighlightPrevQARevision() = 0;
    virtual void ToggleTrackChanges() = 0;
};

// The session around a header form.
class FormSession {
public:
    virtual ~FormSession() = default;
    // The header area around a form's fields and frames, the header dialog they see, and the
    // form engine's grid of a header with columns, made for objForm once its fields and its
    // buttons' frame are placed.
    virtual RegionArea& FieldArea() = 0;
    virtual RegionHeader& FieldHeader() = 0;
    virtual std::unique_ptr<HeaderGrid> NewHeaderGrid(clsHeaderInstance& objForm, const xml::Node& objHeader) = 0;
    // The form engine's user control of a form, with or without the grid; none where the
    // form is drawn nowhere.
    virtual std::unique_ptr<ControlWrapper> NewControlWrapper(clsHeaderInstance& objForm, bool bWithGrid) = 0;
    virtual std::unique_ptr<SearchResultsDialog> NewSearchResults() = 0;
    // Where a form's fields make their input controls: its user control's and the summary's
    // controls, the grid's cell geometry and the main window's framer flag, with the form's
    // own header ID, type-ahead and procedure date.
    virtual inputcontrols::InputHeaderForm& InputForm(clsHeaderInstance& objForm) = 0;
    virtual SearchDialog& OnlineSearchDialog() = 0;

    // The session settings and the work flow.
    virtual qint32 WorkQueueMode() = 0;
    virtual bool WorkingOffline() = 0;
    virtual void SetQueueBusy(bool bBusy) = 0;
    virtual qint32 MtInstructionInterface() = 0;

    // The dialog manager's flags that travel with the waiting-for-confirm warning.
    virtual bool CheckingUploadStatus() = 0;
    virtual void setAskWhetherToConfirm(bool bValue) = 0;
    virtual void setAskWhetherToUpload(bool bValue) = 0;

    // The state object. Its answers may arrive before the call returns.
    virtual void PostUpdateDictFields(const QString& sUtteranceID, const QString& sHeaderData, bool bHighPriority,
                                      const QString& sChangeNote, bool bForNewHeader) = 0;
    virtual void RetrieveNewHeader() = 0;
    virtual QString CurrentlyEditedUtterancePriority() = 0;
    virtual qint16 HighPriorityLevel() = 0;
    virtual bool PendForPendingReasons() = 0;
    virtual bool CurrentUtteranceHasHoldNote() = 0;
    // A GMT date and time as local time; empty when not a date.
    virtual QString GMTToLocalTime(const QString& sText) = 0;

    // The main window and dialog controller.
    virtual void StartProgressStatus(const QString& sStatus) = 0;
    virtual void StopProgressStatus() = 0;
    virtual void SetFocusOnDoc() = 0;
    virtual bool AudioProgressHasFocus() = 0;
    virtual void Fire_UpdateXML(const QString& sXML) = 0;
    virtual void ShowDialog(qint32 eDialogType, bool bEnabled, const QString& sAction) = 0;
    virtual void Fire_CurrentHeight(bool bSetFocus) = 0;
    virtual void ShowHelp(qint32 lTopic) = 0;
    virtual void SetMainWindowTopMost(bool bTopMost) = 0;
    virtual void ForceMainWindowToForeground() = 0;
    virtual void SetDefaultMousePointer() = 0;
    // The contact-list control's member that the contact panel calls after it sets the
    // control's display filter.
    virtual void RefreshContactList() = 0;

    virtual ShortcutSession& Shortcuts() = 0;
};

}  // namespace header
