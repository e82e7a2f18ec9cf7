/*
 * Adapts the review library's grading grid and the criterion picker to the two interfaces through
 * which the version-9 dialog drives them. Calls go straight down to the wrapped part, with small
 * conversions where the signatures or units differ. Events travel the other way: each adapter
 * subscribes in its constructor and fires its own event of the same name with the same arguments.
 * Callers receive the adapters from two factory functions and own them through the interface
 * pointer.
 */
#include "V9ReviewParts.h"
#include "ReviewHelp.h"

#include "platform/com/Factory.h"
#include "platform/forms/Twips.h"
#include "platform/forms/bridge/ReviewCriteriaPicker.h"
#include "platform/reviewgrid/HeaderCtl.h"

#include <vector>

namespace qareview {
namespace {

class HeaderCtlGrid final : public V9GradeGrid {
public:
    // Needs an object whose grid() is not null. The parameter is moved into m_object first, so the
    // grid has to be fetched through the member and not through the emptied parameter.
    HeaderCtlGrid(std::shared_ptr<reviewgrid::HeaderCtlObject> object, QWidget* parent)
        : m_object(std::move(object)), m_grid(*m_object->grid()) {
        m_grid.setParent(parent);
        // The handlers capture this, so the adapter must keep its address; it is created on the
        // heap and handed out by pointer.
        m_events.push_back(m_grid.CreateBookmark.subscribe(
            [this](const QString& bookmark, const QString& newvalue) { CreateBookmark.fire(bookmark, newvalue); }));
        m_events.push_back(m_grid.DeleteBookmark.subscribe([this](const QString& bookmark) { DeleteBookmark.fire(bookmark); }));
        m_events.push_back(m_grid.RowFocus.subscribe([this](const QString& bookmark) { RowFocus.fire(bookmark); }));
        m_events.push_back(m_grid.updatebookmark.subscribe(
            [this](const QString& bookmark, const QString& newvalue) { updatebookmark.fire(bookmark, newvalue); }));
    }

    void LoadCriteria(const QString& sFile) override {
        // The grid's LoadCriteria gets a local copy, which leaves the caller's constant string
        // untouched.
        QString file = sFile;
        m_grid.LoadCriteria(file);
    }
    void ResetGrid() override { m_grid.ResetGrid(); }
    void AddRowFromSelection(const QString& description) override { m_grid.AddRowFromSelection(description); }
    void FinishSave() override { m_grid.FinishSave(); }
    bool IsEmpty() override { return m_grid.IsEmpty(); }
    void LoadXml() override { m_grid.LoadXml(); }
    void LeaveBookmarkCell() override { m_grid.LeaveBookmarkCell(); }
    void SaveXml() override { m_grid.SaveXml(); }
    void SelectEmptyRow() override { m_grid.SelectEmptyRow(); }
    void SelectLatestComment() override { m_grid.SelectLatestComment(); }
    void setLineCount(double dLineCount) override { m_grid.setLineCount(dLineCount); }
    void setTranscriptionistName(const QString& sName) override { m_grid.setTranscriptionistName(sName); }
    void setGradesXMLFile(const QString& sFile) override { m_grid.setGradesXMLFile(sFile); }
    void setNotification(const QString& sText) override { m_grid.setNotification(sText); }
    void setMode(qint32 nMode) override { m_grid.setMode(nMode); }
    void setReviewScore(double dScore) override { m_grid.setReviewScore(dScore); }
    void setNewRowStamp(const QString& sReviewer, const QString& sVersion) override {
        m_grid.setNewRowStamp(sReviewer, sVersion);
    }
    // The interface speaks twips and the widget pixels: at 96 dots per inch a pixel is 15 twips,
    // so 15000 twips make 1000 pixels. The height is kept.
    void setWidth(double dTwips) override { m_grid.resize(forms::toPixels(dTwips), m_grid.height()); }
    void setVisible(bool bVisible) override { m_grid.setVisible(bVisible); }
    void SetFocus() override { m_grid.setFocus(); }
    // Replaces the interface's null default, so the control's key preview has a widget to watch.
    QWidget* widget() override { return &m_grid; }

private:
    // Keeps alive the object that m_grid refers to. The order of these members matters: m_grid is
    // initialised from m_object, and m_events, declared last, is destroyed first, ending the
    // subscriptions before the object is released.
    std::shared_ptr<reviewgrid::HeaderCtlObject> m_object;
    reviewgrid::HeaderCtl& m_grid;
    std::vector<com::Subscription> m_events;
};

class SmartComboboxPicker final : public CriteriaPicker {
public:
    SmartComboboxPicker()
        : m_pick(m_picker.criteriaSelected.subscribe([this](const QString& description) { criteriaSelected.fire(description); })) {
        BindReviewHelp(m_picker);
    }

    win::HWND WindowHandle() override { return m_picker.WindowHandle(); }
    void ShowList() override { m_picker.ShowList(); }
    qint32 FormHeight() override { return m_picker.FormHeight(); }
    qint32 FormWidth() override { return m_picker.FormWidth(); }
    void SetFilterText(const QString& sText) override { m_picker.SetFilterText(sText); }
    // The criteria kind is fixed here because the interface has no parameter for it.
    void InitGradingCriteria(const QString& sFile) override {
        m_picker.InitCriteria(sFile, forms::bridge::ReviewCriteriaPicker::kMTReview);
    }
    void LoadCriteriaList() override { m_picker.LoadCriteriaList(); }
    void setEnhancedMode(bool bEnhanced) override { m_picker.setEnhancedMode(bEnhanced); }

private:
    // Must stay declared before m_pick, whose initialiser subscribes to this picker's event.
    forms::bridge::ReviewCriteriaPicker m_picker;
    com::Subscription m_pick;
};

}  // namespace

// The picker takes no parent, so its lifetime rests with the returned pointer alone.
std::unique_ptr<CriteriaPicker> NewSmartCombobox() { return std::make_unique<SmartComboboxPicker>(); }

// Each call creates a new grid object, shared into the adapter, and makes the given widget the
// parent of its grid.
std::unique_ptr<V9GradeGrid> NewHeaderCtl(QWidget* parent) {
    return std::make_unique<HeaderCtlGrid>(com::create<reviewgrid::HeaderCtlObject>(QString::fromLatin1(reviewgrid::HeaderCtl::progId)),
                                           parent);
}

}  // namespace qareview
