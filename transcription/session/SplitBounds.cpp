// The bounds of a split dictation's segment, and the selection from the start of the main
// text to the cursor that a split takes.
#include "cQuillon.h"

#include "SessionDocument.h"
#include "SessionTrace.h"

#include "platform/prompt/Prompt.h"
#include "platform/word/Application.h"
#include "platform/word/Document.h"
#include "platform/word/Range.h"
#include "shared/trace/modAppTrace.h"

#include <limits>

using session::procedure;

namespace {

qint32 milliseconds(qint32 seconds) {
    // The product is computed in 64 bits so that the range test sees its true value. 2147483
    // seconds gives 2147483000 and fits; 2147484 gives 2147484000, above 2147483647, and raises
    // Overflow instead of wrapping to a negative position.
    const qint64 ms = qint64(seconds) * 1000;
    if (ms > std::numeric_limits<qint32>::max() || ms < std::numeric_limits<qint32>::min()) rt::raise(rt::err::Overflow);
    return qint32(ms);
}

// Section 2 when the document has a header section, else the whole document.
cQuillon::RangePtr mainText(word::Document& document) {
    auto sections = document.Sections();
    return sections.Count() >= 2 ? sections.Item(2)->Range() : document.Range();
}

// Where the main text begins: past any deleted (tracked) text at its start.
QVariant lfnStartOfMainDoc(const cQuillon::DocumentPtr& document) {
    // Gives an empty QVariant when document is null, which toInt turns into 0. It moves the user's
    // selection, so a caller must read the cursor position first.
    auto proc = procedure(QStringLiteral("lfnStartOfMainDoc"));
    return proc.inner([&]() -> QVariant {
        proc.step();
        if (!document) return {};
        const qint32 p = mainText(*document)->Start();
        session::trace4(proc.source(), QStringLiteral("objMainSection.Range.Start = ") + QString::number(p));
        document->Range(p, p)->Select();
        word::Selection& selection = document->Application().Selection();
        // Extends the selection by one character to the right. The test below relies on this step
        // passing over deleted text, which makes the span longer than 1 and leaves the first live
        // character at its end. From 100, an end of 101 gives 100; an end of 108 means 7 deleted
        // characters and gives 107.
        selection.MoveRight(1, 1, 1);
        const qint32 s = selection.Range()->Start(), e = selection.Range()->End();
        if (e - s <= 1) {
            session::trace4(proc.source(), QStringLiteral("No characters deleted at beginning of section. lfnStartMainDoc = ") + QString::number(s));
            return s;
        }
        session::trace4(proc.source(), QStringLiteral("Characters deleted at beginning of section. lfnStartMainDoc = ") + QString::number(e - 1));
        return e - 1;
    });
}

}  // namespace

void cQuillon::SetSegmentStart(qint32 lMilliseconds) {
    auto proc = procedure(QStringLiteral("SetSegmentStart"));
    proc.inner([&] {
        // Integer division drops the fraction, so 12999 ms becomes 12 s. The bounds are kept in
        // whole seconds and turned back by milliseconds() when the audio is moved.
        m_lSegmentStart = lMilliseconds / 1000;
        session::trace2(proc.source(), QStringLiteral("m_lSegmentStart = ") + QString::number(m_lSegmentStart));
    });
}

void cQuillon::SetSegmentEnd(qint32 lMilliseconds) {
    auto proc = procedure(QStringLiteral("SetSegmentEnd"));
    proc.inner([&] {
        m_lSegmentEnd = lMilliseconds / 1000;
        session::trace2(proc.source(), QStringLiteral("m_lSegmentEnd = ") + QString::number(m_lSegmentEnd));
    });
}

// True lets the position stand; false means the audio was sent back to the bound. The segment
// includes its start but not its end: with bounds 10 and 60, 10.0 is inside and 60.0 is beyond. A
// bound already asked about gives true at once, whatever the answer was.
bool cQuillon::AudioPositionWithinBounds(double dSeconds) {
    auto proc = procedure(QStringLiteral("AudioPositionWithinBounds"));
    bool result = true;
    // Each question is asked once: the flag is set before the box, and playback stops first.
    const auto ask = [&](bool& warned, const QString& bound, qint32 seconds, const QString& text, const QString& title) {
        // warned is a reference to the caller's flag, so each bound has its own and a question
        // about one does not silence the other.
        warned = true;
        m_transport.TurnOff(MoveType::NormalPlay);
        session::trace2(proc.source(), QStringLiteral("dSecondsPlayed = %1. %2 = %3").arg(dSeconds).arg(bound).arg(seconds));
        return modAppTrace::MsgBox(text, prompt::style::YesNo, title, 3);
    };
    proc.logged([&] {
        proc.step();
        if (dSeconds >= double(m_lSegmentEnd)) {
            if (m_bWarnedBeyondSegmentEnd) return;
            const qint32 answer =
                ask(m_bWarnedBeyondSegmentEnd, QStringLiteral("m_lSegmentEnd"), m_lSegmentEnd,
                    QStringLiteral("This audio position is beyond the point where a transcriptionist split this dictation segment.  "
                                   "Do you want to listen to audio beyond that point?"),
                    QStringLiteral("Kestrel | Norvane Quillon"));
            proc.step();
            if (answer == prompt::answer::Yes) {
                m_transport.PlaySound();
                return;
            }
            result = false;
            // The end itself counts as beyond, yet landing on it does not ask again, because the
            // flag is already set.
            SetAudioPosition(milliseconds(m_lSegmentEnd), true);
        } else if (dSeconds < double(m_lSegmentStart)) {
            if (m_bWarnedBeforeSegmentStart) return;
            const qint32 answer =
                ask(m_bWarnedBeforeSegmentStart, QStringLiteral("m_lSegmentStart"), m_lSegmentStart,
                    QStringLiteral("This audio position is before the point where a transcriptionist split this dictation segment.  "
                                   "Do you want to listen to audio before that point?"),
                    QStringLiteral("Quillon MT"));
            proc.step();
            if (answer == prompt::answer::No) {
                result = false;
                SetAudioPosition(milliseconds(m_lSegmentStart), true);
            }
        }
    });
    return result;
}

bool cQuillon::HighlightFromStartToCursor(qint32& lSelectionStart, qint32& lSelectionEnd, bool bReload, bool bQAMode) {
    auto proc = procedure(QStringLiteral("HighlightFromStartToCursor"));
    return proc.inner([&] {
        proc.step();
        const auto document = session::libraryDocument();
        // A missing document is not treated as a refusal: the result is true and both output
        // bounds stay as the caller set them.
        if (!document) return true;
        const RangePtr main = mainText(*document);
        const RangePtr cursor = document->Application().Selection().Range();
        if (cursor->Start() < main->Start() || cursor->End() > main->End()) {
            // The message is held back only for a reload outside QA mode; the result is false
            // either way.
            if (!bReload || bQAMode)
                modAppTrace::MsgBox(QStringLiteral("The cursor position at which you have chosen to split the document is not in the main ") +
                                        QStringLiteral(" text of the transcription.  Please move the cursor to a spot within the main text of ") +
                                        QStringLiteral(" the transcription before splitting the dictation."),
                                    prompt::style::OKCancel, QStringLiteral("Quillon Warning"), 3);
            return false;
        }
        lSelectionEnd = cursor->End();
        proc.step();
        lSelectionStart = lfnStartOfMainDoc(document).toInt();
        // A cursor inside deleted text at the start would give a reversed range. With a start of
        // 107 and a cursor at 103, the end becomes 107 and the range is empty.
        if (lSelectionEnd < lSelectionStart) lSelectionEnd = lSelectionStart;
        try {
            document->Range(lSelectionStart, lSelectionEnd)->Select();
        } catch (...) {
            return false;
        }
        try {
            if (const auto window = document->ActiveWindow()) window->ScrollIntoView(session::need(m_appWord).Selection().Range());
            if (bReload) document->Application().Selection().Delete();
        } catch (...) {
        }
        return true;
    });
}
