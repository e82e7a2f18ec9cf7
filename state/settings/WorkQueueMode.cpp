// The work-queue mode: kept as its display text in the roaming option 99, and held to
// the user's permissions on every read.
#include "clsSettings.h"

#include "platform/forms/MousePointer.h"

namespace QNMTState {

using trace::Procedure;

namespace {
// The table serves both directions. Two texts share MTReviewOriginal, so either one reads back as
// that mode, while a search by mode would stop at the first.
struct ModeText {
    const char* text;
    WorkQueueModeType mode;
};
// In the order they are compared: exact, letter case included.
const ModeText kModeTexts[] = {
    {"Transcription", WorkQueueModeType::Normal},
    {"Pending List Management", WorkQueueModeType::PendingListReview},
    {"MT Review Original", WorkQueueModeType::MTReviewOriginal},
    {"QA Review", WorkQueueModeType::MTReviewOriginal},
    {"MT Review Current", WorkQueueModeType::MTReviewCurrent},
    {"Reviewed Document Retrieval", WorkQueueModeType::RDR},
};
}  // namespace

// Reading can also write: a stored mode the user may not use is replaced by Normal in the option.
// A missing option gives empty text, which matches no entry and so means Normal.
WorkQueueModeType clsSettings::WorkQueueMode() {
    Procedure proc(m_host.context(), QStringLiteral("clsSettings.WorkqueueMode"));
    forms::DefaultPointerOnError pointer;
    return proc.topLevel([&] {
        proc.step();
        return TranslateModeStringToMode(sfnGetOptionValue(qint32(OPTION_TYPE::optWorkqueueMode), QString()));
    });
}

void clsSettings::setWorkQueueMode(WorkQueueModeType eMode) {
    Procedure proc(m_host.context(), QStringLiteral("clsSettings.WorkqueueMode"));
    forms::DefaultPointerOnError pointer;
    proc.topLevel([&] {
        proc.step();
        const QString text = TranslateModeToModeString(eMode);
        proc.step();
        WriteOptionValue(qint32(OPTION_TYPE::optWorkqueueMode), text);
    });
}

WorkQueueModeType clsSettings::TranslateModeStringToMode(const QString& sMode) {
    Procedure proc(QStringLiteral("clsSettings.TranslateModeStringToMode"));
    WorkQueueModeType mode = WorkQueueModeType::Normal;
    proc.logged([&] {
        proc.step();
        for (const ModeText& entry : kModeTexts)
            if (sMode == QLatin1String(entry.text)) {
                mode = entry.mode;
                break;
            }
        proc.step();
        // Normal and RDR have no permission test here and pass as they are.
        bool permitted = true;
        if (mode == WorkQueueModeType::PendingListReview) permitted = EnabledForPendingListReview();
        else if (mode == WorkQueueModeType::MTReviewOriginal) permitted = EnabledForMTReviewOriginal();
        else if (mode == WorkQueueModeType::MTReviewCurrent) permitted = EnabledForMTReviewCurrent();
        if (!permitted) {
            // Set before the write, so Normal is returned even if storing it fails.
            mode = WorkQueueModeType::Normal;
            setWorkQueueMode(WorkQueueModeType::Normal);
        }
    });
    return mode;
}

// MTReviewOriginal is handled apart because its text depends on the review interface: "MT Review
// Original" for v10Interface, otherwise "QA Review". The table search alone would return the first
// of the two each time. A mode without an entry gives empty text, which reads back as Normal.
QString clsSettings::TranslateModeToModeString(WorkQueueModeType eMode) {
    if (eMode == WorkQueueModeType::MTReviewOriginal)
        return m_host.QAReviewInterface() == QAReviewInterfaceType::v10Interface ? QStringLiteral("MT Review Original")
                                                                                  : QStringLiteral("QA Review");
    for (const ModeText& entry : kModeTexts)
        if (entry.mode == eMode) return QString::fromLatin1(entry.text);
    return QString();
}

}  // namespace QNMTState
