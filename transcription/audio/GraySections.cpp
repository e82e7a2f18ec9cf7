// The gray sections: the protected header and footer of a three-section dictation
// document, and the section breaks beside them, which deletions must not touch.
#include "PlayerState.h"
#include "modWavePlayer.h"

#include "platform/win/Machine.h"
#include "shared/trace/Procedure.h"
#include "transcription/windows/TranscriptionContext.h"

using trace::Procedure;

namespace modWavePlayer {
namespace {

// The error number raised when an extended range end does not fit in 32 bits.
constexpr qint32 overflow = 6;
constexpr char16_t sectionBreak = 12;

void debugLine(const QString& text) { win::OutputDebugString(text); }

}  // namespace

// Ranges that merely touch count as overlapping: 5-10 and 10-20 give true. lEndExtension moves
// only the first range's end, so 5-9 with an extension of 1 also reaches 10-20.
bool bfnRangesOverlap(const DocumentRange& rng1, const DocumentRange& rng2, qint32 lEndExtension) {
    Procedure proc(QStringLiteral("modWavePlayer.bfnRangesOverlap"));
    return proc.logged([&] {
        const qint32 start1 = rng1.Start();
        proc.step();
        // Added in 64 bits so that a sum out of range is noticed before it is narrowed.
        const qint64 end = qint64(rng1.End()) + lEndExtension;
        if (end < INT32_MIN || end > INT32_MAX) rt::raise(overflow);
        const qint32 end1 = qint32(end), start2 = rng2.Start(), end2 = rng2.End();
        debugLine(QStringLiteral("bfnRangesOverlap: Start1=%1. End1 = %2").arg(start1).arg(end1));
        debugLine(QStringLiteral("bfnRangesOverlap: Start2=%1. End2 = %2").arg(start2).arg(end2));
        const bool overlap = start1 >= start2 ? start1 <= end2 : end1 >= start2;
        if (!overlap) debugLine(QStringLiteral("bfnRangesOverlap: returning False"));
        return overlap;
    });
}

// Looks at the first character alone, so a break further into the range is not found and an empty
// range gives false. The boundary itself counts on either side.
bool bfnGraySectionDivider(const DocumentRange& rngCheck, qint32 lBoundary, bool bAtOrAfter) {
    Procedure proc(QStringLiteral("modWavePlayer.bfnGraySectionDivider"));
    return proc.logged([&] {
        if (rngCheck.CharacterCount() < 1) return false;
        const QString first = rngCheck.CharacterText(1);
        if (first.isEmpty() || first.at(0) != QChar(sectionBreak)) return false;
        const qint32 start = rngCheck.CharacterStart(1);
        return bAtOrAfter ? start >= lBoundary : start <= lBoundary;
    });
}

bool InGraySections(const DocumentRange& rngCheck, bool bDeleteForward) {
    Procedure proc(transcription::libraryContext(), QStringLiteral("modWavePlayer.InGraySections"));
    bool answer = false;
    const auto yesNo = [](bool value) { return value ? QStringLiteral("True") : QStringLiteral("False"); };
    proc.logged([&] {
        // Can differ from the range's own start, so the header tests below use both.
        const qint32 firstStart = rngCheck.CharacterCount() > 0 ? rngCheck.CharacterStart(1) : rngCheck.Start();
        debugLine(QStringLiteral("InGraySections. Start=%1. End=%2. Characters(1).start=%3")
                      .arg(rngCheck.Start()).arg(rngCheck.End()).arg(firstStart));
        debugLine(QStringLiteral("InGraySections 1: False"));
        const auto session = state().m_objQuillonMain;
        // Without a session there are no known sections, and the answer stays false.
        if (!session) return;
        proc.step();
        if (const auto footer = session->FooterRange()) {
            answer = bfnRangesOverlap(rngCheck, *footer, 0);
            debugLine(QStringLiteral("InGraySections 2: ") + yesNo(answer));
            if (!answer) {
                // With a footer starting at 500, a break that starts at 498 or later is protected.
                answer = bfnGraySectionDivider(rngCheck, footer->Start() - 2, true);
                debugLine(QStringLiteral("InGraySections 3: ") + yesNo(answer));
            }
            const qint32 n = rngCheck.CharacterCount();
            // Catches a caret whose character reaches the footer though the range does not: at
            // 499, with a character running to 500 and the footer at 500, the overlap test says no
            // and this one says yes.
            if (!answer && bDeleteForward && n > 0 && rngCheck.CharacterEnd(n) >= footer->Start()) {
                answer = true;
                debugLine(QStringLiteral("InGraySections 4: True"));
            }
        }
        proc.step();
        // The header is not asked for once the footer has settled the answer.
        if (const auto header = answer ? nullptr : session->HeaderRange()) {
            answer = bfnRangesOverlap(rngCheck, *header, 0);
            debugLine(QStringLiteral("InGraySections 5: ") + yesNo(answer));
            if (answer) {
                // A forward delete that begins right at the header's end is allowed.
                if (bDeleteForward && firstStart >= header->End()) answer = false;
            } else if (firstStart < header->End()) {
                answer = true;
                debugLine(QStringLiteral("InGraySections 6: True"));
            } else if (rngCheck.Start() == rngCheck.End() && firstStart == header->End()) {
                // Reached only when the first character's start differs from the caret's own
                // position, since a caret at the header's end already counts as overlapping.
                answer = true;
                debugLine(QStringLiteral("InGraySections 7: True"));
            }
            // Also runs after a forward delete was let through above, so a break at the header's
            // end stays protected. With a header ending at 100, a break starting at 102 or earlier
            // counts.
            if (!answer) {
                answer = bfnGraySectionDivider(rngCheck, header->End() + 2, false);
                debugLine(QStringLiteral("InGraySections 8: ") + yesNo(answer));
            }
        }
    });
    debugLine(QStringLiteral("InGraySections returning: ") + yesNo(answer));
    return answer;
}

}  // namespace modWavePlayer
