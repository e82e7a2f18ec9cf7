#pragma once
// "Quillon MT - Choose Columns To Display": which columns of the work-queue list show, and
// in which order. Every column but the first is listed, as displayed (width above 0) or
// hidden; OK builds a new column set from the two lists, Cancel builds none.
#include "clsQueueGridCols.h"
#include "platform/forms/Form.h"

#include <memory>

class QListWidget;

namespace QNMTState {

class frmModifyQueueGrid : public forms::Form {
    Q_OBJECT
public:
    explicit frmModifyQueueGrid(QWidget* parent = nullptr);
    ~frmModifyQueueGrid() override;

    QListWidget* lstGridCols = nullptr;
    QListWidget* lstRemovedCols = nullptr;
    forms::Control& cmdOK;
    forms::Control& cmdCancel;

    // The current set is the window's own collection, not a copy.
    void Init(const std::shared_ptr<clsQueueGridCols>& colCurrentGridColumns);
    // The set a completed OK built; none otherwise (a failed OK hands out nothing).
    std::shared_ptr<clsQueueGridCols> NewGridColumns() const { return m_colNewGridColumns; }
    void MoveSelections(bool bUp);
    void ListSwitch(bool bToHidden);
    void ApplyChanges();

    void cmdUp_Click() { clicked("cmdUp_Click", [this] { MoveSelections(true); }); }
    void cmdDown_Click() { clicked("cmdDown_Click", [this] { MoveSelections(false); }); }
    void cmdRemove_Click() { clicked("cmdRemove_Click", [this] { ListSwitch(true); }); }
    void cmdRetrieve_Click() { clicked("cmdRetrieve_Click", [this] { ListSwitch(false); }); }
    void cmdOK_Click();
    void cmdCancel_Click();

private:
    void clicked(const char* handler, const std::function<void()>& body);
    void ShowEm(const QListWidget& list);

    std::shared_ptr<clsQueueGridCols> m_colCurrentGridColumns, m_colNewGridColumns;
};

}  // namespace QNMTState
