// The window's busy state and refresh cycle: the work-list request, the rows of the download
// cache, the filling from the work-list answer, and the choosers of reviewed dictation
// retrieval whose choices the request carries.
#include "frmQuillonClientManager.h"
#include "frmModifyQueueGrid.h"
#include "state/core/StateTrace.h"
#include "state/core/clsStateMain.h"
#include "state/settings/clsSettings.h"

#include "platform/forms/ListView.h"
#include "platform/forms/MousePointer.h"
#include "platform/forms/Toolbar.h"
#include "platform/forms/Twips.h"
#include "platform/forms/bridge/SmartCombobox.h"
#include "platform/runtime/Convert.h"
#include "platform/win/Timers.h"
#include "requestserver/record/clsUtterances.h"
#include "shared/trace/Procedure.h"
#include "shared/trace/modAppTrace.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>

namespace QNMTState {

namespace {

// RefreshDisplay hands this to EnterBusyState, and RefreshInProcess shows it to a user who tries
// again too early.
const QString kRefreshBusy = QStringLiteral("Quillon MT is in the process of refreshing your workqueue display.  "
                                            "This action is unavailable until that refresh completes.");
// Used when there are no options, and also when the option is zero or negative.
constexpr qint16 kDefaultMaxRows = 1500;
// Between the toolbar's last tool and what the window places beside it, in twips.
constexpr double kGapAfterTools = 60;

// A piece of a caption made of line edits, in pixels as wide as its text and what follows it,
// the text at its left edge. A line edit keeps two pixels of its own either side
// of its text, and places a text it finds too wide at the left; the margins given back here
// make every piece's text count as too wide, so the pieces' letters meet as one word's do.
int fitToItsText(QLineEdit& piece, const QString& after) {
    // A text 50 pixels wide followed by a 4-pixel blank gets margins of -2 and 2 and returns 54;
    // with nothing after it, the margins are -2 and -2 and the result is 50. The caller must give
    // the piece the returned width, as nothing is resized here.
    constexpr int kOwnMargin = 2;
    const QFontMetrics metrics = piece.fontMetrics();
    const int text = metrics.horizontalAdvance(piece.text()), extra = metrics.horizontalAdvance(after);
    piece.setTextMargins(-kOwnMargin, 0, extra - kOwnMargin, 0);
    // A line edit scrolls to keep its cursor in view, so a cursor at the end could push the first
    // letters out of sight.
    piece.setCursorPosition(0);
    return text + extra;
}

}  // namespace

// More than a test: when the window is busy it also tells the user, with the text given to
// EnterBusyState. A caller that gets true has only to return.
bool frmQuillonClientManager::RefreshInProcess() {
    trace::Procedure proc(QStringLiteral("frmQuillonClientManager.RefreshInProcess"));
    return proc.logged([&] {
        if (!m_bRefreshInProcess) return false;
        modAppTrace::MsgBox(m_sRefreshInProcessMsg, 0, QStringLiteral("QuillonMT"), 3);
        return true;
    });
}

void frmQuillonClientManager::RefreshDisplay() {
    trace::Procedure proc(m_state.context(), QStringLiteral("frmQuillonClientManager.RefreshDisplay"));
    // Kept outside the body so the check at the end can tell a refresh this call began from one it
    // found running. A refused call must not end the other's busy state.
    bool bStarted = false;
    proc.topLevel([&] {
        trace2(proc.source(), QStringLiteral("Entering sub."));
        if (RefreshInProcess()) return;
        bStarted = true;
        EnterBusyState(QStringLiteral("Refreshing the display..."), kRefreshBusy);
        proc.step();
        forms::setBusyPointer();
        // The system's name never names the one system that kept the list shown.
        lvUtteranceIDControl.widget()->hide();
        proc.step();
        // With reviewed retrieval the rows are cleared only when the transcriptionist, the
        // reviewer or the viewed box differs from the last refresh. Repeating the same choices
        // keeps the rows already shown.
        if (m_state.WorkQueueMode() == WorkQueueModeType::RDR) {
            const bool includeViewed = chkIncludeViewed.as<QCheckBox>()->isChecked();
            const QString transcriptionist = m_state.CurrentRDRTranscriptionist();
            const QString reviewer = m_state.CurrentRDRReviewer();
            if (includeViewed != m_bLastIncludeViewed || transcriptionist != m_sLastRDRTranscriptionist ||
                reviewer != m_sLastRDRReviewer)
                lvUtteranceID().listItems().Clear();
            m_bLastIncludeViewed = includeViewed;
            m_sLastRDRTranscriptionist = transcriptionist;
            m_sLastRDRReviewer = reviewer;
        } else {
            lvUtteranceID().listItems().Clear();
            // Puts the rows of the download cache back at once, so they are there before any
            // answer arrives and are all an offline session gets.
            GetInitialDownloadStatus();
        }
        proc.step();
        // Offline there is no request to wait for, so the list is shown and the busy state ended
        // here.
        if (m_state.OfflineSession()) {
            ShowList();
            TurnOffRefreshLabel();
            return;
        }
        GetWorkList(false);
    });
    // Whatever stopped the refresh, a refresh that posted nothing is no longer busy.
    if (bStarted && m_bRefreshInProcess && m_lRefreshWaitTimer == 0) {
        // The wait timer is started only after a successful post, so a timer of 0 with the busy
        // flag still set means that no answer is coming. The offline path has already cleared the
        // flag and does not get here.
        ShowList();
        TurnOffRefreshLabel();
    }
}

// Builds the work-list request and posts it without waiting for the answer. It neither clears rows
// nor sets the busy flag; RefreshDisplay does both before calling it. Locked dictations are asked
// for only when the argument is true.
void frmQuillonClientManager::GetWorkList(bool bRetrieveLocked) {
    trace::Procedure proc(m_state.context(), QStringLiteral("frmQuillonClientManager.GetWorkList"));
    proc.topLevel([&] {
        modAppTrace::LogProductivityEvent(LOG_ENTRY_TYPE::letStartWorkqueueRefresh, QString());
        proc.step();
        auto spec = m_state.NewRequestSpec(DBRQUEUE::qNormal);
        auto workQueue = m_state.NewWorkQueue(DBRQUEUE::qNormal);
        if (!spec || !workQueue) rt::raise(91, QStringLiteral("Object variable or With block variable not set"));
        ReqServer::ActionList actions;
        actions.push_back(qint32(DBR_REQUEST_TYPE::DBR_REFRESH));
        proc.step();
        // A setting of 200 asks for 200 rows; a setting of 0, or no options at all, asks for 1500.
        const qint16 maximum = m_state.Options() ? m_state.Options()->MaximumEntriesInWorkQueue() : kDefaultMaxRows;
        workQueue->SetMaxRows(maximum > 0 ? maximum : kDefaultMaxRows);
        workQueue->SetNumToRetrieve(workQueue->MaxRows());
        trace2(proc.source(), QStringLiteral("Setting maximum rows returned to %1").arg(workQueue->MaxRows()));
        workQueue->SetRetrieveLocked(bRetrieveLocked ? 1 : 0);
        workQueue->SetWorkQueueMode(qint16(m_state.WorkQueueMode()));
        trace2(proc.source(), QStringLiteral("Refreshing with workqueuemode = %1").arg(workQueue->WorkQueueMode()));
        spec->SetActions(actions);
        spec->SetWorkQueue(workQueue);
        spec->SetLocation(m_state.CurrentLocation());
        proc.step();
        // The choosers' values travel as named parameters on a generic request for the same
        // refresh action. "includeViewing" is sent every time in this mode, while "includeViewed"
        // is left out altogether when the box is not checked.
        if (workQueue->WorkQueueMode() == qint16(WorkQueueModeType::RDR)) {
            const auto parameters = spec->GenericRequests()->Add(DBR_REQUEST_TYPE::DBR_REFRESH)->Parameters();
            parameters->Add(m_state.CurrentRDRTranscriptionist(), QStringLiteral("rdrTranscriptionist"));
            parameters->Add(m_state.CurrentRDRReviewer(), QStringLiteral("rdrReviewer"));
            parameters->Add(QStringLiteral("Y"), QStringLiteral("includeViewing"));
            if (chkIncludeViewed.as<QCheckBox>()->isChecked())
                parameters->Add(QStringLiteral("Y"), QStringLiteral("includeViewed"));
        }
        proc.step();
        forms::setBusyPointer();
        // Only a request that was accepted starts the wait; RefreshDisplay relies on this to see a
        // failed post.
        if (m_state.PostDBR(spec, QNC_COMPLETION_ACTION::CA_REFRESHWORKQUEUE, DBRQUEUE::qNormal)) StartRefreshWait();
    });
    // Stands outside the body so that it also runs after an early stop. While a wait is running
    // the pointer stays busy, and TurnOffRefreshLabel restores it.
    if (m_lRefreshWaitTimer == 0) forms::restoreDefaultPointer();
}

// Sets the flag that refuses further refreshes, but starts no timer. Each entry must therefore be
// matched by TurnOffRefreshLabel or SetAverageGrade, or by a wait whose expiry ends it.
void frmQuillonClientManager::EnterBusyState(const QString& sCaption, const QString& sMessage) {
    m_bRefreshInProcess = true;
    m_sRefreshInProcessMsg = sMessage;
    lblRefresh.setText(sCaption);
    lblRefresh.widget()->show();
}

void frmQuillonClientManager::StartRefreshWait() {
    // Ends an earlier wait first, since overwriting its id would leave a timer that could no
    // longer be stopped.
    StopRefreshWait();
    // With no window given, the system chooses the timer's id, and the returned value is the one
    // KillTimer needs. The callback holds this window, so the wait must be stopped before the
    // window is destroyed.
    m_lRefreshWaitTimer = win::SetTimer(0, 0, win::UINT(kRefreshWaitLimitMs),
                                        [this](win::HWND, win::UINT, win::ULONG_PTR, win::DWORD) { OnRefreshWaitExpired(); });
}

void frmQuillonClientManager::StopRefreshWait() {
    if (m_lRefreshWaitTimer == 0) return;
    win::KillTimer(0, m_lRefreshWaitTimer);
    // Zero stands for no wait under way; RefreshDisplay and GetWorkList read it that way, and a
    // second stop does nothing.
    m_lRefreshWaitTimer = 0;
}

// A completion that never comes must not leave every later refresh refused.
void frmQuillonClientManager::OnRefreshWaitExpired() {
    trace::Procedure proc(m_state.context(), QStringLiteral("frmQuillonClientManager.OnRefreshWaitExpired"));
    proc.logged([&] {
        // Such a timer fires again and again until it is killed, so it is stopped before anything
        // else.
        StopRefreshWait();
        modAppTrace::GlobalErrorsLog(proc.source(),
                                     QStringLiteral("The work-queue window's request got no answer within %1 seconds; "
                                                    "the window is no longer busy.")
                                         .arg(kRefreshWaitLimitMs / 1000),
                                     2);
        ShowList();
        TurnOffRefreshLabel();
    });
}

void frmQuillonClientManager::ShowList() { lvUtteranceIDControl.widget()->show(); }

// The common end of the busy state: timer, label, pointer and flag. It does not bring back the
// list that RefreshDisplay hid, so callers here run ShowList first.
void frmQuillonClientManager::TurnOffRefreshLabel() {
    StopRefreshWait();
    lblRefresh.widget()->hide();
    forms::restoreDefaultPointer();
    m_bRefreshInProcess = false;
}

void frmQuillonClientManager::GetInitialDownloadStatus() { m_state.FillListViewWithCurrentDownloads(); }

void frmQuillonClientManager::FillListView(const std::shared_ptr<ReqServer::clsUtterances>& colUtterances, const QString&) {
    trace::Procedure proc(m_state.context(), QStringLiteral("frmQuillonClientManager.FillListView"));
    proc.topLevel([&] {
        const bool rdrFilter = m_state.WorkQueueMode() == WorkQueueModeType::RDR;
        // A null answer leaves the rows, the kept collection and the end-of-refresh event
        // untouched.
        if (!colUtterances) return;
        m_colRefreshUtterances = colUtterances;
        trace2(QStringLiteral("QNMTState.frmQuillonClientManager.FillListView"),
               QStringLiteral("Utterance num:%1").arg(colUtterances->Count()));
        // Only reviewed retrieval leaves out dictations in the current download collection,
        // compared by number, location and version together. In the other modes the pointer stays
        // null and every record goes to AddRow.
        const auto downloaded = rdrFilter ? m_state.CurrentDownloadCollection() : nullptr;
        for (const auto& record : colUtterances->NewEnum()) {
            proc.step();
            if (downloaded && downloaded->bfnMatches(record->UtteranceID(), record->locationID(), record->DocumentVersion()))
                continue;
            m_rows.AddRow(record.get());
        }
        proc.step();
        // Closes the event that GetWorkList opened. The count is of all rows now in the list,
        // those from the download cache included, not of the records in this answer.
        modAppTrace::LogProductivityEvent(LOG_ENTRY_TYPE::letEndWorkqueueRefresh,
                                          QString::number(lvUtteranceID().listItems().Count()));
    });
}

void frmQuillonClientManager::AddRow(const ReqServer::clsUtteranceObject& objUtterance) { m_rows.AddRow(&objUtterance); }

void frmQuillonClientManager::SetCellValue(const QString& sUtteranceID, const QString& sColumnNode, const QString& sValue,
                                           const QString& sDocumentVersion) {
    m_rows.SetCellValue(sUtteranceID, sColumnNode, sValue, sDocumentVersion);
}

QString frmQuillonClientManager::GetCellValue(const QString& sUtteranceID, const QString& sColumnNode,
                                              const QString& sDocumentVersion) {
    return m_rows.GetCellValue(sUtteranceID, sColumnNode, sDocumentVersion);
}

// Walks the rows in turn. No value means that no row has the key, which a caller can tell apart
// from a row whose text is empty.
std::optional<QString> frmQuillonClientManager::RowText(const QString& sKey) const {
    for (const auto& row : lvUtteranceID().listItems())
        if (row->Key() == sKey) return row->Text();
    return std::nullopt;
}

void frmQuillonClientManager::RemoveRow(const QString& sListViewKey) {
    trace::Procedure proc(m_state.context(), QStringLiteral("frmQuillonClientManager.RemoveRow"));
    proc.logged([&] {
        // A key that is not in the list is passed over without an error.
        if (bfnItemInList(sListViewKey)) lvUtteranceID().listItems().Remove(sListViewKey);
    });
}

void frmQuillonClientManager::InitializeColumnHeaders(const std::shared_ptr<clsQueueGridCols>& colQueueGridColumns) {
    m_grid.InitializeColumnHeaders(lvUtteranceID(), colQueueGridColumns);
}

void frmQuillonClientManager::WriteQueueColumnsToXML(const clsQueueGridCols& colQueueColumns) {
    m_grid.WriteQueueColumnsToXML(colQueueColumns);
}

void frmQuillonClientManager::ReviseColumns() {
    trace::Procedure proc(m_state.context(), QStringLiteral("frmQuillonClientManager.ReviseColumns"));
    proc.topLevel([&] {
        modAppTrace::LogProductivityEvent(LOG_ENTRY_TYPE::letReviseQueueCols, QString());
        // The columns are loaded once more if they are missing. If that fails too, the end event
        // is still logged so that the start event above has its partner.
        if (!m_grid.Columns()) {
            const QString source = QStringLiteral("frmQuillonClientManager.Toolbar1_ButtonClick");
            modAppTrace::GlobalErrorsLog(source, QStringLiteral("m_colQueueGridColumns is uninitialized.  Attempting to initialize."), 2);
            m_grid.LoadQueueColumnCollection(m_state.AppConsoleSettings()->PendingReasonInterface());
            if (!m_grid.Columns()) {
                modAppTrace::GlobalErrorsLog(source, QStringLiteral("m_colQueueGridColumns is still uninitialized.  Exiting from REVISECOLUMNS."), 2);
                modAppTrace::LogProductivityEvent(LOG_ENTRY_TYPE::letEndReviseQueueCols, QString());
                return;
            }
        }
        proc.step();
        // The chooser starts from the widths the list shows, the ones the user dragged
        // included, so that its OK keeps them.
        auto& headers = lvUtteranceID().columnHeaders();
        // The headers count from 1. A header whose key the collection lacks is skipped.
        for (qint32 i = 1; i <= headers.Count(); ++i)
            if (m_grid.Columns()->Contains(headers.Item(i).Key)) m_grid.Columns()->Item(headers.Item(i).Key).setWidth(headers.Item(i).Width);
        frmModifyQueueGrid dialog(this);
        dialog.Init(m_grid.Columns());
        dialog.setTopMost(true);
        trace2(proc.source(), QStringLiteral("Showing dialog modally."));
        dialog.exec();
        trace2(proc.source(), QStringLiteral("Returned from showing dialog modally."));
        // The choice is taken before the dialog is unloaded, and the shared pointer keeps it for
        // AdoptColumns.
        const auto chosen = dialog.NewGridColumns();
        dialog.Unload(forms::FormCode);
        update();
        AdoptColumns(chosen);
        modAppTrace::LogProductivityEvent(LOG_ENTRY_TYPE::letEndReviseQueueCols, QString());
    });
}

void frmQuillonClientManager::AdoptColumns(const std::shared_ptr<clsQueueGridCols>& colNewColumns) {
    // Null means there is nothing to adopt, so the saved columns and the headers stay as they are.
    if (!colNewColumns) return;
    // Holds the busy pointer until the method returns.
    const forms::BusyPointer busy;
    WriteQueueColumnsToXML(*colNewColumns);
    InitializeColumnHeaders(colNewColumns);
    update();
}

void frmQuillonClientManager::FillRDRComboBox(const QString& sXML) {
    trace::Procedure proc(m_state.context(), QStringLiteral("frmQuillonClientManager.FillRDRComboBox"));
    proc.topLevel([&] {
        // A new list replaces the old one on each fill, so CurrentRDRTranscriptionist reads from
        // the latest answer only.
        m_objRDRTranscriptionistList = std::make_unique<forms::bridge::TranscriptionistList>();
        auto& combo = *SmartCombobox1.as<forms::bridge::SmartCombobox>();
        proc.step();
        m_objRDRTranscriptionistList->Fill(sXML, combo, m_state.Transcriptionist());
        combo.ShowSelection();
        SmartCombobox1.widget()->show();
        trace2(QStringLiteral("frmQuillonClientManager.FillRDRReviewer"),
               QStringLiteral("Transcriptionist Top:") + QString::number(SmartCombobox1.Top()) +
                   QStringLiteral(" Transcriptionist Left:") + QString::number(SmartCombobox1.Left()));
        // The captions must be placed before the overlap is measured, because the test below reads
        // the left edge of piece 2, the leftmost.
        for (qint16 i = 0; i < 3; ++i) PositionTextLabel(i);
        // Tools wider than the design's (the drop-down buttons' arrows) keep the caption and
        // the choosers to their right.
        const double clear = forms::toTwips(m_toolbar->ToolsRight()) + kGapAfterTools;
        // If the tools need clear space up to 3000 twips and piece 2 starts at 2800, the combo
        // moves 200 to the right. The captions hang from the combo, so they are then placed again.
        if (const double overlap = clear - Element(QStringLiteral("Text1"), 2).Left(); overlap > 0) {
            SmartCombobox1.setLeft(SmartCombobox1.Left() + overlap);
            for (qint16 i = 0; i < 3; ++i) PositionTextLabel(i);
            // Before the reviewer list exists there is nothing to move; FillRDRReviewerComboBox
            // places that chooser itself.
            if (m_objRDRReviewerList) PlaceReviewerChooser();
        }
    });
}

// The three pieces read "Reviewed Transcriptionist:" and end just left of the combo. The
// design's offsets fit a narrower font than the one shown: each piece is as wide as its text
// (the last with the blank after its word) and stands against the one after it, the first
// against the combo.
void frmQuillonClientManager::PositionTextLabel(qint16 nIndex) {
    static constexpr std::array<double, 3> kTopOffsets{42, 45, 45};
    forms::Control& piece = Element(QStringLiteral("Text1"), nIndex);
    const bool designed = nIndex >= 0 && nIndex < 3;
    // Each piece after the first reads the left edge of the one before it, so the calls must run
    // 0, 1, 2. An index outside these gets no width and sits at the combo's left edge.
    const double right = nIndex > 0 && designed ? Element(QStringLiteral("Text1"), qint16(nIndex - 1)).Left() : SmartCombobox1.Left();
    const double width =
        designed ? forms::toTwips(fitToItsText(*piece.as<QLineEdit>(), nIndex == 2 ? QStringLiteral(" ") : QString())) : 0;
    piece.setWidth(width);
    piece.setHeight(255);
    piece.setTop(SmartCombobox1.Top() + (designed ? kTopOffsets[std::size_t(nIndex)] : 0));
    // With the combo at 5000 and widths of 900, 700 and 600, the pieces start at 4100, 3400 and
    // 2800.
    piece.setLeft(right - width);
    piece.widget()->show();
}

void frmQuillonClientManager::FillRDRReviewerComboBox(const QString& sXML) {
    trace::Procedure proc(m_state.context(), QStringLiteral("frmQuillonClientManager.FillRDRReviewerComboBox"));
    proc.topLevel([&] {
        m_objRDRReviewerList = std::make_unique<forms::bridge::ReviewerList>();
        auto& combo = *ReviewerSmartCombobox.as<forms::bridge::SmartCombobox>();
        proc.step();
        m_objRDRReviewerList->Fill(sXML, combo);
        ReviewerSmartCombobox.setWidth(3975);
        combo.ShowSelection();
        ReviewerSmartCombobox.widget()->show();
        proc.step();
        // Placed from the transcriptionist combo's present position; if FillRDRComboBox later
        // moves that combo, it calls this again.
        PlaceReviewerChooser();
    });
}

// The reviewer's caption and combo follow the transcriptionist combo on its line.
void frmQuillonClientManager::PlaceReviewerChooser() {
    forms::Control& caption = Element(QStringLiteral("ReviewerTextBox"), 2);
    caption.setTop(Element(QStringLiteral("Text1"), 2).Top());
    // With the combo at 5000 and 3000 wide, the caption starts at 8400. At its least width of 720,
    // the reviewer combo then starts at 9220.
    caption.setLeft(SmartCombobox1.Width() + SmartCombobox1.Left() + 400);
    // As wide as the design gives it, or as its text needs where that is wider.
    const QWidget& box = *caption.widget();
    caption.setWidth(std::max(720.0, forms::toTwips(box.fontMetrics().horizontalAdvance(caption.Text()) + 8)));
    caption.widget()->show();
    ReviewerSmartCombobox.setTop(SmartCombobox1.Top());
    ReviewerSmartCombobox.setLeft(caption.Left() + caption.Width() + 100);
}

void frmQuillonClientManager::SetAverageGrade(const QString& sAverageGrade) {
    trace::Procedure proc(m_state.context(), QStringLiteral("frmQuillonClientManager.SetAverageGrade"));
    proc.logged([&] {
        // A numeric answer is put into a sentence; anything else is shown as it came, so a message
        // in place of a grade still reaches the user.
        lblRefresh.setText(rt::IsNumeric(sAverageGrade)
                               ? QStringLiteral("The average grade for the selected dictations is: ") + sAverageGrade
                               : sAverageGrade);
        m_bAverageGradeShown = true;
        // Ends the wait and the busy flag directly instead of through TurnOffRefreshLabel, which
        // would hide the label that now shows the grade.
        StopRefreshWait();
        m_bRefreshInProcess = false;
        update();
    });
}

// Empty until FillRDRComboBox has made the list; the reviewer's name below depends on its own fill
// in the same way.
QString frmQuillonClientManager::CurrentRDRTranscriptionist() const {
    return m_objRDRTranscriptionistList ? m_objRDRTranscriptionistList->ChosenName() : QString();
}

QString frmQuillonClientManager::CurrentRDRReviewer() const {
    return m_objRDRReviewerList ? m_objRDRReviewerList->ChosenName() : QString();
}

}  // namespace QNMTState
