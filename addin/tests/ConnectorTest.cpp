#include "AddinFixture.h"

#include "addin/CrashHandler.h"
#include "native/cbthook/CBTHook.h"
#include "platform/com/Factory.h"
#include "platform/win/Windows.h"
#include "platform/word/KeyBindings.h"
#include "platform/word/Range.h"
#include "shared/trace/modAppTrace.h"

#include <QCoreApplication>
#include <QFile>

TEST_F(AddinFixture, TheWordProcessorConnectsTheConnectorAndItsProcessIdIsWritten) {
    EXPECT_EQ(connector->WordProcessID(), qint32(app->processId()));
    ASSERT_TRUE(connector->AddinInstance());
    EXPECT_EQ(connector->AddinInstance()->ProgId(), addin::kProgId);
    EXPECT_EQ(connector->Path(), modAppTrace::ModulePath());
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

namespace {
struct RecordingCrashHandler : addin::clsCrashHandler {
    static QStringList& calls() {
        static QStringList all;
        return all;
    }
    void SetAsWordCrashHandler() override { calls() << "SetAsWordCrashHandler"; }
    void Init(bool dump, const QString& app, bool vector) override {
        calls() << QString("Init %1 %2 %3").arg(dump).arg(app).arg(vector);
    }
    void SetHwndContainer(qint32 hwnd) override { calls() << QString("SetHwndContainer %1").arg(hwnd); }
};
}  // namespace

TEST_F(AddinFixture, TheCrashHandlerIsTheWordProcessorsAndKnowsTheContainer) {
    com::registerClass(addin::kCrashHandlerProgId, {}, [] { return std::make_shared<RecordingCrashHandler>(); });
    RecordingCrashHandler::calls().clear();
    connector->InitLogs(temp.file("Logs/Test.log"), temp.file("Logs/TestSummary.log"), temp.path(), TRACE_LEVEL::tlDEBUG);
    connector->SetContainerHandle(77);
    com::unregisterClass(addin::kCrashHandlerProgId);
    EXPECT_EQ(RecordingCrashHandler::calls(),
              QStringList({"SetAsWordCrashHandler", "Init 1 Winword 0", "SetHwndContainer 77"}));
    // Without the crash tools a document object is made all the same.
    connector->InitLogs(temp.file("Logs/Test.log"), temp.file("Logs/TestSummary.log"), temp.path(), TRACE_LEVEL::tlDEBUG);
    ASSERT_EQ(load(newDocument()), "");
}

TEST_F(AddinFixture, TheCbtHookIsReplacedReleasedAndToldOfSpecialActions) {
    connector->SetInSpecialAction(true);   // no hook: nothing
    connector->ReleaseCBTHook();
    connector->SetWndProc();
    connector->SetCBTHook(false);
    ASSERT_TRUE(connector->cbtHook());
    EXPECT_NE(connector->cbtHook()->hookHandle(), 0u);
    std::weak_ptr<QNMTCBTHook::clsCBTHook> first = connector->cbtHook()->shared_from_this();
    connector->SetCBTHook(true);
    EXPECT_TRUE(first.expired());
    ASSERT_TRUE(connector->cbtHook());
    connector->SetInSpecialAction(true);
    EXPECT_TRUE(connector->cbtHook()->InSpecialAction());
    connector->DereferenceWord();
    EXPECT_FALSE(connector->cbtHook());
    EXPECT_TRUE(connector->CanBePaused());
}

TEST_F(AddinFixture, TheTemplateIsBoundLateWithTheDocumentObjectBeforeTheMacroIsTried) {
    const QString shortcuts = modAppTrace::ModulePath() + "/QuillonShortCuts.dot";
    QVariantList given;
    word::registerTemplateProcedure(shortcuts, "CallBindToQuillon", [&](const QVariantList& args) {
        given = args;
        return QVariant();
    });
    ASSERT_EQ(load(newDocument()), "");
    word::unregisterTemplateProcedure(shortcuts, "CallBindToQuillon");
    ASSERT_EQ(given.size(), 1);
    EXPECT_EQ(given[0].value<std::shared_ptr<addin::clsQuillonDoc>>().get(), connector->document());
    EXPECT_EQ(bindings, 0);   // the macro was not needed
    connector->CloseQuillonDoc(false);
    ASSERT_EQ(load(newDocument(), true, "Local_124.doc"), "");
    EXPECT_EQ(bindings, 1);
}

TEST_F(AddinFixture, TheDocumentsEventsReachTheEditorByReference) {
    std::vector<qint32> actions;
    auto macros = connector->MacroAction.subscribe([&](qint32& action) { actions.push_back(action); });
    auto fields = connector->HeaderFieldValue.subscribe([](qint16& field, QString& value) { value = QString("field %1").arg(field); });
    std::shared_ptr<clsSplitData> copied;
    auto copies = connector->CopySegment.subscribe([&](std::shared_ptr<clsSplitData>& data) { copied = data; });
    auto& doc = *connector->document();
    doc.ShowRecorder();
    doc.StopMacroRecorder();
    EXPECT_EQ(actions, (std::vector<qint32>{1, 4}));
    EXPECT_EQ(doc.GetHeaderFieldValue(7), "field 7");
    auto record = std::make_shared<clsSplitData>();
    doc.CopySegment.fire(record);
    EXPECT_EQ(copied, record);
}

TEST_F(AddinFixture, TheVersionTextIsReadOnceFromItsFileAndASetReplacesIt) {
    auto& doc = *connector->document();
    EXPECT_EQ(doc.QuillonVersion(), "");   // no file: logged, tried again next time
    temp.write("version.txt", "10.4.2,build 88\r\nsecond line\r\n");
    EXPECT_EQ(doc.QuillonVersion(), "10.4.2");
    temp.write("version.txt", "11.0\r\n");
    EXPECT_EQ(doc.QuillonVersion(), "10.4.2");
    connector->SetQuillonVersion("12.1");
    EXPECT_EQ(doc.QuillonVersion(), "12.1");
    ASSERT_EQ(load(newDocument()), "");
    EXPECT_EQ(sessions[0]->productivity[1], std::make_pair(LOG_ENTRY_TYPE::letQuillonVersion, QString("12.1")));
}

TEST_F(AddinFixture, SplitStatusListeningAndSegmentRemovalGoThroughTheSession) {
    qint32 percent = -1;
    EXPECT_FALSE(connector->HighlightStartToAudioPos(5000));   // not ready: logged
    EXPECT_FALSE(connector->ListenedToAudio(percent));         // no session
    EXPECT_EQ(percent, -1);
    try {
        connector->RemoveTextSegment(*newDocument(), 0, 1);
    } catch (...) {
        FAIL() << "a document object exists";
    }

    auto doc = newDocument("First part. Second part.");
    ASSERT_EQ(load(doc), "");
    FakeSession& s = *sessions[0];
    s.highlightEnd = 11;
    EXPECT_TRUE(connector->HighlightStartToAudioPos(5000));
    EXPECT_EQ(s.calls.last(), "SetAudioPosition 5000");
    s.listened = true;
    s.percentListened = 40;
    EXPECT_TRUE(connector->ListenedToAudio(percent));
    EXPECT_EQ(percent, 40);
    doc->SetTrackRevisions(false);
    connector->RemoveTextSegment(*doc, 11, 24);
    EXPECT_EQ(doc->Range()->Text().trimmed(), "First part.");
    connector->SetPedalBounceBack(1.5);
    EXPECT_EQ(s.bounceBack, 1.5);
}
