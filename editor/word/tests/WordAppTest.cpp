#include "editor/word/tests/WordAppFixture.h"

#include "addin/QuillonConnector.h"
#include "editor/word/WordAppHost.h"
#include "editor/word/tests/WordFakes.h"
#include "platform/audio/Clock.h"
#include "platform/com/Factory.h"
#include "platform/prompt/Prompt.h"
#include "platform/win/Timers.h"
#include "platform/word/Application.h"
#include "tests/support/TempFolder.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

// An add-in registered under the connector's name that hands out no object by itself.
struct SilentAddin : com::Object, word::AddInConnection {
    // Does nothing on connection, so the add-in's entry keeps a null object and Init has to wait
    // for one.
    void OnConnection(word::Application&, qint32, word::COMAddIn&) override {}
    void OnDisconnection(qint32) override {}
};

struct WordAppTest : WordAppFixture {
    // A moment on the test clock, in milliseconds, from which the add-in's object is handed over;
    // 0 means it never is.
    win::DWORD handOverAfter = 0;

    // Two tests remove or replace the add-in's registration, so the real one is registered again
    // for whatever runs next.
    void TearDown() override {
        WordAppFixture::TearDown();
        addin::RegisterAddIn();
    }
};

TEST_F(WordAppTest, TakesOverTheWordProcessorAndConnectsTheAddin) {
    app = std::make_unique<word::Application>();
    app->Start();
    // Turned on first, so that finding it off afterwards shows that Init did it.
    app->Options().ConfirmConversions = true;
    auto doc = app->Documents().Add();
    wordApp = std::make_unique<editor::clsWordApp>(host, settings);
    wordApp->Init(doc);
    EXPECT_TRUE(wordApp->WordIsAlive());
    EXPECT_TRUE(wordApp->WordIsOkay());
    EXPECT_EQ(wordApp->Application(), app.get());
    ASSERT_TRUE(wordApp->Addin());
    EXPECT_EQ(wordApp->Addin(), app->COMAddIns().Item(addin::kProgId)->Object());
    EXPECT_NE(host.addinWindow, 0);
    EXPECT_EQ(host.calls, QStringList({"LockWord"}));
    EXPECT_FALSE(app->Options().ConfirmConversions);
    EXPECT_EQ(wordApp->WordProcessID(), qint32(app->processId()));
    EXPECT_EQ(wordApp->QuillonDocumentCount(), 0);
}

// No document could be embedded (the word processor was gone): the object stays without a
// word processor instead of failing on the missing document.
TEST_F(WordAppTest, WithoutADocumentTheObjectTakesNoWordProcessor) {
    wordApp = std::make_unique<editor::clsWordApp>(host, settings);
    wordApp->Init(nullptr);
    EXPECT_FALSE(wordApp->Application());
    EXPECT_FALSE(wordApp->Addin());
    EXPECT_TRUE(host.calls.isEmpty()) << host.calls.join(' ').toStdString();
}

TEST_F(WordAppTest, AnAddinMissingFromTheListIsRegisteredAgainAndConnected) {
    // Both the add-in list and the class registration are cleared before the start, so Init has to
    // restore them to get a connection.
    word::registeredAddIns().erase(addin::kProgId);
    com::unregisterClass(addin::kProgId);
    start();
    ASSERT_TRUE(wordApp->Addin());
    EXPECT_TRUE(app->COMAddIns().Item(addin::kProgId)->Connect());
}

TEST_F(WordAppTest, TheAddinsObjectIsAwaitedElevenSecondsAtMost) {
    win::TimerOverride clock;
    // Sleeping only moves the test clock forward, so the eleven seconds pass without real waiting.
    // Handing the object over inside the sleep lets it appear in the middle of Init's wait.
    audio::SleepOverride sleeper([&](win::DWORD ms) {
        clock.advance(ms);
        // The object turns up after three seconds when asked to.
        if (handOverAfter && clock.elapsed() >= handOverAfter && app->COMAddIns().Item(addin::kProgId)->Object() == nullptr)
            app->COMAddIns().Item(addin::kProgId)->SetObject(std::make_shared<addin::QuillonConnector>());
    });
    com::registerClass(addin::kProgId, "{00000000-0000-0000-0000-0000000000A1}", [] { return std::make_shared<SilentAddin>(); });
    const win::DWORD t0 = clock.elapsed();
    start();
    EXPECT_FALSE(wordApp->Addin());
    EXPECT_EQ(clock.elapsed() - t0, 11000u);

    // The first wait ran its full 11000 ms. The second ends as soon as the object appears 3000 ms
    // later, which gives the 14000 ms checked below.
    handOverAfter = clock.elapsed() + 3000;
    wordApp = std::make_unique<editor::clsWordApp>(host, settings);
    wordApp->Init(app->ActiveDocument());
    EXPECT_TRUE(wordApp->Addin());
    EXPECT_EQ(clock.elapsed() - t0, 14000u);
}

TEST_F(WordAppTest, OnlyThePlaceholderDocumentByItsExactNameStaysOpen) {
    auto placeholder = start();
    wordApp->SetTempDocName(placeholder->Name());
    wordApp->SetAllowTempDocClose(false);
    // Close reports false because the object cancels the closing while the names match and closing
    // is not allowed.
    EXPECT_FALSE(placeholder->Close());
    EXPECT_EQ(app->Documents().Count(), 1);

    auto other = app->Documents().Add();
    // The same name in capitals no longer matches, so the placeholder closes although closing is
    // still not allowed.
    wordApp->SetTempDocName(placeholder->Name().toUpper());
    EXPECT_TRUE(other->Close());
    EXPECT_TRUE(placeholder->Close());
    EXPECT_EQ(app->Documents().Count(), 0);
}

TEST_F(WordAppTest, TheAddinsMessagesAndQuestionsReachTheUser) {
    start();
    // The scripted answer 6 must come back through rc, which the event passes by reference; the
    // style 4 goes to the prompt unchanged.
    prompts.answer(6);
    QString text = "Save the document?";
    qint32 style = 4, rc = 0;
    bool warning = true;
    wordApp->Addin()->ShowMessage.fire(text, style, rc, warning);
    EXPECT_EQ(rc, 6);
    ASSERT_EQ(prompts.shown().size(), 1u);
    EXPECT_EQ(prompts.shown()[0].text, "Save the document?");
    EXPECT_EQ(prompts.shown()[0].style, 4);
    EXPECT_TRUE(host.calls.contains("SetFocusOnDoc"));

    QString url;
    wordApp->Addin()->RetrieveTemplateURL.fire(url);
    EXPECT_EQ(url, "https://templates.example/list");
}

TEST_F(WordAppTest, AnOpenDictationFileIsFoundByItsMarkerInAnyCase) {
    start();
    EXPECT_FALSE(wordApp->ExistingWordInstanceHoldsQNMTDoc());
    app->Documents().Item(1)->SaveAs(temp.file("local_55.doc"), word::SaveFormat::Rtf);
    EXPECT_TRUE(wordApp->ExistingWordInstanceHoldsQNMTDoc());
    app->Kill();
    EXPECT_TRUE(wordApp->ExistingWordInstanceHoldsQNMTDoc());   // the list cannot be read
    EXPECT_FALSE(wordApp->WordIsOkay());
}

TEST_F(WordAppTest, TearDownEndsTheWordProcessorOnlyWhenNoDocumentIsLeft) {
    start();
    // Keeps the add-in's object alive past TearDown, which drops the word-processor object's own
    // hold on it.
    auto connector = wordApp->Addin();
    wordApp->TearDown();
    EXPECT_FALSE(wordApp->Addin());
    EXPECT_FALSE(wordApp->WordIsAlive());
    EXPECT_TRUE(app->alive());   // the user's document keeps it running

    app->Documents().Item(1)->Close();
    wordApp = std::make_unique<editor::clsWordApp>(host, settings);
    // Init needs a document to take over from, so one is added here and closed again, leaving none
    // open when TearDown decides whether to end the application.
    wordApp->Init(app->Documents().Add());
    app->Documents().Item(1)->Close();
    wordApp->TearDown();
    EXPECT_FALSE(app->alive());
}

TEST_F(WordAppTest, AfterACrashNothingOfTheDeadInstanceIsHeld) {
    start();
    // Set to 2 so that the 0 below shows a reset and not just the starting value.
    wordApp->SetQuillonDocumentCount(2);
    app->Kill();
    wordApp->HandleWordCrash();
    EXPECT_FALSE(wordApp->WordIsAlive());
    EXPECT_FALSE(wordApp->Addin());
    EXPECT_EQ(wordApp->QuillonDocumentCount(), 0);
    EXPECT_EQ(wordApp->WordProcessID(), 0);
}

}  // namespace
