// Setup: prepares a freshly opened dictation document for editing and listening.
#include "cQuillon.h"

#include "SessionDocument.h"
#include "SessionTrace.h"

#include "hotspots/clsInitLib.h"
#include "native/speedprobe/WalFile.h"
#include "platform/forms/MousePointer.h"
#include "platform/word/Document.h"
#include "shared/trace/modAppTrace.h"
#include "transcription/highlight/cHighlightRange.h"
#include "transcription/audio/WavePlayer.h"
#include "transcription/audio/modWavePlayer.h"
#include "transcription/windows/cQNWindows.h"

#include <QFile>
#include <source_location>

using session::procedure;

namespace {
const QString crlf = QStringLiteral("\r\n");
}

// The hot-spot library traces into the session's logs, at its level, from the copies
// taken here: later changes of the session's settings reach it at the next set-up.
void cQuillon::InitHotSpotLibrary() {
    m_objHotSpotInit = std::make_shared<hotzone::clsInitLib>();
    hotzone::clsGeneralLogInfo logInfo;
    logInfo.SetGlobalLog(GlobalLogFile());
    logInfo.SetGlobalSummaryLog(GlobalSummaryLogFile());
    logInfo.SetLogFilePath(LogFilePath());
    logInfo.SetTraceLevel(TraceLevel());
    m_objHotSpotInit->Init(logInfo, QStringLiteral("HotZoneLib"));
}

// Returns an empty string on success. A word-alignment, import or pedal message ends the set-up at
// once and is returned in place of unexpected, before m_bSetupComplete is set; failures caught by
// step are gathered and the set-up runs on.
QString cQuillon::Setup(bool bNewFile, QString& sInputDevice, const QString& sDictationID, const QString& sInstitutionName,
                        App_RangeHighlightType eHighlightType, qint16 nWordsInRect) {
    auto proc = procedure(QStringLiteral("Setup"));
    const QString& source = proc.source();
    // A failing statement leaves the unexpected-error text of its line as the result, and
    // the next statement runs; later steps never clear that text.
    QString unexpected;
    // The default argument is evaluated where step is called, so where.line() is the line of the
    // failing step. Calling current() inside the body would report the same line for every
    // failure.
    const auto step = [&](auto&& body, std::source_location where = std::source_location::current()) {
        try {
            body();
        } catch (...) {
            const rt::Error e = rt::currentAsError();
            if (unexpected.isEmpty())
                unexpected = QStringLiteral("Unexpected internal error while setting up document:") + crlf + QStringLiteral("Error ") +
                             QString::number(e.number()) + QStringLiteral(": ") + e.description() + crlf +
                             QStringLiteral("in QNMTTranscription.cQuillon.Setup.") + crlf +
                             QStringLiteral("The error occured at line: ") + QString::number(where.line());
        }
    };
    // Null when no word-processor document is held. Steps that reach it through need then raise
    // error 91, which step records.
    const auto document = session::libraryDocument();

    step([&] {
        session::trace2(source, QStringLiteral("Entering function. FileName = ") + modWavePlayer::DictationName() +
                                    QStringLiteral(". NewFile = ") + session::trueFalse(bNewFile));
    });
    m_sDictationID = sDictationID;
    m_nWordsInRect = nWordsInRect;
    m_eHighlightType = eHighlightType;
    step([&] { m_nAudioSpeed = nfnRetrieveInitialAudioSpeed(); });
    m_lLastReportedSeconds = -1;
    m_bDocumentContainsConvertedTables = false;
    step([&] { modAppTrace::SetCurrentDictation(sDictationID); });
    m_sHeaderCaption = QStringLiteral("Quillon Document ") + sDictationID + QChar(10) + sInstitutionName +
                       QStringLiteral(" - Confidential") + QChar(10) + QStringLiteral("(press Alt-E to edit this header)");
    m_transport.ForgetPlaying();
    // Every return of the set-up, its errors too, gives the default pointer back.
    const forms::BusyPointer busy;
    // Each session's revision log starts a file of its own.
    cHighlightRange::ClearRevisionLogFile();
    step([&] { InitHotSpotLibrary(); });
    step([&] {
        session::trace2(source, m_objWalTimes ? QStringLiteral("m_objWalTimes is already set.") : QStringLiteral("m_objWalTimes is Nothing."));
    });

    // A document marked as corrupted has lost its word-alignment file for good.
    step([&] {
        QString markedOn;
        if (!bfnDocumentCorrupted(markedOn)) return;
        const QString wal = modWavePlayer::DictationPath() + QStringLiteral("/") + sfnDictationFile(QStringLiteral("wal"));
        session::trace2(source, modWavePlayer::DictationName() + QStringLiteral(" was marked as corrupted on ") + markedOn);
        QFile file(wal);
        // Only a file that exists and cannot be deleted is reported. That failure is traced, and
        // the set-up still goes on to InitializeWalRange.
        if (file.exists() && !file.remove())
            session::trace2(source, QStringLiteral("Unable to remove ") + wal + crlf + QStringLiteral("Error 75: ") + file.errorString());
    });

    QString message;
    step([&] {
        session::trace2(source, QStringLiteral("Before calling InitializeWalRange"));
        message = InitializeWalRange();
    });
    if (!message.isEmpty()) return message;
    if (!m_sWalReadError.isEmpty()) step([&] { TellWordAlignmentUnreadable(); });

    step([&] {
        // A new file, or one whose words are not tracked, needs no check here. Otherwise a
        // document with text or revisions is synchronized again, and one with neither gets its
        // draft imported.
        if (bNewFile || !m_bTrackWords) return;
        auto& doc = session::need(document);
        // Word counts the closing paragraph mark as a word, so an empty document has a count of 1.
        // With no revisions either, that means the draft text never arrived.
        if (doc.Words().Count() > 1 || doc.Revisions().Count() > 0) {
            auto& highlight = session::need(m_objHighlightRange);
            // InitializeWalRangeArray runs only when ReSynch succeeds. If either returns false,
            // HandleCorruptedDoc takes over, and an empty message from it lets the set-up
            // continue.
            m_bTrackWords = highlight.ReSynch() && highlight.InitializeWalRangeArray();
            if (m_bTrackWords) return;
            session::trace2(source, QStringLiteral("Turning off TrackWords because of revision corruption"));
            message = HandleCorruptedDoc(document);
            if (!message.isEmpty()) session::logError(source, QStringLiteral("Unable to reinitialize corrupted document."), 2);
            return;
        }
        session::trace2(source, QStringLiteral("The speech recognition transcription draft was not imported into ") +
                                    modWavePlayer::DictationName() + QStringLiteral(" when it was first loaded.  Now reimporting"));
        // With tracking on, the imported draft would itself be recorded as a revision, so tracking
        // comes on only once the text is in.
        doc.SetTrackRevisions(false);
        message = ImportNewFile();
        if (!message.isEmpty()) {
            session::logError(source, QStringLiteral("Unable to initialize document through ImportNewFile"), 2);
            return;
        }
        doc.SetTrackRevisions(true);
    });
    if (!message.isEmpty()) return message;

    step([&] {
        // A non-empty result is a failure, but the set-up goes on without the red rectangle.
        // m_bTrackWords has to be settled before the step below passes it to setHighlightOn.
        if (!sfnInitWordWindowsCollection(eHighlightType).isEmpty()) {
            session::logError(source, QStringLiteral("Unable to set up Word Window objects.  Cannot use red rectangle"), 2);
            m_bTrackWords = false;
        }
    });
    step([&] {
        if (TraceLevel() > TRACE_LEVEL::tlDEBUG && m_objWordWindows) m_objWordWindows->ReportOnAllWordWindows();
    });
    step([&] { session::trace2(source, QStringLiteral("Sections: ") + QString::number(session::need(document).Sections().Count())); });
    step([&] { setHook(); });
    step([&] {
        auto& highlight = session::need(m_objHighlightRange);
        // The windows object is handed over only after sfnInitWordWindowsCollection has run. The
        // player gets the highlight range last, with its windows and its on/off state already set.
        highlight.setQuillonWindowsObj(m_objWordWindows);
        highlight.setHighlightOn(m_bTrackWords);
        session::need(m_objWavePlayer).SetHighlightRange(m_objHighlightRange);
    });

    QString pedalError;
    // sInputDevice is both request and answer: the caller gets back what the pedal set-up
    // returned, even when pedalError then ends the set-up.
    step([&] { sInputDevice = sfnSetupFootPedalInputDevice(sInputDevice, pedalError); });
    if (!pedalError.isEmpty()) return pedalError;

    // Reached even when unexpected holds text, so a set-up can be marked complete and still return
    // an error.
    m_bSetupComplete = true;
    return unexpected;
}
