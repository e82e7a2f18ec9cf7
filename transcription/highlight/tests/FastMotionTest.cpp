// Fast forward and rewind on the injected timer clock.
#include "HighlightFixture.h"

#include "native/speedprobe/WalRecord.h"
#include "platform/win/Timers.h"
#include "RecordingPlayerSession.h"
#include "transcription/highlight/MovesTimer.h"

using namespace highlighttest;

namespace {

// The player's position, held here: the motion reads and sets nothing else of it.
struct Position : HighlightPlayer {
    qint32 offset = 0;
    QList<qint32> seeks;
    qint32 CurOffset() override { return offset; }
    // Each seek also moves the offset, so the next step reads the position the last one set.
    void SetOffset(qint32 o) override { seeks << o; offset = o; }
};

using Session = transcriptiontest::RecordingPlayerSession;

struct FastMotion : Highlight {
    win::TimerOverride clock;
    std::shared_ptr<MovesTimer> timer = std::make_shared<MovesTimer>();
    std::shared_ptr<Position> position = std::make_shared<Position>();
    std::shared_ptr<Session> session = std::make_shared<Session>();
    void SetUp() override {
        std::vector<Line> lines;
        // Line keeps only a char pointer; the static list keeps the bytes alive, and its growth
        // moves the arrays without moving their characters.
        static std::vector<QByteArray> names;
        for (int i = 0; i < 40; ++i) {
            names.push_back("w" + QByteArray::number(i));
            lines.push_back({names.back().constData(), i * 0.5, i * 0.5 + 0.5});
        }
        highlight->SetTimer(timer);
        highlight->setQuillonObject(session);
        highlight->setWavePlayer(position);
        ASSERT_TRUE(load(lines));
        bindWindows();
        wal->SetToFirstVisible();
    }
    qint32 current() { return wal->CurrentVisibleWalRecord()->RangeIndex(); }
};

TEST_F(FastMotion, HoldingForOneAndAHalfSecondsTakesAtMostTenSteps) {
    EXPECT_EQ(highlight->FastMotion(), MoveType::None);
    highlight->FastForward(true);
    clock.advance(1500);
    // At one step about every 150 ms, 1500 ms hold ten; nine passes too.
    EXPECT_LE(session->reports, 10);
    EXPECT_GE(session->reports, 9);
    EXPECT_EQ(position->seeks.size(), session->reports);
    for (qsizetype i = 1; i < position->seeks.size(); ++i) EXPECT_GT(position->seeks[i], position->seeks[i - 1]);
    EXPECT_EQ(position->offset, wal->CurrentAudioOffset());
    const qint32 reached = current();
    highlight->FastForward(false);
    EXPECT_GT(current(), reached) << "the release takes one more step";
    EXPECT_EQ(highlight->FastMotion(), MoveType::None);
    EXPECT_LE(highlight->PreviousRect().FirstRangeIndex, current());
    EXPECT_GE(highlight->PreviousRect().LastRangeIndex, current());
    const qint32 reports = session->reports;
    clock.advance(1000);
    EXPECT_EQ(session->reports, reports);
}

TEST_F(FastMotion, AReleaseBeforeTheFirstTickStillStepsOnceWithoutSeeking) {
    highlight->FastForward(true);
    // No tick comes within 100 ms, so the step seen below is the release's own: it moves the list
    // and draws the frame, but neither seeks nor reports.
    clock.advance(100);
    highlight->FastForward(false);
    const qint32 stepped = wal->CurrentAudioOffset();
    EXPECT_GT(stepped, 0);
    EXPECT_TRUE(position->seeks.isEmpty());
    EXPECT_EQ(session->reports, 0);
    EXPECT_TRUE(highlight->PreviousRect().Valid);
    // A release of the other direction does nothing.
    highlight->Rewind(false);
    EXPECT_EQ(wal->CurrentAudioOffset(), stepped);
}

TEST_F(FastMotion, ADeclinedSegmentBoundHaltsTheMotionUntilRelease) {
    // With goOn false the session turns down the first report, and the rest of the 1500 ms brings
    // no second one; the release still takes its step.
    session->goOn = false;
    highlight->FastForward(true);
    clock.advance(1500);
    EXPECT_EQ(session->reports, 1);
    const qint32 halted = wal->CurrentAudioOffset();
    highlight->FastForward(false);
    EXPECT_GT(wal->CurrentAudioOffset(), halted);
}

TEST_F(FastMotion, RewindStopsAtTheStart) {
    // At 16000 bytes a second 8000 is half a second, the start of the second word, so one rewind
    // step has to end at 0 and not below.
    position->offset = 8000;
    highlight->Rewind(true);
    clock.advance(150);
    EXPECT_EQ(position->offset, 0);
    highlight->Rewind(false);
    EXPECT_EQ(wal->CurrentAudioOffset(), 0);
}

}  // namespace
