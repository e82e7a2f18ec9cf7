// A session on the generated dictation, driven as the add-in drives it: set-up, the draft,
// playback with its events and position messages, the cursor, the pedal, split bounds,
// corrupted revisions and the closing entries.
#include "SessionFixture.h"

#include "hotspots/clsHotSpotPanel.h"
#include "hotspots/tests/HeaderXml.h"
#include "native/speedprobe/WalFile.h"
#include "native/speedprobe/WalRecord.h"
#include "platform/audio/WaveOut.h"
#include "platform/com/CallDepth.h"
#include "platform/win/Windows.h"
#include "transcription/edithook/modWordEditWindowHook.h"
#include "transcription/session/frmTimers.h"
#include "transcription/windows/TranscriptionContext.h"
#include "platform/word/Range.h"
#include "transcription/audio/modWavePlayer.h"
#include "transcription/audio/tests/EngineFixture.h"
#include "transcription/highlight/cHighlightRange.h"

#include <QFile>

#include <fcntl.h>
#include <linux/input.h>
#include <sys/stat.h>
#include <unistd.h>
#include <QGuiApplication>

namespace sessiontest {
namespace {

constexpr qint32 bytesPerSecond = 8000;

qint32 percentOf(win::WPARAM wParam) { return qint32(wParam >> 16); }
qint32 secondsOf(win::WPARAM wParam) { return qint32(wParam & 0xFFFF); }

}  // namespace

// Near the end the player stops by itself once its last buffers have played out.
bool Session::playIntoTheFinalStop() {
    session->SetAudioPosition(15000, true);
    session->PlaySound();
    for (int t = 0; t < 5000 && !modWavePlayer::PlayerStopped(); t += 10) run(10);
    return modWavePlayer::PlayerStopped();
}

namespace {

TEST_F(Session, ANewFileGetsTheDraftTrimmedWithRevisionsTrackedAndThePedalConnected) {
    create();
    EXPECT_EQ(setup(true), "");
    EXPECT_TRUE(session->SetupComplete());
    EXPECT_TRUE(session->TrackWords().toBool());
    EXPECT_TRUE(doc->TrackRevisions());
    const QString text = documentText();
    EXPECT_TRUE(text.contains("The patient is a sixty two year old man seen today")) << text.toStdString();
    EXPECT_TRUE(text.contains("diabetes.\r\rHe will return")) << text.toStdString();
    // The empty paragraphs go; the document's own last mark stays.
    EXPECT_TRUE(text.endsWith(QString(QChar('.')) + QChar(13))) << text.right(20).toStdString();
    EXPECT_TRUE(text.startsWith("The patient")) << "nothing stands before the draft";
    EXPECT_EQ(doc->Revisions().Count(), 0);
    // Each recognized word's range holds exactly that word, in every paragraph.
    const auto highlight = session->HighlightRangeObject();
    const auto wal = session->WalFileObject();
    const qint32 first = wal->FirstVisibleWalRec();
    ASSERT_GT(highlight->NumWalRanges(), 30);
    for (qint32 k = 0; k < highlight->NumWalRanges(); ++k) {
        if (wal->SetCurrentWalRecord(first + k)->IsNewParagraph()) continue;
        EXPECT_EQ(highlight->WalRange(k)->Text(), wal->CurrentWord()) << k;
    }
    EXPECT_TRUE(pedal->isOpen());
    EXPECT_EQ(pedal->openedPort(), 0);
    EXPECT_EQ(session->HeaderCaption(),
              "Quillon Document 101\nClinic - Confidential\n(press Alt-E to edit this header)");
    // No bound applies until a split sets one.
    EXPECT_EQ(session->SegmentStart(), -5);
    EXPECT_EQ(session->SegmentEnd(), session->TotalAudio() + 5);
}

TEST_F(Session, SetupHandsTheHotSpotLibraryTheSessionsLogs) {
    using namespace hotzone::testing;
    create();
    session->setTraceLevel(TRACE_LEVEL::tlHEAVYDEBUG);
    ASSERT_EQ(setup(true), "");
    session->setTraceLevel(TRACE_LEVEL::tlNORMALLOG);  // the library keeps the copy the set-up gave it
    writeDictationFile("local_101.hd2", header(line(region({"type=0", "guiType=0", "text=MRN:"}) + region({"type=11", "text=A-17"})) +
                                               line(region({"type=80", "guiType=6"}))));
    session->HeaderPanel()->Parse(folder.file("local_101.hd2"));
    EXPECT_TRUE(QString::fromUtf8(folder.read("Logs/QNMT.log")).contains("HotZoneLib\tclsHotSpotPanel.Parse: Processing fieldtype: 11. Text: A-17"));
    EXPECT_TRUE(QString::fromUtf8(folder.read("Logs/Summary.log")).contains("Unable to retrieve gridText node"));
    session->Cleanup(false);
    EXPECT_EQ(session->HeaderPanel(), nullptr);
    EXPECT_TRUE(prompts.shown().empty());
}

// A second set-up, at the heavy-debug level, reports the word processor's windows and
// starts a revision log of its own.
TEST_F(Session, SetupReportsTheWindowsOnlyAtHeavyDebugAndStartsANewRevisionLog) {
    create();
    ASSERT_EQ(setup(true), "");
    const QString report = "cQNWindows.ReportOnAllWordWindows: Window 0. ";
    EXPECT_FALSE(QString::fromUtf8(folder.read("Logs/QNMT.log")).contains(report));
    doc->Range()->InsertAfter(" Thank you.");
    ASSERT_EQ(doc->Revisions().Count(), 1);
    // Without a documents path the log goes to the user's documents folder, never the root.
    const QByteArray home = qgetenv("HOME");
    qputenv("HOME", folder.path().toLocal8Bit());
    session->HighlightRangeObject()->LogRevisionInfo(*doc->Revisions().Item(1));
    qputenv("HOME", home);
    ASSERT_TRUE(cHighlightRange::RevisionLogFile().startsWith(folder.path() + "/")) << cHighlightRange::RevisionLogFile().toStdString();

    session->setTraceLevel(TRACE_LEVEL::tlHEAVYDEBUG);
    QString port = "USB Port";
    EXPECT_EQ(session->Setup(false, port, "101", "Clinic", App_RangeHighlightType::vbrhStandardRectangle, 1), "");
    EXPECT_TRUE(QString::fromUtf8(folder.read("Logs/QNMT.log")).contains(report));
    EXPECT_TRUE(cHighlightRange::RevisionLogFile().isEmpty());
}

TEST_F(Session, PlaySoundStartsPastSilenceRaisesFirstSoundPlayOnceAndReportsTheDictationPosition) {
    create();
    ASSERT_EQ(setup(true), "");
    session->PlaySound();
    EXPECT_TRUE(session->Playing().toBool());
    EXPECT_TRUE(session->ListenedToAudio());
    EXPECT_EQ(firstSoundPlays, 1);
    // The leading silence record is passed: playback starts where "The" begins.
    EXPECT_EQ(session->WalFileObject()->CurrentAudioOffset(), 3 * bytesPerSecond / 10);
    run(2500);
    ASSERT_FALSE(positions.isEmpty());
    for (win::WPARAM w : positions) {
        EXPECT_GE(percentOf(w), 0);
        EXPECT_LE(percentOf(w), 100);
    }
    // percent × 65536 + rounded seconds
    const win::WPARAM last = positions.last();
    double seconds = 0;
    const qint32 percent = session->PercentPlayed(seconds);
    EXPECT_NEAR(percentOf(last), percent, 2);
    EXPECT_NEAR(secondsOf(last), seconds, 1);
    EXPECT_GE(secondsOf(last), 2);

    session->Pause();
    EXPECT_FALSE(session->Playing().toBool());
    run(500);
    session->PlaySound();
    EXPECT_EQ(firstSoundPlays, 1);
    session->Pause();
}

TEST_F(Session, TheEndOfTheAudioRaisesEndOfAudioOnceAndStaysPlayingUntilAPause) {
    create();
    ASSERT_EQ(setup(true), "");
    session->PlaySound();
    playToTheEnd();
    EXPECT_EQ(endsOfAudio, 1);
    run(1000);
    EXPECT_EQ(endsOfAudio, 1);
    EXPECT_TRUE(session->Playing().toBool());
    double seconds = 0;
    EXPECT_EQ(session->PercentPlayed(seconds), 100);
    // At 100 percent a report of the second last reported is not posted again.
    ASSERT_FALSE(positions.isEmpty());
    EXPECT_EQ(secondsOf(positions.last()), qRound(seconds));
    const qsizetype posted = positions.size();
    EXPECT_TRUE(session->Fire_CurrentAudioPosition(false));
    run(10);
    EXPECT_EQ(positions.size(), posted);
    EXPECT_EQ(session->PercentListenedTo(), 100);
    session->Pause();
    EXPECT_FALSE(session->Playing().toBool());
}

// A play asked at once after a pause, before the device has given its buffers back, waits
// for the stop and then plays on.
TEST_F(Session, APlayRightAfterAPauseStartsOnceThePlayerHasStopped) {
    create();
    ASSERT_EQ(setup(true), "");
    session->PlaySound();
    run(500);
    session->Pause();
    const qint32 paused = modWavePlayer::AudioFilePosition();
    session->PlaySound();
    EXPECT_FALSE(session->Playing().toBool()) << "the stop is still under way";
    for (int t = 0; t < 2000 && !session->Playing().toBool(); t += 10) run(10);
    ASSERT_TRUE(session->Playing().toBool());
    run(500);
    EXPECT_TRUE(modWavePlayer::EnginePlaying());
    EXPECT_GT(modWavePlayer::AudioFilePosition(), paused);
    session->Pause();
}

TEST_F(Session, APlayWhileThePlayerStopsStartsOnceItHasStopped) {
    create();
    ASSERT_EQ(setup(true), "");
    ASSERT_TRUE(playIntoTheFinalStop());
    session->Pause();
    session->SetAudioPosition(14000, true);
    session->PlaySound();
    EXPECT_FALSE(session->Playing().toBool());
    for (int t = 0; t < 2000 && !session->Playing().toBool(); t += 10) run(10);
    EXPECT_TRUE(session->Playing().toBool());
    EXPECT_TRUE(modWavePlayer::EnginePlaying());
    EXPECT_EQ(endsOfAudio, 1);
    session->Pause();
}

TEST_F(Session, APlayWaitingForAStopThatNeverEndsIsDroppedAfterFiveSeconds) {
    create();
    ASSERT_EQ(setup(true), "");
    ASSERT_TRUE(playIntoTheFinalStop());
    // The player's window goes: the buffers it waits for never come back to it.
    modWavePlayer::modWavePlayerWindow::DestroyPlayerWindow();
    session->Pause();
    session->PlaySound();
    run(4000);
    EXPECT_TRUE(frmTimers::form().ResetTimer().Enabled());  // still trying
    run(1500);
    EXPECT_FALSE(frmTimers::form().ResetTimer().Enabled());  // given up
    EXPECT_FALSE(session->Playing().toBool());
    EXPECT_TRUE(modWavePlayer::PlayerStopped());
}

TEST_F(Session, MovingToTheCursorWhilePlayingRestartsAtTheWordThere) {
    create();
    ASSERT_EQ(setup(true), "");
    session->PlaySound();
    run(800);
    const qint32 today = documentText().indexOf("today");
    ASSERT_GT(today, 0);
    doc->Range(today + 1, today + 1)->Select();
    session->MoveHighlightToSelection();
    EXPECT_FALSE(session->Playing().toBool());
    for (int t = 0; t < 2000 && !session->Playing().toBool(); t += 10) run(10);
    ASSERT_TRUE(session->Playing().toBool());
    // "today" begins at 4.93 s.
    EXPECT_EQ(session->CurrentAudioPosition(), 493 * bytesPerSecond / 100);
    session->Pause();
}

TEST_F(Session, WhilePausedTheMoveToTheCursorIsImmediateAndReported) {
    create();
    ASSERT_EQ(setup(true), "");
    const qint32 old = documentText().indexOf("old");
    doc->Range(old, old)->Select();
    session->MoveHighlightToSelection();
    EXPECT_FALSE(session->Playing().toBool());
    EXPECT_EQ(modWavePlayer::AudioFilePosition(), 343 * bytesPerSecond / 100);
    run(10);
    ASSERT_EQ(positions.size(), 1);
    EXPECT_EQ(secondsOf(positions[0]), 3);
}

TEST_F(Session, AMissingWaveFileIsSetupsAnswer) {
    QFile::remove(folder.file("Local_101.wav"));
    create();
    const QString result = setup(true);
    EXPECT_TRUE(result.startsWith("Error opening sound file: ")) << result.toStdString();
    EXPECT_TRUE(result.endsWith("Local_101.wav. File not found.")) << result.toStdString();
    EXPECT_FALSE(session->SetupComplete());
    EXPECT_FALSE(pedal->isOpen());
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr) << "the set-up's hourglass goes with its failure";
}

// A word alignment the reader refuses (its last line without a line end): the user is told
// why, the file goes, and the new document starts from the dictation's template, without
// word tracking; the set-up still succeeds. Without a template the document stays empty.
TEST_F(Session, AnUnreadableWordAlignmentIsToldAndTheNewDocumentStartsFromItsTemplate) {
    for (const bool withTemplate : {true, false}) {
        SCOPED_TRACE(withTemplate ? "with a template" : "without one");
        writeDictationFile(QStringLiteral("Local_101.wal"), enginetest::generatedDictation()->walText.chopped(1));
        QDir(folder.path()).mkpath(QStringLiteral("Downloads"));
        QFile::remove(folder.file(QStringLiteral("Downloads/Local_101.tem")));
        if (withTemplate) folder.write(QStringLiteral("Downloads/Local_101.tem"), "{\\rtf1\\ansi CLINIC NOTE\\par}");
        doc->SetTrackRevisions(false);
        if (doc->Range()->End() > 1) doc->Range(0, doc->Range()->End() - 1)->Delete();
        prompts.clear();
        create();
        EXPECT_EQ(setup(true), "");
        EXPECT_TRUE(session->SetupComplete());
        EXPECT_FALSE(session->TrackWords().toBool());
        EXPECT_FALSE(QFile::exists(folder.file(QStringLiteral("Local_101.wal"))));
        ASSERT_EQ(prompts.shown().size(), 1u);
        EXPECT_EQ(prompts.shown()[0].title, "Quillon MT");
        EXPECT_EQ(prompts.shown()[0].text,
                  "The word alignment of this dictation (Local_101.wal) could not be read:\r\nWAL Record is too long\r\n\r\n"
                  "Its recognized text cannot be shown, and its words are not highlighted as the audio plays.  Please "
                  "transcribe the dictation from its audio.");
        EXPECT_EQ(documentText(), withTemplate ? "CLINIC NOTE\r" : "\r");
        session->Cleanup(false);
        session.reset();
    }
}

TEST_F(Session, CleanupWritesTheClosingEntriesAndOneInsertionEntryPerInsertion) {
    create();
    ASSERT_EQ(setup(true), "");
    doc->Range(0, 0)->InsertBefore("Dr. Smith. ");
    doc->Range()->InsertAfter(" Thank you.");
    const qint32 end = doc->Range()->End();
    doc->Range(30, 34)->Delete();
    ASSERT_EQ(doc->Range()->End(), end);  // tracked: deleted text stays in the story
    session->Cleanup(true);
    const QList<qint32> types = productivityTypes();
    const QList<qint32> closing = {31, 30, 32, 32};
    ASSERT_GE(types.size(), closing.size());
    EXPECT_EQ(types.mid(types.size() - closing.size()), closing);
    EXPECT_FALSE(pedal->isOpen());
    EXPECT_EQ(session->HighlightRangeObject(), nullptr);
    EXPECT_EQ(modWavePlayer::WordDocument(), nullptr);
    // Below the heavy-debug level the draft and the insertions stay out of the trace.
    const QString trace = QString::fromUtf8(folder.read("Logs/QNMT.log"));
    EXPECT_TRUE(trace.contains("cQuillon")) << "no trace written";
    EXPECT_FALSE(trace.contains("sixty two year old"));
    EXPECT_FALSE(trace.contains("Dr. Smith"));
}

TEST_F(Session, CorruptedRevisionsMarkTheDocumentDropTheWordListAndRebuild) {
    create();
    ASSERT_EQ(setup(true), "");
    session->Cleanup(false);
    session.reset();
    doc->Range()->InsertAfter(" Signed.");
    app.faults().revisionStartAfterEnd = true;
    create();
    EXPECT_EQ(setup(false), "");
    app.faults() = {};
    EXPECT_TRUE(session->CurrentDocIsCorrupted());
    EXPECT_FALSE(session->TrackWords().toBool());
    EXPECT_FALSE(QFile::exists(folder.file("Local_101.wal")));
    EXPECT_EQ(doc->Revisions().Count(), 0);  // accepted
    bool marked = false;
    for (qint32 i = 1; i <= doc->CustomDocumentProperties().Count(); ++i)
        marked = marked || doc->CustomDocumentProperties().Item(i)->Name() == "CorruptedDocument";
    EXPECT_TRUE(marked);
    EXPECT_NE(session->HighlightRangeObject(), nullptr);
    session->PlaySound();  // the rebuilt player plays
    EXPECT_TRUE(session->Playing().toBool());
    session->Pause();
}

// A recognized later segment of a split dictation, as the add-in and the editor prepare it:
// the audio placed at the segment, its word selected, then the text from the start to that
// word selected for removal, exactly the words before the segment's audio.
TEST_F(Session, ALaterSegmentsStartSelectsTheTextOfTheAudioBeforeIt) {
    create();
    ASSERT_EQ(setup(true), "");
    session->SetAudioPosition(4000, false);
    session->SelectCurrentWalRecord();
    EXPECT_EQ(app.Selection().Text(), "man");
    session->SetAudioPosition(4000, true);
    qint32 start = -1, end = -1;
    ASSERT_TRUE(session->HighlightFromStartToCursor(start, end, false, false));
    EXPECT_EQ(start, 0);
    EXPECT_EQ(app.Selection().Text(), "The patient is a sixty two year old man");
    EXPECT_EQ(end, app.Selection().Range()->End());
}

TEST_F(Session, SplitBoundsStopAtTheirSecondsAndAskOnce) {
    create();
    ASSERT_EQ(setup(true), "");
    session->SetSegmentEnd(12999);
    session->SetSegmentStart(3000);
    EXPECT_EQ(session->SegmentEnd(), 12);
    EXPECT_EQ(session->SegmentStart(), 3);
    EXPECT_TRUE(session->AudioPositionWithinBounds(11.99));
    EXPECT_TRUE(session->AudioPositionWithinBounds(3.0));  // the start itself is inside
    EXPECT_TRUE(prompts.shown().empty());
    prompts.answer(prompt::answer::No);
    EXPECT_FALSE(session->AudioPositionWithinBounds(12.0));  // equality is beyond
    ASSERT_EQ(prompts.shown().size(), 1u);
    EXPECT_TRUE(prompts.shown()[0].text.startsWith("This audio position is beyond the point"));
    // Back at 12 s, or at the start of the word there when it begins just before.
    EXPECT_LE(modWavePlayer::AudioFilePosition(), 12 * bytesPerSecond);
    EXPECT_GT(modWavePlayer::AudioFilePosition(), 12 * bytesPerSecond - 501);
    EXPECT_TRUE(session->AudioPositionWithinBounds(14.0));  // asked once
    prompts.answer(prompt::answer::Yes);
    EXPECT_TRUE(session->AudioPositionWithinBounds(2.5));
    EXPECT_FALSE(session->Playing().toBool());  // Yes before the start does not play
    EXPECT_TRUE(session->AudioPositionWithinBounds(1.0));
    EXPECT_EQ(prompts.shown().size(), 2u);
}

TEST_F(Session, TheStartingSpeedComesFromTheAuxiliaryFileOrThePreviousDictation) {
    const struct {
        const char* aux;  // null: no file
        qint16 previous;
        qint16 speed;
    } cases[] = {{nullptr, 80, 80},   {nullptr, 0, 100}, {nullptr, 250, 100}, {"  150  \r\n", 80, 150},
                 {"-1", 80, 80},      {"30", 80, 100},   {"201,7", 80, 100},  {"fast", 80, 80},
                 {"fast", 0, 100},    {"70000", 90, 90}, {"", 90, 90},        {",150", 90, 90}};
    for (const auto& c : cases) {
        QFile::remove(folder.file("Local_101.aux"));
        if (c.aux) writeDictationFile("Local_101.aux", c.aux);
        create(2.0, c.previous);
        ASSERT_EQ(setup(true), "");
        EXPECT_EQ(session->AudioSpeed(), c.speed) << (c.aux ? c.aux : "(none)") << " after " << c.previous;
        EXPECT_EQ(session->InitialSpeed(), c.speed);
        session->Cleanup(false);
        session.reset();
    }
}

TEST_F(Session, ThePedalConnectsOnItsPortAndPlaysFromTheBounceBack) {
    for (const QString& device : {QStringLiteral("com3"), QStringLiteral("USB PORT")}) {
        create(2.0);
        QString port = device;
        ASSERT_EQ(setup(true, &port), "");
        EXPECT_EQ(port, device);
        EXPECT_EQ(pedal->openedPort(), device == "com3" ? 3 : 0);
        if (device == "com3") {
            session->Cleanup(false);
            session.reset();
        }
    }
    session->SetAudioPosition(5000, true);
    pedal->press(audio::PedalButton::Center);
    EXPECT_TRUE(session->Playing().toBool());
    // From 5 s, two seconds back, at the start of the word there.
    EXPECT_LE(session->WalFileObject()->CurrentAudioOffset(), 3 * bytesPerSecond);
    EXPECT_GE(session->WalFileObject()->CurrentAudioOffset(), 2 * bytesPerSecond);
    pedal->release(audio::PedalButton::Center);
    EXPECT_FALSE(session->Playing().toBool());
    run(500);
    session->PauseState();
    pedal->press(audio::PedalButton::Center);
    EXPECT_FALSE(session->Playing().toBool());
    session->ResumeState();
    pedal->press(audio::PedalButton::Center);
    EXPECT_TRUE(session->Playing().toBool());
    pedal->release(audio::PedalButton::Center);
}

// A pedal pressed while a box is up moves nothing, and its release after the box neither:
// the left pedal's release does not start the play its press would have stopped. With no
// box the same pedals play and fast-forward.
TEST_F(Session, APedalPressedWhileABoxIsUpIsDropped) {
    create(2.0);
    QString port = QStringLiteral("USB PORT");
    ASSERT_EQ(setup(true, &port), "");
    {
        com::ModalLoopScope box;
        pedal->press(audio::PedalButton::Center);
        pedal->press(audio::PedalButton::Left);
        EXPECT_FALSE(session->Playing().toBool());
        EXPECT_FALSE(session->FastForwarding());
    }
    pedal->release(audio::PedalButton::Left);
    pedal->release(audio::PedalButton::Center);
    run(300);
    EXPECT_FALSE(session->Playing().toBool());
    pedal->press(audio::PedalButton::Left);
    EXPECT_TRUE(session->FastForwarding());
    pedal->release(audio::PedalButton::Left);
    pedal->press(audio::PedalButton::Center);
    EXPECT_TRUE(session->Playing().toBool());
    pedal->release(audio::PedalButton::Center);
}

// Fast motion stops the play; the left or right pedal coming up while the center pedal is
// still held plays on from there, and with the center pedal up it plays nothing.
TEST_F(Session, TheCenterPedalHeldThroughFastMotionPlaysOnWhenTheMotionEnds) {
    create(2.0);
    QString port = QStringLiteral("USB PORT");
    ASSERT_EQ(setup(true, &port), "");
    session->SetAudioPosition(5000, true);
    const auto playingWithin = [&](int ms) {
        for (int t = 0; t < ms && !session->Playing().toBool(); t += 10) run(10);
        return session->Playing().toBool();
    };
    for (const audio::PedalButton motion : {audio::PedalButton::Left, audio::PedalButton::Right}) {
        SCOPED_TRACE(motion == audio::PedalButton::Left ? "left" : "right");
        pedal->press(audio::PedalButton::Center);
        ASSERT_TRUE(playingWithin(2000));
        pedal->press(motion);
        EXPECT_FALSE(session->Playing().toBool());
        EXPECT_TRUE(motion == audio::PedalButton::Left ? session->FastForwarding() : session->Rewinding());
        run(300);
        pedal->release(motion);
        EXPECT_FALSE(session->FastForwarding() || session->Rewinding());
        EXPECT_TRUE(playingWithin(2000));
        pedal->release(audio::PedalButton::Center);
        EXPECT_FALSE(session->Playing().toBool());
        run(300);
        pedal->press(motion);
        run(300);
        pedal->release(motion);
        EXPECT_FALSE(playingWithin(500));
    }
}

// A pedal of the Linux input layer, named by QUILLON_PEDAL_DEVICE; a pipe stands for its
// event device.
TEST_F(Session, AnInputLayerPedalDrivesPlaybackThroughItsEventDevice) {
    audio::PedalBridge::useDevice(nullptr);
    const QByteArray device = folder.file("pedal-event").toLocal8Bit();
    ASSERT_EQ(mkfifo(device.constData(), 0600), 0);
    qputenv("QUILLON_PEDAL_DEVICE", device);
    create();
    QString port = "USB Port";
    ASSERT_EQ(setup(true, &port), "");
    qunsetenv("QUILLON_PEDAL_DEVICE");
    EXPECT_EQ(port, "USB Port");
    const int writer = open(device.constData(), O_WRONLY | O_NONBLOCK);
    ASSERT_GE(writer, 0);
    const auto pedal = [&](unsigned code, int value) {
        input_event events[2] = {};
        events[0].type = EV_KEY;
        events[0].code = quint16(code);
        events[0].value = value;
        ASSERT_EQ(write(writer, events, sizeof events), ssize_t(sizeof events));
    };
    const auto until = [&](const auto& condition) {
        for (int i = 0; i < 100 && !condition(); ++i) run(10);
        return condition();
    };
    pedal(BTN_1, 1);
    EXPECT_TRUE(until([&] { return session->Playing().toBool(); })) << "the centre pedal plays while held";
    pedal(BTN_1, 0);
    EXPECT_TRUE(until([&] { return !session->Playing().toBool(); }));
    pedal(BTN_0, 1);
    EXPECT_TRUE(until([&] { return session->FastForwarding(); })) << "the left pedal fast-forwards";
    pedal(BTN_0, 0);
    EXPECT_TRUE(until([&] { return !session->FastForwarding(); }));
    pedal(BTN_2, 1);
    EXPECT_TRUE(until([&] { return session->Rewinding(); })) << "the right pedal rewinds";
    pedal(BTN_2, 0);
    EXPECT_TRUE(until([&] { return !session->Rewinding(); }));
    // Disconnected before the pipe closes, which a pedal unplugged would report.
    session->Cleanup(false);
    session.reset();
    close(writer);
}

TEST_F(Session, APedalThatDoesNotConnectLetsTheUserGoOnWithout) {
    create();
    QString port = "COM5";
    prompts.answer(prompt::answer::No);
    EXPECT_EQ(setup(true, &port), "");
    EXPECT_EQ(port, "");
    ASSERT_EQ(prompts.shown().size(), 2u);
    EXPECT_TRUE(prompts.shown()[0].text.startsWith("Quillon MT was unable to associate the footpedal with the Input Device 'COM5'"));
    EXPECT_TRUE(session->SetupComplete());
}

TEST_F(Session, AnUnexpectedErrorInASetupStepStaysItsAnswer) {
    create();
    session->setWordApp(nullptr);
    const QString result = setup(true);
    EXPECT_TRUE(result.startsWith("Unexpected internal error while setting up document:\r\nError 91: ")) << result.toStdString();
    EXPECT_TRUE(result.contains("\r\nin QNMTTranscription.cQuillon.Setup.\r\nThe error occured at line: ")) << result.toStdString();
}

TEST_F(Session, APlayerThatCannotStartLeavesTheSessionIdleForTheNextPlay) {
    create();
    ASSERT_EQ(setup(true), "");
    {
        audio::WaveOutFaults faults;
        faults.failOpen(audio::MMSYSERR_ALLOCATED);
        session->PlaySound();
    }
    EXPECT_FALSE(session->Playing().toBool());
    session->PlaySound();
    EXPECT_TRUE(session->Playing().toBool());
    EXPECT_TRUE(modWavePlayer::EnginePlaying());
    session->Pause();
}

TEST_F(Session, TheEditWindowHookCarriesTrappedKeysOutAndGoesAtCleanup) {
    create();
    ASSERT_EQ(setup(true), "");
    {
        // The editor's auto-save asks from its own component.
        trace::Context editor(QStringLiteral("QuillonMT"), QStringLiteral("QuillonMT"));
        const trace::ContextScope asking(editor);
        EXPECT_NE(session->TimeOfLastKeystroke(), 0) << "the hook set at set-up answers";
    }
    trace::ContextScope library(transcription::libraryContext());  // the hook is the library's
    const win::HWND messages = modWordEditWindowHook::MessageWindow();
    ASSERT_NE(messages, win::HWND(0));
    EXPECT_EQ(win::GetWindowText(messages), "Quillon MT - Message Handler");
    const QString before = documentText();
    const qint32 at = before.indexOf("patient");
    doc->Range(at, at)->Select();
    win::PostMessage(messages, 2024, 0, 0);  // Delete, as the keyboard hook posts it
    run(10);
    // Revisions are tracked: the deleted "p" is a deletion revision.
    ASSERT_EQ(doc->Revisions().Count(), 1);
    EXPECT_EQ(doc->Revisions().Item(1)->Range()->Text(), "p");
    session->SetGraySectionStatus(true);
    session->SetStopKeyboardInput(false);
    session->Cleanup(false);
    EXPECT_EQ(modWordEditWindowHook::MessageWindow(), win::HWND(0));
    EXPECT_FALSE(win::IsWindow(messages));
    EXPECT_EQ(session->TimeOfLastKeystroke(), 0);  // no hook: logged, 0
}

}  // namespace
}  // namespace sessiontest
