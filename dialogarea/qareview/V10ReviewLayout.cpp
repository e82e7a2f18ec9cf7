// The version-10 review control's set-up for the session and for each dictation, the
// layout of its two grids, showing, hiding, focus and the two display toggles.
#include "ctlV10QAReview.h"
#include "KeyboardSideFrame.h"
#include "ReviewHelp.h"
#include "ReviewKeyPreview.h"
#include "ReviewWordOps.h"

#include "dialogarea/EditorFace.h"
#include "platform/forms/Control.h"
#include "platform/keyboard/KeysWhereAimed.h"
#include "platform/reviewgrid/v10MTReviewGridCtl.h"
#include "platform/reviewgrid/v10PendingReasonGridCtl.h"
#include "platform/runtime/Error.h"
#include "shared/trace/Procedure.h"
#include "shared/trace/modAppTrace.h"

#include <QDir>
#include <QRegularExpression>
#include <cmath>

using trace::Procedure;

namespace qareview {
namespace {

constexpr qint32 kV10Interface = 2;
// The host hands over modes as plain numbers and they are compared with these values directly, so
// the numbers must match the host's. Both WorkQueueMode and StateWorkQueueMode are read against
// this list.
enum Mode : qint32 { kNormal = 0, kPendingListReview = 1, kMTReviewOriginal = 2, kRDR = 3, kMTReviewCurrent = 4 };

const QString kNoRecord = QStringLiteral(
    "A serious error occured loading this dictation and initaliazing the grading grid (CurrentUtteranceInfo "
    "missing), please load another dictation.");

void traceLine(const Procedure& proc, const QString& message) { modAppTrace::GlobalTrace(proc.source(), message); }

// Traces the entry and the exit of a set-up operation.
class Entering {
public:
    explicit Entering(const Procedure& proc) : m_proc(proc) { traceLine(m_proc, QStringLiteral("Entering sub.")); }
    // Runs on a normal return and also when an exception unwinds the caller, so the exit line
    // follows the entry line either way.
    ~Entering() { traceLine(m_proc, QStringLiteral("Exiting sub.")); }

private:
    // Held by reference: declare the Procedure before the Entering in each function, so that it is
    // still alive when the exit is traced.
    const Procedure& m_proc;
};

}  // namespace

// The two grids are Qt children of the control, while the forms::Control wrappers belong to it
// through unique_ptr. The wrappers are built from the grid pointers, and members are initialised
// in the order the class declares them, so the grids have to stay declared ahead of their
// wrappers.
ctlV10QAReview::ctlV10QAReview(V10ReviewHost& host, QWidget* parent)
    : QWidget(parent),
      m_host(host),
      m_mtGrid(new reviewgrid::v10MTReviewGridCtl(this)),
      m_prGrid(new reviewgrid::v10PendingReasonGridCtl(this)),
      m_prGridVB(std::make_unique<forms::Control>(QStringLiteral("v10PendingReasonGridVBCtl"),
                                                   QStringLiteral("v10PendingReasonGridCtl"), m_prGrid)),
      m_mtGridVB(std::make_unique<forms::Control>(QStringLiteral("v10MTReviewGridVBCtl"),
                                                   QStringLiteral("v10MTReviewGridCtl"), m_mtGrid)) {
    // These positions are the ones Init later records as the full layout. The upper grid reaches
    // from 0 to 1692 and the lower one starts at 1680, which gives the overlap of 12 units that
    // the raise below settles.
    m_prGridVB->setGeometry(0, 0, 18732, 1692);
    m_mtGridVB->setGeometry(0, 1680, 18732, 2052);
    // It shows in the header's place.
    forms::isAPanel(*this);
    m_prGrid->raise();  // in front of the MT-review grid where the two overlap
    BindReviewHelp(*m_mtGrid);
    BindReviewHelp(*m_prGrid);
    setFocusPolicy(Qt::StrongFocus);
    // The control sees every key before its grids, which still get it.
    auto* preview = new ReviewKeyPreview(this, [this](qint32 code, qint32 shift) {
        UserControl_KeyDown(qint16(code), qint16(shift));
        return false;
    });
    preview->watch(*m_mtGrid);
    preview->watch(*m_prGrid);
    new KeyboardSideFrame(*this, {m_prGrid, m_mtGrid});
}

// The grids outlive this body, since the QWidget base deletes its children last. Dropping the
// subscriptions first keeps a late grid event from reaching a control whose members are already
// gone.
ctlV10QAReview::~ctlV10QAReview() {
    m_prSubscriptions.clear();
    m_mtSubscriptions.clear();
}

// Records the session's user, the extender and the full grid layout. The positions are read back
// from the wrappers, so this has to run while both grids still have their full size: after
// AdjustHeightAndPosition has collapsed one, its 40 would be stored as the full height.
// InitDisplay and AdjustHeightAndPosition work from the recorded values.
void ctlV10QAReview::Init(const QString& sLoggedInUser, forms::Control* objExtender) {
    Procedure proc(QStringLiteral("ctlV10QAReview.Init"));
    Entering entering(proc);
    proc.inner([&] {
        proc.step();
        InitActiveGrid();
        m_bIgnoreRowFocus = false;
        m_nCollapsedGridHeight = 40;
        // The layout is kept in 16-bit whole numbers, so tops and heights must stay within 32767;
        // those set in the constructor go no higher than 2052.
        m_nPendingReasonGridTop = qint16(std::lround(m_prGridVB->Top()));
        m_nPendingReasonGridHeight = qint16(std::lround(m_prGridVB->Height()));
        m_nMTReviewGridTop = qint16(std::lround(m_mtGridVB->Top()));
        m_nMTReviewGridHeight = qint16(std::lround(m_mtGridVB->Height()));
        m_sLoggedInUser = sLoggedInUser;
        m_extender = objExtender;
        proc.step();
        m_prGrid->SetLoggedInUser(m_sLoggedInUser);
        m_mtGrid->SetLoggedInUser(m_sLoggedInUser);
    });
}

void ctlV10QAReview::InitPendingReasonGrid(const QString& sPendingReasonCriteriaFile) {
    InitGrid(true, sPendingReasonCriteriaFile);
}

void ctlV10QAReview::InitMTReviewGrid(const QString& sMTReviewCriteriaFile) { InitGrid(false, sMTReviewCriteriaFile); }

// Common path of the two public set-ups; the flag picks the grid, its wrapper and the name used in
// the trace. Events are subscribed last, so on the first call nothing the grid fires while it is
// reset and filled is handled here.
void ctlV10QAReview::InitGrid(bool bPendingReasons, const QString& sCriteriaFile) {
    Procedure proc(bPendingReasons ? QStringLiteral("ctlV10QAReview.InitPendingReasonGrid")
                                   : QStringLiteral("ctlV10QAReview.InitMTReviewGrid"));
    Entering entering(proc);
    proc.inner([&] {
        proc.step();
        reviewgrid::ReviewGridTable& grid = bPendingReasons ? static_cast<reviewgrid::ReviewGridTable&>(*m_prGrid)
                                                            : static_cast<reviewgrid::ReviewGridTable&>(*m_mtGrid);
        // Follows the extender's width less 70, so an extender 18802 wide gives the constructor's
        // 18732. Without an extender the width stays as it was.
        if (m_extender) (bPendingReasons ? m_prGridVB : m_mtGridVB)->setWidth(m_extender->Width() - 70);
        QString file = sCriteriaFile;
        grid.ResetGrid();
        grid.LoadCriteria(file);
        subscribeGridEvents(bPendingReasons);
    });
}

// Derives both visibility flags and the active grid from the host's current mode, overwriting
// whatever the toggles left. It runs from Init and again from InitDisplay, so every dictation
// starts from the mode's defaults.
void ctlV10QAReview::InitActiveGrid() {
    Procedure proc(QStringLiteral("ctlV10QAReview.InitActiveGrid"));
    proc.inner([&] {
        proc.step();
        const qint32 mode = m_host.WorkQueueMode();
        m_bPendingReasonGridVisible =
            m_host.PendingReasonInterface() == kV10Interface && mode != kMTReviewCurrent && mode != kMTReviewOriginal;
        // The MT-review grid is hidden in normal mode, and in pending-list mode unless the user is
        // enabled for MT review; in the other modes it shows. In mode 3 with interface 2, for
        // example, both grids are visible.
        m_bMTReviewGridVisible = mode != kNormal && !(mode == kPendingListReview && !m_host.EnabledForMTReview());
        // The choice looks at the mode alone, not at the flags above: in mode 0 with an interface
        // other than 2 the pending-reason grid is active although both grids are hidden.
        SetActiveGrid(mode == kNormal || mode == kPendingListReview ? kPendingReasonGrid : kMTReviewGrid);
    });
}

// Prepares the control for a newly loaded dictation. The last one may have left a grid collapsed
// or moved, so the layout recorded by Init is restored before the grids are filled; Init therefore
// has to come first.
void ctlV10QAReview::InitDisplay() {
    Procedure proc(QStringLiteral("ctlV10QAReview.InitDisplay"));
    Entering entering(proc);
    proc.inner([&] {
        proc.step();
        InitActiveGrid();
        m_prGridVB->setTop(m_nPendingReasonGridTop);
        m_prGridVB->setHeight(m_nPendingReasonGridHeight);
        m_mtGridVB->setTop(m_nMTReviewGridTop);
        m_mtGridVB->setHeight(m_nMTReviewGridHeight);
        proc.step();
        InitPendingReasonDisplay();
        InitMTReviewDisplay();
    });
}

// Only a numeric identifier names a file of this dictation: anything else could name
// another dictation's file or one outside the download folder.
QString ctlV10QAReview::DictationFile(const QString& sExtension) {
    const QString id = m_host.CurrentlyEditedUtterance();
    static const QRegularExpression digits(QStringLiteral("^[0-9]+$"));
    if (!digits.match(id).hasMatch()) {
        modAppTrace::GlobalErrorsLog(QStringLiteral("ctlV10QAReview.DictationFile"),
                                     QStringLiteral("The dictation identifier \"%1\" is not a number: the review "
                                                    "grid gets no file, and its entries are not saved.")
                                         .arg(id));
        // Callers pass the empty name on to the grid's InitGrid as it is.
        return {};
    }
    // For identifier 12345 and extension ".pr" the result is Downloads/Local_12345.pr under the
    // application's path.
    return QDir(modAppTrace::AppPath()).filePath(QStringLiteral("Downloads/Local_") + id + sExtension);
}

// Resets the grid before asking for the record, so rows of the previous dictation are gone even
// when there is none. A missing record is reported, but the grid is still initialised, with an
// empty version and file name.
void ctlV10QAReview::InitPendingReasonDisplay() {
    Procedure proc(QStringLiteral("ctlV10QAReview.InitPendingReasonDisplay"));
    proc.logged([&] {
        proc.step();
        m_prGrid->ResetGrid();
        QString version, file;
        if (const std::optional<ReviewRecord> record = m_host.CurrentUtteranceInfo()) {
            version = record->DocumentVersion;
            file = DictationFile(QStringLiteral(".pr"));
        } else {
            QString text = kNoRecord;
            modAppTrace::ErrMsgBox(text, 4096, QStringLiteral("Error"));
        }
        m_prGrid->InitGrid(qint32(GetQAHeaderMode()), version, file);
    });
}

// Unlike the pending-reason set-up, this one cannot go on without a record, because the uploader,
// the version and the permission all come from it.
void ctlV10QAReview::InitMTReviewDisplay() {
    Procedure proc(QStringLiteral("ctlV10QAReview.InitMTReviewDisplay"));
    proc.logged([&] {
        proc.step();
        m_mtGrid->ResetGrid();
        const std::optional<ReviewRecord> record = m_host.CurrentUtteranceInfo();
        if (!record) {
            QString text = kNoRecord;
            modAppTrace::ErrMsgBox(text, 4096, QStringLiteral("Error"));
            // Leaves the operation after the message, before the record is dereferenced below.
            rt::raise(rt::err::ObjectNotSet, QStringLiteral("CurrentUtteranceInfo missing"));
        }
        proc.step();
        QString uploader = record->DocumentUploadFullName;
        // This test reads the state object's mode, while GetQAHeaderMode reads the session
        // settings' mode; the two come from different host calls and need not be exchanged for one
        // another.
        QString name = m_host.StateWorkQueueMode() == kRDR ? m_host.CurrentDictationReviewerName()
                                                           : m_host.TranscriptionistName();
        QString version = record->DocumentVersion;
        QString gradingFile = DictationFile(QStringLiteral(".qag"));
        // Stands for "no line count": 0 or a negative count goes to the grid as -1, a count of 120
        // as 120.
        double lineCount = -1;
        if (const qint32 lines = m_host.CurrentDictationLineCount(); lines > 0) lineCount = lines;
        // All four conditions must hold. The uploader is compared with the logged-in user by
        // exact, case-sensitive text, and equal names give false.
        bool mayView = uploader != m_sLoggedInUser && m_host.EnabledForMTReview() && m_host.CanViewOtherMTReviews() &&
                       record->HasMTReviewSGPermission;
        // Comes after the choice of name above because it overrides it: in pending-list mode
        // without the record's permission, the uploader's name is shown.
        if (!record->HasMTReviewSGPermission && m_host.StateWorkQueueMode() == kPendingListReview) name = uploader;
        m_mtGrid->InitGrid(uploader, name, qint32(GetQAHeaderMode()), version, gradingFile, lineCount, mayView);
    });
}

// Translates the work-queue mode into the grids' own header mode. It is not simply the mode plus
// one: 0, 1 and 2 become 1, 2 and 3, but 4 stays 4 and 3 becomes 5. A mode outside the list gives
// 0.
qint16 ctlV10QAReview::GetQAHeaderMode() {
    Procedure proc(QStringLiteral("ctlV10QAReview.GetQAHeaderMode"));
    qint16 mode = 0;
    proc.logged([&] {
        proc.step();
        switch (m_host.WorkQueueMode()) {
        case kNormal: mode = 1; break;
        case kPendingListReview: mode = 2; break;
        case kMTReviewOriginal: mode = 3; break;
        case kMTReviewCurrent: mode = 4; break;
        case kRDR: mode = 5; break;
        default: mode = 0;
        }
    });
    return mode;
}

// Places both grids for the given visibility and returns their summed height. It works from the
// recorded layout rather than the present one, so repeated calls with the same flags agree. With
// the constructor's sizes, both visible give 1692 + 2052 = 3744, the upper alone 1692 + 40 = 1732,
// the lower alone 40 + 2052 = 2092, and neither gives 0.
float ctlV10QAReview::AdjustHeightAndPosition(bool bPendingReasonVisible, bool bMTReviewVisible) {
    Procedure proc(QStringLiteral("ctlV10QAReview.AdjustHeightAndPosition"));
    float height = 0;
    proc.logged([&] {
        proc.step();
        const qint16 pt = m_nPendingReasonGridTop, ph = m_nPendingReasonGridHeight;
        const qint16 mt = m_nMTReviewGridTop, mh = m_nMTReviewGridHeight, c = m_nCollapsedGridHeight;
        m_prGridVB->setTop(pt);
        m_prGridVB->setHeight(bPendingReasonVisible ? ph : bMTReviewVisible ? c : 0);
        // When it is alone the MT-review grid moves up to the other grid's top; the collapsed
        // pending-reason grid keeps that top too and lies in front of it.
        m_mtGridVB->setTop(!bPendingReasonVisible && bMTReviewVisible ? pt : mt);
        m_mtGridVB->setHeight(bMTReviewVisible ? mh : bPendingReasonVisible ? c : 0);
        height = float(m_prGridVB->Height() + m_mtGridVB->Height());
    });
    return height;
}

// Applies the two visibility flags to the screen. The grids are told first, then the extender is
// sized, and only then is it shown, so it appears at its final height. A grid that is not ready is
// skipped, but its height still follows its flag.
void ctlV10QAReview::Display(bool bSetFocus) {
    Procedure proc(QStringLiteral("ctlV10QAReview.Display"));
    proc.inner([&] {
        proc.step();
        if (m_prGridReady) {
            m_prGrid->setIsDisplayed(m_bPendingReasonGridVisible);
            m_prGrid->LeaveBookmarkCell();
        }
        if (m_mtGridReady) {
            m_mtGrid->setIsDisplayed(m_bMTReviewGridVisible);
            m_mtGrid->LeaveBookmarkCell();
        }
        proc.step();
        if (!m_extender) rt::raise(rt::err::ObjectNotSet);
        m_extender->setHeight(AdjustHeightAndPosition(m_bPendingReasonGridVisible, m_bMTReviewGridVisible));
        m_extender->widget()->setVisible(true);
        if (bSetFocus) SetGridFocus();
    });
}

// Hides the extender and leaves both visibility flags alone, so a later Display brings back the
// same grids.
void ctlV10QAReview::Hide() {
    Procedure proc(QStringLiteral("ctlV10QAReview.Hide"));
    proc.inner([&] {
        if (!m_extender) rt::raise(rt::err::ObjectNotSet);
        m_extender->widget()->setVisible(false);
    });
}

// Any active value other than the MT-review grid sends the focus to the pending-reason grid.
void ctlV10QAReview::SetGridFocus() {
    Procedure proc(QStringLiteral("ctlV10QAReview.SetGridFocus"));
    proc.inner([&] { (ActiveGrid() != kMTReviewGrid ? m_prGridVB : m_mtGridVB)->widget()->setFocus(); });
}

void ctlV10QAReview::ToggleMTReviewDisplay(bool qaHeaderIsDisplayed) { ToggleDisplay(false, qaHeaderIsDisplayed); }

void ctlV10QAReview::TogglePendingReasonDisplay(bool qaHeaderIsDisplayed) { ToggleDisplay(true, qaHeaderIsDisplayed); }

// Screen updating comes back on every path of the MT-review toggle.
void ctlV10QAReview::ToggleDisplay(bool bPendingReasons, bool qaHeaderIsDisplayed) {
    Procedure proc(dialogarea::areaContext(), bPendingReasons ? QStringLiteral("ctlV10QAReview.TogglePendingReasonDisplay")
                                                            : QStringLiteral("ctlV10QAReview.ToggleMTReviewDisplay"));
    Entering entering(proc);
    proc.logged([&] {
        proc.step();
        QStringList names = bPendingReasons ? m_prGrid->BookmarkNames() : m_mtGrid->BookmarkNames();
        // A reference to the member itself, so flipping it below changes what Display and
        // AdjustHeightAndPosition see.
        bool& visible = bPendingReasons ? m_bPendingReasonGridVisible : m_bMTReviewGridVisible;
        const qint32 self = bPendingReasons ? kPendingReasonGrid : kMTReviewGrid;
        const qint32 other = bPendingReasons ? kMTReviewGrid : kPendingReasonGrid;
        {
            // Stays empty for the pending-reason toggle. The inner braces end its life before
            // Display runs, so the document's updating is back on by the time the control is laid
            // out again.
            std::optional<ScreenUpdatingOff> screen;
            if (!bPendingReasons) screen.emplace(m_host.CurrentDoc());
            visible = !visible;
            // Hiding a grid makes the other one active, even if that one is hidden as well.
            SetActiveGrid(visible ? self : other);
            // The host takes its argument by modifiable reference; the copy keeps it from changing
            // the member flag.
            bool show = visible;
            m_host.ToggleDisplayedBookmarks(names, show);
        }
        // With the header hidden only the flags, the active grid and the bookmarks change; the
        // next Display applies the new layout.
        if (!qaHeaderIsDisplayed) return;
        proc.step();
        traceLine(proc, QStringLiteral("Header is displayed."));
        Display(false);
        // Display has just done this layout; the repeated call serves to get the total height for
        // the dialog controller. Focus is not requested here or in Display, so toggling leaves it
        // where it was.
        m_host.Fire_CurrentDialogHeight(AdjustHeightAndPosition(m_bPendingReasonGridVisible, m_bMTReviewGridVisible),
                                        false);
        m_host.RefreshContainer();
    });
}

}  // namespace qareview
