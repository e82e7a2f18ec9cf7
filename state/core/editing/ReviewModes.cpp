// The review data of the dictation being edited, its graded and pend flags, the review
// modes, the prompt before an upload in pending-list management, and the QA-review
// training page.
#include "state/core/clsStateMain.h"
#include "state/core/StateTrace.h"

#include "platform/runtime/Convert.h"
#include "platform/xml/Dom.h"
#include "shared/clientutil/modQuillonClientUtils.h"
#include "shared/trace/Procedure.h"
#include "shared/trace/modAppTrace.h"

#include <QFile>
#include <optional>

namespace QNMTState {

namespace {

constexpr qint32 kYesNoSystemModal = 4100, kAnswerYes = 6;

}  // namespace

QString clsStateMain::CurrentDictationField(const char* sProperty, const char* sField) {
    trace::Procedure proc(*m_context, QStringLiteral("clsStateMain.") + QLatin1String(sProperty));
    return proc.logged([&] {
        const auto record = CurrentUtteranceObject();
        if (!record) {
            modAppTrace::GlobalErrorsLog(proc.source(), QStringLiteral("No Current Utterance"), 2);
            return QString();
        }
        return record->GetProperty(QLatin1String(sField));
    });
}

QString clsStateMain::CurrentDictationReviewerName() { return CurrentDictationField("CurrentDictationReviewerName", "reviewerFullName"); }
QString clsStateMain::CurrentDictationReviewerLogin() { return CurrentDictationField("CurrentDictationReviewerLogin", "reviewerLogin"); }
QString clsStateMain::CurrentDictationReviewScore() { return CurrentDictationField("CurrentDictationReviewScore", "reviewScore"); }

qint32 clsStateMain::CurrentDictationLineCount() {
    const QString text = CurrentDictationField("CurrentDictationLineCount", "netLineCount");
    if (text.isEmpty()) return 0;
    trace::Procedure proc(*m_context, QStringLiteral("clsStateMain.CurrentDictationLineCount"));
    return proc.logged([&] { return rt::CLng(text); });
}

qint16 clsStateMain::CurrentDictationDocVersions() {
    const QString text = CurrentDictationField("CurrentDictationDocVersions", "docVersions");
    if (text.isEmpty()) return 0;
    trace::Procedure proc(*m_context, QStringLiteral("clsStateMain.CurrentDictationDocVersions"));
    return proc.logged([&] { return rt::CInt(text); });
}

bool clsStateMain::IsVersionGraded() {
    const auto record = m_sCurrentlyEditedUtterance.isEmpty() ? nullptr : CurrentUtteranceObject();
    return record && record->IsVersionGraded();
}

void clsStateMain::UpdateIsVersionGraded(bool bIsGraded) {
    if (const auto record = m_sCurrentlyEditedUtterance.isEmpty() ? nullptr : CurrentUtteranceObject())
        record->UpdateIsVersionGraded(bIsGraded);
}

void clsStateMain::UpdatePendForPendingReasons(bool bPend) {
    trace::Procedure proc(*m_context, QStringLiteral("clsStateMain.UpdatePendForPendingReasons"));
    proc.logged([&] {
        const auto record = CurrentUtteranceObject();
        if (!record) {
            modAppTrace::GlobalErrorsLog(proc.source(), QStringLiteral("current utterance object is empty"), 2);
            return;
        }
        record->UpdatePendForPendingReasons(bPend);
    });
}

bool clsStateMain::IsMTReviewOrigCurMode() const {
    const WorkQueueModeType mode = WorkQueueMode();
    return mode == WorkQueueModeType::MTReviewOriginal || mode == WorkQueueModeType::MTReviewCurrent;
}

bool clsStateMain::IsPLMMTReviewEnabledMode() const {
    return WorkQueueMode() == WorkQueueModeType::PendingListReview && IsMTReviewEnabledMode();
}

std::optional<QStringList> clsStateMain::GetOpenPendingReasons(const QString& sUtteranceID) {
    trace::Procedure proc(*m_context, QStringLiteral("clsStateMain.GetOpenPendingReasons"));
    return proc.logged([&]() -> std::optional<QStringList> {
        const QString path = modQuillonClientUtils::PendingReasonFilePath(m_sAppPath, sUtteranceID);
        QFile file(path);
        xml::Document reasons;
        if (!file.open(QIODevice::ReadOnly) || !reasons.loadXML(QString::fromUtf8(file.readAll()))) {
            const auto& failure = reasons.parseError();
            rt::raise(-1, QStringLiteral("Error %1 loading ").arg(failure.errorCode) + path + QStringLiteral(": \r\n") +
                              failure.reason + QStringLiteral("\r\nat line: %1, at position: %2").arg(failure.line).arg(failure.linepos));
        }
        proc.step();
        const xml::Node root = reasons.selectSingleNode(QStringLiteral("pendingReasons"));
        if (!root) rt::raise(91, QStringLiteral("The pending-reason file has no pendingReasons element: ") + path);
        QStringList open;
        for (const xml::Node& reason : root.selectNodes(QStringLiteral("pendingReason"))) {
            const xml::Node status = reason.selectSingleNode(QStringLiteral("status"));
            const xml::Node action = reason.selectSingleNode(QStringLiteral("action"));
            const xml::Node description = reason.selectSingleNode(QStringLiteral("pendingCriteriaDescription"));
            // An entry without a status is not open; one without an action is not resolved.
            if (!status || status.text().compare(QLatin1String("open"), Qt::CaseInsensitive) != 0) continue;
            if (action && action.text().compare(QLatin1String("resolve"), Qt::CaseInsensitive) == 0) continue;
            if (description) open << description.text();
        }
        return open;
    });
}

bool clsStateMain::XPLMUploadPrompt(const QString& sUtteranceID) {
    trace::Procedure proc(*m_context, QStringLiteral("clsStateMain.XPLMUploadPrompt"));
    return proc.logged([&] {
        const auto open = GetOpenPendingReasons(sUtteranceID);
        if (!open) rt::raise(91, QStringLiteral("Object variable or With block variable not set"));
        QString text;
        if (open->isEmpty()) {
            text = QStringLiteral("All Pending reasons have been resolved.  Uploading will unpend the document.  Do you still "
                                  "wish to upload?");
        } else {
            QString list;
            for (const QString& reason : *open) list += QLatin1Char('\t') + reason + QStringLiteral("\r\n");
            text = QStringLiteral("The following unresolved pending reasons are currently open:\r\n\r\n") + list +
                   QStringLiteral("\r\nUploading will pend the document.  Do you still wish to upload?");
        }
        return modAppTrace::MsgBox(text, kYesNoSystemModal, QStringLiteral("Quillon MT"), 5) == kAnswerYes;
    });
}

void clsStateMain::LaunchQAReviewTrainingLink() {
    LaunchPage("LaunchQAReviewTrainingLink", QStringLiteral("/training/QA_Review/mtqaresultsresized.htm"));
}

}  // namespace QNMTState
