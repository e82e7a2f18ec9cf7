// The review remarks a dictation shows when it is loaded for review.
#include "addin/AddinGlobals.h"
#include "addin/DocumentProtection.h"
#include "addin/Remarks.h"
#include "addin/clsQuillonDoc.h"
#include "shared/clientutil/modQuillonClientUtils.h"
#include "shared/trace/Procedure.h"

using trace::Procedure;

namespace addin {

QString clsQuillonDoc::reviewFile(const QString& extension) const {
    return globals().downloadFolder + "/Local_" + DictationIdFromName(m_sDocFileName) + extension;
}

qint32 clsQuillonDoc::NumNorvaneBookmarks(bool bCheckIfVisible) const {
    if (!m_objDoc) rt::raise(91, rt::standardErrorText(91));
    return addin::NumNorvaneBookmarks(*m_objDoc, bCheckIfVisible);
}

bool clsQuillonDoc::IsMTReviewApplicableMode(bool versionGraded) const {
    const clsSessionSettings& s = *m_sessionSettings;
    return s.WorkQueueMode == WorkQueueModeType::MTReviewOriginal ||
           (s.WorkQueueMode == WorkQueueModeType::PendingListReview && s.EnabledForMTReview) ||
           (s.WorkQueueMode == WorkQueueModeType::RDR && versionGraded);
}

void clsQuillonDoc::AdjustBookmarksOnDocumentLoad(bool bEnabledForReview) {
    Procedure proc(addinContext(), QStringLiteral("clsQuillonDoc.AdjustBookmarksOnDocumentLoad"));
    proc.logged([&] {
        proc.step();
        if (!m_objDoc) rt::raise(91, rt::standardErrorText(91));
        const clsSessionSettings& s = *m_sessionSettings;
        const bool prV10 = s.PendingReasonInterface == PendingReasonInterfaceType::v10Interface;
        switch (s.WorkQueueMode) {
        case WorkQueueModeType::MTReviewOriginal:
        case WorkQueueModeType::MTReviewCurrent:
            UnprotectDoc(*m_objDoc);
            break;
        case WorkQueueModeType::PendingListReview:
            UnprotectDoc(*m_objDoc);
            if (s.QAReviewInterface == QAReviewInterfaceType::v10Interface && bEnabledForReview) {
                AdjustListedBookmarks(LoadMTRCXMLIntoDictionary(reviewFile(::modQuillonClientUtils::QAGFileExtension)), *m_objDoc, false);
                if (prV10) AdjustListedBookmarks(LoadPRXMLIntoDictionary(reviewFile(".pr")), *m_objDoc, false);
            } else if (prV10) {
                AdjustListedBookmarks(LoadPRXMLIntoDictionary(reviewFile(".pr")), *m_objDoc, false);
            }
            break;
        case WorkQueueModeType::RDR:
            if (prV10) {
                bool ok = false;
                const qint32 version = m_sDocumentVersion.toInt(&ok);
                if (!ok) rt::raise(13, rt::standardErrorText(13));
                AdjustBookmarksForSpecificVersion(LoadPRXMLIntoDictionary(reviewFile(".pr")), *m_objDoc, false,
                                                  QString::number(version + 1));
            }
            break;
        default:
            break;
        }
    });
}

}  // namespace addin
