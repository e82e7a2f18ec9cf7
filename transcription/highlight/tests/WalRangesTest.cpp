// The word range array over the word stand-in and the reader.
#include "HighlightFixture.h"

#include "native/speedprobe/WalRecord.h"
#include "platform/word/Range.h"

#include <QProcess>
#include <QStandardPaths>

using namespace highlighttest;

namespace {

using WalRanges = Highlight;

const std::vector<Line> threeWords = {{"alpha", 0, 0.5}, {"beta", 0.5, 1.0}, {"gamma", 1.0, 1.5}};

// The hidden record takes a place in the list but no slot in the array. With it the first visible
// record moves on, and first + k must still match slot k.
TEST_F(WalRanges, SlotKHoldsTheKthVisibleWordAndTheLastSlotStaysEmpty) {
    for (const bool invisibleFirst : {false, true}) {
        std::vector<Line> lines = threeWords;
        if (invisibleFirst) lines.insert(lines.begin(), Line{"hidden", 0, 0, 0.75, -1});
        ASSERT_TRUE(load(lines)) << invisibleFirst;
        const qint32 first = wal->FirstVisibleWalRec();
        ASSERT_EQ(highlight->NumWalRanges(), 3);
        const QStringList words = {"alpha", "beta", "gamma"};
        for (qint32 k = 0; k < 3; ++k) {
            EXPECT_EQ(highlight->WalRange(k)->Text().trimmed(), words[k]) << k;
            // Making a record current also returns it, and its RangeIndex is the way back from the
            // list to the array.
            EXPECT_EQ(wal->SetCurrentWalRecord(first + k)->RangeIndex(), k);
        }
        // The slot one past the last word can be asked for and answers null.
        EXPECT_EQ(highlight->WalRange(3), nullptr);
        doc->Range()->SetText(QString());
    }
}

TEST_F(WalRanges, EndsAreCutAtTheTextsEndAndARefusedRangeStopsTheBuild) {
    ASSERT_TRUE(load(threeWords));
    // With one character between words, gamma stands at 11-16. The deletion from 13 spares the
    // final paragraph mark and leaves 14 characters, so the listed end 16 is cut to 14 while the
    // start 11 still fits.
    const qint32 gammaStart = highlight->WalRange(2)->Start();
    // The text shrinks below the last word's end: a second build cuts that end.
    doc->Range(gammaStart + 2, doc->Range()->End() - 1)->Delete();
    ASSERT_TRUE(highlight->InitializeWalRangeArray());
    EXPECT_EQ(highlight->WalRange(2)->End(), doc->Range()->End());
    EXPECT_EQ(highlight->WalRange(2)->Start(), gammaStart);
    // A word that now starts beyond the text cannot have a range.
    doc->Range(highlight->WalRange(1)->Start(), doc->Range()->End() - 1)->Delete();
    // Now only seven characters are left and gamma's start at 11 lies beyond them. The build goes
    // through the words in order and stops there: it answers false, keeps the earlier range and
    // leaves gamma's slot null.
    EXPECT_FALSE(highlight->InitializeWalRangeArray());
    EXPECT_NE(highlight->WalRange(0), nullptr);
    EXPECT_EQ(highlight->WalRange(2), nullptr);
}

TEST_F(WalRanges, ConfidenceColoursRoundHalvesToEvenAndZeroKeepsTheColour) {
    // The switch must be on before the load, because loading already builds the array and colours
    // the words.
    highlight->setReflectConfidence(true);
    const qint32 untouched = doc->Range()->Font()->Color();
    ASSERT_TRUE(load({{"alpha", 0, 0.5, 2.5}, {"beta", 0.5, 1.0, 3.5}, {"gamma", 1.0, 1.5, 0}}));
    // 2.5 and 3.5 are both halves: rounding up would give 3 and 4, cutting off 2 and 3, and only
    // rounding to even gives 2 and 4.
    EXPECT_EQ(highlight->WalRange(0)->Font()->Color(), 2);
    EXPECT_EQ(highlight->WalRange(1)->Font()->Color(), 4);
    EXPECT_EQ(highlight->WalRange(2)->Font()->Color(), untouched);
    // Without the switch no word is coloured.
    highlight->setReflectConfidence(false);
    // The colours of the first build stay in the text, so they are reset by hand; otherwise the
    // rebuild could not show that it colours nothing.
    doc->Range()->Font()->SetColor(untouched);
    ASSERT_TRUE(highlight->InitializeWalRangeArray());
    EXPECT_EQ(highlight->WalRange(0)->Font()->Color(), untouched);
}

TEST_F(WalRanges, NoVisibleWordsGiveAnEmptyArrayAndNothingIsHighlighted) {
    ASSERT_TRUE(load({{"pause", 0, 1, 0.75, -2}}));
    EXPECT_EQ(highlight->NumWalRanges(), 0);
    EXPECT_EQ(highlight->WalRange(0), nullptr);
    // The windows are bound so that there is a frame to look at; it must stay off because the
    // array is empty.
    bindWindows();
    highlight->HighlightWalRecord(modWavePlayer::WalRecord{true, false, 5, 0, 0}, false);
    EXPECT_FALSE(windows->edit->Frame());
}

TEST_F(WalRanges, TheDumpWritesDocumentTextOnlyAtTheHeavyDebugLevel) {
    ASSERT_TRUE(load(threeWords));
    // The tracked insertion gives the dump a revision to list, so word text ("alpha") and revision
    // text ("secret") are checked separately.
    doc->SetTrackRevisions(true);
    doc->Range(0, 0)->InsertBefore("secret ");
    doc->SaveAs(temp.file("Local_1.doc"));
    logs.traceLevel = 2;
    highlight->LogWalRanges("before");
    EXPECT_TRUE(detail().contains("WalRanges (before)"));
    EXPECT_TRUE(detail().contains("Revisions (before)"));
    // The absence checks come before the dump at level 4, which writes these same words to the
    // log.
    EXPECT_FALSE(detail().contains("alpha"));
    EXPECT_FALSE(detail().contains("secret"));
    logs.traceLevel = 4;
    highlight->LogWalRanges("after");
    EXPECT_TRUE(detail().contains("alpha"));
    EXPECT_TRUE(detail().contains("secret"));
    // Dumping must not leave the document under another name.
    EXPECT_EQ(doc->FullName(), temp.file("Local_1.doc"));
}

TEST_F(WalRanges, WordNumbersCountFromPositionOne) {
    ASSERT_TRUE(load({{"one", 0, 0.2}, {"two", 0.2, 0.4}, {"three", 0.4, 0.6}, {"four", 0.6, 0.8}}));
    // Slots count from 0 and word numbers from 1, so slot 2 is word 3.
    EXPECT_EQ(highlight->nfnRangeStartWord(highlight->WalRange(2)), 3);
}

}  // namespace

namespace {

// A dictation made by the sample generator: its alignment read by the reader over its own
// recognizer's draft.
TEST_F(WalRanges, TheGeneratedDictationsWordsEachHaveTheirRange) {
    for (const char* tool : {"python3", "espeak-ng", "sox"})
        if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty()) GTEST_SKIP() << tool << " is missing";
    QProcess generator;
    generator.start("python3", {QUILLON_SOURCE_DIR "/scripts/make-sample-dictations", "--data", temp.path(), "--set", "tiny"});
    if (!generator.waitForFinished(60000) || generator.exitCode() != 0) GTEST_SKIP() << "the sample generator cannot run here";
    wal->setBytesPerSecond(8000);
    // The length allows for ten minutes: 8000 * 600 = 4,800,000 bytes.
    wal->setWAVFileLen(8000 * 600);
    // The reader answers 0 on success.
    ASSERT_EQ(wal->ReadWalFile(temp.file("queue/101/Local_101.wal")), 0);
    const auto draft = app.Documents().Open(temp.file("queue/101/Local_101.doc"));
    // The opened draft replaces the fixture's document before Setup and the build, so the ranges
    // are made in the text that the alignment belongs to.
    highlight->setWordDocument(draft);
    highlight->Setup(app, wal, chlRangeType::chlWord, 1, 0, 0);
    ASSERT_TRUE(highlight->InitializeWalRangeArray());
    const qint32 n = wal->NumVisibleWalRecs();
    ASSERT_GT(n, 0);
    ASSERT_EQ(highlight->NumWalRanges(), n);
    const qint32 first = wal->FirstVisibleWalRec();
    // The words of the first paragraph stand where the draft has them (the reader counts a
    // paragraph mark as two characters, the draft as one, so later paragraphs drift).
    bool firstParagraph = true;
    for (qint32 k = 0; k < n; ++k) {
        const auto record = wal->SetCurrentWalRecord(first + k);
        ASSERT_EQ(record->RangeIndex(), k);
        const auto range = highlight->WalRange(k);
        ASSERT_TRUE(range) << k;
        EXPECT_EQ(range->Start(), record->StartPos()) << k;
        // Once a new paragraph is met the flag stays false, and that record's own text is already
        // left out. Starts are compared for all words, texts only in the first paragraph.
        firstParagraph = firstParagraph && !record->IsNewParagraph();
        if (firstParagraph) { EXPECT_EQ(range->Text().trimmed(), wal->CurrentWord().trimmed()) << k; }
    }
    EXPECT_EQ(highlight->WalRange(n), nullptr);
}

}  // namespace
