#include "AddinFixture.h"

#include "platform/win/Windows.h"
#include "tests/support/QStringPrinter.h"

#include <QCoreApplication>
#include <QFile>

TEST_F(AddinFixture, TheWordProcessorConnectsTheConnectorAndItsProcessIdIsWritten) {
    EXPECT_EQ(connector->WordProcessID(), qint32(app->processId()));
    for (const char* name : {"WordPID.txt", "Winword.pid"})
        EXPECT_EQ(temp.read(name), QByteArray::number(app->processId()) + "\r\n") << name;
}

TEST_F(AddinFixture, SetUpWritesThePropertiesSavesOnceAndLogsTheStart) {
    auto doc = newDocument();
    state.setCommPort("USB");
    state.setWorkqueueMode(1);
    ASSERT_EQ(load(doc), "");
    EXPECT_TRUE(connector->QuillonDocLoaded());
    EXPECT_EQ(property(doc, "DictationName"), "Local_123.doc");
    EXPECT_EQ(property(doc, "DictationPath"), temp.path() + "/Downloads");
    EXPECT_TRUE(QFile::exists(download("Local_123.doc")));
    EXPECT_FALSE(QFile::exists(download("copy_Local_123.doc")));
    EXPECT_TRUE(doc->TrackRevisions());   // follows the session's word tracking
    ASSERT_EQ(sessions.size(), 1u);
    const FakeSession& s = *sessions[0];
    EXPECT_TRUE(s.firstInitialization);
    EXPECT_EQ(s.calls, QStringList({"SetLogSettings", "SetHighlight 7 1 1", "Init", "Setup 1 USB 123", "ImportNewFile",
                                    "PlayToggleRecords 0 1"}));
    ASSERT_EQ(s.productivity.size(), 6u);
    EXPECT_EQ(s.productivity[0], std::make_pair(LOG_ENTRY_TYPE::letDictationRequested, QString("2026-12-19 05:00")));
    EXPECT_EQ(s.productivity[2], std::make_pair(LOG_ENTRY_TYPE::letWorkqueueMode, QString("1")));
    EXPECT_EQ(s.productivity[5], std::make_pair(LOG_ENTRY_TYPE::letInitialAudioSpeed, QString("100")));

    // The next dictation gets a new session, no longer the first.
    connector->CloseQuillonDoc(false);
    EXPECT_FALSE(connector->QuillonDocLoaded());
    ASSERT_EQ(load(newDocument(), false, "Local_124.doc"), "");
    ASSERT_EQ(sessions.size(), 2u);
    EXPECT_FALSE(sessions[1]->firstInitialization);
    EXPECT_EQ(sessions[0]->calls.last(), "Cleanup 0");
}

TEST_F(AddinFixture, OneSpaceAfterPeriodFollowsTheNewFileAndSettingRules) {
    struct Case {
        bool newFile;
        bool setting;
        QString stored;   // "" none
        QString expected;
        bool flag;
    };
    const Case cases[] = {
        {true, true, "", "Y", true},  {true, false, "", "N", false},
        {false, true, "", "N", false}, {false, false, "y", "y", true},
    };
    for (const Case& c : cases) {
        auto doc = newDocument();
        if (!c.stored.isEmpty()) doc->CustomDocumentProperties().Add("OneSpaceAfterPeriod", false, c.stored, 4);
        connector->SessionSettings()->InsertOneSpaceAfterPeriod = c.setting;
        ASSERT_EQ(load(doc, c.newFile), "");
        EXPECT_EQ(property(doc, "OneSpaceAfterPeriod"), c.expected) << c.newFile << c.setting << c.stored.toStdString();
        EXPECT_EQ(sessions.back()->oneSpace, c.flag);
        EXPECT_EQ(doc->CustomDocumentProperties().Count(), 3);
        connector->CloseQuillonDoc(false);
        doc->Close();
    }
}

TEST_F(AddinFixture, AFailedSetUpLeavesTheDocumentNotLoadedAndCommandsRefuse) {
    const QString none = connector->InitializeQuillonDoc(true, newDocument(), download("Local_123.doc"), 0, nullptr, "");
    EXPECT_TRUE(none.startsWith("objStateVars is nothing on entry to InitializeQuillonDoc")) << none.toStdString();
    EXPECT_TRUE(none.contains("Raised at line")) << none.toStdString();
    EXPECT_FALSE(connector->QuillonDocLoaded());

    addin::setSessionFactory([this] {
        sessions.push_back(std::make_shared<FakeSession>());
        sessions.back()->setupError = "No audio for this dictation.";
        return sessions.back();
    });
    auto doc = newDocument();
    EXPECT_EQ(load(doc), "No audio for this dictation.");
    EXPECT_FALSE(connector->QuillonDocLoaded());
    EXPECT_FALSE(QFile::exists(download("Local_123.doc")));   // no first save
    EXPECT_TRUE(connector->document()->QuillonDocIsInitialized());

    makeContainer();
    connector->document()->PostMessageIfDocLoaded(0x400 + 50, 0);
    EXPECT_FALSE(connector->document()->QNMTDocIsLoaded());
    EXPECT_EQ(messages, QStringList(2, "This action is unavailable when no Quillon MT document is loaded"));
    QCoreApplication::processEvents();
    EXPECT_TRUE(posted.empty());
}

TEST_F(AddinFixture, AnotherPedalPortIsReportedAndOffsetsPlaceTheAudio) {
    state.setCommPort("COM1");
    state.setAudioStartOffset(4000);
    state.setAudioEndOffset(9000);
    QString reported;
    auto sink = state.NewCommPort.subscribe([&](QString& port) { reported = port; });
    addin::setSessionFactory([this] {
        sessions.push_back(std::make_shared<FakeSession>());
        sessions.back()->openedPort = "USB";
        return sessions.back();
    });
    ASSERT_EQ(load(newDocument(), false), "");
    EXPECT_EQ(reported, "USB");
    EXPECT_TRUE(sessions[0]->calls.contains("SetAudioPosition 4000"));
    EXPECT_TRUE(sessions[0]->calls.contains("SelectCurrentWalRecord"));
    EXPECT_TRUE(sessions[0]->calls.contains("SetSegmentEnd 9000"));
    EXPECT_FALSE(sessions[0]->calls.contains("ImportNewFile"));
}

TEST_F(AddinFixture, VolumeAndSpeedAreAHundredWithoutALoadedDocument) {
    EXPECT_EQ(connector->CurrentAudioVolume(), 100);
    EXPECT_EQ(connector->CurrentAudioSpeed(), 100);
    ASSERT_EQ(load(newDocument()), "");
    EXPECT_EQ(connector->CurrentAudioVolume(), 80);
    EXPECT_EQ(connector->CurrentAudioSpeed(), 120);
    connector->CloseQuillonDoc(true);
    EXPECT_EQ(connector->CurrentAudioVolume(), 100);
}

TEST_F(AddinFixture, PreventedActionsAreTheCollectionsKeys) {
    EXPECT_FALSE(connector->document()->IsPrevented(55));   // no collection given
    connector->SetPreventedActions({"55", "63"});
    EXPECT_TRUE(connector->document()->IsPrevented(55));
    EXPECT_FALSE(connector->document()->IsPrevented(64));
}
