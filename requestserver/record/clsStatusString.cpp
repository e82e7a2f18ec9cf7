/*
 * Works out the next status text of a dictation from its current text and a requested change, and
 * answers questions about such a text. The text is the only state: NewStatus reads the work kind
 * and the download mark back out of it with eReadyStatus and eDownloadStatus, then builds a new
 * text from fixed phrases. The phrases written must therefore stay recognizable to the substring
 * tests that read them on the next change.
 */
#include "clsStatusString.h"

#include "shared/trace/Procedure.h"

namespace ReqServer {

using trace::Procedure;

namespace {
// These phrases are both written and searched for. Each ready text and each ending below must keep
// the word eReadyStatus looks for ("Edit", "Literal Transcription" or "Transcription"), or the
// work kind is lost at the next change.
const QString kReadyToUpload = QStringLiteral("Ready to Upload");
const QString kDownloaded = QStringLiteral("Downloaded");
const QString kCheckedOut = QStringLiteral("Checked out");
const QString kReadyForEditing = QStringLiteral("Ready for Editing");
const QString kReadyForLiteral = QStringLiteral("Ready for Literal Transcription");
const QString kReadyForStandard = QStringLiteral("Ready for Transcription");
const QString kAnd = QStringLiteral(" and ");

bool contains(const QString& text, const QString& literal) { return text.contains(literal, Qt::CaseInsensitive); }

// The ending a download or check-out text takes for the work kind.
QString forEnding(UTTERANCE_STATUS kind) {
    switch (kind) {
        case UTTERANCE_STATUS::US_READY_FOR_EDITING: return QStringLiteral(" for Edited Transcription");
        case UTTERANCE_STATUS::US_READY_FOR_LITERAL_TRANSCRIPTION: return QStringLiteral(" for Literal Transcription");
        case UTTERANCE_STATUS::US_READY_FOR_STANDARD_TRANSCRIPTION:
            return QStringLiteral(" for Standard Transcription");
        default: return {};
    }
}

// Follows "Ready to Upload" directly, hence no "for". Without a known kind it is empty and the
// bare phrase remains.
QString uploadEnding(UTTERANCE_STATUS kind) {
    switch (kind) {
        case UTTERANCE_STATUS::US_READY_FOR_EDITING: return QStringLiteral(" Edited Transcription");
        case UTTERANCE_STATUS::US_READY_FOR_LITERAL_TRANSCRIPTION: return QStringLiteral(" Literal Transcription");
        case UTTERANCE_STATUS::US_READY_FOR_STANDARD_TRANSCRIPTION: return QStringLiteral(" Standard Transcription");
        default: return {};
    }
}
}  // namespace

// The order of the tests matters, as the later words also occur in the earlier kinds: "Checked out
// for Edited Transcription" contains "Transcription" too, and would read as standard if that were
// tested first. sText receives the plain ready phrase of the kind, not the input.
UTTERANCE_STATUS clsStatusString::eReadyStatus(const QString& sStatus, QString& sText) const {
    if (contains(sStatus, QStringLiteral("Edit"))) {
        sText = kReadyForEditing;
        return UTTERANCE_STATUS::US_READY_FOR_EDITING;
    }
    if (contains(sStatus, QStringLiteral("Literal Transcription"))) {
        sText = kReadyForLiteral;
        return UTTERANCE_STATUS::US_READY_FOR_LITERAL_TRANSCRIPTION;
    }
    if (contains(sStatus, QStringLiteral("Transcription"))) {
        sText = kReadyForStandard;
        return UTTERANCE_STATUS::US_READY_FOR_STANDARD_TRANSCRIPTION;
    }
    sText.clear();
    return UTTERANCE_STATUS::US_READY_NONE;
}

// The download mark is tested first, so a text holding both phrases counts as downloaded.
UTTERANCE_STATUS clsStatusString::eDownloadStatus(const QString& sStatus, QString& sText) const {
    if (contains(sStatus, kDownloaded)) {
        sText = kDownloaded;
        return UTTERANCE_STATUS::US_DOWNLOADED;
    }
    if (contains(sStatus, kReadyToUpload)) {
        sText = kReadyToUpload;
        return UTTERANCE_STATUS::US_READY_FOR_UPLOAD;
    }
    sText.clear();
    return UTTERANCE_STATUS::US_DOWNLOAD_NONE;
}

// From "Ready for Editing", a check-out gives "Checked out for Edited Transcription", a download
// then gives "Downloaded and Checked out for Edited Transcription", and undoing the check-out
// leaves "Downloaded for Edited Transcription".
QString clsStatusString::NewStatus(UTTERANCE_STATUS eStatChange, const QString& sCurStatus) const {
    Procedure proc(QStringLiteral("clsStatusString.NewStatus"));
    return proc.topLevel([&] {
        QString readyText, downloadText;
        const UTTERANCE_STATUS kind = eReadyStatus(sCurStatus, readyText);
        const bool downloaded = eDownloadStatus(sCurStatus, downloadText) == UTTERANCE_STATUS::US_DOWNLOADED;
        switch (eStatChange) {
            // Only the work kind is carried over; the download and check-out marks are dropped.
            case UTTERANCE_STATUS::US_READY_FOR_UPLOAD: return kReadyToUpload + uploadEnding(kind);
            case UTTERANCE_STATUS::US_DOWNLOADED:
                if (contains(sCurStatus, kCheckedOut)) return kDownloaded + kAnd + kCheckedOut + forEnding(kind);
                return kDownloaded + forEnding(kind);
            case UTTERANCE_STATUS::US_CHECKEDOUT:
                if (downloaded) return kDownloaded + kAnd + kCheckedOut + forEnding(kind);
                return kCheckedOut + forEnding(kind);
            case UTTERANCE_STATUS::US_UNCHECKEDOUT:
                if (downloaded) return kDownloaded + forEnding(kind);
                // With no download to keep, the text falls back to the ready phrase of its kind,
                // which is empty when no kind was recognized.
                return readyText;
            default: return sCurStatus;
        }
    });
}

bool clsStatusString::MarkedForUpload(const QString& sStatus) const { return contains(sStatus, kReadyToUpload); }
bool clsStatusString::Downloaded(const QString& sStatus) const { return contains(sStatus, kDownloaded); }
bool clsStatusString::CheckedOut(const QString& sStatus) const { return contains(sStatus, kCheckedOut); }
// Needs the whole ready phrase: "Downloaded for Literal Transcription" gives false here.
bool clsStatusString::ReadyForLiteralTranscription(const QString& sStatus) const {
    return contains(sStatus, kReadyForLiteral);
}

// Looser than eReadyStatus and in another order: "literal" alone is enough and wins over "edit".
// An empty text gives standard. The number, not the enum, goes into the QVariant, so
// SetUtteranceType can store it as digits.
QVariant clsStatusString::TypeFromStatus(const QString& sStatus) const {
    const QString upper = sStatus.toUpper();
    if (upper.contains(QStringLiteral("LITERAL"))) return qint32(UTTERANCE_TYPE::UTYPE_LITERAL);
    if (upper.contains(QStringLiteral("EDIT"))) return qint32(UTTERANCE_TYPE::UTYPE_EDITING);
    return qint32(UTTERANCE_TYPE::UTYPE_STANDARD);
}

}  // namespace ReqServer
