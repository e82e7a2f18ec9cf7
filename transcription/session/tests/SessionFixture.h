#pragma once
// A session driven in the add-in's order on the generated sample dictation 101: its wave
// file and word list in a temporary dictation folder, a word-processor document that
// names them, the paced null device on the injected clock, scripted boxes, a scripted
// foot pedal and a container window that records the position messages.
#include "transcription/session/cQuillon.h"

#include "platform/audio/PedalBridge.h"
#include "platform/prompt/Prompt.h"
#include "platform/win/Timers.h"
#include "platform/win/Types.h"
#include "platform/word/Application.h"
#include "platform/word/Document.h"
#include "shared/trace/ModuleState.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <QList>
#include <memory>

namespace sessiontest {

class Session : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Steps 1 to 5 of the add-in's order: a new session with its settings, Init, windows, document.
    void create(double bounceBackSeconds = 2.0, qint16 previousSpeed = 100);
    // Step 6, and for a new file the draft import of step 7.
    QString setup(bool newFile, QString* device = nullptr);
    // Runs the clock and the event loop, 10 ms at a time.
    void run(int ms);
    // Runs until the session reports the end of the audio.
    void playToTheEnd(int limitMs = 60000);
    // Plays from 15 s until the player reports a reset in process at the end of the audio.
    bool playIntoTheFinalStop();
    // The recorded position messages (wParam) and the productivity log's entry types.
    QList<qint32> productivityTypes() const;
    QString documentText() const;
    void writeDictationFile(const QString& name, const QByteArray& content) const;

    testsupport::TempFolder folder;
    win::TimerOverride clock;
    prompt::Scripted prompts;
    prompt::ServiceOverride promptOverride{prompts};
    modAppTrace::ModuleState saved, savedHotSpotLibrary;
    std::shared_ptr<audio::ScriptedPedal> pedal = std::make_shared<audio::ScriptedPedal>(QList<qint32>{0, 3});
    word::Application app;
    word::DocumentPtr doc;
    win::HWND container = 0;
    QList<win::WPARAM> positions;
    std::shared_ptr<cQuillon> session;
    int firstSoundPlays = 0, endsOfAudio = 0;
    QString productivityLog;

private:
    std::vector<com::Subscription> m_subscriptions;
};

}  // namespace sessiontest
