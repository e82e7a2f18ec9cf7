// The end of a session: Cleanup when the document closes, the productivity entries and the
// transcriptionist's insertions.
#include "cQuillon.h"

#include "SessionDocument.h"
#include "SessionTrace.h"
#include "TemplateBrowser.h"
#include "frmTimers.h"

#include "platform/forms/MousePointer.h"
#include "platform/word/Document.h"
#include "platform/word/Range.h"
#include "shared/trace/modAppTrace.h"
#include "transcription/audio/WavePlayer.h"
#include "transcription/audio/modWavePlayer.h"

using session::procedure;

namespace {
constexpr qint32 wdRevisionInsert = 1;

// A browser whose tear-down fails is logged and released all the same.
void tearDown(std::shared_ptr<clsQuillonBrowser>& browser, const trace::Procedure& proc) {
    if (!browser) return;
    try {
        browser->TearDown();
    } catch (...) {
        const rt::Error e = rt::currentAsError();
        session::logError(proc.source(), QStringLiteral("Error %1: %2\r\nOccurred at line %3").arg(e.number()).arg(e.description()).arg(proc.line()), 2);
    }
    browser.reset();
}
}  // namespace

void cQuillon::Cleanup(bool bUploadRequested) {
    auto proc = procedure(QStringLiteral("Cleanup"));
    proc.topLevel([&] {
        forms::DefaultPointerOnError pointer;
        m_bTerminating = true;
        session::trace2(proc.source(), QStringLiteral("Disconnecting footpedal"));
        proc.step();
        DisconnectFootPedal();
        session::trace2(proc.source(), QStringLiteral("Releasing hook"));
        ReleaseHook();
        tearDown(m_objQuillonBrowser, proc);
        m_browserSubscriptions.clear();
        tearDown(m_objPageBrowser, proc);
        clsMemoryLogger memory;
        session::trace2(proc.source(), memory.sfnFormattedDetails(QStringLiteral("At cleanup start")));
        proc.step();
        m_transport.TurnOff(MoveType::NormalPlay);
        m_transport.TurnOff(MoveType::RewindSpeed);
        m_transport.TurnOff(MoveType::FFspeed);
        m_transport.CloseSoundFile();
        frmTimers::unload();
        modWavePlayer::CleanupModWavePlayer();
        proc.step();
        if (m_objWavePlayer) m_objWavePlayer->TearDown();
        m_objWavePlayer.reset();
        if (m_objHighlightRange) m_objHighlightRange->Cleanup();
        m_objHighlightRange.reset();
        session::trace2(proc.source(), memory.sfnFormattedDetails(QStringLiteral("After releasing the highlight")));
        m_objWordWindows.reset();
        session::trace2(proc.source(), memory.sfnFormattedDetails(QStringLiteral("After releasing the windows")));
        m_objHeaderPanel.reset();
        m_objHotSpotInit.reset();
        proc.step();
        LogProductivityEvent(LOG_ENTRY_TYPE::letSaveAndClose, QString());
        if (bUploadRequested) LogProductivityEvent(LOG_ENTRY_TYPE::letUploadDictation, QString());
        if (const auto document = session::libraryDocument())
            LogInsertions(document);
        else
            session::logError(proc.source(), QStringLiteral("Document object uninitialized before call to LogInsertions."), 2);
        modWavePlayer::setWordDocument(nullptr);
        modAppTrace::SetCurrentDictation(QString());
    });
}

void cQuillon::LogProductivityEvent(LOG_ENTRY_TYPE eEventType, const QString& sValue) {
    auto proc = procedure(QStringLiteral("LogProductivityEvent"));
    proc.inner([&] { proc.step(); modAppTrace::LogProductivityEvent(eEventType, sValue); });
}

void cQuillon::LogInsertions(const DocumentPtr& objDoc) {
    auto proc = procedure(QStringLiteral("LogInsertions"));
    proc.logged([&] {
        proc.step();
        if (!m_bTrackWords) {
            session::trace2(proc.source(), QStringLiteral("Exiting sub"));
            return;
        }
        if (m_bDocumentContainsConvertedTables) {
            session::trace2(proc.source(), QStringLiteral("skipped logging insertions because the document contains converted tables"));
            session::trace2(proc.source(), QStringLiteral("Exiting sub"));
            return;
        }
        const auto revisions = objDoc->Revisions();
        const qint32 n = revisions.Count();
        session::trace2(proc.source(), QStringLiteral("There are %1 revisions total in the document.").arg(n));
        for (qint32 i = 1; i <= n; ++i) {
            const auto revision = revisions.Item(i);
            if (revision->Type() != wdRevisionInsert) continue;
            // From the first insertion on, one that cannot be read is passed over.
            try {
                const QString text = revision->Range()->Text();
                session::trace4(proc.source(), QStringLiteral("Insertion = ") + text);
                LogProductivityEvent(LOG_ENTRY_TYPE::letInsertion, text);
                session::trace2(proc.source(), QStringLiteral("done"));
            } catch (...) {
            }
        }
        session::trace2(proc.source(), QStringLiteral("Exiting sub"));
    });
}
