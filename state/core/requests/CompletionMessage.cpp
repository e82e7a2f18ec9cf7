// The errors of a completed request shown to the user: never during the shutdown wait, nor
// a truncated request or a dictation that was not checked out, and without the server's
// exception prefix.
#include "state/core/clsStateMain.h"
#include "state/core/StateTrace.h"

#include "shared/trace/Procedure.h"
#include "shared/trace/modAppTrace.h"

namespace QNMTState {

namespace {

// True unless the text holds "Request truncated" in any case; it only tests and leaves the text as
// it is.
bool DisplayDBRError(const QString& sText) { return !sText.contains(QLatin1String("Request truncated"), Qt::CaseInsensitive); }

}  // namespace

// The checks run from the most general to the most particular: the shutdown wait, truncation, then
// an empty or not-checked-out error. Whatever passes all of them is shown in a box. The unnamed
// bool plays no part in the choice.
void clsStateMain::DatabaseRequestCompletionMessage(const QString& sErrorText, bool) {
    trace::Procedure proc(*m_context, QStringLiteral("clsStateMain.DatabaseRequestCompletionMessage"));
    proc.topLevel([&] {
        if (m_bDBRShutDownWait) {
            if (!sErrorText.isEmpty())
                trace2(proc.source(), QStringLiteral("Database request completed.  Errors encountered: \r\n") + sErrorText);
            return;
        }
        // The bare stem is matched in any case, so "Request truncated" and "Data was truncated"
        // both stop here: they reach the trace but no box.
        if (sErrorText.contains(QLatin1String("truncate"), Qt::CaseInsensitive)) {
            trace2(proc.source(), sErrorText);
            return;
        }
        // An empty text means there is nothing to report, so a caller may pass a request's error
        // text without testing it first.
        if (sErrorText.isEmpty() || sErrorText.contains(QLatin1String("File is not checked out"), Qt::CaseInsensitive)) return;
        QString text = sErrorText;
        text.remove(QStringLiteral("com.Norvane.penman.RequestInBadFormException:"), Qt::CaseInsensitive);
        // An error raised while showing the box is logged with its number and description and goes
        // no further, so the completion that led here is not failed by its own message.
        try {
            if (DisplayDBRError(text))
                modAppTrace::MsgBox(QStringLiteral("Database request completed.  Errors encountered: \r\n") + text, 1,
                                    QStringLiteral("QuillonClient"));
        } catch (const rt::Error& error) {
            modAppTrace::GlobalErrorsLog(proc.source(), QStringLiteral("Error %1 while showing error message: %2")
                                                            .arg(error.number())
                                                            .arg(error.description()));
        }
    });
}

// Both the object's status and the list change only when the window is loaded and has a row for
// the utterance's ListViewKey.
void clsStateMain::MarkListViewItemStatus(ReqServer::clsUtteranceObject& objUtterance, const QString& sStatus) {
    trace::Procedure proc(*m_context, QStringLiteral("clsStateMain.MarkListViewItemStatus"));
    proc.logged([&] {
        if (!QNGuiLoaded()) return;
        if (m_frmWorkQueueList->RowText(objUtterance.ListViewKey())) {
            objUtterance.SetStatus(sStatus);
            m_frmWorkQueueList->SetCellValue(QString::number(objUtterance.UtteranceID()), QStringLiteral("queueStatus"),
                                             objUtterance.Status(), objUtterance.DocumentVersion());
        }
        trace2(proc.source(), QStringLiteral("Set utterance: %1 to ").arg(objUtterance.UtteranceID()) + sStatus);
    });
}

}  // namespace QNMTState
