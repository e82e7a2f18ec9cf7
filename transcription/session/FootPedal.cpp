// The foot pedal: connecting it on the transcriptionist's port, and its buttons.
#include "cQuillon.h"

#include "SessionTrace.h"

#include "native/speedprobe/WalFile.h"
#include "platform/audio/PedalBridge.h"
#include "platform/com/CallDepth.h"
#include "platform/modalshow/ModalShow.h"
#include "platform/forms/MousePointer.h"
#include "platform/prompt/Prompt.h"
#include "shared/trace/modAppTrace.h"
#include "transcription/audio/WavePlayer.h"
#include "transcription/audio/frmSelectFootPedalInputDevice.h"
#include "transcription/audio/modWavePlayer.h"
#include "transcription/windows/modLongError.h"

#include <QThread>

using session::procedure;

namespace {

// The recorder's key constants of the pedal actions, and of Alt.
constexpr qint32 keyAlt = 56, systemKeyDown = 260, systemKeyUp = 261;
// Each button has a down code and an up code of its own, so a recorded script can tell a press
// from its release.
constexpr qint32 keyLeftDown = 6, keyLeftUp = 7, keyCenterDown = 8, keyCenterUp = 9, keyRightDown = 10, keyRightUp = 11;

// Turns a device name, in any letter case, into the number that Connect takes: "usb port" gives 0
// and "com3" gives 3. A name outside USB PORT and COM1 to COM6, such as COM7, keeps the number
// passed in as previous.
qint32 portNumber(const QString& device, qint32 previous) {
    const QString name = device.toUpper();
    if (name == QStringLiteral("USB PORT")) return 0;
    for (qint32 n = 1; n <= 6; ++n)
        if (name == QStringLiteral("COM") + QString::number(n)) return n;
    return previous;
}

// Shows the device dialog and waits until OK hides it.
QString askForDevice() {
    // The dialog is hidden rather than destroyed when the wait ends, so its choice can still be
    // read before it goes out of scope.
    frmSelectFootPedalInputDevice dialog;
    dialog.setTopMost(true);
    dialog.setWindowModality(Qt::ApplicationModal);
    forms::showUntilHidden(dialog);
    return dialog.sfnInputDevice();
}

}  // namespace

// Tries one device after another until one connects or the user gives up. The result is the name
// of the device that connected, or empty when the user declines or no device name is left to try.
// An empty name on entry skips the loop, so no bridge is created.
QString cQuillon::sfnSetupFootPedalInputDevice(QString sInputDevice, QString& sErrorText) {
    auto proc = procedure(QStringLiteral("sfnSetupFootPedalInputDevice"));
    sErrorText.clear();
    const QString given = sInputDevice;
    QString result = given;
    proc.topLevel([&] {
        // Kept outside the loop so that an unrecognized name is tried with the number of the round
        // before, or with 0 in the first round.
        qint32 port = 0;
        while (!sInputDevice.isEmpty()) {
            proc.step();
            port = portNumber(sInputDevice, port);
            // Each attempt gets a bridge of its own, and the handlers are subscribed before
            // Connect, so an event raised while connecting already finds them.
            m_objPedalBridge = std::make_unique<audio::PedalBridge>();
            m_pedalSubscriptions.clear();
            auto& pedal = *m_objPedalBridge;
            // These lambdas hold a bare this, so the subscriptions must not outlive the session.
            m_pedalSubscriptions.push_back(pedal.OnCenterButton.subscribe([this](qint32 status) { m_objPedalBridge_OnCenterButton(status); }));
            m_pedalSubscriptions.push_back(pedal.OnLeftButton.subscribe([this](qint32 status) { m_objPedalBridge_OnLeftButton(status); }));
            m_pedalSubscriptions.push_back(pedal.OnRightButton.subscribe([this](qint32 status) { m_objPedalBridge_OnRightButton(status); }));
            m_pedalSubscriptions.push_back(pedal.OnStop.subscribe([this] { m_objPedalBridge_OnStop(); }));
            m_pedalSubscriptions.push_back(
                pedal.OnError.subscribe([this](qint32 code, QString message) { m_objPedalBridge_OnError(code, message); }));
            if (m_objPedalBridge->Connect(port, m_bFirstInitialization)) {
                session::trace2(proc.source(), QStringLiteral("Successfully connected to ") + sInputDevice);
                result = sInputDevice;
                return;
            }
            const qint32 answer = modAppTrace::MsgBox(
                QStringLiteral("Quillon MT was unable to associate the footpedal with the Input Device '") + sInputDevice +
                    QStringLiteral("'\r\nDo you want specify another Input Device for the footpedal?"),
                prompt::style::YesNo | prompt::style::SystemModal, QStringLiteral("Quillon"), 3);
            // Only No ends the attempts here; another answer goes on to the device dialog. The
            // empty result tells the caller that no pedal is connected.
            if (answer == prompt::answer::No) {
                modAppTrace::MsgBox(QStringLiteral("You may continue to work in Quillon MT but will be unable to use a footpedal until you ") +
                                        QStringLiteral("reconfigure it in the Quillon MT options dialog.  To manipulate audio without a footpedal, ") +
                                        QStringLiteral("use the keyboard shortcuts described in the user's manual."),
                                    prompt::style::OKOnly | prompt::style::SystemModal, QStringLiteral("Quillon MT"), 3);
                result.clear();
                return;
            }
            proc.step();
            // An empty name from the dialog fails the loop condition and so ends the attempts,
            // without the message shown after No.
            sInputDevice = askForDevice();
            session::trace2(proc.source(), QStringLiteral("After returning from frmSelectFootPedalInputDevice. sInputDevice = ") + sInputDevice);
        }
        // Reached only when the device name is empty, whether it was given so or came back so from
        // the dialog.
        result.clear();
    });
    return result;
}

// Does nothing before setup is complete or when there is no bridge, so a second call simply
// returns.
void cQuillon::DisconnectFootPedal() {
    auto proc = procedure(QStringLiteral("DisconnectFootPedal"));
    proc.topLevel([&] {
        proc.step();
        if (!m_bSetupComplete || !m_objPedalBridge) return;
        // The order matters: the handlers stay subscribed while the bridge disconnects, and the
        // subscriptions are dropped while the bridge they were made on still exists.
        m_objPedalBridge->Disconnect();
        m_pedalSubscriptions.clear();
        m_objPedalBridge.reset();
    });
}

// The three button handlers ask this first, for presses and releases alike, before they record a
// key or move the audio. The stop and error handlers do not ask it.
bool cQuillon::pedalIgnored(const QString& source) const {
    if (m_transport.Paused()) {
        session::trace2(source, QStringLiteral("Quillon paused.  No audio allowed"));
        return true;
    }
    if (m_bTerminating) {
        session::trace2(source, QStringLiteral("Termination has begun.  Pedal event ignored"));
        return true;
    }
    return false;
}

// The audio moves as the typist asks while she sees the document: a press that comes while a
// box is up would play, rewind or fast-forward behind the box.
bool cQuillon::pedalDroppedUnderABox(const QString& source, audio::PedalButton button, qint32 status) {
    // One bit for each button keeps overlapping presses of different buttons apart: an enum value
    // of 1 gives the mask 2. The values must stay below 8 to fit the byte.
    const quint8 bit = quint8(1u << int(button));
    // Status 0 is a press and any other value a release. Only presses are dropped because of a
    // box, so a button pressed before the box came up can still stop its audio when it is let go.
    if (status == 0 && com::inModalLoop()) {
        m_droppedPedalPresses |= bit;
        session::trace2(source, QStringLiteral("A box is up.  Pedal press dropped"));
        return true;
    }
    if (status == 0 || !(m_droppedPedalPresses & bit)) return false;
    // The bit is good for one release. A center press under a box sets it, the matching release
    // clears it and is swallowed, and the next press and release outside a box go through.
    m_droppedPedalPresses &= quint8(~bit);
    session::trace2(source, QStringLiteral("Release of a dropped pedal press ignored"));
    return true;
}

// Writes the button's code between Alt down and Alt up, and only while a script is being recorded.
// A center press becomes 56 with 260, 8 with 0, then 56 with 261.
void cQuillon::recordPedalKey(qint32 key) {
    if (!m_bRecordingScript || !m_objPlayBackEvents) return;
    m_objPlayBackEvents->AddKeyStrokes(keyAlt, 1, systemKeyDown);
    m_objPlayBackEvents->AddKeyStrokes(key, 1, 0);
    m_objPlayBackEvents->AddKeyStrokes(keyAlt, 1, systemKeyUp);
}

// A press (Status 0) steps back by the bounce-back amount and plays; a release pauses.
// RestartPlaying also calls this with 0, so it must work without a fresh press from the pedal.
void cQuillon::m_objPedalBridge_OnCenterButton(qint32 Status) {
    auto proc = procedure(QStringLiteral("m_objPedalBridge_OnCenterButton"));
    proc.logged([&] {
        // The first test short-circuits the second, so a press ignored for a pause or termination
        // leaves no dropped-press bit behind.
        if (pedalIgnored(proc.source()) || pedalDroppedUnderABox(proc.source(), audio::PedalButton::Center, Status)) return;
        proc.step();
        if (Status != 0) {
            m_bCenterPedalDown = false;
            recordPedalKey(keyCenterUp);
            m_transport.Pause();
            session::trace2(proc.source(), QStringLiteral("Center Button Up (logged after StopPlay has been called)"));
            return;
        }
        // Set before the early returns below, so the pedal counts as held even if playback does
        // not start, and RestartPlaying can try again after a rewind or fast-forward.
        m_bCenterPedalDown = true;
        session::trace2(proc.source(), QStringLiteral("Center Button Down"));
        recordPedalKey(keyCenterDown);
        if (m_transport.Playing()) {
            session::logError(proc.source(), QStringLiteral("Button down received while audio is playing. Ignore it."), 2);
            return;
        }
        double dSecondsPlayed = 0;
        PercentPlayed(dSecondsPlayed);
        if (!AudioPositionWithinBounds(dSecondsPlayed)) return;
        proc.step();
        m_lPedalPressOffset = modWavePlayer::AudioFilePosition();
        // With a bounce-back of zero or less, playback starts where the audio stands, and neither
        // the highlight nor the position report below is made.
        if (m_lPedalBounceBack > 0) {
            auto& wal = session::need(m_objWalTimes);
            // At offset 0 there is nothing to rewind, but the highlight and the position report
            // still follow.
            if (m_lPedalPressOffset > 0) {
                session::trace4(proc.source(), QStringLiteral("Before first rewind. CurrentAudioOffset: %1. CurrentWord: %2")
                                                   .arg(wal.CurrentAudioOffset()).arg(wal.CurrentWord()));
                wal.Rewind(m_lPedalBounceBack, m_lPedalPressOffset, 0);
                session::trace4(proc.source(), QStringLiteral("After first rewind. CurrentAudioOffset: %1. CurrentWord: %2")
                                                   .arg(wal.CurrentAudioOffset()).arg(wal.CurrentWord()));
                // The word records are rewound first and the player is then set to the offset they
                // arrived at, so sound and highlighted word start from the same place.
                session::need(m_objWavePlayer).SetOffset(wal.CurrentAudioOffset());
            }
            if (m_bTrackWords) session::need(m_objHighlightRange).HighlightWalRecord(wal.CurrentVisibleWalRecord(), false);
            // A false answer ends the press here, before playback starts.
            if (!Fire_CurrentAudioPosition(false)) return;
        }
        session::trace2(proc.source(), QStringLiteral("Starting playback"));
        m_transport.PlaySound();
    });
}

// A press starts the fast-forward. A release ends it and, if the center pedal is still down, takes
// up normal playback again.
void cQuillon::m_objPedalBridge_OnLeftButton(qint32 Status) {
    auto proc = procedure(QStringLiteral("m_objPedalBridge_OnLeftButton"));
    proc.logged([&] {
        if (pedalIgnored(proc.source()) || pedalDroppedUnderABox(proc.source(), audio::PedalButton::Left, Status)) return;
        const QString thread = QString::number(quintptr(QThread::currentThreadId()));
        proc.step();
        if (Status == 0) {
            session::trace2(proc.source(), QStringLiteral("Left Button Down.  CurrentThreadID: ") + thread);
            recordPedalKey(keyLeftDown);
            m_transport.FastForward(true);
        } else {
            session::trace2(proc.source(), QStringLiteral("Left Button Up.  CurrentThreadID: ") + thread);
            recordPedalKey(keyLeftUp);
            m_transport.FastForward(false);
            RestartPlaying();
        }
    });
}

// Works as the left button does, with rewind in place of fast-forward.
void cQuillon::m_objPedalBridge_OnRightButton(qint32 Status) {
    auto proc = procedure(QStringLiteral("m_objPedalBridge_OnRightButton"));
    proc.logged([&] {
        if (pedalIgnored(proc.source()) || pedalDroppedUnderABox(proc.source(), audio::PedalButton::Right, Status)) return;
        proc.step();
        if (Status == 0) {
            session::trace2(proc.source(), QStringLiteral("Right Button Down"));
            recordPedalKey(keyRightDown);
            m_transport.Rewind(true);
        } else {
            session::trace2(proc.source(), QStringLiteral("Right Button Up"));
            recordPedalKey(keyRightUp);
            m_transport.Rewind(false);
            RestartPlaying();
        }
    });
}

// Resumes by replaying a center press, so the bounds check, the bounce-back and the script
// recording all happen again. It does nothing when the center pedal is up.
void cQuillon::RestartPlaying() {
    auto proc = procedure(QStringLiteral("RestartPlaying"));
    proc.topLevel([&] {
        forms::DefaultPointerOnError pointer;
        proc.step();
        if (m_bCenterPedalDown) m_objPedalBridge_OnCenterButton(0);
    });
}

void cQuillon::m_objPedalBridge_OnStop() {
    auto proc = procedure(QStringLiteral("m_objPedalBridge_OnStop"));
    proc.topLevel([&] {
        proc.step();
        // Turns off all three kinds of movement without asking which one is running.
        m_transport.TurnOff(MoveType::NormalPlay);
        m_transport.TurnOff(MoveType::RewindSpeed);
        m_transport.TurnOff(MoveType::FFspeed);
    });
}

void cQuillon::m_objPedalBridge_OnError(qint32 ErrorCode, const QString& ErrorMessage) {
    auto proc = procedure(QStringLiteral("m_objPedalBridge_OnError"));
    proc.topLevel([&] {
        proc.step();
        // Code -1 gets a box as well as the log entry; other codes are only logged.
        if (ErrorCode == -1) modLongError::ShowLongError(ErrorMessage);
        session::logError(proc.source(), QStringLiteral("Footpedal error : ") + QString::number(ErrorCode) + QStringLiteral(": ") + ErrorMessage, 2);
    });
}
