#pragma once
// clsHeaderInstance: one header form, built from one header element of the definitions.
// It fills its fields from the dictation's header state, turns the user's changes into
// the header update, keeps the Confirm and Reset buttons in step and runs the confirm,
// reset, search and help buttons. The same object serves every dictation of its header.
#include "HeaderFormLinks.h"
#include "HeaderLinks.h"
#include "HeaderInstanceLink.h"
#include "shared/enums/HeaderFieldEnums.h"
#include "components/enums/InterfaceEnums.h"
#include "dialogarea/header/TemplateChooserArgs.h"
#include "dialogarea/qareview/clsIDialogImpl.h"
#include "fields/FormFocusState.h"
#include "fields/RegionLinks.h"
#include "platform/runtime/Collection.h"
#include <functional>

#include <QString>
#include <functional>
#include <memory>

class clsDialogFrame;
class clsDialogFrames;
class clsHeaderDialog;
class clsHeaderInstance;
class clsRegion;
class clsXMLDocument;
namespace qareview {
class clsHeaderSummary;
}

// The work-queue modes in which the header is only reviewed.
namespace header {
constexpr qint32 kMTReviewOriginal = 2, kMTReviewCurrent = 4;
constexpr qint32 kDialogTypeHeader = dialogtype::Header, kDialogTypeOnlineSearch = dialogtype::OnlineSearch,
                 kDialogTypeCCList = dialogtype::CCList, kDialogTypeHeaderSummary = dialogtype::HeaderSummary,
                 kDialogTypeCCListNet = dialogtype::CCListNet, kDialogTypeV9QAReview = dialogtype::V9QAReview,
                 kDialogTypeV10QAHeader = dialogtype::V10QAHeader;
constexpr qint16 kShift = 1, kCtrl = 2, kAlt = 4;
// The grid registers its columns' shortcuts with its form: sorting for the first 20
// visible columns, the focus for the first 10.
void AddColumnShortCuts(clsHeaderInstance& objForm, qint32 lVisibleColumns);
// Whether patient values may reach the trace and the summary log (the heavy-debug level).
bool PatientValuesLogged();
}  // namespace header

class clsHeaderInstance : public header::HeaderForm, public header::RegionForm, public qareview::ConfirmingHeader {
public:
    using Regions = rt::Collection<std::shared_ptr<header::Region>>;

    clsHeaderInstance(clsHeaderDialog& owner, header::FormSession& session);
    ~clsHeaderInstance() override;
    clsHeaderInstance(const clsHeaderInstance&) = delete;
    clsHeaderInstance& operator=(const clsHeaderInstance&) = delete;

    // Construction and layout.
    void Init(const xml::Node& objHeader) override;
    QString HeaderID() const override { return m_headerID; }
    bool HeaderRequiresGrid() const { return m_headerRequiresGrid; }
    // What the form shares with its fields: the focus, the open search and its grid's shape.
    header::FormFocusState& FocusState() { return m_focus; }
    const header::FormFocusState& FocusState() const { return m_focus; }
    // Where the fields' input controls are made.
    inputcontrols::InputHeaderForm& InputForm() override;
    // The next tab index for a button or the grid, which take single steps.
    qint16 TakeTabIndex() { return m_nextTabIndex++; }
    void BindControls(const header::FormControls& controls) { m_controls = controls; }
    // Makes the field of a region element and files it under its fieldTypeID, gives a
    // visible one its tab index, registers its pick list with the header dialog manager,
    // marks its shortcut key and adds it to the frame being set up.
    void SetupRegion(const xml::Node& objRegionNode);
    // Lays the frames out one below the other across the host form's width, giving their
    // fields their input controls; the bottom of the last frame (0 without frames).
    float LayoutFrames(float sngWidth);
    // The procedure date's displayed value, which date fields enter on "P".
    QString procedureDate();
    void SetTabIndex(header::Region& objRegion);
    const Regions& regions() const { return m_regions; }
    // ---- For the header grid: a row-identifier column's own field joins the form's fields
    // under its fieldTypeID; the collection's error when the key is in use.
    void AddRegion(const std::shared_ptr<header::Region>& objRegion) {
        m_regions.Add(objRegion, QString::number(objRegion->fieldTypeID()));
    }
    header::Region* CCListRegion() const { return m_ccListRegion.get(); }
    header::HeaderGrid* HeaderGridObject() const { return m_headerGrid.get(); }
    qint32 CurInitCounter() const { return m_curInitCounter; }
    void setCurInitCounter(qint32 lValue) { m_curInitCounter = lValue; }
    void IncrementInitCounter();
    bool Enabled() const;
    void setEnabled(bool bEnabled);
    void Show(bool bEnabled) override;
    // Hides the user control, the fields' controls (they sit on the host form) and every
    // pick list's drop-down.
    void Hide();
    void TearDown() override;
    // The form as the dialog area drives it, and its dialog state.
    dialogarea::HeaderInstance& DialogInstance() { return m_dialogInstance; }
    qareview::clsIDialogImpl& IDialogImpl() { return m_dialogImpl; }
    header::ControlWrapper* ControlWrapper() const { return m_wrapper.get(); }
    bool SetFocusOnGrid() const { return m_focus.SetFocusOnGrid(); }
    // The read-only summary of the form's summary fields; null when it has none.
    qareview::clsHeaderSummary* HeaderSummary() const { return m_headerSummary.get(); }
    bool HeaderHasSummary() const;
    void ShowSummary();
    bool ResetButtonEnabled() const { return m_controls.reset && m_controls.reset->Enabled(); }

    // Value initialisation.
    void InitializeValues(clsHeaderState& objHeaderState) override;
    bool InitializingValues() const { return m_initializingValues; }
    qint16 CurrentFocusRegion() const { return m_focus.CurrentFocusRegion(); }
    inputcontrols::IInputControlImpl* CurrentInputControl() const { return m_focus.CurrentInputControl(); }

    // The header update and the confirm state.
    QString UploadValuesXML(QString& sRequiredFields, QString& sProductivity, bool& bRequiredForUpload,
                            QString& sChangeNote);
    QString UploadValuesXML(QString& sProductivityText, QString& sChangeNote) override;
    // The CC list alone as a header update, posted at once (its field's change raises it).
    void UploadCCListXML();
    void RecalculateConfirmState() override;
    bool ConfirmEnabled() const { return m_confirmEnabled; }
    void setConfirmEnabled(bool bValue);
    void ResetRegions();
    void ClearChangeFlags();

    // The online search: opened with its prefill, its answer shown and the chosen rows applied.
    void ShowSearch();
    void ShowSearchResultsDialog(const QString& sResultsXML);
    void SearchRefused();
    QString SearchTypeAhead() const { return m_searchTypeAhead; }
    void setSearchTypeAhead(const QString& sText) { m_searchTypeAhead = sText; }
    header::SearchResultsDialog* SearchResults() const { return m_searchResults.get(); }

    // The shortcut table of the dialog area: special shortcuts, grid columns and fields.
    // objRegion is the field whose label shows the key (none for the others).
    void AddShortCut(header::Region* objRegion, const QString& sKey, qint16 nMask, qint16 nID);
    qint16 ShortCutID(qint16 nKeyCode, qint16 nShift);
    // Alt or Ctrl always make a shortcut, Shift alone only a registered one; the modifier
    // keys themselves never.
    bool IsShortCut(qint16 nKeyCode, qint16 nShift);
    void HandleShortCut(qint16 nKeyCode, qint16 nShift);
    // Key events' shift mask as the table's modifier text: "Alt-", "Shift-", "Ctrl-" in that order.
    static QString MaskString(qint16 nMask);

    // Services over all fields: replaced-header flags, the CC list as one line, the
    // server's own changes and the template chooser's values.
    void FlagAllRegionsAsChanged() override;
    QString CurrentContactList();
    // The field's description, or empty when the node names no field of this form.
    QString UpdateRegion(const xml::Node& objFieldValuePair, bool bResetChanged);
    QString CurrentKeyRegionDisplay(qint32 lFieldTypeID);
    QString CurrentKeyRegionID(qint32 lFieldTypeID);
    QString ExamType();
    void EnableReset() override;
    void ResetEnabled(bool bEnabled) override;

    // ---- The template chooser's arguments (HeaderTemplateArgs.cpp): the form's one set,
    // cleared first on a dictation's initial refresh, then refreshed from the fields; null
    // (logged) after TearDown.
    editor::clsTemplateChooserArgs* CurrentTemplateChooserArgs(bool bInitialRefresh);

    // Confirm, reset, search and help.
    bool ConfirmValues();
    bool AskForNewHeader(const QString& sAction);
    void UpdateHeader(const QString& sUpdateXML, const QString& sProductivityText, const QString& sChangeNote) override;
    void ConfirmClick();
    void ResetClick();
    void SearchClick();
    void HelpClick();
    // A mouse press on a button, named "Confirm", "Reset", "Search" or "Help".
    void ButtonMouseDown(const QString& sButton);
    // A key on the Confirm, Reset or Search button; other keys are left to the button.
    void ButtonKeyDown(qint16 nKeyCode, qint16 nShift);
    // Enter or Space on Help opens the help too; true when the key was taken.
    bool HelpKeyDown(qint16 nKeyCode, qint16 nShift);
    // F1 in the form opens the form's own page, as Enter on Help does.
    void HelpKeyPressed();
    // The help set's page about the form, as its control asks the table for it.
    void SetHelpContext(std::function<qint32()> context) { m_helpContext = std::move(context); }
    qint32 HelpContext() const;
    // The dialog state's Enabled event.
    void DialogEnabled(bool bEnabled);
    bool ResetInProgress() const { return m_resetInProgress; }

    // The waiting-for-confirm warning of the form's dialog state, rebuilt from the changed
    // and the missing required fields; "<action>" stays for the dialog manager to fill.
    void ReconstructConfirmWarning() override;
    bool WaitingForConfirm() const { return m_waitingForConfirm; }
    QString ConfirmWarning() const { return m_confirmWarning; }
    bool MTInstructionFieldChanged() const { return m_mtInstructionFieldChanged; }
    void setMTInstructionFieldChanged(bool bChanged) { m_mtInstructionFieldChanged = bChanged; }

private:
    void InitUserControl();
    void SetupFrame(const xml::Node& objFrameNode);
    void DialogSetFocus();
    // The layout goes on without a divider that fails.
    void AddFrameDivider(float sngTop);
    void AddSummaryRegion(std::shared_ptr<clsRegion> objRegion);
    void AddToFrame(std::shared_ptr<clsRegion> objRegion);
    void InitializeHeaderRegionValues(clsHeaderState& objHeaderState);
    void ClearUninitializedRegions();
    void InitRegionValue(const xml::Node& objFieldValuePair);
    void ApplyPriorityFont(header::Region& objRegion);
    void AddRegionUploadValue(clsXMLDocument& objDoc, xml::Node objParent, header::Region& objRegion);
    void CheckForTemporaryVisit(clsXMLDocument& objDoc, xml::Node objParent);
    bool EmptyRequiredField(header::Region& objRegion, bool& bRequiredForUpload);
    bool GridRowNeedsToBeSelected();
    void CreateUpdateRecord();
    bool DoConfirm();
    bool ConfirmMissingRequiredFields(const QString& sRequiredFields);
    void ResetToOriginalHeader();
    // Ends a header change that will post no header request.
    void AbandonHeaderChange();
    void StartHeaderChange(const QString& sSource);
    clsHeaderState& currentState() const;
    void setButton(header::Switch* objButton, bool bEnabled);
    void ResetIDialogImpl();
    void AddSpecialShortCuts();
    void HandleSpecialShortCut(qint16 nID);
    void HandleFieldFocusShortCut(qint16 nID);
    void ShowQAReview(header::ShortcutSession& objShortcuts);
    bool WorkQueueAllowsEditing();
    void InitSearchResultsDialog(const xml::Node& objHeader);
    void ShowSearchForFocusedRegion(header::SearchDialog& objDialog);
    bool ApplySearchAnswer(const QString& sResultsXML);
    QString WaitingForConfirmWarning();
    bool RequiredFieldsMissingButUploadAllowed(bool bRequiredForUpload);
    QString RequiredFieldWarning(const QString& sPrefix, bool bRequiredForUpload);

    clsHeaderDialog& m_owner;
    header::FormSession& m_session;
    header::FormControls m_controls;
    std::function<qint32()> m_helpContext;
    std::unique_ptr<header::ControlWrapper> m_wrapper;
    std::unique_ptr<qareview::clsHeaderSummary> m_headerSummary;
    qareview::clsIDialogImpl m_dialogImpl;
    header::HeaderInstanceLink m_dialogInstance{*this};
    std::vector<com::Subscription> m_dialogSinks;
    QString m_headerID;
    bool m_headerRequiresGrid = false;
    Regions m_regions;
    std::unique_ptr<clsDialogFrames> m_frames;
    std::shared_ptr<clsDialogFrame> m_currentFrame;
    std::shared_ptr<header::Region> m_ccListRegion;
    std::unique_ptr<header::HeaderGrid> m_headerGrid;
    qint32 m_curInitCounter = 0;
    bool m_initializingValues = false;
    header::FormFocusState m_focus;
    com::Subscription m_ccListSink;
    bool m_firstVisibleRegionSeen = false;
    qint16 m_firstVisibleFieldTypeID = 0;
    bool m_regionControlsShown = false;
    bool m_confirmEnabled = false;
    bool m_resetInProgress = false;
    qint16 m_nextTabIndex = 1;
    qint16 m_searchTypeID = 0;
    rt::Collection<qint16> m_shortCuts;
    QString m_searchTypeAhead;
    std::unique_ptr<header::SearchResultsDialog> m_searchResults;
    bool m_waitingForConfirm = false;
    QString m_confirmWarning;
    bool m_mtInstructionFieldChanged = false;
    // ---- The template chooser's arguments
    std::unique_ptr<editor::clsTemplateChooserArgs> m_templateChooserArgs = std::make_unique<editor::clsTemplateChooserArgs>();
};
