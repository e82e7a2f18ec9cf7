// The editor's road against the development servlet on loopback: the start-up chain, the
// state object's batch login through the request servers, the main window shown with the
// command window's handle file written after the client was initialised, a dictation the
// state object hands over loaded by the document object into the add-in's real session,
// the next dictation asked of the work flow, downloaded, loaded and uploaded back, and the
// faults on that road: a refused or dropped transfer, a logout, a word processor that dies.
#include "addin/QuillonConnector.h"
#include "clientlib/clsFormHandler.h"
#include "devserver/DevServer.h"
#include "editor/app/ProgramEnd.h"
#include "editor/framer/DSOFramer.h"
#include "editor/links/DocumentObjectLink.h"
#include "editor/links/StateMainLink.h"
#include "EditorRoad.h"
#include "PersonActions.h"
#include "editor/mainwindow/tests/MainWindowFixture.h"
#include "platform/audio/OutputBackend.h"
#include "platform/audio/SpeechRate.h"
#include "platform/win/Registry.h"
#include "platform/win/Windows.h"
#include "platform/word/Application.h"
#include "platform/word/Range.h"
#include "platform/word/StoryView.h"
#include "platform/word/rtf/Rtf.h"
#include "editor/links/QueueObjectLink.h"
#include "editor/session/modAutoSave.h"
#include "requestserver/dispatch/ActionTable.h"
#include "requestserver/dispatch/ServerLink.h"
#include "state/core/clsStateMain.h"
#include "transcription/audio/tests/EngineFixture.h"
#include "transcription/session/AddinSession.h"
#include "transcription/session/cQuillon.h"

#include <QDir>
#include <QRegularExpression>
#include <QTest>
#include <QtEndian>
#include <optional>
#include <sys/stat.h>

namespace {

class LoginRoad : public roadtest::EditorRoad {
protected:
    LoginRoad() { startServlet(); }
    // The copy the document's own auto-save timer writes once the user paused typing holds
    // the draft's correction.
    void waitForTheAutoSavedCorrection() {
        const auto copied = [] {
            QFile copy(modAutoSave::AutoSavePath());
            return copy.open(QIODevice::ReadOnly) && word::rtf::toText(copy.readAll()).contains("old gentleman seen today");
        };
        ASSERT_FALSE(copied()) << "copied before the auto-save's time";
        ASSERT_TRUE(waitOnTheClock(copied, 180000)) << modAutoSave::AutoSavePath().toStdString() << detailLog().right(3000).toStdString();
    }
};

// Get next's dictation, handed over by the state object, loads through the add-in into the
// real session, which plays it; File > Close ends the session.
TEST_F(LoginRoad, ADownloadedDictationLoadsThroughTheAddinIntoTheRealSessionAndPlays) {
    const auto* dictation = openRoad("null");
    if (!dictation) GTEST_SKIP() << "the sample dictation generator cannot run here";
    getNext();
    QNMTState::clsStateMain& state = link->state();
    ASSERT_TRUE(document().QuillonDocumentLoaded()) << boxTexts().join("\n").toStdString();
    EXPECT_EQ(state.CurrentlyEditedUtterance(), "4711");
    EXPECT_TRUE(document().CurrentDoc()->Range()->Text().contains("The patient is a sixty two year old man seen today"));
    EXPECT_EQ(container->Framer().DocumentView(), static_cast<QWidget*>(document().CurrentDoc()->ActiveWindow()->widget()));
    EXPECT_EQ(container->windowTitle(), "Quillon MT - " + state.CurrentLocation() + " - Local_4711.doc");

    auto connector = document().WordAppObject()->Addin();
    // Held here: closing the document lets the add-in drop its session.
    const auto transcriptionObject = connector->CurrentQNMTTranscriptionObject();
    auto& session = dynamic_cast<transcription::AddinSession&>(*transcriptionObject).session();
    EXPECT_TRUE(session.SetupComplete());
    EXPECT_EQ(session.WorkQueueMode(), WorkQueueModeType::Normal);
    // The Audio menu's keys in the document: Alt+A plays, Alt+P pauses.
    ASSERT_NO_FATAL_FAILURE(clickIntoDocument());
    roadtest::person::press(QKeySequence("Alt+A"));
    EXPECT_TRUE(waitFor([&] { return session.CurrentAudioPosition() > 0; }, 5000));
    roadtest::person::press(QKeySequence("Alt+P"));
    EXPECT_TRUE(prompts.shown().empty()) << boxTexts().join("\n").toStdString();

    // File > Close, answered Yes, ends the session and leaves the framer an empty document.
    prompts.answer(prompt::answer::Yes);
    ASSERT_TRUE(roadtest::person::pickMenuItem(*container->Framer().findChild<QMenuBar*>("framerMenu"), "File", "Close"));
    EXPECT_TRUE(session.Terminating());
    EXPECT_FALSE(document().QuillonDocumentLoaded());
    EXPECT_EQ(boxTexts(), QStringList{"You currently have an Quillon document loaded.  Are you sure you want to close it?"});
    addin::setSessionFactory({});
    audio::setOutputBackendName({});
}

TEST_F(LoginRoad, TheNextDictationComesThroughTheWorkFlowIntoTheDocumentAndGoesBackToTheServlet) {
    const auto* dictation = openRoad("null");
    if (!dictation) GTEST_SKIP() << "the sample dictation generator cannot run here";

    editor::CommandWorkFlow* queue = container->Targets().workFlow();
    ASSERT_TRUE(queue);
    ASSERT_TRUE(roadtest::person::bringToFront(*container));
    // Before a dictation is in, the toolbar is not shown: the key is the person's way.
    ASSERT_NO_FATAL_FAILURE(pressToolKey("Alt+N"));
    EXPECT_TRUE(queue->Busy()) << "the download is awaited";
    ASSERT_TRUE(waitFor([&] { return document().QuillonDocumentLoaded(); }, 60000))
        << servlet() << "\n" << boxTexts().join("\n").toStdString() << detailLog().right(4000).toStdString();
    QNMTState::clsStateMain& state = link->state();
    EXPECT_EQ(state.CurrentlyEditedUtterance(), "4711");
    EXPECT_FALSE(queue->Busy());
    EXPECT_EQ(server->data().lockOwner("4711"), "demo");
    EXPECT_TRUE(document().CurrentDoc()->Range()->Text().contains("The patient is a sixty two year old man seen today"));
    // The loaded dictation's auto-save timer runs until the upload closes it.
    EXPECT_NE(modAutoSave::TimerID(), 0u);
    EXPECT_TRUE(modAutoSave::AutoSavePath().contains("4711")) << modAutoSave::AutoSavePath().toStdString();

    // The document is saved and closed, and the servlet receives it.
    EXPECT_TRUE(upload()) << servlet() << detailLog().right(4000).toStdString();
    EXPECT_FALSE(queue->Busy());
    EXPECT_TRUE(waitFor([&] { return server->data().lockOwner("4711").isEmpty(); }, 20000));
    EXPECT_FALSE(document().QuillonDocumentLoaded());
    EXPECT_EQ(modAutoSave::TimerID(), 0u);
    // The one question on the way is the upload's own, asked in a box.
    ASSERT_EQ(boxTexts().size(), 1) << boxTexts().join("\n").toStdString();
    EXPECT_TRUE(boxTexts()[0].startsWith("You have not listened to the audio for this dictation yet."));
    addin::setSessionFactory({});
    audio::setOutputBackendName({});
}

// The draft's trimmed end keeps the document's last paragraph mark, so the end of the
// document is behind the draft's last character, where the transcriptionist types on.
TEST_F(LoginRoad, AfterGetNextControlEndTypesBehindTheDraftsLastCharacter) {
    const auto* dictation = openRoad("null");
    if (!dictation) GTEST_SKIP() << "the sample dictation generator cannot run here";
    getNext();
    const auto doc = document().CurrentDoc();
    const QString draft = doc->Range()->Text();
    ASSERT_TRUE(draft.endsWith(QChar(13))) << draft.right(20).toStdString();
    ASSERT_NO_FATAL_FAILURE(clickIntoDocument());
    roadtest::person::press(Qt::Key_End, Qt::ControlModifier);
    QTest::keyClicks(roadtest::person::keyTarget(), "X");
    EXPECT_EQ(doc->Range()->Text(), draft.chopped(1) + "X\r") << doc->Range()->Text().right(20).toStdString();
    addin::setSessionFactory({});
    audio::setOutputBackendName({});
}

TEST_F(LoginRoad, TheEditorLogsInAndShowsItsWindowAndThenTheHandleFile) {
    logIn();
    ASSERT_TRUE(waitFor([&] { return QFile::exists(appFile("QNMTMessageHwnd.txt")); }, 60000))
        << boxTexts().join("\n").toStdString() << detailLog().right(3000).toStdString();
    EXPECT_EQ(initialized, 1);
    EXPECT_FALSE(handleFileAtInitialization) << "the handle file comes after the client's initialisation";
    EXPECT_TRUE(container->isVisible());
    EXPECT_TRUE(container->Initialized());
    EXPECT_EQ(readApp("QNMTMessageHwnd.txt"), QByteArray::number(qint64(container->CommandWindow())) + "\r\n");
    EXPECT_EQ(link->Transcriptionist(), "demo");
    QStringList requests;
    for (const auto& entry : server->log().entries()) requests << QString::number(entry.requestNumber);
    EXPECT_EQ(requests.mid(0, 2), (QStringList{"1", "12"})) << "the location lookup, then the secure login";
    const QString log = detailLog();
    const qsizetype running = log.indexOf("frmContainer.CheckWhetherQNMTIsRunning: Try 0");
    const qsizetype login = log.indexOf("clsStateMain.Init");
    ASSERT_GE(running, 0);
    EXPECT_LT(running, login) << "the state program starts after the checks";
    // The session's settings are the user's profile as the servlet sent it.
    const auto& settings = dynamic_cast<const editor::QueueSettings&>(link->SessionSettingsObject());
    EXPECT_EQ(settings.SecondsToWaitForSplit(), 30);
    EXPECT_EQ(settings.MinutesBetweenSaves(), 1);
    EXPECT_TRUE(settings.AutoSave());
    EXPECT_FALSE(settings.HideButtonsWithShortCuts());
    EXPECT_FALSE(settings.PromptOnUpload());
    EXPECT_TRUE(prompts.shown().empty()) << boxTexts().join("\n").toStdString();
}

// What the file sink heard: the milliseconds of audio played, from its timing record.
qint32 heardMilliseconds(const QString& sink) {
    QFile timing(sink + ".txt"), wave(sink + ".wav");
    if (!timing.open(QIODevice::ReadOnly) || !wave.open(QIODevice::ReadOnly)) return -1;
    const QByteArray head = wave.read(44);
    const quint32 rate = qFromLittleEndian<quint32>(head.constData() + 24);
    qint64 heard = 0;
    for (const QByteArray& line : timing.readAll().split('\n')) {
        const QList<QByteArray> fields = line.split(' ');
        if (fields.size() == 3) heard = fields[1].toLongLong() + fields[2].toLongLong();
    }
    return rate ? qint32(heard * 1000 / rate) : -1;
}

TEST_F(LoginRoad, PlayHighlightsTheHeardWordAndTheCorrectionGoesUpWithTheDraft) {
    const QString sink = folder.file("sink");
    const auto* dictation = openRoad("file:" + sink);
    if (!dictation) GTEST_SKIP() << "the sample dictation generator cannot run here";
    getNext();

    // The command rows reach the loaded dictation's objects.
    const editor::CommandTargets& targets = container->Targets();
    ASSERT_TRUE(targets.state() && targets.wordApp() && targets.session());
    EXPECT_FALSE(targets.state()->IsVersionGraded());
    EXPECT_EQ(targets.wordApp()->QuillonDocumentCount(), 1);
    EXPECT_TRUE(targets.session()->CanBePaused());

    auto connector = document().WordAppObject()->Addin();
    const auto transcriptionObject = connector->CurrentQNMTTranscriptionObject();
    auto& session = dynamic_cast<transcription::AddinSession&>(*transcriptionObject).session();
    // The Audio menu's keys in the document, the caret at its start.
    ASSERT_NO_FATAL_FAILURE(clickIntoDocument());
    roadtest::person::press(Qt::Key_Home, Qt::ControlModifier);
    roadtest::person::press(QKeySequence("Alt+A"));
    ASSERT_TRUE(waitFor([&] { return heardMilliseconds(sink) >= 3000; }, 20000)) << heardMilliseconds(sink);
    roadtest::person::press(QKeySequence("Alt+P"));
    ASSERT_TRUE(waitFor([&] { return !session.Playing().toBool(); }, 5000));
    // The highlighted word is the one the player's rule shows for what the file sink has
    // heard, within 20 ms (and the converter's delay): the last word whose first sound has
    // been heard. Silences are never played, so the sink's count runs on the played words.
    const qint64 played = qint64(heardMilliseconds(sink)) * 8, slack = 160 + audio::SpeechLatencySamples();
    std::vector<size_t> visible;
    for (size_t i = 0; i < dictation->words.size(); ++i)
        if (dictation->words[i].visible()) visible.push_back(i);
    const auto highlight = session.HighlightRangeObject();
    ASSERT_TRUE(highlight && highlight->PreviousRect().Valid) << "nothing was highlighted";
    const qint32 k = highlight->PreviousRect().FirstRangeIndex;
    ASSERT_TRUE(k >= 0 && size_t(k) < visible.size()) << k;
    const std::vector<qint64> due = enginetest::highlightDue(dictation->words, visible[0]);
    const size_t shown = visible[size_t(k)];
    size_t next = shown + 1;
    while (next < due.size() && due[next] < 0) ++next;
    const std::string context = dictation->words[shown].text.toStdString() + " shown at " + std::to_string(played);
    EXPECT_LE(due[shown], played + slack) << context;
    if (next < due.size()) { EXPECT_GT(due[next], played - slack) << context; }

    // A correction, then the upload: the servlet holds the corrected draft.
    correctTheDraft();
    // The auto-save copy the document's own timer writes, once the user paused typing, is
    // the document as it now stands.
    ASSERT_NO_FATAL_FAILURE(waitForTheAutoSavedCorrection());
    ASSERT_TRUE(upload()) << servlet();
    const QString uploadedText = uploadedDocument("4711");
    ASSERT_FALSE(uploadedText.isEmpty()) << servlet();
    EXPECT_TRUE(uploadedText.contains("gentleman")) << uploadedText.toStdString();
    EXPECT_TRUE(uploadedText.contains("The patient is a sixty two year old")) << uploadedText.toStdString();
    EXPECT_TRUE(uploadedText.contains("seen today")) << uploadedText.toStdString();
    EXPECT_TRUE(waitFor([&] { return server->data().lockOwner("4711").isEmpty(); }, 20000)) << servlet();
    addin::setSessionFactory({});
    audio::setOutputBackendName({});
}

// The servlet answers the upload with 500: the user is told where the transcription is
// kept, and it stays there with its edits, still locked to the user.
TEST_F(LoginRoad, AnUploadAnswered500IsToldAndTheDictationIsKeptWithItsEdits) {
    const auto* dictation = openRoad("null");
    if (!dictation) GTEST_SKIP() << "the sample dictation generator cannot run here";
    getNext();
    correctTheDraft();

    server->faults().add(203, devserver::Fault{devserver::Fault::Kind::Status, 500, "The store is full.", 0, 1});
    expectError(2, QStringLiteral("^Received error while uploading XRN file for 4711\\. Skipping upload of RTF"));
    ASSERT_TRUE(upload()) << servlet();
    ASSERT_TRUE(waitFor([&] { return boxTexts().size() == 2; }, 20000)) << boxTexts().join("\n").toStdString();
    EXPECT_TRUE(boxTexts()[1].startsWith("An error has occurred while attempting to upload dictation 4711.")) << boxTexts()[1].toStdString();
    EXPECT_TRUE(boxTexts()[1].contains("The store is full.")) << boxTexts()[1].toStdString();
    EXPECT_TRUE(boxTexts()[1].contains("Transcription remains in: " + link->state().DownloadPath())) << boxTexts()[1].toStdString();
    EXPECT_EQ(server->data().lockOwner("4711"), "demo");
    QFile kept(link->state().DownloadPath() + "/Local_4711.rtf");
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_TRUE(word::rtf::toText(kept.readAll()).contains("gentleman"));
    kept.close();

    addin::setSessionFactory({});
    audio::setOutputBackendName({});
}

// The connection drops during the download of the audio: no half file becomes the
// document, and the next refresh brings the dictation whole.
TEST_F(LoginRoad, ADroppedDownloadLeavesNoHalfDocumentAndTheNextRefreshBringsItWhole) {
    server->faults().add(202, devserver::Fault{devserver::Fault::Kind::Truncate, 200, {}, 0, 1});
    // The cut-off download is a communications failure: the route to the server is traced.
    expectError(2, QStringLiteral("^TraceRoute not run: no host to trace\\. CommError was: network communications error"));
    const auto* dictation = openRoad("null");
    if (!dictation) GTEST_SKIP() << "the sample dictation generator cannot run here";
    getNext();
    EXPECT_EQ(link->state().CurrentlyEditedUtterance(), "4711");
    EXPECT_TRUE(document().CurrentDoc()->Range()->Text().contains("The patient is a sixty two year old man seen today"));
    const QFileInfo audio(link->state().DownloadPath() + "/Local_4711.wav");
    EXPECT_GE(audio.size(), dictation->codes.size()) << "the whole audio";
    int downloads = 0;
    for (const auto& entry : server->log().entries()) downloads += entry.requestNumber == 202 ? 1 : 0;
    EXPECT_GT(downloads, 1) << servlet();
    addin::setSessionFactory({});
    audio::setOutputBackendName({});
}

// An upload answered 500, then the user logs out: the main window goes, the state object
// runs its real shutdown ticks to their end and only then does the program quit. At the
// next login the dictation, still locked to the user, goes up again after the user is told.
TEST_F(LoginRoad, ALogoutRunsTheShutdownTicksToTheEndAndTheNextLoginUploadsWhatFailed) {
    const auto* dictation = openRoad("null");
    if (!dictation) GTEST_SKIP() << "the sample dictation generator cannot run here";
    makeTheSetWhole("4711");
    getNext();
    correctTheDraft();
    server->faults().add(203, devserver::Fault{devserver::Fault::Kind::Status, 500, "The store is full.", 0, 1});
    expectError(2, QStringLiteral("^Received error while uploading XRN file for 4711\\. Skipping upload of RTF"));
    ASSERT_TRUE(upload()) << servlet();
    ASSERT_TRUE(waitFor([&] { return boxTexts().size() == 2; }, 20000)) << boxTexts().join("\n").toStdString();

    // The logout by File > Exit's key: the main window lets the state object go as soon as
    // it told it to end. A dictation still open is closed by the first Exit, the window
    // staying; the next one leaves. Each question on the way is answered Yes.
    const std::weak_ptr<editor::StateMainLink> firstState = link;
    link.reset();
    ASSERT_TRUE(roadtest::person::bringToFront(*container));
    if (document().QuillonDocumentLoaded()) {
        prompts.answer(prompt::answer::Yes);
        ASSERT_NO_FATAL_FAILURE(clickIntoDocument());
        ASSERT_TRUE(roadtest::person::press(QKeySequence("Alt+F4")));
        ASSERT_TRUE(container) << "the first Exit closes the dictation only";
        EXPECT_TRUE(container->isVisible());
        EXPECT_FALSE(document().QuillonDocumentLoaded());
    }
    prompts.answer(prompt::answer::Yes);
    ASSERT_TRUE(roadtest::person::press(QKeySequence("Alt+F4")));
    ASSERT_TRUE(!container || !container->isVisible()) << "the window has gone";
    EXPECT_TRUE(programEnd->StateHeld()) << "the shutdown runs on after the window's clean-up";
    EXPECT_EQ(quits, 0);
    ASSERT_TRUE(waitFor([&] { return quits > 0; }, 60000)) << detailLog().right(4000).toStdString();
    EXPECT_FALSE(container);
    EXPECT_TRUE(firstState.expired()) << "the state object ended before the program quit";
    waitFor([] { return false; }, 1500);
    EXPECT_EQ(quits, 1) << "the program quits once";
    const QString log = detailLog();
    EXPECT_TRUE(log.contains("modShutDown.ShutDownTimerProc: QuillonMT shut down.")) << log.right(4000).toStdString();
    EXPECT_FALSE(log.contains("Not waiting anymore"));
    EXPECT_LT(log.indexOf("frmContainer.Cleanup: Exiting sub"), log.indexOf("modShutDown.ShutDownTimerProc: Exiting process"));
    EXPECT_TRUE(log.contains("QuillonClient shutdown is completed."));
    EXPECT_EQ(server->data().lockOwner("4711"), "demo") << "a dictation whose upload failed stays locked";

    // The next login tells the user and uploads it.
    const qsizetype before = server->log().entries().size();
    logInAndWaitForTheWindow();
    ASSERT_TRUE(waitFor([&] { return sentSince(before, 203); }, 60000)) << servlet();
    EXPECT_TRUE(boxTexts().filter("were not successfully uploaded during a previous session of Quillon: \r\n\r\n4711").size() == 1)
        << boxTexts().join("\n").toStdString();
    const QString uploadedText = uploadedDocument("4711");
    EXPECT_TRUE(uploadedText.contains("old gentleman seen today")) << uploadedText.toStdString();
    EXPECT_TRUE(waitFor([&] { return server->data().lockOwner("4711").isEmpty(); }, 20000)) << servlet();
    addin::setSessionFactory({});
    audio::setOutputBackendName({});
}

// The word processor dies under a corrected dictation and the process monitor reports it:
// the editor starts another, reloads the dictation from its auto-saved copy with the
// correction, and the dictation still goes up whole.
//
// A unit test of that joint: the report comes from the process monitor, which this test
// plays, as no person can.
using LoginJoint = LoginRoad;
TEST_F(LoginJoint, AWordProcessorThatDiesIsReplacedAndTheDictationComesBackWithItsCorrection) {
    const auto* dictation = openRoad("null");
    if (!dictation) GTEST_SKIP() << "the sample dictation generator cannot run here";
    getNext();
    correctTheDraft();
    ASSERT_NO_FATAL_FAILURE(waitForTheAutoSavedCorrection());
    const QString corrected = shownText();
    word::Application* crashed = document().WordAppObject()->Application();
    ASSERT_TRUE(crashed);
    const win::DWORD processId = crashed->processId();
    crashed->Kill();
    expectError(2, QStringLiteral("^Restarting Word\\.  Error -2147023170: Automation error"));
    expectError(2, QStringLiteral("^Reentering SetWndProc\\.  Resetting module variables\\."));
    // The process monitor's report, which no person sends.
    win::PostMessage(container->CommandWindow(), win::WM_USER + 44, win::WPARAM(processId), 0);
    ASSERT_TRUE(waitFor([&] { return detailLog().contains("frmContainer.HandleWordCrash: Entering sub"); }, 20000));
    ASSERT_TRUE(waitFor([&] { return document().QuillonDocumentLoaded(); }, 60000))
        << boxTexts().join("\n").toStdString() << detailLog().right(4000).toStdString();
    word::Application* replacement = document().WordAppObject()->Application();
    ASSERT_TRUE(replacement && replacement->alive());
    EXPECT_NE(replacement->processId(), processId);
    EXPECT_EQ(shownText(), corrected) << "the document as it stood, its correction marked";
    EXPECT_EQ(link->state().CurrentlyEditedUtterance(), "4711");
    EXPECT_TRUE(prompts.shown().empty()) << "the reload asks nothing: " << boxTexts().join("\n").toStdString();

    ASSERT_TRUE(upload()) << servlet();
    const QString uploadedText = uploadedDocument("4711");
    EXPECT_TRUE(uploadedText.contains("old gentleman seen today")) << uploadedText.toStdString();
    addin::setSessionFactory({});
    audio::setOutputBackendName({});
}

}  // namespace
