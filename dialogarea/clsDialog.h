#pragma once
// clsDialog: the header area's dialog manager. It owns the dialogs for the session, switches
// the area between them by type, keeps the current and the previous dialog, decides where the
// keyboard focus goes, reports the shown dialog's height and shows the confirm warning.
#include "DialogLinks.h"
#include "SessionSettingsHolder.h"

#include <QPointer>
#include <QWidget>

namespace dialogarea {

// What the errors log says of a review dialog the session was given none of.
inline const QString kMissingV9 = QStringLiteral("Version 9 QA review dialog object is not initialized");
inline const QString kMissingV10 = QStringLiteral("Version 10 QA review header object is not initialized");

struct DialogNeighbours {
    DialogWindow& window;
    DialogState& state;
    DialogSession& session;
    SessionSettingsHolder& settings;
    HeightReport& controller;
};

class clsDialog {
public:
    // Gives both contact dialogs the host form as their parent.
    clsDialog(DialogSet dialogs, DialogNeighbours neighbours, void* objHostForm);
    ~clsDialog();
    clsDialog(const clsDialog&) = delete;
    clsDialog& operator=(const clsDialog&) = delete;

    ContactDialogLink& ContactDialog() const;
    ContactDialogLink& ContactDialogNet() const;
    HeaderDialogLink& HeaderDialog() const;
    IDialog& SearchDialog() const;
    void TearDown();
    void Hide(qint32 eDialogType);
    void RefreshCurrentDialog(bool bSetFocus);
    void Show(qint32 eDialogType, bool& bEnabled, bool bHideCurrent, const QString& sFirstChar,
              Region* objSourceRegion, IInputControlImpl* objInputControlImpl);
    void HideDuringLoad();
    void ResetAfterLoad();
    void ResetAfterCloseDoc();
    qint32 PreviousDialogType() const;
    qint32 CurrentDialogType() const;
    qint32 DefaultDialogType() const { return m_defaultDialogType; }
    void setDefaultDialogType(qint32 eType) { m_defaultDialogType = eType; }
    // The box's answer (Yes 6, No 7, OK 1), 0 without a dialog or on an error.
    qint32 ShowWaitingForConfirmWarning(const QString& sAction, IDialogImpl* objAlternateDialog);
    bool WaitingForConfirm() const;
    void InitPendingCriteria(const QString& sPendingCriteriaFile);
    void InitMTReview(const QString& sMTReviewCriteriaFile);
    V9ReviewDialog* V9QAReviewDialog() const { return m_v9Review.get(); }
    V10ReviewDialog* V10QAReviewDialog() const { return m_v10Review.get(); }
    void SetFocus();
    void Fire_CurrentHeight(bool bSetFocus);
    bool CheckingUploadStatus() const { return m_checkingUploadStatus; }
    void setCheckingUploadStatus(bool b) { m_checkingUploadStatus = b; }
    bool AskWhetherToUpload() const { return m_askWhetherToUpload; }
    void setAskWhetherToUpload(bool b) { m_askWhetherToUpload = b; }
    bool AskWhetherToConfirm() const { return m_askWhetherToConfirm; }
    void setAskWhetherToConfirm(bool b) { m_askWhetherToConfirm = b; }
    void setEnabled(bool bEnabled);

    // The review grids, forwarded to the review dialog of the session; without it they do
    // nothing and answer false (an empty answer) or 0.
    void ShowPendingReasonComboBox();
    void ShowQAReviewComboBox();
    void SelectEmptyPendingReasonRow();
    void SelectEmptyQAReviewRow();
    void SelectLatestPendingReasonComment();
    void SelectLatestQAReviewComment();
    void ToggleMTReviewDisplay(bool qaHeaderIsDisplayed);
    void TogglePendingReasonDisplay(bool qaHeaderIsDisplayed);
    bool InRDRCorrectionMode();
    void Toggle100PercentGrade();
    bool MTReviewGridVisible();
    bool PendingReasonGridVisible();
    void MoveFromBookMarkCell();
    void SaveQAReviewXML();
    void LoadQAReviewXML();
    void SaveMTReviewXML();
    void LoadMTReviewXML();
    void SavePendingReasonXML();
    void LoadPendingReasonXML(bool bIsNewlySplit);
    bool AllowRDRCorrection();
    void SetActiveGrid(qint32 newActiveGrid);
    void SetActiveGridFocus(qint32 newActiveGrid);
    qint32 GetActiveGrid();
    void SetPendingReasonXMLFile(const QString& sFile);
    void setIgnoreRowFocus(bool bIgnore);
    // The productivity entries of a dialog's start and exit.
    void LogDialogStart(qint32 eDialog, Region* objSourceRegion);
    void LogDialogExit(qint32 eDialog);

private:
    void ShowInArea(qint32 eDialogType, bool& bEnabled, const QString& sFirstChar, Region* objSourceRegion,
                    IInputControlImpl* objInputControlImpl, bool& bMissingReview);
    void HideCurrentDialog();
    void DetermineFocus(qint32 eDialogType, bool bForceFocusOnNewDialog, Region* objSourceRegion);
    void KeepTheKeyboardsPlace();
    bool GiveTheKeyboardBack();
    // Logged calls on the review dialog of the session; none runs without it.
    template <class R, class OnV10, class OnV9>
    R review(const char* name, R fallback, OnV10&& onV10, OnV9&& onV9);
    template <class OnV10>
    void withV10(const char* name, OnV10&& onV10);
    template <class R, class OnV10>
    R answerV10(const char* name, R fallback, OnV10&& onV10);
    bool ForceFocusOnWord(qint32 eDialogType) const;
    void SetCurrentDialog(IDialog* objDialog, bool bKeepPrevious);
    void InitReview();
    HeaderInstance& CurrentHeader() const;
    WorkQueueModeType Mode() const;

    DialogSet m_dialogs;
    DialogNeighbours m_n;
    std::unique_ptr<V9ReviewDialog> m_v9Review;
    std::unique_ptr<V10ReviewDialog> m_v10Review;
    bool m_reviewInitialised = false;
    IDialogImpl* m_current = nullptr;
    IDialogImpl* m_previous = nullptr;
    // The control that had the keyboard when another dialog took the header's place: the
    // keyboard goes back to it when the header shows again.
    QPointer<QWidget> m_keyboardLeftTheHeader;
    qint32 m_defaultDialogType = 1;
    bool m_checkingUploadStatus = false;
    bool m_askWhetherToUpload = false;
    bool m_askWhetherToConfirm = false;
};

}  // namespace dialogarea
