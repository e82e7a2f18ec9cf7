// The toolbar and its drop-down entries, editing the selected dictation, returning to the
// editor and the user's own work queue.
#include "frmQuillonClientManager.h"
#include "state/core/StateTrace.h"
#include "state/core/clsStateMain.h"

#include "platform/forms/ListView.h"
#include "requestserver/record/clsStatusString.h"
#include "shared/editorutil/HelpWindow.h"
#include "requestserver/record/clsUtterances.h"
#include "shared/trace/Procedure.h"
#include "shared/trace/modAppTrace.h"

#include <QFile>
#include <functional>

namespace QNMTState {

namespace {

// The style message() passes to MsgBox; the Yes/No question in ConstructWorkQueue passes its own.
constexpr qint32 kOK = 4096;
// MsgBox's answer for No. ConstructWorkQueue stops on this value alone, so any other answer goes
// on to build the queue.
constexpr qint32 kNo = 7;
const QString kPleaseWait = QStringLiteral("Please wait until Quillon MT finishes its current operation.");

// One entry of a toolbar table. The key must be written in capitals, because dispatch capitalises
// only the key it is given and then compares exactly. The window comes in as run's argument, so
// the static tables hold no window of their own.
struct Command {
    const char* key;
    const char* summary;  // none: the command writes its own line
    std::function<void(frmQuillonClientManager&)> run;
};

// Runs the first command of the table whose key is the given one in capitals.
void dispatch(const std::vector<Command>& commands, const QString& sKey, const QString& sSource, frmQuillonClientManager& window) {
    const QString key = sKey.toUpper();
    // A key that no entry has leaves the loop with nothing logged and nothing run.
    for (const Command& command : commands) {
        if (key != QLatin1String(command.key)) continue;
        // Logged before the command runs, so the line is there even when the command stops early.
        if (command.summary) modAppTrace::GlobalSummaryLog(sSource, QLatin1String(command.summary));
        command.run(window);
        return;
    }
}

void message(const QString& text) { modAppTrace::MsgBox(text, kOK, {}, 3); }

}  // namespace

void frmQuillonClientManager::mnuHelp_Click() {
    trace::Procedure proc(m_state.context(), QStringLiteral("frmQuillonClientManager.mnuHelp_Click"));
    proc.topLevel([&] {
        QString sHelpFile;
        modHelpFile::ShowHelp(win::HWND(winId()), modHelpFile::HelpContextOf(*this), sHelpFile);
        trace2(proc.source(), QStringLiteral("Display Grid Queue help context."));
    });
}

void frmQuillonClientManager::Toolbar1_ButtonClick(const QString& sKey) {
    trace::Procedure proc(m_state.context(), QStringLiteral("frmQuillonClientManager.Toolbar1_ButtonClick"));
    proc.topLevel([&] {
        // Tested ahead of the table, so low memory refuses every button here, the refresh and the
        // column chooser as well as the downloads.
        if (!m_rows.HaveSufficientMemory(0)) {
            message(QStringLiteral("Your system does not currently have enough free memory available for Quillon MT to run "
                                   "reliably.  This action is temporarily disallowed.  Please close some of your open programs "
                                   "and try again."));
            return;
        }
        // Built at the first click and then kept. EDITSELECTED has no summary because
        // DoEditSelected writes the line itself, after its busy check.
        static const std::vector<Command> commands{
            {"WORKLIST", "INITIAL ACTION: REFRESH WORKQUEUE", [](auto& w) { w.RefreshDisplay(); }},
            {"DOWNLOAD", "INITIAL ACTION: DOWNLOAD USING GRID.", [](auto& w) { w.DoDownload(LOCK_TYPE::LOCK_HARD); }},
            {"LOCK", "INITIAL ACTION: LOCK USING GRID", [](auto& w) { w.doSourceControlOperation(CONTROL_OPERATION::OP_CHECKOUT); }},
            {"UNLOCK", "INITIAL ACTION: UNLOCK USING GRID",
             [](auto& w) { w.doSourceControlOperation(CONTROL_OPERATION::OP_UNCHECKOUT); }},
            {"RETURNTOEDITOR", "INITIAL ACTION: RETURN TO WORD FROM GRID", [](auto& w) { w.DoReturnToEditor(); }},
            {"EDITSELECTED", nullptr, [](auto& w) { w.DoEditSelected(); }},
            {"CONSTRUCTWORKQUEUE", "INITIAL ACTION: CONSTRUCTWORKQUEUE", [](auto& w) { w.ConstructWorkQueue(); }},
            {"REVISECOLUMNS", "INITIAL ACTION: REVISE COLUMNS", [](auto& w) { w.ReviseColumns(); }},
            {"AVGSCORE", "INITIAL ACTION: GET AVERAGE SCORE", [](auto& w) { w.RetrieveAverageScore(); }},
        };
        dispatch(commands, sKey, proc.source(), *this);
    });
}

void frmQuillonClientManager::Toolbar1_ButtonMenuClick(const QString& sKey) {
    trace::Procedure proc(m_state.context(), QStringLiteral("frmQuillonClientManager.Toolbar1_ButtonMenuClick"));
    proc.topLevel([&] {
        // The two VIEW entries go straight to GetWorkList and differ only in whether locked
        // dictations are asked for. DOWNLOADWITHLOCK makes the same call as the DOWNLOAD button.
        static const std::vector<Command> commands{
            {"VIEWUNLOCKED", "INITIAL ACTION: VIEWUNLOCKED", [](auto& w) { w.GetWorkList(false); }},
            {"VIEWALL", "INITIAL ACTION: VIEWALL", [](auto& w) { w.GetWorkList(true); }},
            {"DOWNLOADWITHLOCK", "INITIAL ACTION: DOWNLOADWITHLOCK", [](auto& w) { w.DoDownload(LOCK_TYPE::LOCK_HARD); }},
            {"DOWNLOADWITHOUTLOCK", "INITIAL ACTION: DOWNLOADWITHOUTLOCK", [](auto& w) { w.DoDownload(LOCK_TYPE::LOCK_NONE); }},
        };
        dispatch(commands, sKey, proc.source(), *this);
    });
}

// Serves the RETURNTOEDITOR button and also ends ConstructWorkQueue when m_bAfterQueueChooser is
// not set.
void frmQuillonClientManager::DoReturnToEditor() {
    trace::Procedure proc(m_state.context(), QStringLiteral("frmQuillonClientManager.DoReturnToEditor"));
    proc.topLevel([&] {
        LogActivity(false);
        m_state.Fire_ActivateWord();
        hide();
    });
}

void frmQuillonClientManager::DoEditSelected() {
    trace::Procedure proc(m_state.context(), QStringLiteral("frmQuillonClientManager.DoEditSelected"));
    proc.topLevel([&] {
        // Comes before the summary line, so a click refused as busy leaves no INITIAL ACTION entry
        // in the log.
        if (m_state.PleaseWait()) {
            message(kPleaseWait);
            return;
        }
        // Logged under the button handler's name, so that this line reads like those dispatch
        // writes for the other buttons.
        modAppTrace::GlobalSummaryLog(QStringLiteral("frmQuillonClientManager.Toolbar1_ButtonClick"),
                                      QStringLiteral("INITIAL ACTION: EDIT SELECTED FILE IN GRID"));
        LogActivity(false);
        // A read-only window opens no document: it only hides, gives up its topmost place and
        // brings Word forward.
        if (!m_bReadOnly) {
            EditSelectedFile();
            return;
        }
        hide();
        setTopMost(false);
        m_state.Fire_ActivateWord();
    });
}

// Judges by the text in the row's queueStatus cell, not by the disk. The cell is found by the
// row's number and document version together, since one dictation can have rows for several
// versions. Without m_objStatusString, the word "Downloaded" anywhere in the cell, in any case, is
// enough.
bool frmQuillonClientManager::bfnDownloaded(const forms::ListItem& row) {
    const QString status = GetCellValue(row.Text(), QStringLiteral("queueStatus"), QueueRows::sfnDocVersionFromLVItem(row));
    return m_objStatusString ? m_objStatusString->Downloaded(status) : status.contains(QStringLiteral("Downloaded"), Qt::CaseInsensitive);
}

void frmQuillonClientManager::EditSelectedFile() {
    trace::Procedure proc(m_state.context(), QStringLiteral("frmQuillonClientManager.EditSelectedFile"));
    proc.topLevel([&] {
        forms::ListItem* row = lvUtteranceID().SelectedItem();
        // The list can name a current row that is not selected, so both are tested.
        if (!row || !row->Selected()) {
            message(QStringLiteral("Nothing to download."));
            return;
        }
        const QString id = row->Text();
        if (id.isEmpty()) {
            message(QStringLiteral("You have not selected any documents to edit."));
            return;
        }
        // Tested here as well as in DoEditSelected, so a call that does not come through that
        // method is also refused while the state is busy.
        if (m_state.PleaseWait()) {
            message(kPleaseWait);
            return;
        }
        // Only a dictation number names a document path.
        if (!QueueRows::IsDictationID(id)) {
            message(QStringLiteral("Dictation ") + id + QStringLiteral(" is not downloaded."));
            return;
        }
        QString path = sfnFileRootFromUtterance(id) + QStringLiteral(".doc");
        // Recorded before the download test, so the row counts as last edited even when the
        // dictation turns out not to be downloaded.
        m_state.SetLastEdited(row->Index());
        proc.step();
        if (!bfnDownloaded(*row)) {
            message(QStringLiteral("Dictation ") + id + QStringLiteral(" is not downloaded."));
            return;
        }
        hide();
        // The status cell can say downloaded while the file is gone. That does not stop the edit
        // here: the result goes along with the path to FireEditCall.
        bool exists = QFile::exists(path);
        m_state.FireEditCall(path, exists);
        hide();
        setTopMost(false);
        m_state.Fire_ActivateWord();
        // Done last, after Word has been activated, since Word coming forward could otherwise
        // cover the note form.
        if (m_state.WorkQueueMode() == WorkQueueModeType::PendingListReview) m_state.SetHoldNoteFormOnTop();
    });
}

void frmQuillonClientManager::ConstructWorkQueue() {
    trace::Procedure proc(m_state.context(), QStringLiteral("frmQuillonClientManager.ConstructWorkQueue"));
    proc.topLevel([&] {
        // The question is put only when an earlier queue still holds records; a missing or empty
        // one is passed over without asking.
        const auto earlier = m_state.UserSpecifiedQueue();
        if (earlier && earlier->Count() > 0 &&
            modAppTrace::MsgBox(QStringLiteral("You still have undownloaded dictations in a work queue you constructed earlier "
                                               "in this session.  Do you want to add ") +
                                    QStringLiteral(" the selected dictations to that work queue?"),
                                4, QStringLiteral("Quillon"), 3) == kNo)
            return;
        proc.step();
        const auto selected = UtteranceObjectsFromSelections(false, false);
        if (!selected || selected->Count() == 0) {
            message(QStringLiteral("You did not select any dictations for your workqueue"));
            return;
        }
        // One conflicting dictation refuses the whole selection, not just that row.
        if (!CheckOneVersionEach(*selected)) return;
        proc.step();
        auto queue = m_state.NewUtteranceCollection(DBRQUEUE::qNormal);
        // Raises the classic runtime's error 91, the one for using an object that was never set.
        if (!queue) rt::raise(91, QStringLiteral("Object variable or With block variable not set"));
        QString text = QStringLiteral("The following dictations were specified via the Queue Manager for the user's work queue:\r\n");
        const auto downloads = m_state.CurrentDownloadCollection();
        // Splits the selection: records in the current download collection are only noted in the
        // trace text, the others are also queued. With three dictations selected and one of them
        // already downloaded, the trace lists three and the queue gets two.
        for (const auto& record : selected->NewEnum()) {
            const QString id = QString::number(record->UtteranceID());
            if (downloads && downloads->bfnMatches(record->UtteranceID(), record->locationID(), record->DocumentVersion())) {
                text += QStringLiteral("\r\n    ") + id + QStringLiteral(" (already downloaded).");
                continue;
            }
            text += QStringLiteral("\r\n    ") + id;
            queue->AddCompleteObject(record, record->ConfigFile());
        }
        trace2(proc.source(), text);
        // The new queue is stored only at this point, so each return or raise above leaves the
        // earlier queue as it was.
        m_state.SetUserSpecifiedQueue(queue);
        m_state.SetUserStoppedDownloads(false);
        // The window is hidden by DoReturnToEditor before the success message appears. In the
        // other branch the flag serves once: it is cleared here, and the window closes without a
        // message.
        if (!m_bAfterQueueChooser) {
            DoReturnToEditor();
            modAppTrace::MsgBox(QStringLiteral("You have successfully constructed your own work queue.  To retrieve dictations "
                                               "in the queue, press Alt-u."),
                                kOK, QStringLiteral("Quillon MT"), 3);
        } else {
            m_bAfterQueueChooser = false;
            setTopMost(false);
            hide();
        }
        LogActivity(false);
    });
}

// Makes two tests and reports the first that fails: versions that clash within the selection, then
// versions that clash with what is already downloaded. Selecting versions 1 and 2 of one dictation
// fails the first test, and the second is not made. The user has been told the reason whenever
// this returns false, so the caller just returns.
bool frmQuillonClientManager::CheckOneVersionEach(const ReqServer::clsUtterances& colRecords) {
    const auto multiple = QueueRows::GetUtterancesWithMultipleVersions(colRecords);
    if (multiple.Count() > 0) {
        message(QStringLiteral("You have selected multiple documents versions of the following dictations:\r\n") +
                QueueRows::CreateStringOfUtterances(multiple) +
                QStringLiteral("\r\nYou may only download one document version at a time."));
        return false;
    }
    // Looks under the application's path, so it does not depend on what the list shows.
    const auto downloaded = QueueRows::GetCollectionOfAlreadyDownloaded(colRecords, m_state.AppPath());
    if (downloaded.Count() > 0) {
        message(QStringLiteral("Quillon has already downloaded a different document version for some of the dictation IDs "
                               "you have selected(") +
                QueueRows::CreateStringOfUtterances(downloaded) +
                QStringLiteral("). You may only download one document version at a time for a dictation"));
        return false;
    }
    return true;
}

}  // namespace QNMTState
