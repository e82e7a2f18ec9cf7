// The session object before any dictation: its defaults, Init and the plain events.
#include "transcription/session/cQuillon.h"

#include "platform/prompt/Prompt.h"
#include "platform/word/Application.h"
#include "platform/word/Document.h"
#include "platform/word/Range.h"

#include <gtest/gtest.h>

namespace {

TEST(SessionObject, StartsWithTheDefaultsOfANewSession) {
    prompt::Scripted prompts;
    prompt::ServiceOverride promptOverride{prompts};
    const auto s = std::make_shared<cQuillon>();
    EXPECT_EQ(s->LogInPrivileges(), 8);
    EXPECT_EQ(s->AudioSpeed(), 100);
    EXPECT_EQ(s->AudioVolume(), 100);
    EXPECT_TRUE(s->AudioControlEnabled());
    EXPECT_TRUE(s->TrapDeletes());
    EXPECT_TRUE(s->ShowRectangle());
    EXPECT_TRUE(s->LogKeystrokes());
    EXPECT_FALSE(s->LogHooks());
    EXPECT_FALSE(s->TrackWords().toBool());
    EXPECT_FALSE(s->Playing().toBool());
    EXPECT_EQ(s->HighlightRangeObject(), nullptr);
    EXPECT_EQ(s->WalFileObject(), nullptr);
    EXPECT_EQ(s->BackGround().toInt(), -16777216);
    EXPECT_EQ(s->ForeGround().toInt(), -16777216);
    EXPECT_EQ(s->PedalBounceBackMilliseconds(), 2000);
    EXPECT_EQ(s->WalFileParagraph(0).toString(), "Not Set Yet");
    // Before set-up there is no highlight to pass the rectangle to: the value is kept,
    // and the caller hears why it went nowhere.
    try {
        s->setShowRectangle(false);
        ADD_FAILURE() << "no error";
    } catch (const rt::Error& e) {
        EXPECT_EQ(e.number(), -1);
        EXPECT_TRUE(e.description().startsWith("Unable to set ShowRectangle property of HighlightRange object"));
    }
    EXPECT_FALSE(s->ShowRectangle());
    EXPECT_TRUE(prompts.shown().empty());
}

TEST(SessionObject, InitKeepsTheBounceBackInWholeMilliseconds) {
    const struct {
        double seconds;
        qint32 milliseconds;
    } cases[] = {{1.5, 1500}, {0, 0}, {2.5, 2500}, {0.0025, 2}, {0.0035, 4}};
    for (const auto& c : cases) {
        const auto s = std::make_shared<cQuillon>();
        s->Init(c.seconds, 80, true);
        EXPECT_EQ(s->PedalBounceBackMilliseconds(), c.milliseconds) << c.seconds;
        EXPECT_EQ(s->PreviousAudioSpeed(), 80);
    }
}

TEST(SessionObject, RaisesItsPlainEventsAndReportsAFailingHandler) {
    prompt::Scripted prompts;
    prompt::ServiceOverride promptOverride{prompts};
    const auto s = std::make_shared<cQuillon>();
    s->Fire_UploadComplete();  // nobody listens: nothing happens
    int uploads = 0;
    auto a = s->events.UploadComplete.subscribe([&] { ++uploads; });
    auto b = s->events.FileLoadedForEdit.subscribe([] { rt::raise(5); });
    s->Fire_UploadComplete();
    EXPECT_EQ(uploads, 1);
    s->Fire_FileLoadedForEdit();  // the handler's error is boxed, not passed on
    ASSERT_EQ(prompts.shown().size(), 1u);
    EXPECT_TRUE(prompts.shown()[0].text.contains("cQuillon.Fire_FileLoadedForEdit"));
}

TEST(SessionObject, VariantSettingsTakeTheRuntimesConversions) {
    const auto s = std::make_shared<cQuillon>();
    s->setBackGround(QStringLiteral("7"));
    s->setRangeType(2.5);
    s->setPauseMode(QStringLiteral("True"));
    EXPECT_EQ(s->BackGround().toInt(), 7);
    EXPECT_EQ(s->RangeType().toInt(), 2);
    EXPECT_TRUE(s->PauseMode().toBool());
}

}  // namespace

namespace {

TEST(SessionObject, GraySectionsAreTheFirstAndLastOfThreeSections) {
    word::Application app;
    const auto s = std::make_shared<cQuillon>();
    s->setWordApp(&app);
    EXPECT_EQ(s->HeaderRange(), nullptr);  // no document
    const auto doc = app.Documents().Add();
    s->setWordDoc(doc);
    doc->Range(0, 0)->InsertBefore(QStringLiteral("Header") + QChar(12) + QStringLiteral("Body"));
    EXPECT_EQ(s->HeaderRange(), nullptr);  // two sections: none
    s->setHeaderRange(doc->Range(0, 2));
    EXPECT_EQ(s->HeaderRange(), nullptr);  // the let is not read back
    doc->Range()->InsertAfter(QChar(12) + QStringLiteral("CC: Dr. Smith"));
    ASSERT_NE(s->HeaderRange(), nullptr);
    EXPECT_TRUE(s->HeaderRange()->Text().startsWith("Header"));
    EXPECT_TRUE(s->FooterRange()->Text().startsWith("CC: Dr. Smith"));
    EXPECT_EQ(s->FooterStart(), 0);
    EXPECT_EQ(s->FooterEnd(), 0);
    s->setWordDoc(nullptr);
}

}  // namespace

namespace {

TEST(SessionObject, RefreshCCBlockEmptiesTheThirdSectionAndKeepsTheSelection) {
    word::Application app;
    const auto s = std::make_shared<cQuillon>();
    s->setWordApp(&app);
    const auto doc = app.Documents().Add();
    s->setWordDoc(doc);
    doc->Range(0, 0)->InsertBefore(QStringLiteral("Header") + QChar(12) + QStringLiteral("Body"));
    const QString twoSections = doc->Range()->Text();
    s->RefreshCCBlock(QStringLiteral("Dr. Smith"));
    EXPECT_EQ(doc->Range()->Text(), twoSections);  // no CC block: nothing changes
    doc->Range()->InsertAfter(QChar(12) + QStringLiteral("CC: Dr. Smith"));
    doc->Range(8, 10)->Select();
    s->RefreshCCBlock(QStringLiteral("Dr. Jones"));
    EXPECT_FALSE(doc->Range()->Text().contains("Dr. Smith"));
    EXPECT_TRUE(doc->Range()->Text().contains("Body"));
    EXPECT_EQ(app.Selection().Start(), 8);
    s->setWordDoc(nullptr);
}

}  // namespace
