#pragma once
// clsV9QAReviewDialog: the version-9 QA review dialog of the header area (type 9). It
// places its grid control on the main window, sets the review tools of the toolbar for
// the work-queue mode, shows its criterion picker under the text cursor and forwards the
// dialog manager's commands to the control. It holds no review data of its own.
#include "PickSide.h"
#include "V9ReviewLinks.h"
#include "dialogarea/DialogLinks.h"
#include "dialogarea/search/SearchLinks.h"

#include <memory>
#include <vector>

namespace forms {
class Control;
}

namespace qareview {

class ctlV9QAReview;
using DialogImpl = search::SearchDialogImpl;

class clsV9QAReviewDialog : public dialogarea::V9ReviewDialog {
public:
    // Adds the control to the header area's host form (modCaseHeader.ContainerForm).
    clsV9QAReviewDialog(V9ReviewState& state, V9ReviewHost& host, std::unique_ptr<DialogImpl> objIDialogImpl);
    ~clsV9QAReviewDialog() override;

    void Init(const QString& sGradingCriteriaFile) override;
    void InitDisplay();
    void Show() override;
    void InitSmartComboBox(const QString& sGradingCriteriaFile);
    void ShowSmartComboBox() override;
    void SelectEmptyRow() override;
    void SelectLatestComment() override;
    void MoveFromBookMarkCell() override;
    bool GridIsEmpty() override;
    void SaveXML() override;
    void LoadXML() override;
    dialogarea::IDialogImpl& Implementation() override;

    ctlV9QAReview& Control() { return *m_objV9QAReviewDialog; }
    forms::Control& Extender() { return *m_objExtender; }
    // The picker; null in the modes without one.
    CriteriaPicker* Criteria() const { return m_frmCriteria.get(); }

private:
    void ResetIDialogImpl();
    void m_objV9QAReviewDialog_SetGridFocus();
    void m_frmCriteria_criteriaSelected(const QString& description);

    V9ReviewState& m_state;
    V9ReviewHost& m_host;
    forms::Control* m_objExtender = nullptr;
    ctlV9QAReview* m_objV9QAReviewDialog = nullptr;
    std::unique_ptr<DialogImpl> m_objIDialogImpl;
    std::unique_ptr<CriteriaPicker> m_frmCriteria;
    // Where the keyboard was when the picker showed: a pick from the grid gives it back there.
    PickSide m_pickSide;
    std::vector<com::Subscription> m_events;
    com::Subscription m_criteriaEvent;
};

}  // namespace qareview
