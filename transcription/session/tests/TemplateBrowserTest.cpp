// The template browser link with a browser object of the test's own, made by the browser
// program's class identifier.
#include "transcription/session/cQuillon.h"
#include "transcription/session/TemplateBrowser.h"

#include "platform/com/Factory.h"
#include "platform/prompt/Prompt.h"
#include "platform/word/Application.h"
#include "platform/word/Document.h"
#include "platform/word/Range.h"
#include "tests/support/TempFolder.h"
#include "shared/trace/modAppTrace.h"
#include "transcription/windows/TranscriptionContext.h"

#include <gtest/gtest.h>

#include <QFile>

namespace {

QString readAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

struct FakeBrowser : clsQuillonBrowser {
    QStringList calls;
    bool gone = false, modal = false, failTearDown = false;
    TemplateInsertionSub position = TemplateInsertionSub(0);
    void setGlobalLogFile(const QString&) override {
        if (gone) rt::raise(rt::err::AutomationError);
        calls << "GlobalLogFile";
    }
    void setGlobalSummaryLogFile(const QString&) override { calls << "GlobalSummaryLogFile"; }
    void setGlobalLogPath(const QString&) override { calls << "GlobalLogPath"; }
    void setTraceLevel(TRACE_LEVEL) override { calls << "TraceLevel"; }
    void Init(const QString& url, const QString&, const QString&, bool, TemplateInsertionSub where) override {
        calls << "Init " + url;
        position = where;
    }
    bool CanBePaused() override { return !modal; }
    void PauseState() override { calls << "PauseState"; }
    void ResumeState() override { calls << "ResumeState"; }
    void TearDown() override {
        calls << "TearDown";
        if (failTearDown) rt::raise(rt::err::AutomationError);
    }
};

class TemplateBrowser : public ::testing::Test {
protected:
    TemplateBrowser() {
        com::registerClass("QNBrowserV10.clsQuillonBrowser", clsQuillonBrowser::classId, [this] {
            made.push_back(std::make_shared<FakeBrowser>());
            return made.back();
        });
        auto& logs = transcription::libraryContext().appTrace();
        saved = logs;
        session->setGlobalLogFile(folder.file("QNMT.log"));
        session->setLogFilePath(folder.path());
        session->setWordApp(&app);
        session->setWordDoc(doc);
        trace::ContextScope scope(transcription::libraryContext());
        modAppTrace::SetCurrentDictation("101");
        productivityLog = modAppTrace::sfnProductivityLog("101");
    }
    ~TemplateBrowser() override {
        session->setWordDoc(nullptr);
        com::unregisterClass("QNBrowserV10.clsQuillonBrowser");
        transcription::libraryContext().appTrace() = saved;
    }

    testsupport::TempFolder folder;
    prompt::Scripted prompts;
    prompt::ServiceOverride promptOverride{prompts};
    modAppTrace::ModuleState saved;
    word::Application app;
    word::DocumentPtr doc = app.Documents().Add();
    std::shared_ptr<cQuillon> session = std::make_shared<cQuillon>();
    std::vector<std::shared_ptr<FakeBrowser>> made;
    QString productivityLog;
};

TEST_F(TemplateBrowser, OneBrowserOpensTheTemplatePageUntilItStopsAnswering) {
    session->ShowTemplateForm("http://127.0.0.1/templates", "mt1", "secret", TemplateInsertionSub::tisNavigateComplete);
    ASSERT_EQ(made.size(), 1u);
    EXPECT_EQ(made[0]->calls, QStringList({"GlobalLogFile", "GlobalLogPath", "GlobalSummaryLogFile", "TraceLevel",
                                           "Init http://127.0.0.1/templates"}));
    EXPECT_EQ(made[0]->position, TemplateInsertionSub::tisNavigateComplete);
    EXPECT_TRUE(readAll(productivityLog).contains("\t12\t"));
    session->ShowTemplateForm("http://127.0.0.1/again");
    EXPECT_EQ(made.size(), 1u);
    EXPECT_EQ(made[0]->calls.mid(5), QStringList({"GlobalLogFile", "Init http://127.0.0.1/again"}));
    made[0]->gone = true;
    session->ShowTemplateForm("http://127.0.0.1/third");
    EXPECT_EQ(made.size(), 2u);
    EXPECT_TRUE(prompts.shown().empty());
}

TEST_F(TemplateBrowser, AConfirmedTemplateIsAnnouncedAndPastedAtTheCursor) {
    doc->Range(0, 0)->InsertBefore("History: Plan.");
    QStringList announced;
    auto subscription = session->events.NewInsertionTemplate.subscribe([&](QString& name) { announced << name; });
    session->ShowTemplateForm("http://127.0.0.1/templates");
    const auto templ = app.Documents().Add();
    templ->Range(0, 0)->InsertBefore("Normal exam. ");
    templ->Range(0, 13)->Copy();  // as the browser does before it raises the event
    doc->Range(9, 12)->Select();
    made[0]->TemplateLoaded.fire(templ->Name());
    made[0]->InsertTemplate.fire(templ);
    EXPECT_EQ(announced, QStringList{templ->Name()});
    EXPECT_TRUE(doc->Range()->Text().startsWith("History: Normal exam. Plan.")) << doc->Range()->Text().toStdString();
}

TEST_F(TemplateBrowser, ABrowserWithAModalWindowKeepsTheApplicationFromPausing) {
    EXPECT_TRUE(session->CanBePaused());  // no browser: the session alone decides
    session->ShowTemplateForm("http://127.0.0.1/templates");
    made[0]->modal = true;
    EXPECT_FALSE(session->CanBePaused());
    session->PauseState();
    EXPECT_TRUE(session->Paused());
    session->ResumeState();
    EXPECT_FALSE(session->Paused());
    EXPECT_EQ(made[0]->calls.mid(5), QStringList({"PauseState", "ResumeState"}));
}

TEST_F(TemplateBrowser, CleanupTearsBothBrowsersDownEvenWhenOneFails) {
    session->ShowTemplateForm("http://127.0.0.1/templates");
    session->ShowFindwellPage("http://127.0.0.1/search");
    ASSERT_EQ(made.size(), 2u);
    EXPECT_EQ(made[1]->position, TemplateInsertionSub::tisFindwell);
    made[0]->failTearDown = true;
    session->Cleanup(false);
    EXPECT_EQ(made[0]->calls.last(), "TearDown");
    EXPECT_EQ(made[1]->calls.last(), "TearDown");
    EXPECT_EQ(made[0].use_count(), 1);  // released
    EXPECT_EQ(made[1].use_count(), 1);
}

}  // namespace
