#pragma once
// ctlV10QAReview: the version-10 review control of the header area. It stacks the
// pending-reason grid over the MT-review grid, folds either to a strip, keeps the active
// grid with its help line, ties every grid row to a bracketed, highlighted bookmark of the
// dictation document, and passes the dialog's commands to the grids.
// Split by job: V10ReviewLayout (set-up, layout, display), V10ReviewActiveGrid (the active
// grid and its help line), V10ReviewBookmarks (the document side and the grids' events),
// V10ReviewGrading (files, grading, row commands).
#include "V10ReviewLinks.h"
#include "platform/com/Events.h"

#include <QString>
#include <QWidget>
#include <memory>
#include <vector>

namespace forms {
class Control;
}
namespace reviewgrid {
class v10MTReviewGridCtl;
class v10PendingReasonGridCtl;
}  // namespace reviewgrid

namespace qareview {

inline constexpr qint32 kMTReviewGrid = 0, kPendingReasonGrid = 1;

class ctlV10QAReview : public QWidget {
public:
    // Design size in twips.
    static constexpr double kDesignWidth = 18756, kDesignHeight = 3732;
    explicit ctlV10QAReview(V10ReviewHost& host, QWidget* parent = nullptr);
    ~ctlV10QAReview() override;

    // ---- Set-up, layout and display
    // objExtender: the host's wrapper of this control, kept alive by the dialog.
    void Init(const QString& sLoggedInUser, forms::Control* objExtender);
    void InitPendingReasonGrid(const QString& sPendingReasonCriteriaFile);
    void InitMTReviewGrid(const QString& sMTReviewCriteriaFile);
    void InitDisplay();
    void Display(bool bSetFocus);
    void Hide();
    void SetGridFocus();
    void ToggleMTReviewDisplay(bool qaHeaderIsDisplayed);
    void TogglePendingReasonDisplay(bool qaHeaderIsDisplayed);
    qint16 GetQAHeaderMode();
    float AdjustHeightAndPosition(bool bPendingReasonVisible, bool bMTReviewVisible);

    // ---- Active grid
    qint32 ActiveGrid() const;
    // The checked change: may refuse, and shows the grid that becomes active.
    void setActiveGrid(qint32 newActiveGrid);

    // ---- Bookmarks, grid events and forwarding
    bool MTReviewGridVisible();
    bool PendingReasonGridVisible();
    void MoveFromBookMarkCell();
    bool AllowRDRCorrection();
    void SetActiveGridFocus(qint32 newActiveGrid);
    void RemoveNewMTRCEntriesFromGridAndDoc();
    void DisableNewModificationsToMTRCGrid();
    QString PendingReasonXMLFile();
    void setPendingReasonXMLFile(const QString& sFile);
    void setIgnoreRowFocus(bool bIgnore);
    void ReplaceOrginalWithCorrected(const QString& sCorrection);

    // ---- Files, grading and row commands
    void SaveMTReviewXML();
    void LoadMTReviewXML();
    void SavePendingReasonXML();
    void LoadPendingReasonXML(bool bIsNewlySplit);
    bool MTReviewGridIsEmpty();
    bool MTReviewGridHasNewItems();
    bool PendingReasonGridIsEmpty();
    bool PendingReasonGridHasNewItems();
    void ReviseGradingScore();
    void Toggle100PercentGrade();
    bool InRDRCorrectionMode();
    void ResolveSelectedPendingReason(const QString& bookmarkName);
    void AddMTRCGridRowFromComboboxSelection(QString& description, const QString& sTranscribed,
                                             const QString& sDictated, const QString& sComments);
    void AddPRGridRowFromComboboxSelection(QString& description);
    void SelectEmptyMTReviewRow();
    void SelectEmptyPendingReasonRow();
    void SelectLatestMTReviewComment();
    void SelectLatestPendingReasonComment();

    com::Event<> SetGridFocusEvent;

    // The grids and their wrappers, for the dialog and for tests.
    reviewgrid::v10MTReviewGridCtl& MTReviewGrid() { return *m_mtGrid; }
    reviewgrid::v10PendingReasonGridCtl& PendingReasonGrid() { return *m_prGrid; }
    forms::Control& MTReviewGridVBCtl() { return *m_mtGridVB; }
    forms::Control& PendingReasonGridVBCtl() { return *m_prGridVB; }

protected:
    void focusInEvent(QFocusEvent* event) override;

private:
    // The key preview's handler (shortcuts of the header area).
    void UserControl_KeyDown(qint16 nKeyCode, qint16 nShift);
    void InitGrid(bool bPendingReasons, const QString& sCriteriaFile);
    void InitActiveGrid();
    void InitPendingReasonDisplay();
    void InitMTReviewDisplay();
    // Whole path of the dictation's file, empty (logged) when its identifier is no number.
    QString DictationFile(const QString& sExtension);
    void ToggleDisplay(bool bPendingReasons, bool qaHeaderIsDisplayed);

    void SetActiveGrid(qint32 newActiveGrid);
    void SetActiveGridToolTip();

    reviewgrid::v10MTReviewGridCtl& mtGrid(const char* operation);
    reviewgrid::v10PendingReasonGridCtl& prGrid(const char* operation);
    void subscribeGridEvents(bool bPendingReasons);
    void SelectBookmark(const QString& name);
    void CreateBookmark(const QString& name, const QString& text, bool isPendingReason);
    bool DeleteBookmark(const QString& name);
    void UpdateBookmark(const QString& name, const QString& text, bool isPendingReason);
    void ResolveBookmark(const QString& name, bool resolve);
    void RowFocus(qint32 eGrid, const QString& name);
    void DocumentIsGraded(bool isGraded);
    void ReviseScore();
    // The shared sequence of the four selection moves.
    template <class Move>
    void moveSelection(const char* operation, qint32 eGrid, Move&& move);

    V10ReviewHost& m_host;
    reviewgrid::v10MTReviewGridCtl* m_mtGrid;
    reviewgrid::v10PendingReasonGridCtl* m_prGrid;
    std::unique_ptr<forms::Control> m_prGridVB, m_mtGridVB;
    // The typed interfaces: set once a grid got its criteria.
    bool m_prGridReady = false, m_mtGridReady = false;
    std::vector<com::Subscription> m_prSubscriptions, m_mtSubscriptions;

    qint32 m_eActiveGrid = kMTReviewGrid;
    bool m_bIgnoreRowFocus = false;
    bool m_bPendingReasonGridVisible = false, m_bMTReviewGridVisible = false;
    qint16 m_nPendingReasonGridTop = 0, m_nPendingReasonGridHeight = 0;
    qint16 m_nMTReviewGridTop = 0, m_nMTReviewGridHeight = 0;
    qint16 m_nCollapsedGridHeight = 40;
    QString m_sLoggedInUser;
    forms::Control* m_extender = nullptr;
};

}  // namespace qareview
