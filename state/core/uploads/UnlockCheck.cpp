// Whether a dictation the user selected in the work-queue window may be unlocked: asked
// where the user still means to work on it, refused while its upload is pending.
#include "state/core/clsStateMain.h"

#include "requestserver/record/clsUtteranceObject.h"
#include "requestserver/record/clsUtterances.h"
#include "shared/trace/modAppTrace.h"

namespace QNMTState {

namespace {

// The Windows message box values for Yes and No buttons and for the answer No.
constexpr qint32 kYesNo = 4, kNo = 7;

// Any answer other than kNo counts as consent.
bool confirmed(const QString& sDictationID, const QString& sWhere) {
    return modAppTrace::MsgBox(QStringLiteral("You are attempting to unlock dictation ") + sDictationID + QStringLiteral(".  This dictation ") +
                                   sWhere +
                                   QStringLiteral("  If you unlock this dictation you will be unable to upload it after "
                                                  "transcribing it.  Are you sure you want to unlock it?"),
                               kYesNo, QStringLiteral("Kestrel | Norvane Quillon")) != kNo;
}

}  // namespace

// bDoUnlock is purely an output: it starts as true and later steps can only turn it false. A "No"
// to the first question therefore stands even if the second is answered "Yes".
void clsStateMain::CheckQueueBeforeUnlocking(const QString& sDictationID, bool& bDoUnlock, const QString& sDocumentVersion) {
    bDoUnlock = true;
    const QString key = QStringLiteral("U") + sDictationID;
    if (m_colUserSpecifiedQueue && m_colUserSpecifiedQueue->UtterancePresent(key, sDocumentVersion) &&
        !confirmed(sDictationID, QStringLiteral("is in the workqueue which you have constructed.")))
        bDoUnlock = false;
    // A dictation that is not downloaded in this version has no upload or local copy to consider,
    // so the first answer is final.
    if (!m_colDownloadedUtterances || !m_colDownloadedUtterances->UtterancePresent(key, sDocumentVersion)) return;
    const auto record = m_colDownloadedUtterances->Item(key, sDocumentVersion);
    // A pending upload refuses without a question. Otherwise the second question is asked only for
    // a record not loaded during this session.
    if (record->UploadPending())
        bDoUnlock = false;
    else if (!record->LoadedDuringThisSession() &&
             !confirmed(sDictationID, QStringLiteral("is already downloaded and in your workqueue.")))
        bDoUnlock = false;
}

}  // namespace QNMTState
