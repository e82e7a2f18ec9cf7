#pragma once
// The edit-window hook set on the word stand-in's edit window for a recording session;
// the document is "Header", a section break, the body, a section break, "Footer".
#include "transcription/audio/PlayerPartners.h"
#include "transcription/edithook/EditHookSession.h"
#include "transcription/edithook/modWordEditWindowHook.h"
#include "transcription/windows/TranscriptionContext.h"
#include "transcription/windows/cQNWindows.h"

#include "platform/prompt/Prompt.h"
#include "platform/win/Windows.h"
#include "platform/word/Application.h"
#include "platform/word/Document.h"
#include "transcription/highlight/tests/RecordingPlayerSession.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace hooktest {

struct HookSession : modWordEditWindowHook::EditHookSession {
    win::HWND container = 0;
    WorkQueueModeType mode = WorkQueueModeType::Normal;
    cQNWindows windows;
    word::DocumentPtr document;
    win::HWND HWndContainer() override { return container; }
    WorkQueueModeType WorkQueueMode() override { return mode; }
    cQNWindows& WordWindows() override { return windows; }
    word::DocumentPtr WordDocument() override { return document; }
};


struct DictationDocument : modWavePlayer::DictationDocument {
    QString CustomProperty(const QString&) override { return {}; }
    QString Name() override { return QStringLiteral("Local_101.doc"); }
    QString Path() override { return {}; }
};

class EditHook : public ::testing::Test {
protected:
    EditHook();
    ~EditHook() override;
    // Sets the hook as the session's set-up does, delete trapping and keystroke codes on.
    void setHook(bool recordMouseClicks = false);
    // The message window's procedure on a message, as the message loop runs it.
    win::LRESULT send(win::UINT message, win::WPARAM wParam = 0, win::LPARAM lParam = 0);
    void select(qint32 start, qint32 end) { app.Selection().SetRange(start, end); }
    QString text() const { return doc->Range()->Text(); }
    QString logs() const;
    static void settle();

    testsupport::TempFolder temp;
    prompt::Scripted prompts;
    prompt::ServiceOverride promptsOverride{prompts};
    modAppTrace::ModuleState& appTrace = transcription::libraryContext().appTrace();
    modAppTrace::ModuleState saved = appTrace;
    trace::ContextScope scope{transcription::libraryContext()};
    word::Application app;
    word::DocumentPtr doc = app.Documents().Add();
    std::shared_ptr<HookSession> session = std::make_shared<HookSession>();
    std::shared_ptr<transcriptiontest::RecordingPlayerSession> player =
        std::make_shared<transcriptiontest::RecordingPlayerSession>();
    std::vector<win::UINT> forwarded;
    // Positions: the body "Body text" runs from 7 to 16.
    static constexpr qint32 kBodyStart = 7;
};

}  // namespace hooktest
