/*
 * Redirects the editor's trace into a temporary folder and replaces the panels' surroundings with
 * objects that write down what is asked of them. A test declares the folder first, then the host,
 * then the panel built on that host. The panel's calls go into the lists of the host and the
 * session as text with their arguments, in the order made, so a test compares whole sequences.
 * Posted messages are kept apart and need the event queue to run before they can be read. Queries
 * are answered from public fields that a test sets beforehand.
 */
#pragma once
// The panels' test fixture: an application folder with the editor's trace and errors log,
// a recording main window (with a command window and an add-in window that record what is
// posted to them) and a recording transcription session.
#include "editor/panels/PanelLinks.h"
#include "editor/session/EditorContext.h"
#include "platform/runtime/Error.h"
#include "platform/win/Windows.h"
#include "shared/trace/modAppTrace.h"
#include "tests/support/TempFolder.h"

#include <QCoreApplication>
#include <QFile>
#include <QStringList>
#include <gtest/gtest.h>

namespace paneltest {

// Holds the editor's trace settings for the length of one test. They are shared by the whole
// program, so the old ones are kept and put back at the end, and copying is ruled out because a
// copy would put them back a second time.
class PanelFolder {
public:
    // The old settings are copied in the initializer list, before the body changes them.
    explicit PanelFolder(qint32 traceLevel = 2) : m_saved(editor::editorContext().appTrace()) {
        auto& state = editor::editorContext().appTrace();
        state.appPath = m_temp.path();
        state.detailLogPath = m_temp.file("detail.log");
        state.traceLevel = traceLevel;
        state.logFolder = m_temp.file("Logs");
        state.errorsFolder.reset();
        // Makes the editor's context the current one for the call below and ends with the
        // constructor.
        trace::ContextScope editorScope(editor::editorContext());
        modAppTrace::SuppressMessageBoxes(true);
    }
    // Runs before the members are destroyed, so the settings no longer point into the temporary
    // folder when that goes.
    ~PanelFolder() { editor::editorContext().appTrace() = m_saved; }
    PanelFolder(const PanelFolder&) = delete;
    PanelFolder& operator=(const PanelFolder&) = delete;

    void setTraceLevel(qint32 level) { editor::editorContext().appTrace().traceLevel = level; }
    QString path(const QString& name) const { return m_temp.file(name); }
    void write(const QString& name, const QByteArray& content) const { m_temp.write(name, content); }
    // A log that cannot be opened reads as empty. A check that some text is absent therefore
    // passes when nothing was traced at all.
    QString trace() const {
        QFile f(m_temp.file("detail.log"));
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }
    // The tab ends the source name, so errors of a source whose name merely starts the same are
    // not counted.
    qint32 errorCount(const QString& source) const {
        return qint32(trace().count(QStringLiteral("GlobalErrorsLog >>> ") + source + QLatin1Char('\t')));
    }

private:
    testsupport::TempFolder m_temp;
    modAppTrace::ModuleState m_saved;
};

// A window that records the messages posted to it, as "message wParam lParam".
class MessageRecorder {
public:
    MessageRecorder() {
        // The window procedure keeps a pointer to this object, which must therefore stay where it
        // is while the window exists.
        m_hwnd = win::CreateWindowEx(0, QStringLiteral("PanelRecorder"), QString(), win::WS_POPUP, QRect(), 0,
                                     [this](win::HWND h, win::UINT m, win::WPARAM w, win::LPARAM l) -> win::LRESULT {
                                         // Messages below WM_USER, which is 1024, are the system's
                                         // own and are left out. The tests' numbers, such as 1025,
                                         // lie above it.
                                         if (m >= win::WM_USER) messages << QStringLiteral("%1 %2 %3").arg(m).arg(w).arg(l);
                                         return win::DefWindowProc(h, m, w, l);
                                     });
    }
    // The window goes before the list does, so a message sent during the destruction still finds
    // the list in place.
    ~MessageRecorder() { win::DestroyWindow(m_hwnd); }
    win::HWND hwnd() const { return m_hwnd; }
    // The posts delivered so far.
    QStringList delivered() {
        // Posted messages wait in the queue, so it has to be run first. The list is not emptied by
        // reading: a later call returns the earlier messages too, unless a test clears them.
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        return messages;
    }
    QStringList messages;

private:
    win::HWND m_hwnd = 0;
};

// Both panels' hosts in one object. Requests go into a single list, which shows their order across
// methods; plain queries are answered without an entry, so they do not disturb the comparison.
class RecordingHost : public editor::panels::AudioPanelHost, public editor::panels::InstructionPanelHost {
public:
    void SetFocusOnDoc() override { calls << "SetFocusOnDoc"; }
    void SetFocusAction(qint32 action) override { calls << QStringLiteral("SetFocusAction %1").arg(action); }
    bool ContainerHasFocus() override { return containerHasFocus; }
    void HideAudioProgressControl() override { calls << "HideAudioProgressControl"; }
    void SetSendKeys(const QString& keys) override { calls << "SetSendKeys " + keys; }
    win::HWND AddinMessageHwnd() override { return addin.hwnd(); }
    win::HWND CommandWindowHwnd() override { return commands.hwnd(); }
    void SetPlaySilenceButtons(qint32 action, bool toggle) override {
        // The flag is written as a number, so true gives "SetPlaySilenceButtons 9 1".
        calls << QStringLiteral("SetPlaySilenceButtons %1 %2").arg(action).arg(toggle);
    }
    void SetFocusOnCurrentDialog() override { calls << "SetFocusOnCurrentDialog"; }
    // Just the latest text is kept, outside the list of calls.
    void SetToolTip(const QString& text) override { statusText = text; }
    qint32 ContainerWidth() override { return containerWidth; }
    void SetFocusOnContainer() override { calls << "SetFocusOnContainer"; }
    void ShowInstructionDialog() override { calls << "ShowInstructionDialog"; }

    QStringList calls;
    QString statusText;
    bool containerHasFocus = false;
    qint32 containerWidth = 15000;
    // Two separate windows, so a test can tell which of them a message was posted to.
    MessageRecorder commands;
    MessageRecorder addin;
};

class RecordingWal : public editor::panels::WordAlignmentList {
public:
    void SetToOffset(qint32 offset, bool before) override {
        calls << QStringLiteral("SetToOffset %1 %2").arg(offset).arg(before);
        // Remembered so that CurrentAudioOffset answers with the last place set, or 0 before the
        // first.
        m_offset = offset;
    }
    qint32 CurrentAudioOffset() const override { return m_offset; }
    std::shared_ptr<SpeedProbe::WalRecord> CurrentWalRecord() override { return {}; }
    QStringList calls;

private:
    qint32 m_offset = 0;
};

class RecordingHighlight : public editor::panels::WordHighlight {
public:
    // The record itself is ignored; only the call and its refresh flag are noted.
    void HighlightWalRecord(const std::shared_ptr<SpeedProbe::WalRecord>&, bool refresh) override {
        calls << QStringLiteral("HighlightWalRecord %1").arg(refresh);
    }
    QStringList calls;
};

// Setting the speed or volume is noted but does not change the fields, so AudioSpeed and
// AudioVolume go on giving what the test chose.
class RecordingSession : public editor::panels::AudioSession {
public:
    void Pause() override { calls << "Pause"; }
    qint16 AudioSpeed() override { return speed; }
    qint16 AudioVolume() override { return volume; }
    void SetAudioSpeedFromDialog(qint16 value) override { calls << QStringLiteral("Speed %1").arg(value); }
    void SetAudioVolumeFromDialog(qint16 value) override { calls << QStringLiteral("Volume %1").arg(value); }
    qint32 TotalAudio() override {
        // Lets a test see what the panel does when the session fails; the raised error is number
        // 5.
        if (failTotalAudio) rt::raise(5);
        return total;
    }
    qint32 PercentPlayed(double& seconds) override {
        // With a negative percentage the caller's seconds are left as they were.
        if (percent >= 0) seconds = secondsPlayed;
        return percent;
    }
    qint32 Length() override { return length; }
    qint32 CurAudioPos() override { return position; }
    void FileSeek(qint32 offset) override { calls << QStringLiteral("FileSeek %1").arg(offset); }
    bool AudioPositionWithinBounds(double) override { return withinBounds; }
    bool TrackWords() override { return true; }
    std::shared_ptr<editor::panels::WordHighlight> HighlightRangeObject() override { return highlight; }
    std::shared_ptr<editor::panels::WordAlignmentList> WalFileObject() override { return wal; }

    QStringList calls;
    qint16 speed = 100, volume = 100;
    // The fields are independent of each other: the position is half of the length while the
    // percentage is 0, so a test has to set those that must agree.
    qint32 total = 200, percent = 0, length = 32000, position = 16000;
    double secondsPlayed = 0;
    bool withinBounds = true, failTotalAudio = false;
    // The same object is handed out on every call, so a test can read its calls through the
    // session afterwards.
    std::shared_ptr<RecordingWal> wal = std::make_shared<RecordingWal>();
    std::shared_ptr<RecordingHighlight> highlight = std::make_shared<RecordingHighlight>();
};

}  // namespace paneltest
