/*
 * Checks how the reader moves its current record by audio offset, by time, by single steps and by
 * text position, and how later edits shift the words' ranges. A test typically writes a small file
 * through the fixture, reads it, moves, and compares the current word and audio offset with values
 * worked out at 16000 bytes per second. In the stepping calls a flag of -1 asks for visible
 * entries and 0 takes in the invisible records too.
 */
#include "WalFixture.h"

#include "platform/prompt/Prompt.h"
#include "platform/runtime/Error.h"

#include <QFile>

using namespace SpeedProbe;
using speedprobetest::Line;

namespace {

class WalMoves : public speedprobetest::WalFixture {
protected:
    // Three words of a second each, starting at 0, 1 and 2 s (16000 bytes apart).
    void readThreeWords() { ASSERT_EQ(read({{"one", 0, 1, 0}, {"two", 1, 2, 0}, {"three", 2, 3, 0}}), 0); }
    // Gives the number of the rt::Error that the call raises, or 0 when it returns; another kind
    // of exception passes through and fails the test.
    qint32 statusOf(const std::function<void()>& call) {
        try {
            call();
        } catch (const rt::Error& e) {
            return e.number();
        }
        return 0;
    }
};

TEST_F(WalMoves, SetToOffsetChoosesTheRecordBeforeOrAfter) {
    readThreeWords();
    const struct {
        qint32 offset;
        bool before;
        const char* word;
        qint32 audio;
    } cases[] = {
        {0, true, "one", 0},              // the first record, at its start
        {0, false, "two", 16000},         // the first record starts at 0: the second
        {16000, true, "one", 16000},      // exactly at a start: the one before, which began long ago
        {16300, true, "two", 16000},      // 300 bytes inside: snaps back to the start
        {16600, true, "two", 16600},      // more than 500 bytes inside
        {16600, false, "three", 32000},   // the first record that starts after
        {40000, true, "two", 40000},      // beyond the last start: the record before the last
        {40000, false, "three", 32000},
    };
    // The cases run on one reader without a new read, so each expected result must hold from
    // wherever the case before it stopped.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.offset);
        SCOPED_TRACE(c.before);
        wal.SetToOffset(c.offset, c.before);
        EXPECT_EQ(wal.CurrentWord(), c.word);
        EXPECT_EQ(wal.CurrentAudioOffset(), c.audio);
        EXPECT_EQ(wal.CurrentVisibleWalRecord()->StartPos(), wal.CurrentWalRecord()->StartPos());
    }
}

TEST_F(WalMoves, RewindPassesOverSilence) {
    ASSERT_EQ(read({{"first", 0, 2, 0}, {"<sil>", 2, 4, -2}, {"last", 4, 6, 0}}), 0);
    wal.SetCurrentWalRecord(1);
    // One second is 16000 bytes: 8000 lie between 72000 and the start of "last" at 64000, the
    // silence from 32000 to 64000 is not counted, and the other 8000 come off the end of "first",
    // giving 24000.
    wal.Rewind(1000, 16000 * 4 + 8000, 0);
    EXPECT_EQ(wal.CurrentWord(), "first");
    EXPECT_EQ(wal.CurrentAudioOffset(), 16000 + 8000);

    wal.SetCurrentWalRecord(1);
    // Five seconds are 80000 bytes, but just 8000 + 32000 lie before this position outside the
    // silence, so the move stops at the start of the audio.
    wal.Rewind(5000, 16000 * 4 + 8000, 0);
    EXPECT_EQ(wal.CurrentWord(), "first");
    EXPECT_EQ(wal.CurrentAudioOffset(), 0);
    EXPECT_EQ(statusOf([&] { wal.Rewind(1000, 0, -1); }), status::NotSupported);
}

TEST_F(WalMoves, FastForwardSnapsToARecordStartWithinHalfASecond) {
    ASSERT_EQ(read({{"first", 0, 2, 0}, {"<sil>", 2, 4, -2}, {"last", 4, 6, 0}}), 0);
    // The target is exactly 500 ms after the start of "last", so the limit itself still snaps.
    wal.FastForward(1000, 16000 * 3 + 8000, 0);  // 4.5 s: within 500 ms of "last"
    EXPECT_EQ(wal.CurrentWord(), "last");
    EXPECT_EQ(wal.CurrentAudioOffset(), 16000 * 4);
    wal.SetCurrentWalRecord(0);
    wal.FastForward(1500, 16000 * 4, 0);  // 5.5 s
    EXPECT_EQ(wal.CurrentWord(), "last");
    EXPECT_EQ(wal.CurrentAudioOffset(), 16000 * 5 + 8000);
    wal.SetCurrentWalRecord(0);
    // 2.1 s falls in the silence from 2 to 4 s, so the word becomes "last" while the audio offset
    // stays at 33600, before that word begins.
    wal.FastForward(2100, 0, -1);  // to the visible entry whose end lies past 2.1 s
    EXPECT_EQ(wal.CurrentWord(), "last");
    EXPECT_EQ(wal.CurrentAudioOffset(), qint32(2.1 * 16000));
}

TEST_F(WalMoves, SteppingStopsAtTheEnds) {
    readThreeWords();
    // A step answers -1 when it moved and 0 when the end kept it where it was.
    EXPECT_EQ(wal.DecrementWalRecord(-1), 0);
    EXPECT_EQ(wal.DecrementWalRecord(0), 0);
    EXPECT_EQ(wal.IncrementWalRecord(-1), -1);
    EXPECT_EQ(wal.IncrementWalRecord(0), -1);
    EXPECT_EQ(wal.CurrentWord(), "three");
    EXPECT_EQ(wal.IncrementWalRecord(-1), 0);
    EXPECT_EQ(wal.IncrementWalRecord(0), 0);
    EXPECT_EQ(wal.DecrementWalRecord(-1), -1);
    EXPECT_EQ(wal.CurrentWord(), "two");

    // From the first visible word, stepping back over visible entries reaches the
    // invisible first record in entry 0.
    ASSERT_EQ(read({{"<sil>", 0, 1, -2}, {"one", 1, 2, 0}}), 0);
    wal.SetCurrentWalRecord(1);
    EXPECT_EQ(wal.DecrementWalRecord(-1), -1);
    EXPECT_EQ(wal.CurrentWord(), "<sil>");
}

TEST_F(WalMoves, SelectionFindsTheWordAtOrAroundAPosition) {
    readThreeWords();  // "one two three": starts 0, 4, 8
    // Position 5 is inside "two": without the flag the search goes on to the next start, with it
    // back to the start before. Position 50 is past the last start and stays on the last word.
    const struct {
        qint32 selStart;
        bool before;
        const char* word;
    } cases[] = {{4, false, "two"}, {5, false, "three"}, {5, true, "two"}, {0, true, "one"}, {50, false, "three"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.selStart);
        wal.SetToSelection(c.selStart, c.before);
        EXPECT_EQ(wal.CurrentWord(), c.word);
    }
    ASSERT_EQ(read({{"<P>", 0, 0, 0}, {"one", 0, 1, 0}}), 0);
    wal.SetToFirstVisible();
    EXPECT_EQ(wal.CurrentWord(), "one");
}

TEST_F(WalMoves, RevisionsShiftAndWidenTheWords) {
    ASSERT_EQ(read({{"ab", 0, 1, 0}, {"cd", 1, 2, 0}}), 0);  // at 0 and 3, length 2
    // Packs the pairs into the two parallel arrays, counted from 0, that ApplyRevisions takes as
    // starts and ends of inserted text.
    const auto insert = [&](std::vector<std::pair<qint32, qint32>> spans) {
        rt::VbArray<qint32> starts(0, qint32(spans.size()) - 1), ends(0, qint32(spans.size()) - 1);
        for (qint32 k = 0; k < qint32(spans.size()); ++k) std::tie(starts(k), ends(k)) = spans[size_t(k)];
        wal.ApplyRevisions(starts, ends);
    };
    insert({{3, 6}});
    EXPECT_EQ(range(0), std::make_pair(0, qint16(2)));
    EXPECT_EQ(range(1), std::make_pair(6, qint16(2)));

    ASSERT_EQ(read({{"ab", 0, 1, 0}, {"cd", 1, 2, 0}}), 0);
    // One character goes in inside "ab", so that word grows to length 3 and "cd" moves from 3 to
    // 4.
    insert({{1, 2}});
    EXPECT_EQ(range(0), std::make_pair(0, qint16(3)));
    EXPECT_EQ(range(1), std::make_pair(4, qint16(2)));
    qint32 start = 0, end = 0;
    double confidence = 0;
    wal.SetRangeIndex(0, 9, start, end, confidence);
    EXPECT_EQ(std::make_pair(start, end), std::make_pair(0, 3));
    EXPECT_DOUBLE_EQ(confidence, 0.75);
    EXPECT_EQ(wal.SetCurrentWalRecord(0)->RangeIndex(), 9);

    // An insertion longer than a word's length can hold is refused before anything changes.
    EXPECT_EQ(statusOf([&] { insert({{0, 40000}}); }), status::InvalidArgument);
    EXPECT_EQ(range(1), std::make_pair(4, qint16(2)));

    ASSERT_EQ(read({{"<sil>", 0, 1, -2}}), 0);  // no visible records
    insert({{0, 5}});
}

TEST_F(WalMoves, IndicesOutsideTheListsAreRefused) {
    readThreeWords();
    qint32 start = -1, end = -1;
    double confidence = -1;
    wal.SetRangeIndex(3, 3, start, end, confidence);  // the blank entry behind the last word
    EXPECT_EQ(std::make_pair(start, end), std::make_pair(0, 0));
    QString term;
    qint16 length = 0;
    EXPECT_EQ(wal.SpecifiedTermStartLen(3, term, start, length), 0);
    for (qint32 index : {-1, 4, 100000}) {
        SCOPED_TRACE(index);
        EXPECT_EQ(statusOf([&] { wal.SetRangeIndex(index, 0, start, end, confidence); }), status::BadIndex);
        EXPECT_EQ(statusOf([&] { wal.SpecifiedTermStartLen(index, term, start, length); }), status::BadIndex);
        EXPECT_EQ(statusOf([&] { wal.WalRecord(index); }), status::BadIndex);
    }
    // The blank entry has no record to hand out, so the index that the two range calls accept is
    // refused here.
    EXPECT_EQ(statusOf([&] { wal.WalRecord(3); }), status::BadIndex);
    EXPECT_EQ(wal.WalRecord(2)->Index(), 2);
    EXPECT_EQ(statusOf([&] { wal.SetCurrentWalRecord(3); }), status::BadIndex);
    EXPECT_EQ(wal.CurrentWord(), "one");  // nothing moved
}

TEST_F(WalMoves, TheAudioLengthNeverGoesNegative) {
    readThreeWords();
    wal.SetCurrentWalRecord(1);
    // "two" runs from 16000 to 32000, so from 31000 there are 1000 bytes left.
    wal.Rewind(0, 16000 + 15000, 0);  // inside "two"
    EXPECT_EQ(wal.CurrentWordAudioLength(), 1000);
    wal.SetCurrentWalRecord(0);
    // 24000 lies behind the end of "one" at 16000: the offset is brought back to that end, which
    // leaves a length of 0.
    wal.Rewind(0, 16000 + 8000, 0);  // past the end of "one"
    EXPECT_EQ(wal.CurrentWordAudioLength(), 0);
    EXPECT_EQ(wal.CurrentAudioOffset(), 16000);
}

TEST_F(WalMoves, TheWordOfASeekIsLoggedOnlyAtTheHeavyDebugLevel) {
    readThreeWords();
    wal.setGlobalLogFile(temp.file("global.log"));
    wal.SetToOffset(16000, 0);
    EXPECT_FALSE(QString::fromUtf8(temp.read("global.log")).contains("SetCurWal"));
    wal.setQNTraceLevel(TraceLevel::tlHEAVYDEBUG);
    wal.SetToOffset(16000, 0);
    EXPECT_TRUE(QString::fromUtf8(temp.read("global.log")).contains("\tSpeedProbe.dll.cWalFile.SetToOffset\tSetCurWal rec to: two\n"));
}

TEST_F(WalMoves, WithoutARecordAMoveShowsTheInternalErrorAndAborts) {
    // Declared before the override so that it is destroyed after it; the box is recorded here for
    // the checks below.
    prompt::Scripted boxes;
    prompt::ServiceOverride scripted(boxes);
    EXPECT_EQ(statusOf([&] { wal.SetToOffset(0, 0); }), status::Abort);
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].title, "Quillon Internal Error");
    EXPECT_TRUE(boxes.shown()[0].text.contains("CWalFile::SetToOffset\n\nThe error was:\n\nBadReadPtr: m_pCurrentWalRecStruct"));
    EXPECT_GE(wal.PerformanceTest1(1000), 0);
    EXPECT_EQ(statusOf([&] { wal.CurrentSpeedFactor(); }), status::Abort);
}

}  // namespace
