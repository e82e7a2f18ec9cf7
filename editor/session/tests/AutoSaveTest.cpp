// The auto-save: its interval, the idle test on the timer clock (with the tick count's
// wrap), the copy written from the framer, the busy retry and the review grids by mode.
#include "editor/framer/DSOFramer.h"
#include "editor/session/modAutoSave.h"
#include "editor/session/modQuillonMT.h"
#include "editor/tests/EditorTestContext.h"
#include "platform/com/CallDepth.h"
#include "platform/runtime/Error.h"
#include "platform/win/Timers.h"
#include "tests/support/SmallDisk.h"


#include <optional>

namespace {

using editortest::EditorTest;

// Drives the module with a framer whose contents come from a test function and with a clock that
// moves only when a test advances it. The format is recorded before any error is raised, so the
// size of formats counts the attempts to fetch the document, failed ones included.
class AutoSave : public EditorTest {
protected:
    AutoSave() {
        QDir().mkpath(appFile(QStringLiteral("Logs")));
        QDir().mkpath(appFile(QStringLiteral("Downloads")));
        editor::editorContext().appTrace().detailLogPath = appFile(QStringLiteral("Logs/detail.log"));
        editor::editorContext().appTrace().traceLevel = 2;
        framer.contents = [this](const QString& format) {
            formats << format;
            if (framerError) rt::raise(*framerError, QStringLiteral("Automation error"));
            return document;
        };
        modQuillonMT::SetFramer(&framer);
        session.timeOfLastKeystroke = [this] { return lastKeystroke; };
        // SetSession takes its argument by value, so a test that changes a member of session has
        // to call it again. A new lastKeystroke is seen at once, because the function reads it
        // through the fixture.
        modAutoSave::SetSession(session);
    }
    // The timer is stopped first, so no tick can ask for the framer once the reference is cleared;
    // the framer itself is destroyed after this body.
    ~AutoSave() override {
        modAutoSave::StopAutoSave();
        modQuillonMT::SetFramer(nullptr);
    }
    QString detailLog() const { return QString::fromUtf8(readApp(QStringLiteral("Logs/detail.log"))); }
    QString copyPath() const { return appFile(QStringLiteral("Downloads/Local_2353884AutoSave.doc")); }
    // The subtraction is unsigned and wraps, as the tick count does. At tick 5000, a key typed
    // 10000 ms ago gives 0xFFFFEC78, which is -5000 as a qint32.
    void typedMsAgo(qint32 ms) { lastKeystroke = qint32(win::GetTickCount() - win::DWORD(ms)); }

    win::TimerOverride clock;
    editor::DSOFramer framer;
    modAutoSave::Session session;
    QByteArray document = QByteArrayLiteral("{\\rtf1 corrected text}");
    std::optional<qint32> framerError;
    QStringList formats;
    qint32 lastKeystroke = 0;
};

TEST_F(AutoSave, MinutesTurnIntoTheTimersInterval) {
    struct Case {
        qint32 minutes;
        bool timer;
        qint32 interval;
    };
    // 35791 minutes are 2147460000 ms, just below the qint32 limit of 2147483647; 35792 minutes
    // would be 2147520000 and do not fit. Zero and negative minutes leave auto-save without a
    // timer.
    for (const Case c : {Case{1, true, 60000}, Case{35791, true, 35791 * 60000}, Case{0, false, 0}, Case{-3, false, 0},
                         Case{35792, false, 0}}) {
        // Stopped before each case, so that a timer left by the case before cannot be taken for
        // this one's.
        modAutoSave::StopAutoSave();
        modAutoSave::InitAutoSave(copyPath(), c.minutes);
        EXPECT_EQ(modAutoSave::TimerID() != 0, c.timer) << c.minutes;
        if (c.timer) {
            EXPECT_EQ(modAutoSave::Interval(), c.interval) << c.minutes;
        }
    }
    EXPECT_TRUE(detailLog().contains("Overflow")) << "35792 minutes overflows and is logged";
}

TEST_F(AutoSave, StopBeforeAnyStartDoesNothingAndAfterOneKillsTheTimer) {
    modAutoSave::StopAutoSave();
    EXPECT_EQ(modAutoSave::TimerID(), 0u);
    modAutoSave::InitAutoSave(copyPath(), 1);
    ASSERT_NE(modAutoSave::TimerID(), 0u);
    modAutoSave::StopAutoSave();
    EXPECT_EQ(modAutoSave::TimerID(), 0u);
    clock.advance(120000);
    EXPECT_FALSE(QFile::exists(copyPath()));
}

TEST_F(AutoSave, AnIdleTickWritesTheFramersRichTextWholeAndReArmsAtTheInterval) {
    QFile old(copyPath());
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write(QByteArray(4096, 'x'));  // a longer earlier copy leaves nothing behind
    old.close();
    modAutoSave::InitAutoSave(copyPath(), 1);
    typedMsAgo(0);
    // The keystroke now lies 10 seconds before the start, so the tick at 60 seconds finds 70
    // seconds of idleness.
    lastKeystroke -= 10000;
    clock.advance(60000);
    EXPECT_EQ(readApp(QStringLiteral("Downloads/Local_2353884AutoSave.doc")), document);
    EXPECT_EQ(formats, QStringList{"Rich Text Format"});
    EXPECT_NE(modAutoSave::TimerID(), 0u);
    EXPECT_EQ(modQuillonMT::CurrentOleBusyProfile().timeoutMs, 10000) << "the default busy handling is back";
    // Hidden files are listed too, so a temporary file left beside the copy would make the test
    // fail.
    const QStringList leftovers = QDir(appFile(QStringLiteral("Downloads"))).entryList(QDir::Files | QDir::Hidden);
    EXPECT_EQ(leftovers, QStringList{"Local_2353884AutoSave.doc"});
}

TEST_F(AutoSave, TypingThreeSecondsAgoRetriesFifteenSecondsLater) {
    modAutoSave::InitAutoSave(copyPath(), 1);
    // The key is typed at 57000 ms and the tick comes at 60000, inside the 5000 ms idle limit. The
    // retry is due at 75000, 18 seconds after the key.
    clock.advance(57000);
    typedMsAgo(0);
    clock.advance(3000);  // the interval's tick, three seconds after the keystroke
    EXPECT_TRUE(formats.isEmpty());
    EXPECT_TRUE(detailLog().contains("Application busy.  Restarting timer."));
    EXPECT_TRUE(detailLog().contains("Set timer for 15000"));
    // Stopping one millisecond short and then stepping over it pins the retry to exactly 15000 ms.
    clock.advance(14999);
    EXPECT_TRUE(formats.isEmpty());
    clock.advance(1);
    EXPECT_EQ(formats.size(), 1) << "idle by then: the retry saves";
}

// A box or warning up (a modal loop) does not hold the copy back: a crash while it is up keeps
// what was typed. A call its caller waits for does.
TEST_F(AutoSave, ABoxUpStillSavesAndASynchronousCallWaits) {
    modAutoSave::InitAutoSave(copyPath(), 1);
    // By the first tick the user has been idle for 70 seconds, so only the open scope can decide
    // whether the copy is written.
    typedMsAgo(10000);
    {
        com::ModalLoopScope box;
        clock.advance(60000);
    }
    EXPECT_EQ(formats.size(), 1) << "nothing saved while the box was up";
    {
        com::SynchronousCallScope call;
        clock.advance(60000);
    }
    // Still the one copy from the first tick: the second tick came inside the call and did not ask
    // the framer for the document.
    EXPECT_EQ(formats.size(), 1) << "saved inside a synchronous call";
    EXPECT_TRUE(detailLog().contains("Process blocked"));
}

TEST_F(AutoSave, WithoutAKeystrokeTimeNothingIsEverSaved) {
    modAutoSave::InitAutoSave(copyPath(), 1);
    // Zero means that the time of the last keystroke is not known, which is treated as busy
    // however long the clock runs.
    lastKeystroke = 0;
    // Ticks fall at 60000, 75000, 90000 and 105000 ms, the last one exactly at the end of the
    // advance.
    clock.advance(60000 + 15000 * 3);
    EXPECT_TRUE(formats.isEmpty());
    // Each tick looked and put the save off: the interval's and three retries.
    EXPECT_EQ(detailLog().count("Application busy.  Restarting timer."), 4);
    EXPECT_NE(modAutoSave::TimerID(), 0u);
}

TEST_F(AutoSave, AKeystrokeJustBeforeTheTickCountChangesSignOrWrapsStillCountsAsIdle) {
    for (const win::DWORD boundary : {0x80000000u, 0u}) {
        // The unsigned difference also works for the boundary 0, where the target is 30000 ms
        // before the count wraps. The timer set there fires 30000 ms past the boundary, and the
        // key typed 1000 ms before the start is then 61000 ms old.
        modAutoSave::StopAutoSave();
        // Move the clock to just short of the boundary while no timer runs.
        clock.advance(win::DWORD(boundary - 30000u - win::GetTickCount()));
        modAutoSave::InitAutoSave(copyPath(), 1);
        typedMsAgo(1000);  // the keystroke before the boundary, the tick after it
        // Cleared so that the count below belongs to this boundary alone.
        formats.clear();
        clock.advance(60000);
        ASSERT_LT(win::DWORD(win::GetTickCount() - boundary), 60000u) << "the clock crossed " << boundary;
        EXPECT_EQ(formats.size(), 1) << boundary;
    }
    EXPECT_FALSE(detailLog().contains("Overflow"));
}

TEST_F(AutoSave, ABusyFramerIsLoggedWithSeverityFourAndTriedAgainSoonWithoutTheGrids) {
    int gridSaves = 0;
    // Mode 0 with pending-reason interface 2 would save that grid after a good copy, so a count of
    // zero shows that the failed copy held it back.
    session.workQueueMode = [] { return 0; };
    session.pendingReasonInterface = [] { return 2; };
    session.savePendingReasonXML = [&] { ++gridSaves; };
    modAutoSave::SetSession(session);
    for (const qint32 error : {modAutoSave::kErrCallRejected, modAutoSave::kErrFramerModal, modAutoSave::kErrInputSyncCall}) {
        modAutoSave::InitAutoSave(copyPath(), 1);
        framerError = error;
        typedMsAgo(10000);
        lastKeystroke -= 60000;
        clock.advance(60000);
        EXPECT_TRUE(detailLog().contains("Severity: 4")) << error;
        EXPECT_TRUE(detailLog().contains("Set timer for 15000")) << error;
        // Removed so that each error is judged by its own log lines, and so that the last check
        // below does not find an earlier 15000 ms retry.
        QFile::remove(appFile(QStringLiteral("Logs/detail.log")));
    }
    EXPECT_EQ(gridSaves, 0);
    // A number outside the three busy refusals: it is logged with severity 2, and the next tick
    // waits the full two minutes.
    framerError = 75;
    modAutoSave::InitAutoSave(copyPath(), 2);
    typedMsAgo(10000);
    lastKeystroke -= 120000;
    clock.advance(120000);
    EXPECT_TRUE(detailLog().contains("Severity: 2"));
    EXPECT_FALSE(detailLog().contains("Set timer for 15000")) << "any other error re-arms at the interval";
}

TEST_F(AutoSave, TheReviewGridsAreSavedByModeAndInterface) {
    struct Case {
        qint32 mode, pendingReason, qaReview;
        bool mtReviewEnabled, graded;
        const char* saves;
    };
    // The pending-reason grid is saved for interface 2 in modes 0 and 1, but not in modes 3 and 7.
    // The MT grid needs the enabled flag in mode 1, needs neither flag in mode 2 and is saved in
    // mode 3 for a graded version. Where both are saved, "PR MT" also fixes their order.
    const Case cases[] = {
        {0, 2, 1, false, false, "PR"}, {0, 1, 2, true, true, ""},       {1, 2, 2, true, false, "PR MT"},
        {1, 2, 2, false, false, "PR"}, {1, 1, 2, true, false, "MT"},    {2, 1, 2, false, false, "MT"},
        {4, 1, 1, false, false, "QA"}, {3, 2, 2, false, false, ""},     {3, 1, 2, false, true, "MT"},
        {7, 2, 2, true, true, ""},
    };
    for (const Case& c : cases) {
        QStringList saved;
        session.workQueueMode = [&] { return c.mode; };
        session.pendingReasonInterface = [&] { return c.pendingReason; };
        session.qaReviewInterface = [&] { return c.qaReview; };
        session.enabledForMTReview = [&] { return c.mtReviewEnabled; };
        session.isVersionGraded = [&] { return c.graded; };
        session.savePendingReasonXML = [&] { saved << "PR"; };
        session.saveMTReviewXML = [&] { saved << "MT"; };
        session.saveQAReviewXML = [&] { saved << "QA"; };
        modAutoSave::SetSession(session);
        modAutoSave::InitAutoSave(copyPath(), 1);
        typedMsAgo(10000);
        lastKeystroke -= 60000;
        clock.advance(60000);
        EXPECT_EQ(saved.join(' '), QLatin1String(c.saves)) << "mode " << c.mode;
        EXPECT_EQ(formats.size(), 1) << "the document first, in every mode";
        formats.clear();
        // Stopped before saved goes out of scope, because the session's functions hold references
        // to it that a later tick would use.
        modAutoSave::StopAutoSave();
    }
}

}  // namespace

namespace {

// A full disk under the copy (a small file system of its own, filled): the failing copy tells
// her once, not at every pause after it; a save by hand says the disk is full; once a copy is
// kept again, the next full disk is told again.
TEST_F(AutoSave, AFullDiskIsToldOnceAndASaveByHandSaysTheDiskIsFull) {
    const QString downloads = appFile(QStringLiteral("Downloads"));
    const testsupport::SmallDisk disk(downloads);
    if (!disk.mounted()) GTEST_SKIP() << "no small file system can be mounted here";
    // An ASSERT inside a lambda leaves only the lambda, so the calls are wrapped in
    // ASSERT_NO_FATAL_FAILURE to end the test when the disk cannot be filled.
    const auto fill = [&] { ASSERT_TRUE(disk.fill()); };
    const auto diskFullBoxes = [&] {
        qsizetype n = 0;
        // Only boxes that begin with the disk-full text for this folder are counted. The list
        // keeps growing through the test, so the final 2 includes the first box.
        for (const auto& box : prompts.shown()) n += box.text.startsWith(QStringLiteral("The disk that holds ") + downloads + QStringLiteral(" is full"));
        return n;
    };
    ASSERT_NO_FATAL_FAILURE(fill());
    modAutoSave::InitAutoSave(copyPath(), 1);
    typedMsAgo(10000);
    clock.advance(60000);
    // A second tick on the same full disk, which must not add a box.
    clock.advance(60000);
    EXPECT_EQ(diskFullBoxes(), 1);
    EXPECT_EQ(prompts.shown().size(), 1u);
    try {
        // Called directly, the save raises the error to its caller, with the path of the copy in
        // the text.
        modAutoSave::SaveFile();
        ADD_FAILURE() << "saved on a full disk";
    } catch (const rt::Error& error) {
        EXPECT_EQ(error.number(), rt::err::DiskFull);
        EXPECT_TRUE(error.description().startsWith(QStringLiteral("Disk full: ") + copyPath())) << error.description().toStdString();
    }

    ASSERT_TRUE(disk.makeRoom());
    // This copy succeeds, and with that the next full disk counts as a new one to tell.
    clock.advance(60000);
    EXPECT_EQ(readApp(QStringLiteral("Downloads/Local_2353884AutoSave.doc")), document);
    ASSERT_NO_FATAL_FAILURE(fill());
    document = QByteArrayLiteral("{\\rtf1 corrected text, and typed on}");  // a copy that holds it already stays
    clock.advance(60000);
    EXPECT_EQ(diskFullBoxes(), 2);
}

}  // namespace
