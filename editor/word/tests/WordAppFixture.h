#pragma once
// The word-processor object on a started word stand-in with the real add-in, the
// main-window side and the session settings as fakes, and the editor's logs in the
// test's folder.
#include "addin/QuillonConnector.h"
#include "editor/word/clsWordApp.h"
#include "editor/word/tests/WordFakes.h"
#include "platform/prompt/Prompt.h"
#include "platform/word/Application.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

struct WordAppFixture : ::testing::Test {
    testsupport::TempFolder temp;
    prompt::Scripted prompts;
    prompt::ServiceOverride scripted{prompts};
    RecordingHost host;
    FakeSettings settings;
    std::unique_ptr<word::Application> app;
    std::unique_ptr<editor::clsWordApp> wordApp;

    void SetUp() override {
        useTestLogs(temp.path());
        addin::RegisterAddIn();
    }
    void TearDown() override {
        if (wordApp && wordApp->Addin()) wordApp->Addin()->DereferenceWord();
    }
    // A started word processor of the version given, taken over from a new document.
    word::DocumentPtr start(const QString& version = "12.0") {
        app = std::make_unique<word::Application>();
        app->SetVersion(version);
        app->Start();
        auto doc = app->Documents().Add();
        takeOver(doc);
        return doc;
    }
    void takeOver(const word::DocumentPtr& doc) {
        wordApp = std::make_unique<editor::clsWordApp>(host, settings);
        wordApp->Init(doc);
    }
};
