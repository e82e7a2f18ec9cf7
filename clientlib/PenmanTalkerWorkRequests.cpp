// The work list (request 200) and the source-control operations (request 201).
#include "ClientLibrary.h"
#include "ErrorTexts.h"
#include "PendingReasons.h"
#include "PenmanTalkerInternal.h"

#include "shared/clientutil/modQuillonClientUtils.h"
#include "shared/trace/modAppTrace.h"

#include <QGuiApplication>

namespace clientlib {

using modAppTrace::GlobalTrace;
using trace::Procedure;

namespace {
constexpr qint32 OP_CHECKOUT = 1;
constexpr qint32 OP_CHECKIN = 2;
constexpr qint32 OP_CHECKINWITHPENDING = 4;
}  // namespace

void quillonPenmanTalker::getWork(const QString& URL, qint16 includeAll, qint16 LocationID, const QString& login,
                                  const http::MaskedSecret& password, qint16 returnMax, qint16 nWorkQueueMode,
                                  const QString& sReviewedTranscriptionist, const QString& sIncludeViewing,
                                  const QString& sIncludeViewed, const QString& sReviewer) {
    Procedure proc(ctx(), QStringLiteral("quillonPenmanTalker.getWork"));
    guarded(proc, [&] {
        proc.step();
        if (!beginRequest(true, QStringLiteral("Error retrieving worklist"), URL, login, password)) return;
        QString body = servletRequestField(ServletRequest::WorkList) + QStringLiteral("&transcriptionistLogin=") + encode(login) +
                       QStringLiteral("&includeAll=") + decimal(includeAll) + QStringLiteral("&locationID=") +
                       decimal(LocationID) + QStringLiteral("&maxDesired=") + decimal(returnMax) +
                       QStringLiteral("&mode=") + decimal(nWorkQueueMode);
        if (nWorkQueueMode == 3)
            body += QStringLiteral("&rdrTranscriptionist=") + encode(sReviewedTranscriptionist) +
                    QStringLiteral("&rdrReviewer=") + encode(sReviewer);
        if (sIncludeViewing != QLatin1String("N")) body += QStringLiteral("&includeViewing=Y");
        if (sIncludeViewed != QLatin1String("N")) body += QStringLiteral("&includeViewed=Y");
        body += m_sUseCustomDateFormat + QStringLiteral("&version=") + encode(modAppTrace::Version());
        StartIdleWatch();
        proc.step();
        execute(body.toUtf8(), kFormContentType);
        summary(proc, QStringLiteral("POST ") + body + QStringLiteral(", ") + kFormContentType);
    });
}

void quillonPenmanTalker::controlFile(const QString& URL, qint32 LocationID, qint32 UtteranceID, qint32 operation,
                                      const QString& login, const http::MaskedSecret& password, qint16 workQueueMode,
                                      const QString& sDocumentVersion, bool bUsePendingReasons,
                                      const QString& sHoldNote, const QString& sClientMachine,
                                      const QString& sLinkedDocument, const QString& sPendedDictationOwnerID) {
    Procedure proc(ctx(), QStringLiteral("quillonPenmanTalker.controlFile"));
    try {
        proc.step();
        const QString linked =
            sLinkedDocument.isEmpty() ? QString() : QStringLiteral("&linkedDocument=") + encode(sLinkedDocument);
        const QString prefix = QStringLiteral("Error ") +
                               modQuillonClientUtils::sfnSourceControlOperation(operation, QStringLiteral("ing")) +
                               QStringLiteral(" utterance ") + decimal(UtteranceID);
        if (!beginRequest(true, prefix, URL, login, password)) return;
        StartIdleWatch();
        const QString head = servletRequestField(ServletRequest::ControlFile) + QStringLiteral("&locationID=") + decimal(LocationID) +
                             QStringLiteral("&utteranceID=") + decimal(UtteranceID) +
                             QStringLiteral("&transcriptionistLogin=") + encode(login);
        const QString version = QStringLiteral("&version=") + encode(modAppTrace::Version());
        QString body;
        QString summaryLine;
        proc.step();
        if (operation == OP_CHECKINWITHPENDING && !sHoldNote.isEmpty()) {
            GlobalTrace(proc.source(), QStringLiteral("Length of pending note: ") + decimal(sHoldNote.size()));
            if (sHoldNote.size() > 1023)
                modAppTrace::GlobalErrorsLog(proc.source(),
                                             QStringLiteral("Length of pending note for dictation ") +
                                                 decimal(UtteranceID) + QStringLiteral(" is greater than 1023"),
                                             2, true, true);
            body = head + QStringLiteral("&pendedDictationOwnerID=") + encode(sPendedDictationOwnerID) +
                   QStringLiteral("&operation=") + decimal(operation) + linked + QStringLiteral("&documentVersion=") +
                   encode(sDocumentVersion);
            body = AddHoldNoteParameter(UtteranceID, body, sHoldNote, encode(sHoldNote), workQueueMode,
                                        bUsePendingReasons, operation) +
                   version;
            summaryLine = body + QStringLiteral(" ") + kFormContentType;
        } else if (operation == OP_CHECKOUT && !sClientMachine.isEmpty()) {
            body = head + QStringLiteral("&operation=") + decimal(operation) + QStringLiteral("&clientMachine=") +
                   encode(sClientMachine) + QStringLiteral("&mode=") + decimal(workQueueMode) +
                   QStringLiteral("&documentVersion=") + encode(sDocumentVersion) + version;
            summaryLine = body + QStringLiteral(",") + kFormContentType;
        } else {
            body = head + QStringLiteral("&operation=") + decimal(operation) + QStringLiteral("&mode=") +
                   decimal(workQueueMode) + linked + QStringLiteral("&documentVersion=") + encode(sDocumentVersion);
            body = AddHoldNoteParameter(UtteranceID, body, QString(), QString(), workQueueMode, bUsePendingReasons,
                                        operation) +
                   version;
            summaryLine = body + QStringLiteral(",") + kFormContentType;
        }
        proc.step();
        execute(body.toUtf8(), kFormContentType);
        summary(proc, loggedBody(summaryLine, ctx().appTrace().traceLevel));
    } catch (const PendingReasonsError& error) {
        // Nothing was sent: the check-in fails rather than going out without its reasons.
        if (!stopIdleWatchAndLive()) return;
        modAppTrace::GlobalErrorsLog(proc.source(), error.description(), 2, true, true);
        Fire_RequestError(m_sErrorPrefix + kCRLF + error.description());
    } catch (...) {
        QString text = proc.topLevelText();
        modAppTrace::ErrMsgBox(text);
        QGuiApplication::restoreOverrideCursor();
        Fire_RequestError(m_sErrorPrefix + kCRLF + text);
    }
}

QString quillonPenmanTalker::AddHoldNoteParameter(qint32 UtteranceID, const QString& body, const QString& sHoldNote,
                                                  const QString& sEncodedNote, qint16 mode, bool bUsePendingReasons,
                                                  qint32 operation) {
    Procedure proc(ctx(), QStringLiteral("quillonPenmanTalker.AddHoldNoteParameter"));
    try {
        proc.step();
        if (bUsePendingReasons) {
            if ((operation == OP_CHECKINWITHPENDING || operation == OP_CHECKIN) && (mode == 0 || mode == 1))
                return body + QStringLiteral("&pendingReasons=") + GetPendingReasonXML(UtteranceID, sHoldNote);
            return body;
        }
        if (operation == OP_CHECKINWITHPENDING) return body + QStringLiteral("&holdNote=") + sEncodedNote;
        return body;
    } catch (const PendingReasonsError&) {
        throw;
    } catch (...) {
        const rt::Error error = rt::currentAsError();
        modAppTrace::GlobalErrorsLog(proc.source(),
                                     QStringLiteral("Error ") + decimal(error.number()) + QStringLiteral(": ") +
                                         error.description() + kCRLF +
                                         QStringLiteral("in QNClientDllV10.quillonPenmanTalker.AddHoldNoteParameter.") +
                                         kCRLF + QStringLiteral("The error occured at line: ") + decimal(proc.line()),
                                     2, true, true);
        return body;
    }
}

}  // namespace clientlib
