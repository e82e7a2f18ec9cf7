/*
 * Gives the player an object face, while the playing state itself stays in modWavePlayer.
 * Initialize comes first, because it makes the window that receives the device's messages;
 * OpenWavFileEx then loads a file, and StartPlay or StartAtOffset plays it. The object keeps its
 * own references to the word-alignment list and the highlight until TearDown, which also closes
 * the window.
 */
#include "WavePlayer.h"

#include "PlayerState.h"
#include "PlayerTrace.h"
#include "modWavePlayer.h"

#include "platform/forms/MousePointer.h"
#include "platform/win/Windows.h"
#include "shared/trace/Procedure.h"
#include "transcription/windows/TranscriptionContext.h"

using namespace modWavePlayer;
using trace::Procedure;

namespace {


void disableMovesTimer() {
    // There may be no session, and then there is no timer to stop.
    if (const auto session = SessionObject()) session->DisableMovesTimer();
}

}  // namespace

// Only writes a trace line; closing the player window is left to TearDown.
WavePlayer::~WavePlayer() {
    Procedure proc(transcription::libraryContext(), QStringLiteral("WavePlayer.Class_Terminate"));
    proc.ignoring([&] { PlayerTrace(proc.source(), QStringLiteral("Entering sub")); });
}

void WavePlayer::Initialize() {
    Procedure proc(transcription::libraryContext(), QStringLiteral("WavePlayer.Initialize"));
    proc.topLevel([&] {
        forms::DefaultPointerOnError pointer;
        proc.step();
        modWavePlayerWindow::CreatePlayerWindow();
        // Asked again through PlayerWindow, which returns 0 for a handle whose window no longer
        // exists.
        const win::HWND window = modWavePlayerWindow::PlayerWindow();
        if (!window || !win::IsWindow(window)) rt::raise(-1, QStringLiteral("Unable to create window for wave player."));
        // The module name is needed, as a bare Initialize would mean this method.
        modWavePlayer::Initialize(window);
    });
}

void WavePlayer::StartPlay() {
    Procedure proc(transcription::libraryContext(), QStringLiteral("WavePlayer.StartPlay"));
    proc.topLevel([&] {
        forms::DefaultPointerOnError pointer;
        PlayerTrace(proc.source(), QStringLiteral("WalRecInfo: Entering sub. Before ResetAudioPlayer"));
        // Comes before Play here and in StartAtOffset, so both begin from a reset player.
        ResetAudioPlayer();
        PlayerTrace(proc.source(), QStringLiteral("After calling ResetAudioPlayer"));
        proc.step();
        Play();
        PlayerTrace(proc.source(), QStringLiteral("After calling Play"));
    });
}

void WavePlayer::StopWavePlayer() {
    Procedure proc(transcription::libraryContext(), QStringLiteral("WavePlayer.StopWavePlayer"));
    proc.topLevel([&] {
        forms::DefaultPointerOnError pointer;
        const QString moduleSource = QStringLiteral("modWavePlayer.StopWavePlayer");
        // At trace level 4 this check passes but PlayerTrace still drops the line; from level 5 it
        // is written.
        if (TraceLevel() > 3) PlayerTrace(moduleSource, QStringLiteral("In StopWavePlayer"), 4);
        proc.step();
        disableMovesTimer();
        if (TraceLevel() > 3) PlayerTrace(proc.source(), QStringLiteral("Calling StopPlay."), 4);
        StopPlay();
        PlayerTrace(moduleSource, QStringLiteral("Exiting from StopWavePlayer"));
    });
}

void WavePlayer::StartAtOffset(qint32 lOffset) {
    Procedure proc(transcription::libraryContext(), QStringLiteral("WavePlayer.StartAtOffset"));
    proc.topLevel([&] {
        forms::DefaultPointerOnError pointer;
        proc.step();
        disableMovesTimer();
        // Playback stops before the file position moves, and the reset follows the seek, so Play
        // starts at the new offset.
        StopPlay();
        FileSeek(lOffset);
        PlayerTrace(proc.source(), QStringLiteral("WalRecInfo: Before ResetAudioPlayer"));
        ResetAudioPlayer();
        Play();
    });
}

// Moves the file position only; unlike StartAtOffset it neither stops nor starts playback.
void WavePlayer::SetOffset(qint32 lOffset) {
    Procedure proc(transcription::libraryContext(), QStringLiteral("WavePlayer.SetOffset"));
    proc.topLevel([&] {
        forms::DefaultPointerOnError pointer;
        FileSeek(lOffset);
    });
}

std::shared_ptr<WalList> WavePlayer::OpenWavFileEx(const QString& sFile, const QString& sPath, QString& sErrorMessage) {
    Procedure proc(transcription::libraryContext(), QStringLiteral("WavePlayer.OpenWavFileEx"));
    return proc.topLevel([&] {
        forms::DefaultPointerOnError pointer;
        proc.step();
        auto list = OpenFile(sFile, sPath, sErrorMessage);
        // A failed open stores null here, so the list of an earlier file isn't kept by this
        // object.
        m_objWalFile = list;
        return list;
    });
}

void WavePlayer::SetHighlightRange(std::shared_ptr<HighlightRange> objHighlightRange) {
    Procedure proc(transcription::libraryContext(), QStringLiteral("WavePlayer.SetHighlightRange"));
    proc.topLevel([&] {
        forms::DefaultPointerOnError pointer;
        // Copied before the move below, which leaves the parameter empty; the object and the
        // module then share the range.
        m_objHighlight = objHighlightRange;
        SetModuleHighLightRangeObj(std::move(objHighlightRange));
    });
}

// Has its own catch for all exceptions and logs them, so a failure while closing doesn't reach the
// caller.
void WavePlayer::TearDown() {
    Procedure proc(transcription::libraryContext(), QStringLiteral("WavePlayer.TearDown"));
    try {
        PlayerTrace(proc.source(), QStringLiteral("Entering sub"));
        proc.step();
        modWavePlayerWindow::DestroyPlayerWindow();
        m_objHighlight.reset();
        m_objWalFile.reset();
    } catch (...) {
        // Turns whatever was thrown into one error with a number and a text for the log.
        const rt::Error e = rt::currentAsError();
        modWavePlayer::logError(proc.source(), trace::topLevelErrorText(e.number(), e.description(),
                                                                       QStringLiteral("QNMTTranscriptionV10.WavePlayer.TearDown"),
                                                                       proc.line()));
    }
}
