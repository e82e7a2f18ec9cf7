#pragma once
// ctlV9QAReview: the version-9 grading grid's user control. It gives the grid the current
// dictation's settings and turns the grid's bookmark events into edits of the dictation
// document: an error "in the text" is a bookmark over the text the grid asked for.
#include "V9ReviewLinks.h"

#include <QWidget>

namespace qareview {

class ctlV9QAReview : public QWidget {
    Q_OBJECT
public:
    static constexpr const char* kClassName = "QuillonMT.ctlV9QAReview";
    // The stored notice the grid starts with.
    static const QString kStoredNotification;

    ctlV9QAReview(V9ReviewState& state, V9ReviewHost& host, QWidget* parent = nullptr);
    ~ctlV9QAReview() override;

    void Init(const QString& sGradingCriteriaFile);
    void AddGridRowFromComboboxSelection(const QString& description);
    void InitGrid();
    void Display();
    void MoveFromBookMarkCell();
    void LoadXML();
    void Hide();
    void SelectBookmark(const QString& sBkmk);
    void CreateBookmark(const QString& bookmark, const QString& newvalue);
    void UpdateBookmark(const QString& sBkmk, const QString& sBkmkVal);
    void DeleteBookmark(const QString& sBkmk);
    void SaveXML();
    bool GridIsEmpty();
    void SelectEmptyRow();
    void SelectLatestComment();

    // A document operation started from the grid is done: the grid wants the focus back.
    com::Event<> SetGridFocus;

    V9GradeGrid& HeaderCtl1() { return *m_grid; }

private:
    // The framer's grid-selection switch is on only while the row is chosen; a failure is
    // logged under sSource.
    void selectGridRow(bool bLatestComment, const QString& sSource);
    void UserControl_KeyDown(qint32 keyCode, qint32 shift);

    V9ReviewState& m_state;
    V9ReviewHost& m_host;
    std::unique_ptr<V9GradeGrid> m_grid;
    std::vector<com::Subscription> m_headerctrlEvents;
    QWidget* m_objExtender = nullptr;
};

// Lets forms create the control by its identifier.
void registerV9ReviewControl(V9ReviewState& state, V9ReviewHost& host);

}  // namespace qareview
