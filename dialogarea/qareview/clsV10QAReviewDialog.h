#pragma once
// clsV10QAReviewDialog: the version-10 review dialog of the header area. It hosts the
// review control on the main window, sets the review tools of the toolbar for the session,
// shows the two criterion pickers at the text cursor, turns a pick into a grid row, and
// passes the dialog manager's commands to the control.
#include "clsIDialogImpl.h"
#include "PickSide.h"
#include "ctlV10QAReview.h"
#include "components/enums/InterfaceEnums.h"

#include <QPointer>
#include <memory>
#include <optional>

namespace forms {
class Control;
namespace bridge {
class ReviewCriteriaPicker;
}
}  // namespace forms

namespace qareview {

// What the dialog needs of the editor beside what its control needs.
class V10DialogHost : public V10ReviewHost {
public:
    // clsConsoleSettings.EnhancedInTextMTReviewInterface.
    virtual bool EnhancedInTextMTReviewInterface() = 0;
    // clsDialogController.ShowDialog.
    virtual void ShowDialog(qint32 eType, bool bEnabled, const QString& sFirstChar) = 0;
    // The main window that hosts the header area's dialogs, and its width in twips.
    virtual QWidget& HostForm() = 0;
    virtual double HostFormWidth() = 0;
    // The screen rectangle, in pixels, of the selection in the document's window, and the
    // height of the word processor's active window.
    virtual void SelectionRectangle(qint32& left, qint32& top, qint32& width, qint32& height) = 0;
    virtual qint32 ActiveWindowHeight() = 0;
};

class clsV10QAReviewDialog : public dialogarea::V10ReviewDialog {
public:
    static constexpr qint32 kDialogType = dialogtype::V10QAHeader;
    clsV10QAReviewDialog(V10DialogHost& host, CurrentHeaderSource currentHeader);
    ~clsV10QAReviewDialog() override;

    dialogarea::IDialogImpl& Implementation() override { return *m_objIDialogImpl; }
    void Init(const QString& sLoggedInUser) override;
    void InitPendingReasons(const QString& sCriteriaFile) override;
    void InitMTReview(const QString& sCriteriaFile) override;
    void InitDisplay();
    void Show(bool bSetFocus) override;
    void ShowMTReviewSmartComboBox() override;
    void ShowPendingReasonSmartComboBox() override;
    void SaveMTReviewXML() override;
    void LoadMTReviewXML() override;
    void SavePendingReasonXML() override;
    void LoadPendingReasonXML(bool bIsNewlySplit) override;

    bool MTReviewGridIsEmpty() override;
    bool PendingReasonGridIsEmpty() override;
    bool MTReviewGridHasNewItems();
    bool PendingReasonGridHasNewItems();
    void ResolveSelectedPendingReason(const QString& sBookmarkName) override;
    void ReviseGradingScore() override;
    void SelectEmptyMTReviewRow() override;
    void SelectEmptyPendingReasonRow() override;
    void SelectLatestMTReviewComment() override;
    void SelectLatestPendingReasonComment() override;
    bool InRDRCorrectionMode() override;
    void Toggle100PercentGrade() override;
    void ToggleMTReviewDisplay(bool qaHeaderIsDisplayed) override;
    void TogglePendingReasonDisplay(bool qaHeaderIsDisplayed) override;
    void MoveFromBookMarkCell() override;
    bool MTReviewGridVisible() override;
    bool PendingReasonGridVisible() override;
    bool AllowRDRCorrection() override;
    void SetActiveGridFocus(qint32 newActiveGrid) override;
    void RemoveNewMTRCEntriesFromGridAndDoc() override;
    void DisableNewModificationsToMTRCGrid() override;
    void SetActiveGrid(qint32 newActiveGrid) override;
    qint32 GetActiveGrid() override;
    void SetPendingReasonXMLFile(const QString& sFile) override;
    void setIgnoreRowFocus(bool bIgnore) override;

    // For the host and tests.
    ctlV10QAReview& Control() { return *m_v10QAReviewCtl; }
    forms::Control& Extender() { return *m_extender; }
    forms::bridge::ReviewCriteriaPicker* MTReviewPicker() { return m_frmMTReviewEnhanced.get(); }
    forms::bridge::ReviewCriteriaPicker* PendingReasonPicker() { return m_frmPendingReasonSmartComboBox.get(); }

private:
    void ResetIDialogImpl();
    void SetTools(std::initializer_list<std::pair<qint32, bool>> tools);
    void ShowComboBox(forms::bridge::ReviewCriteriaPicker* picker, bool bMTReview);
    void Picked(const char* handler, const std::function<void()>& addRow);
    // A forwarded command: logged under the dialog's name, the fallback on failure.
    template <class R, class F>
    R forward(const char* name, R fallback, F&& call);

    V10DialogHost& m_host;
    // The host form owns the control while it lives; the dialog removes it when it goes first.
    QPointer<ctlV10QAReview> m_v10QAReviewCtl;
    std::unique_ptr<forms::Control> m_extender;
    std::unique_ptr<clsIDialogImpl> m_objIDialogImpl;
    std::unique_ptr<forms::bridge::ReviewCriteriaPicker> m_frmPendingReasonSmartComboBox, m_frmMTReviewEnhanced;
    // Where the keyboard was when the picker showed: a pick gives it back there.
    PickSide m_pickSide;
    std::vector<com::Subscription> m_subscriptions, m_prPickerSubscriptions, m_mtPickerSubscriptions;
};

}  // namespace qareview
