// Splitting a dictation at the cursor or the audio position.
#include "addin/AddinGlobals.h"
#include "addin/FileCopy.h"
#include "addin/clsQuillonDoc.h"
#include "platform/runtime/Rounding.h"
#include "platform/word/Application.h"
#include "platform/word/Document.h"
#include "platform/word/Range.h"
#include "shared/trace/Procedure.h"
#include "shared/trace/modAppTrace.h"

#include <QFileInfo>

using trace::Procedure;

namespace addin {
namespace {
// Both split commands post this message and leave the work to its receiver. The second argument
// tells them apart: 0 from SplitDictation, 1 from the shortcut.
constexpr qint32 QNMT_SPLITDICTATION = 0x400 + 3;
// The message box answer for No. The questions below compare with this value alone, so any other
// answer lets the split go on.
constexpr qint32 kNo = 7;
}  // namespace

// The event's arguments are references, so the listener writes the answer into rc, and the text is
// copied because a listener may change it. With no listener the answer stays 0.
qint32 clsQuillonDoc::askUser(const QString& text, qint32 prompt) {
    QString shown = text;
    qint32 rc = 0;
    bool warning = false;
    ShowMessage.fire(shown, prompt, rc, warning);
    return rc;
}

void clsQuillonDoc::SplitDictation() {
    Procedure proc(addinContext(), QStringLiteral("clsQuillonDoc.SplitDictation"));
    proc.logged([&] {
        if (QNMTDocIsLoaded()) PostMessageIfDocLoaded(QNMT_SPLITDICTATION, 0);
    });
}

// Unlike SplitDictation this checks the working mode first; the text handed to modeAllows explains
// the refusal.
void clsQuillonDoc::ShortCutSplitDictation() {
    Procedure proc(addinContext(), QStringLiteral("clsQuillonDoc.ShortCutSplitDictation"));
    proc.logged([&] {
        if (modeAllows(QStringLiteral("This action (splitting a dictation) is enabled only when working in Transcription or PLM mode")))
            PostMessageIfDocLoaded(QNMT_SPLITDICTATION, 1);
    });
}

// Raises error 91 when there is no session. AudioPositionOkayForSplit and SplitPositionData use
// the session without testing it, so this call has to come before them, as it does in
// SplitDictationData.
bool clsQuillonDoc::CurrentDocIsRecognized() const {
    if (!m_session) rt::raise(91, rt::standardErrorText(91));
    return m_session->TrackWords();
}

void clsQuillonDoc::TellSplitPointAtTheBeginning(bool bRecognized) {
    const QString what = bRecognized ? QStringLiteral("cursor") : QStringLiteral("audio");
    showMessage("The " + what + " is currently at the beginning of the dictation.  Please position the " + what +
                    " at the spot where you want to split this dictation.",
                0, true);
}

// For a recognized dictation the audio is first moved to the cursor, so one test of the audio
// position serves both cases. Position 0 means there is nothing before the split point; the user
// is told and the split is refused.
bool clsQuillonDoc::AudioPositionOkayForSplit(bool bRecognized) {
    m_session->Pause();
    if (bRecognized) m_session->MoveHighlightToSelection();
    if (m_session->CurrentAudioPosition() != 0) return true;
    TellSplitPointAtTheBeginning(bRecognized);
    return false;
}

// Halves go to the even second: 60.5 becomes 60 and shows as "01:00", while 61.5 becomes 62 and
// shows as "01:02". Minutes are not turned into hours, so 3600 seconds give "60:00".
QString clsQuillonDoc::sfnAudioInMinutesAndSeconds(double seconds) {
    const qint64 whole = qint64(rt::roundHalfEven(seconds));
    return QStringLiteral("%1:%2").arg(whole / 60, 2, 10, QChar('0')).arg(whole % 60, 2, 10, QChar('0'));
}

// Asks the user to confirm the split and returns its positions. A refusal or an unusable split
// point comes back as the Retry action, and an error as a message inside the record, so the caller
// must look at both.
std::shared_ptr<clsSplitData> clsQuillonDoc::SplitPositionData(bool bRecognized, bool bQAMode) {
    Procedure proc(addinContext(), QStringLiteral("clsQuillonDoc.SplitPositionData"));
    auto record = std::make_shared<clsSplitData>();
    try {
        proc.step();
        // Read before HighlightFromStartToCursor can change the selection that this position
        // depends on.
        const qint32 atSelection = m_session->MilliSecondsAtSelection();
        const qint32 length = m_session->MilliSecondsInDictation();
        qint32 start = 0, end = 0;
        // With audio alone there is no text to mark, so the question names the time instead and
        // the text range stays 0 to 0.
        if (!bRecognized && !bQAMode) {
            if (askUser("Do you want to split this dictation at " + sfnAudioInMinutesAndSeconds(atSelection / 1000.0) +
                            " of the dictation and upload it?", 4) == kNo) {
                modAppTrace::GlobalTrace(proc.source(), QStringLiteral("Canceling the split."));
                record->Action = SplitAction::Retry;
                return record;
            }
        } else {
            proc.step();
            if (!m_session->HighlightFromStartToCursor(start, end, false, bQAMode)) {
                modAppTrace::GlobalTrace(proc.source(), QStringLiteral("HighlightFromStartToCursor returned false"));
                record->Action = SplitAction::Retry;
                return record;
            }
            // A first word that begins after the audio's start still leaves no text before the
            // cursor: such a segment would be its whole text deleted.
            if (end <= start) {
                modAppTrace::GlobalTrace(proc.source(), QStringLiteral("No text before the split point"));
                // Direction 0 collapses to the end of the range, which drops the highlight and
                // leaves the cursor at the split point.
                m_objDoc->Application().Selection().Collapse(0);
                TellSplitPointAtTheBeginning(true);
                record->Action = SplitAction::Retry;
                return record;
            }
            if (askUser(QStringLiteral("Do you want to split the highlighted text from the remainder of the dictation and upload it?"), 4) == kNo) {
                modAppTrace::GlobalTrace(proc.source(), QStringLiteral("Canceling the split."));
                m_objDoc->Application().Selection().Collapse(0);
                record->Action = SplitAction::Retry;
                return record;
            }
        }
        // Times are in milliseconds, and the range values are character positions in the document.
        // The segment's audio ends at the selection, while DictationAudioEnd keeps the full
        // length.
        record = std::make_shared<clsSplitData>();
        record->DictationAudioEnd = length;
        record->SegmentAudioEnd = atSelection;
        record->SegmentRangeEnd = end;
        record->SegmentRangeStart = start;
        return record;
    } catch (const rt::Error& error) {
        // Nothing is raised from here; the message carries the place last marked by proc.step.
        record->SetErrorMessage(record->ComposeErrorMessage(error.description(), error.number(), proc.line(), proc.location()));
        return record;
    }
}

QString clsQuillonDoc::sfnNextSegmentHolderFile() const {
    return globals().downloadFolder + "/SegmentAfter_" + m_sDocFileName;
}

// Writes the document whole, copies it for the next segment, then cuts the open document at the
// split point and writes it again under its own name. The copies must be made before the cut,
// because the second save overwrites the only other file with the full text.
void clsQuillonDoc::SaveSegment(bool bQAMode, clsSplitData& objSplitData) {
    Procedure proc(addinContext(), QStringLiteral("clsQuillonDoc.SaveSegment"));
    proc.inner([&] {
        proc.step();
        const bool recognized = CurrentDocIsRecognized();
        // Audio without recognized text gives no position to cut at. The file is saved whole and
        // NextSegmentHolderFile is not set here.
        if (!bQAMode && !recognized) {
            modAppTrace::GlobalTrace(proc.source(), QStringLiteral("Not splitting text out.  Just saving file as is"));
            if (!SaveCurrentDocument(false)) rt::raise(4193, "Unable to save " + m_sDocFileName);
            return;
        }
        proc.step();
        DetachAddinTemplate();
        // SaveCurrentDocument reports most failures itself and returns false. The raise stops the
        // split before any text is removed.
        if (!SaveCurrentDocument(false)) rt::raise(4193, "Unable to save " + m_sDocFileName);
        const QString saved = globals().downloadFolder + "/" + m_sDocFileName;
        CopyFile(saved, saved + ".cpy");
        CopyDocForNextSegment(objSplitData);
        // CopyFile logs its failures, so the trace line is written only if the file is there.
        if (QFileInfo::exists(objSplitData.NextSegmentHolderFile))
            modAppTrace::GlobalTrace(proc.source(), "Successfully copied segment to " + objSplitData.NextSegmentHolderFile);
        RemoveTextAfterSegment(objSplitData.SegmentRangeEnd);
        if (!SaveCurrentDocument(false)) rt::raise(4193, "Unable to save " + m_sDocFileName);
    });
}

// The name is written into the caller's record, which is how the receiver of the split data finds
// the file.
void clsQuillonDoc::CopyDocForNextSegment(clsSplitData& objSplitData) {
    objSplitData.NextSegmentHolderFile = sfnNextSegmentHolderFile();
    CopyFile(globals().downloadFolder + "/" + m_sDocFileName, objSplitData.NextSegmentHolderFile);
}

void clsQuillonDoc::RemoveTextAfterSegment(qint32 lSegmentRangeEnd) {
    Procedure proc(addinContext(), QStringLiteral("clsQuillonDoc.RemoveTextAfterSegment"));
    proc.logged([&] {
        proc.step();
        const qint32 end = m_objDoc->Range()->End();
        // Nothing lies after the split point, so there is nothing to cut.
        if (lSegmentRangeEnd >= end) {
            modAppTrace::GlobalTrace(proc.source(), QStringLiteral("Beginning and end of segment are both at the end of the doc."));
            return;
        }
        // The text after the split point stays in the document, hidden, so positions after it still hold.
        word::Selection& selection = m_objDoc->Application().Selection();
        // An empty selection, so TypeText inserts and overwrites nothing. With a split at 100 the
        // space takes position 100 and the rest of the text starts at 101.
        selection.SetRange(lSegmentRangeEnd, lSegmentRangeEnd);
        selection.TypeText(QStringLiteral(" "));
        const qint32 s = lSegmentRangeEnd;
        auto rest = m_objDoc->Range(s + 1, m_objDoc->Range()->End());
        rest->Delete();
        // The range is taken anew because the delete has moved the document's end. Word never
        // removes the last paragraph mark, so at least that is left, and it is hidden.
        rest = m_objDoc->Range(s + 1, m_objDoc->Range()->End());
        rest->Font()->SetHidden(true);
    });
}

// The document's text reaches the trace only at the heavy-debug level.
void clsQuillonDoc::RemoveTextSegment(word::Document& objDoc, qint32 lSegmentRangeStart, qint32 lSegmentRangeEnd) {
    Procedure proc(addinContext(), QStringLiteral("clsQuillonDoc.RemoveTextSegment"));
    proc.inner([&] {
        proc.step();
        const auto textTrace = [&](const QString& message) {
            modAppTrace::GlobalTrace(proc.source(), message, TRACE_LEVEL::tlHEAVYDEBUG);
        };
        const QString bounds = QStringLiteral("Range(%1,%2)").arg(lSegmentRangeStart).arg(lSegmentRangeEnd);
        // mid(1) drops the capital R, so the trace reads "Removing range(10,20)." for those
        // bounds.
        modAppTrace::GlobalTrace(proc.source(), "Removing r" + bounds.mid(1) + ".");
        textTrace("Before delete, Range.Text = " + objDoc.Range()->Text());
        word::Selection& selection = objDoc.Application().Selection();
        objDoc.Range(lSegmentRangeStart, lSegmentRangeEnd)->Select();
        textTrace(bounds + ".Text=" + selection.Text());
        proc.step();
        // The selection belongs to the active document. Activating objDoc and selecting again
        // makes sure that the Delete below hits this range and not a selection in another
        // document.
        objDoc.Activate();
        objDoc.Range(lSegmentRangeStart, lSegmentRangeEnd)->Select();
        textTrace("After activation. " + bounds + ".Text=" + selection.Text());
        selection.Delete();
        textTrace("After delete, Range.Text = " + objDoc.Range()->Text());
    });
}

// Types a visible note at the split point and then saves everything, with bPotentialPend choosing
// the pending file names. The note shifts all later positions, so SegmentRangeEnd is the last one
// that can still be relied on.
void clsQuillonDoc::InsertSplitPendingNode(clsSplitData& objSplitData, bool bPotentialPend) {
    Procedure proc(addinContext(), QStringLiteral("clsQuillonDoc.InsertSplitPendingNode"));
    proc.logged([&] {
        proc.step();
        word::Selection& selection = m_objDoc->Application().Selection();
        selection.SetRange(objSplitData.SegmentRangeEnd, objSplitData.SegmentRangeEnd);
        selection.TypeText(QStringLiteral("{{User attempted to split the document here}}"));
        SaveQuillonDoc(bPotentialPend);
    });
}

// An offset of 0 means leave that end alone, so either one can be set without the other. A start
// offset moves the audio as well as the segment's start.
void clsQuillonDoc::PositionAudio(qint32 lStartOffset, qint32 lEndOffset) {
    Procedure proc(addinContext(), QStringLiteral("clsQuillonDoc.PositionAudio"));
    proc.inner([&] {
        proc.step();
        if (!m_session) rt::raise(91, rt::standardErrorText(91));
        if (lStartOffset != 0) {
            m_session->SetAudioPosition(lStartOffset, true);
            m_session->SetSegmentStart(lStartOffset);
        }
        if (lEndOffset != 0) m_session->SetSegmentEnd(lEndOffset);
    });
}

}  // namespace addin
