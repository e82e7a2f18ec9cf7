// The version-9 grading grid's control: set-up by work-queue mode, the per-dictation
// settings, and the bookmarks of the errors in the text.
#include "ctlV9QAReview.h"

#include "KeyboardSideFrame.h"
#include "ReviewHelp.h"
#include "ReviewKeyPreview.h"
#include "ReviewWordOps.h"
#include "ScopedSwitch.h"

#include "dialogarea/modCaseHeader.h"
#include "platform/forms/ControlTypes.h"
#include "platform/forms/Twips.h"
#include "platform/keyboard/KeysWhereAimed.h"
#include "platform/runtime/Convert.h"
#include "platform/word/Application.h"
#include "platform/word/Document.h"
#include "shared/clientutil/DictationIDs.h"
#include "shared/clientutil/modQuillonClientUtils.h"
#include "shared/trace/Procedure.h"
#include "shared/trace/modAppTrace.h"

#include <QFileInfo>

using trace::Procedure;

namespace qareview {

const QString ctlV9QAReview::kStoredNotification = QStringLiteral(
    "This dictation was edited after being transcribed. Later versions of this dictation are available in WorkWatch.");

namespace {
// In twips: the grid's left edge, and how much narrower than the control Init makes the grid.
constexpr double kGridLeft = 120, kGridWidthMargin = 70;
// The grid's own modes, which Init chooses from the work-queue mode.
constexpr qint32 kModeGrading = 0, kModeRDR = 1;
// The values of Word's wdCollapseStart, wdCollapseEnd, wdCharacter and wdExtend. The last two
// happen to be equal but go to different parameters.
constexpr qint32 kCollapseStart = 1, kCollapseEnd = 0, kCharacter = 1, kExtend = 1;
const QString kLaterVersions = QStringLiteral(
    "This dictation was modified after transcription. Later versions are available in WorkWatch. You are currently "
    "reviewing the original.");

}  // namespace

ctlV9QAReview::ctlV9QAReview(V9ReviewState& state, V9ReviewHost& host, QWidget* parent)
    : QWidget(parent), m_state(state), m_host(host) {
    setObjectName(QStringLiteral("ctlV9QAReview"));
    // It shows in the header's place.
    forms::isAPanel(*this);
    resize(forms::toPixels(17868), forms::toPixels(2340));
    m_grid = m_host.NewHeaderCtl(this);
    // The other methods use the grid without testing it, so a control without one must not come
    // into being.
    if (!m_grid) rt::raise(rt::err::ObjectNotSet);
    // The file, line count and notification set here are starting values; InitGrid replaces them
    // for the dictation being edited.
    m_grid->setGradesXMLFile(QStringLiteral("local_gradingtest.xml"));
    m_grid->setLineCount(100);
    m_grid->setNotification(kStoredNotification);
    m_grid->setMode(kModeGrading);
    BindReviewHelp(*this);
    // The control sees every key before the grid, which still gets it.
    if (QWidget* grid = m_grid->widget()) {
        // A starting size in twips. Init sets the width again once the control has been fitted to
        // its form.
        grid->setGeometry(forms::toPixels(kGridLeft), 0, forms::toPixels(17412), forms::toPixels(2292));
        auto* preview = new ReviewKeyPreview(this, [this](qint32 code, qint32 shift) {
            UserControl_KeyDown(code, shift);
            return false;
        });
        preview->watch(*grid);
        new KeyboardSideFrame(*this, {grid});
        // The runtime's rule: a user control given the focus passes it to its first control,
        // so the grid takes what the reviewer types after a command selected its row.
        setFocusProxy(grid);
    }
}

// The grid's events call into this object, so they are cut off before any of its parts go away.
ctlV9QAReview::~ctlV9QAReview() { m_headerctrlEvents.clear(); }

// Sets the grid up for the work-queue mode and connects its events. Has to run before Display and
// Hide, which need m_objExtender, and after the control got its size.
void ctlV9QAReview::Init(const QString& sGradingCriteriaFile) {
    Procedure proc(QStringLiteral("ctlV9QAReview.Init"));
    proc.inner([&] {
        proc.step();
        m_objExtender = this;
        m_grid->ResetGrid();
        // At 15 twips a pixel, a control 1200 pixels wide is 18000 twips and gives a grid of
        // 17930.
        m_grid->setWidth(forms::toTwips(m_objExtender->width()) - kGridWidthMargin);
        proc.step();
        switch (m_host.WorkQueueMode()) {
        case WorkQueueModeType::MTReviewOriginal:
        case WorkQueueModeType::MTReviewCurrent:
            m_grid->setMode(kModeGrading);
            // A path that leads to no file is passed over without a message; the grid is then not
            // asked to load criteria.
            if (QFileInfo(sGradingCriteriaFile).isFile()) m_grid->LoadCriteria(sGradingCriteriaFile);
            break;
        case WorkQueueModeType::RDR:
            // The criteria file passed to Init plays no part in this mode.
            m_grid->setMode(kModeRDR);
            m_grid->LoadCriteria(QString());
            break;
        default: break;
        }
        proc.step();
        // Init can run again on the same grid. Without this, each handler would be connected twice
        // and a new error's text would be typed into the document twice.
        m_headerctrlEvents.clear();
        m_headerctrlEvents.push_back(m_grid->CreateBookmark.subscribe(
            [this](const QString& bookmark, const QString& newvalue) { CreateBookmark(bookmark, newvalue); }));
        m_headerctrlEvents.push_back(m_grid->DeleteBookmark.subscribe([this](const QString& bookmark) { DeleteBookmark(bookmark); }));
        m_headerctrlEvents.push_back(m_grid->RowFocus.subscribe([this](const QString& bookmark) { SelectBookmark(bookmark); }));
        m_headerctrlEvents.push_back(m_grid->updatebookmark.subscribe(
            [this](const QString& bookmark, const QString& newvalue) { UpdateBookmark(bookmark, newvalue); }));
    });
}

void ctlV9QAReview::AddGridRowFromComboboxSelection(const QString& description) {
    Procedure proc(QStringLiteral("ctlV9QAReview.AddGridRowFromComboboxSelection"));
    proc.logged([&] { m_grid->AddRowFromSelection(description); });
}

void ctlV9QAReview::InitGrid() {
    Procedure proc(QStringLiteral("ctlV9QAReview.InitGrid"));
    proc.logged([&] {
        proc.step();
        // Clears the grid first, so the settings below are made on an empty one.
        m_grid->ResetGrid();
        // Without a record, or with an identifier that is no dictation number, the grid
        // keeps no earlier dictation's file.
        QString sGradesFile;
        if (!m_state.HasCurrentUtteranceObject()) {
            QString sText = QStringLiteral(
                "A serious error occured loading this dictation and initaliazing the grading grid, please load another "
                "dictation.");
            // Does not return after the message: the lines below still have to replace the earlier
            // dictation's file and settings.
            modAppTrace::ErrMsgBox(sText);
        } else {
            proc.step();
            const QString sID = m_state.CurrentlyEditedUtterance();
            // The identifier becomes part of a file path, so only a dictation number is used;
            // anything else is logged and leaves the path empty.
            if (modQuillonClientUtils::IsDictationID(sID))
                sGradesFile = modQuillonClientUtils::QAGFilePath(modAppTrace::AppPath(), sID);
            else
                modAppTrace::GlobalErrorsLog(proc.source(), QStringLiteral("The dictation being edited has no valid identifier"), 2);
        }
        m_grid->setGradesXMLFile(sGradesFile);
        proc.step();
        const qint32 lLineCount = m_state.CurrentDictationLineCount();
        // A count of zero is taken as not known. The grid then keeps the count it had, which is
        // 100 from the constructor if no other was set.
        if (lLineCount != 0) m_grid->setLineCount(double(lLineCount));
        proc.step();
        // Two or more versions bring the notice that the original is being reviewed; with one or
        // none the stored text is used.
        m_grid->setNotification(m_state.CurrentDictationDocVersions() > 1 ? kLaterVersions : kStoredNotification);
        // A grade says who gave it and to which version, as the stored ones do.
        m_grid->setNewRowStamp(m_state.Transcriptionist(), m_state.CurrentDocumentVersion());
    });
}

void ctlV9QAReview::Display() {
    Procedure proc(QStringLiteral("ctlV9QAReview.Display"));
    proc.inner([&] {
        if (!m_objExtender) rt::raise(rt::err::ObjectNotSet);
        m_objExtender->setVisible(true);
        m_grid->setVisible(true);
        proc.step();
        // Read again at each display, so the grid shows the name that is current when it appears.
        m_grid->setTranscriptionistName(m_host.CurrentTranscriptionistName());
    });
}

void ctlV9QAReview::Hide() {
    Procedure proc(QStringLiteral("ctlV9QAReview.Hide"));
    proc.inner([&] {
        if (!m_objExtender) rt::raise(rt::err::ObjectNotSet);
        // Hiding the outer widget is enough, since the grid is its child and disappears with it.
        m_objExtender->setVisible(false);
    });
}

void ctlV9QAReview::MoveFromBookMarkCell() {
    Procedure proc(QStringLiteral("ctlV9QAReview.MoveFromBookMarkCell"));
    proc.logged([&] { m_grid->LeaveBookmarkCell(); });
}

void ctlV9QAReview::LoadXML() {
    Procedure proc(QStringLiteral("ctlV9QAReview.LoadXML"));
    proc.logged([&] {
        proc.step();
        m_grid->LoadXml();
        proc.step();
        // Only this mode takes the score from the state object. It is set after the grid's data is
        // loaded, so the loaded data cannot replace it.
        if (m_host.WorkQueueMode() == WorkQueueModeType::RDR) m_grid->setReviewScore(rt::CDbl(m_state.CurrentDictationReviewScore()));
    });
}

// Shows the text that belongs to a grid row: the focus goes to the document, the bookmark is
// selected, and the keyboard is asked back to the grid. Runs when a row gets the focus and twice
// within UpdateBookmark.
void ctlV9QAReview::SelectBookmark(const QString& sBkmk) {
    Procedure proc(QStringLiteral("ctlV9QAReview.SelectBookmark"));
    proc.logged([&] {
        proc.step();
        // Tells the host, for as long as this body runs, that the selection is being moved on the
        // grid's behalf.
        ScopedSwitch framerSwitch([this](bool on) { m_host.setFramerGridSelection(on); }, proc.source());
        m_host.SetFramerFocus();
        word::Document& doc = need(m_host.CurrentDoc());
        proc.step();
        // A row need not have a bookmark. The selection is then collapsed, so the text of the row
        // selected before does not stay highlighted.
        if (doc.Bookmarks().Exists(sBkmk))
            doc.Bookmarks().Item(sBkmk)->Select();
        else
            doc.Application().Selection().Collapse(kCollapseStart);
        doc.Application().ScreenRefresh();
        proc.step();
        modAppTrace::GlobalTrace(proc.source(), QStringLiteral("Setting focus back to header control."));
        // Fired while the switch above is still on, so the way back to the grid also counts as the
        // grid's doing.
        SetGridFocus.fire();
    });
}

void ctlV9QAReview::CreateBookmark(const QString& bookmark, const QString& newvalue) {
    Procedure proc(QStringLiteral("ctlV9QAReview.CreateBookmark"));
    proc.logged([&] {
        proc.step();
        word::Document& doc = need(m_host.CurrentDoc());
        word::Selection& selection = doc.Application().Selection();
        // TypeText would replace selected text, so the selection is collapsed first and the new
        // text is inserted beside the existing one.
        CollapseBeforeItsWord(doc);
        selection.TypeText(newvalue);
        // Typing leaves the cursor behind the text. For "teh" this extends the selection three
        // characters back, so the bookmark below covers exactly what was typed.
        selection.MoveLeft(kCharacter, qint32(newvalue.size()), kExtend);
        proc.step();
        doc.Bookmarks().Add(bookmark, selection.Range());
        // Leaves the cursor behind the bookmark; with the text still selected, the next typing
        // would overwrite it.
        selection.Collapse(kCollapseEnd);
    });
}

void ctlV9QAReview::UpdateBookmark(const QString& sBkmk, const QString& sBkmkVal) {
    Procedure proc(QStringLiteral("ctlV9QAReview.UpdateBookmark"));
    proc.logged([&] {
        proc.step();
        word::Document& doc = need(m_host.CurrentDoc());
        // A row without a bookmark has no text to change, so the document and the selection are
        // left alone.
        if (!doc.Bookmarks().Exists(sBkmk)) return;
        modAppTrace::GlobalTrace(proc.source(), QStringLiteral("Updating bookmark: ") + sBkmk);
        SelectBookmark(sBkmk);
        proc.step();
        // The range holds the new text; selecting it puts the collapse below at its start.
        const auto range = doc.Bookmarks().Item(sBkmk)->Range();
        // Replacing the whole text of a bookmark can remove the bookmark in Word, which is why it
        // is added again below under the same name.
        range->SetText(sBkmkVal);
        range->Select();
        word::Selection& selection = doc.Application().Selection();
        selection.Collapse(kCollapseStart);
        // The cursor stands at the start of the new text. For "alpha" this extends the selection
        // five characters to the right, so the bookmark fits the new length and not the old one.
        selection.MoveRight(kCharacter, qint32(sBkmkVal.size()), kExtend);
        proc.step();
        doc.Bookmarks().Add(sBkmk, selection.Range());
        // Selects the finished bookmark and, through SetGridFocus, returns the keyboard to the
        // grid.
        SelectBookmark(sBkmk);
    });
}

void ctlV9QAReview::DeleteBookmark(const QString& sBkmk) {
    Procedure proc(QStringLiteral("ctlV9QAReview.DeleteBookmark"));
    proc.logged([&] {
        proc.step();
        word::Document& doc = need(m_host.CurrentDoc());
        if (!doc.Bookmarks().Exists(sBkmk)) return;
        modAppTrace::GlobalTrace(proc.source(), QStringLiteral("Deleting bookmark: ") + sBkmk);
        // Removes the marked text from the document. Word can drop the bookmark along with it, so
        // its existence is tested again before Delete.
        doc.Bookmarks().Item(sBkmk)->Range()->SetText(QString());
        proc.step();
        // The keyboard stays on the grid, as in the version 10 review.
        if (doc.Bookmarks().Exists(sBkmk)) doc.Bookmarks().Item(sBkmk)->Delete();
    });
}

void ctlV9QAReview::SaveXML() {
    Procedure proc(QStringLiteral("ctlV9QAReview.SaveXML"));
    proc.logged([&] {
        modAppTrace::GlobalTrace(proc.source(), QStringLiteral("Saving Grid data to XML."));
        // The save has two steps: the grid's data is written first, then the grid is told to
        // finish.
        m_grid->SaveXml();
        m_grid->FinishSave();
    });
}

bool ctlV9QAReview::GridIsEmpty() {
    Procedure proc(QStringLiteral("ctlV9QAReview.GridIsEmpty"));
    return proc.logged([&] { return m_grid->IsEmpty(); });
}

// Shared by the two selection commands; the caller passes its own name so that the switch works
// under it. The row is selected first, and then the keyboard is requested for the grid.
void ctlV9QAReview::selectGridRow(bool bLatestComment, const QString& sSource) {
    ScopedSwitch framerSwitch([this](bool on) { m_host.setFramerGridSelection(on); }, sSource);
    if (bLatestComment)
        m_grid->SelectLatestComment();
    else
        m_grid->SelectEmptyRow();
    SetGridFocus.fire();
    // Follows the event, which puts the keyboard on the control as a whole; for a comment the grid
    // is then asked to take the focus itself.
    if (bLatestComment) m_grid->SetFocus();
}

void ctlV9QAReview::SelectEmptyRow() {
    Procedure proc(QStringLiteral("ctlV9QAReview.SelectEmptyRow"));
    proc.logged([&] { selectGridRow(false, proc.source()); });
}

void ctlV9QAReview::SelectLatestComment() {
    Procedure proc(QStringLiteral("ctlV9QAReview.SelectLatestComment"));
    proc.logged([&] { selectGridRow(true, proc.source()); });
}

void ctlV9QAReview::UserControl_KeyDown(qint32 keyCode, qint32 shift) {
    Procedure proc(QStringLiteral("ctlV9QAReview.UserControl_KeyDown"));
    proc.logged([&] {
        // Other keys need nothing here. The preview set up in the constructor returns false in
        // either case, so the grid receives the key as well, even after a shortcut was handled.
        if (!modCaseHeader::isShortCut(qint16(keyCode), qint16(shift))) return;
        modAppTrace::GlobalTrace(proc.source(), QStringLiteral("Handling shortcut: ") + QChar(keyCode));
        modCaseHeader::HandleShortCut(qint16(keyCode), qint16(shift));
    });
}

// Lets the form's Add create the control by its identifier. The factory holds references to the
// state and the host, so both must live as long as controls can be created through it.
void registerV9ReviewControl(V9ReviewState& state, V9ReviewHost& host) {
    forms::registerControlType(QString::fromLatin1(ctlV9QAReview::kClassName),
                               [&state, &host](QWidget* parent) { return new ctlV9QAReview(state, host, parent); });
}

}  // namespace qareview
