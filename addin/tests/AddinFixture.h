#pragma once
// A word application started with the add-in registered, its connector set up as the
// editor does, and sessions made as recording fakes.
#include "FakeSession.h"
#include "addin/QuillonConnector.h"
#include "components/QNMTDocState/clsQNMTDocStateVars.h"
#include "platform/prompt/Prompt.h"
#include "platform/win/Windows.h"
#include "platform/word/Application.h"
#include "tests/support/TempFolder.h"

#include <QDir>
#include <gtest/gtest.h>

struct AddinFixture : ::testing::Test {
    testsupport::TempFolder temp;
    prompt::Scripted prompts;
    prompt::ServiceOverride scripted{prompts};
    std::unique_ptr<word::Application> app;
    std::shared_ptr<addin::QuillonConnector> connector;
    std::vector<std::shared_ptr<FakeSession>> sessions;
    clsQNMTDocStateVars state;
    QStringList messages;
    std::vector<qint32> answers;   // the editor's answers to ShowMessage, in order
    com::Subscription messageSink;

    void SetUp() override {
        addin::RegisterAddIn();
        word::registerMacro("BindToQuillon", [this](const QVariantList&) { ++bindings; return QVariant(); });
        addin::setSessionFactory([this] {
            sessions.push_back(std::make_shared<FakeSession>());
            return sessions.back();
        });
        QDir(temp.path()).mkpath("Downloads");
        app = std::make_unique<word::Application>();
        app->Start();
        connector = std::dynamic_pointer_cast<addin::QuillonConnector>(
            app->COMAddIns().Item(addin::kProgId)->Object());
        ASSERT_TRUE(connector);
        connector->InitLogs(temp.file("Logs/Test.log"), temp.file("Logs/TestSummary.log"), temp.path(),
                            TRACE_LEVEL::tlDEBUG);
        connector->SetWordApp(app.get());
        messageSink = connector->ShowMessage.subscribe(
            [this](QString& text, qint32&, qint32& rc, bool&) {
                messages << text;
                if (!answers.empty()) {
                    rc = answers.front();
                    answers.erase(answers.begin());
                }
            });
        state.setCurrentlyEditedUtterance("123");
    }
    void TearDown() override {
        connector->DereferenceWord();
        if (container) win::DestroyWindow(container);
        addin::setSessionFactory({});
        word::unregisterMacro("BindToQuillon");
    }
    qint32 bindings = 0;

    // The editor's command window: records what reaches it.
    win::HWND container = 0;
    std::vector<std::pair<win::UINT, win::WPARAM>> posted;
    void makeContainer() {
        container = win::CreateWindowEx(0, "Container", "container", 0, {}, 0,
                                        [this](win::HWND h, win::UINT m, win::WPARAM w, win::LPARAM l) {
                                            if (m >= 0x400 || m == 0) posted.emplace_back(m, w);
                                            return win::DefWindowProc(h, m, w, l);
                                        });
        connector->SetContainerHandle(qint32(container));
    }

    std::shared_ptr<word::Document> newDocument(const QString& text = "The patient is well.") {
        auto doc = app->Documents().Add();
        doc->Range(0, 0)->InsertBefore(text);
        return doc;
    }
    QString property(const std::shared_ptr<word::Document>& doc, const QString& name) {
        return doc->CustomDocumentProperties().Item(name)->Value().toString();
    }
    QString download(const QString& name) const { return temp.file("Downloads/" + name); }
    QString load(const std::shared_ptr<word::Document>& doc, bool newFile = true,
                 const QString& name = "Local_123.doc") {
        return connector->InitializeQuillonDoc(newFile, doc, download(name), 0, &state, "2026-12-19 05:00");
    }
};
