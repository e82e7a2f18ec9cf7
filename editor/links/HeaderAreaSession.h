#pragma once
// The header area's forms bound to the running editor: the header dialog manager's host
// (the form engine, the state object and the window), the session around every header form,
// the header area around its fields and the shortcuts' targets. One object serves the
// editor run; it holds the header dialog manager the dialog area drives.
#include "dialogarea/header/HeaderFormLinks.h"
#include "dialogarea/header/HeaderLinks.h"
#include "dialogarea/header/fields/RegionLinks.h"

#include <functional>
#include <memory>

class clsHeaderDialog;

namespace dialogarea {
class clsDialogController;
class SessionSettingsHolder;
class DialogWindow;
class DialogSession;
}  // namespace dialogarea

namespace editor {

class frmContainer;
class HeaderAreaSearch;
class StateMainLink;

class HeaderAreaSession : public header::HeaderHost,
                          public header::FormSession,
                          public header::RegionArea,
                          public header::FieldMeasures,
                          public header::ShortcutSession {
public:
    // The header forms the manager asks for, made by the editor's owner of the dialog area
    // with this session around them.
    using NewForm = std::function<std::unique_ptr<header::HeaderForm>(clsHeaderDialog& objOwner, header::FormSession& session)>;
    // The current form as that owner finds it in the dialog; null when none is shown.
    using CurrentFormOf = std::function<clsHeaderInstance*()>;
    // The window and the session are the ones the controller is given: what they do for the
    // controller they do for the header forms too.
    HeaderAreaSession(frmContainer& container, StateMainLink& state, dialogarea::clsDialogController& controller,
                      dialogarea::SessionSettingsHolder& settings, dialogarea::DialogWindow& window,
                      dialogarea::DialogSession& session, NewForm newForm, CurrentFormOf currentForm);
    ~HeaderAreaSession() override;
    HeaderAreaSession(const HeaderAreaSession&) = delete;
    HeaderAreaSession& operator=(const HeaderAreaSession&) = delete;

    clsHeaderDialog& HeaderDialog() { return *m_dialog; }
    // The current header form; null when none is shown.
    clsHeaderInstance* CurrentForm();
    // ---- online search: what makes the manager's search dialog
    HeaderAreaSearch& Search() { return *m_search; }

    // ---- HeaderHost
    std::unique_ptr<header::HeaderForm> NewHeaderInstance(clsHeaderDialog& objOwner) override;
    std::unique_ptr<header::PickListBox> AddListBox(const QString& sControlName) override;
    float HeightOfChar() override;
    void InitDateFormats(const QString& sDateWithoutTime, const QString& sDateWithTime, const QString& sFallback,
                         const QString& sTime) override;
    void Fire_LoginCanceled() override;
    void SetConsoleTemplateInterface(qint32 lValue) override;
    void SetSessionTemplateInterface(qint32 lValue) override;
    void SetMTInstruction(qint32 lValue) override;
    void SetCCListInterface(qint32 lValue) override;
    void StopProgressStatus(const QString& sStatus) override;
    void ShowDialog(qint32 eDialogType, bool bEnabled, const QString& sFirstChar) override;
    void SetQueueBusy(bool bBusy) override;
    void SetFocusOnCurrentDialog() override;
    QString CurrentUtteranceOriginalID() override;
    void ShowLongError(const QString& sText) override;

    // ---- FormSession
    header::RegionArea& FieldArea() override { return *this; }
    header::RegionHeader& FieldHeader() override;
    // ---- The visit and order grid: bound to the form, its user control and this
    // header area; error 91 for a form drawn nowhere.
    std::unique_ptr<header::HeaderGrid> NewHeaderGrid(clsHeaderInstance& objForm, const xml::Node& objHeader) override;
    std::unique_ptr<header::ControlWrapper> NewControlWrapper(clsHeaderInstance& objForm, bool bWithGrid) override;
    // ---- online search: the dialog the manager holds (error 91 without one)
    std::unique_ptr<header::SearchResultsDialog> NewSearchResults() override;
    header::SearchDialog& OnlineSearchDialog() override;
    // Every form drawn here has its control wrapper, which it asks first: one drawn nowhere has
    // no input form here (error 91).
    inputcontrols::InputHeaderForm& InputForm(clsHeaderInstance& objForm) override;
    qint32 WorkQueueMode() override;
    bool WorkingOffline() override;
    qint32 MtInstructionInterface() override;
    bool CheckingUploadStatus() override;
    void setAskWhetherToConfirm(bool bValue) override;
    void setAskWhetherToUpload(bool bValue) override;
    void PostUpdateDictFields(const QString& sUtteranceID, const QString& sHeaderData, bool bHighPriority,
                              const QString& sChangeNote, bool bForNewHeader) override;
    void RetrieveNewHeader() override;
    QString CurrentlyEditedUtterancePriority() override;
    qint16 HighPriorityLevel() override;
    bool PendForPendingReasons() override;
    bool CurrentUtteranceHasHoldNote() override;
    QString GMTToLocalTime(const QString& sText) override;
    void StartProgressStatus(const QString& sStatus) override;
    void StopProgressStatus() override;
    void SetFocusOnDoc() override;
    bool AudioProgressHasFocus() override;
    void Fire_UpdateXML(const QString& sXML) override;
    void Fire_CurrentHeight(bool bSetFocus) override;
    // There is no help file here: the topic is traced.
    void ShowHelp(qint32 lTopic) override;
    void SetMainWindowTopMost(bool bTopMost) override;
    void ForceMainWindowToForeground() override;
    void SetDefaultMousePointer() override;
    // What the dialog area gives: the interop contact list's current names are emptied, and
    // its panel loads them again from the field when it next shows it.
    void RefreshContactList() override;
    void SetContactListRefresh(std::function<void()> refresh) { m_refreshContactList = std::move(refresh); }
    header::ShortcutSession& Shortcuts() override { return *this; }

    // ---- RegionArea
    header::FieldMeasures& Measures() override { return *this; }
    QString FormattedDate(QString& sText) override;
    qint32 ConsoleCCListInterface() override;
    qint32 SessionCCListInterface() override;
    // Through the dialog manager's contact-list dialog or its interop variant.
    void GetCorrespondingContactFields(bool bInterop, const QString& sSearchVal, QString& sDisplayLongAs,
                                       QString& sDisplayAs, QString& sSaveAs, bool bIsCCList,
                                       const QString& sDescription) override;
    void ShowDialog(qint32 eDialogType, bool bEnabled, bool bHideCurrent, const QString& sFirstChar,
                    dialogarea::Region* objSourceRegion, dialogarea::IInputControlImpl* objInputControlImpl) override;
    void SetToolTip(const QString& sText) override;

    // ---- FieldMeasures (the host form's, through the controller's container form)
    float WidthOfChar() override;
    float TextWidth(const QString& sText) override;
    qint32 VerticalScrollBarWidth() override;
    QString DateFormat(qint32 eGuiType) override;

    // ---- ShortcutSession
    bool InShowDialogFromShortCut() override;
    void ShowDialogFromShortCut(qint32 eDialogType, const QString& sAction, bool bEnabled) override;
    qint32 CurrentDialogType() override;
    void ShowDialogForRegion(qint32 eDialogType, bool bEnabled, header::Region* objRegion) override;
    bool ContainerHasFocus() override;
    qint32 CCListInterface() override;
    qint32 QAReviewInterface() override;
    qint32 PendingReasonInterface() override;
    bool EnabledForMTReview() override;
    void SwitchQAHeaderFocus(qint32 lGrid) override;
    void SetActiveGrid(qint32 lGrid) override;
    void DisplayMTReviewGrid() override;
    void DisplayPendingReasonGrid() override;
    void ResolveSelectedPendingReason() override;
    void ReviseGradingScore() override;
    void PostCommand(win::UINT nCommand) override;
    void HighlightNextMTRC() override;
    void HighlightPreviousMTRC() override;
    void HighlightNextPR() override;
    void HighlightPreviousPR() override;
    void HighlightNextQARevision() override;
    void HighlightPrevQARevision() override;
    void ToggleTrackChanges() override;

private:
    template <class F>
    void onDocument(F&& call);

    frmContainer& m_container;
    StateMainLink& m_state;
    dialogarea::clsDialogController& m_controller;
    dialogarea::SessionSettingsHolder& m_settings;
    dialogarea::DialogWindow& m_window;
    dialogarea::DialogSession& m_session;
    NewForm m_newForm;
    CurrentFormOf m_currentForm;
    std::unique_ptr<clsHeaderDialog> m_dialog;
    // ---- online search
    std::unique_ptr<HeaderAreaSearch> m_search;
    std::function<void()> m_refreshContactList;
};

}  // namespace editor
