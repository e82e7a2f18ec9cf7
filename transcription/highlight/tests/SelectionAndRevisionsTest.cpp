// From the cursor to a word and its audio, and the re-alignment after tracked insertions.
#include "HighlightFixture.h"

#include "native/speedprobe/WalRecord.h"
#include "platform/runtime/Clock.h"
#include "platform/word/Range.h"
#include "transcription/audio/modWavePlayer.h"

#include <QFile>

using namespace highlighttest;

namespace {

// Every test here starts from three words with gaps of five characters, wide enough to tell a
// word's edge from the inside of a gap. The load leaves one character between words, so bravo
// first stands at 6, and four added spaces bring it to 10.
struct Selection : Highlight {
    // Three words at 0-5, 10-15 and 20-25.
    void SetUp() override {
        ASSERT_TRUE(load({{"alpha", 0, 0.5}, {"bravo", 0.5, 1.0}, {"charl", 1.0, 1.5}}));
        // The ranges already built must move with the inserted text; the two asserts below check
        // that. The order counts: 15 is bravo's end only once this first insertion has shifted it
        // from 6-11 to 10-15.
        doc->Range(5, 5)->InsertAfter("    ");
        doc->Range(15, 15)->InsertAfter("    ");
        ASSERT_EQ(highlight->WalRange(1)->Start(), 10);
        ASSERT_EQ(highlight->WalRange(2)->End(), 25);
    }
    // The search returns nothing; its result is the list's current record, which is read back here
    // as a slot number of the range array.
    qint32 wordAt(qint32 s, bool before = true) {
        highlight->SetWalRecNearestSelection(s, before);
        return wal->CurrentVisibleWalRecord()->RangeIndex();
    }
};

// Both ends belong to the word, so 10 and 15 give word 1. The gaps do not follow distance: 7 gives
// word 0, and 17 gives word 2 although bravo's end at 15 is nearer than charl's start at 20.
// Positions outside the text end at the first or last word.
TEST_F(Selection, TheSearchTakesBothEndsOfAWordAndMeetsItsBoundsInGaps) {
    const struct {
        qint32 s;
        qint32 word;
    } cases[] = {{12, 1}, {10, 1}, {15, 1}, {7, 0}, {17, 2}, {3, 0}, {-4, 0}, {30, 2}};
    for (const auto& c : cases) {
        EXPECT_EQ(wordAt(c.s, true), c.word) << c.s;
        // The flag changes nothing in this search, so both values share one expected word.
        EXPECT_EQ(wordAt(c.s, false), c.word) << c.s;
    }
}

TEST_F(Selection, TheAudioOffsetIsTheWordsStartAndTheCurrentRecordIsRestored) {
    // The third word is made current because the lookup at 12 lands on the second; a lookup that
    // left its own record current would show up in the last check.
    wal->SetCurrentWalRecord(wal->FirstVisibleWalRec() + 2);
    const qint32 before = wal->CurrentVisibleWalRecord()->Index();
    const qint32 offset = highlight->GetAudioOffsetFromSelection(12, false);
    EXPECT_EQ(offset, 8000);  // half a second at 16000 bytes a second
    EXPECT_EQ(wal->CurrentVisibleWalRecord()->Index(), before);
}

TEST_F(Selection, WithNoWordRangesTheCurrentRecordStaysAsItIs) {
    ASSERT_TRUE(load({{"pause", 0, 1, 0.75, -2}}));
    // The record loaded above makes no word range, so the search has nothing to choose from and
    // the offset must fall back to the one the list already has.
    ASSERT_EQ(highlight->NumWalRanges(), 0);
    const qint32 before = wal->CurrentWalRecord()->Index();
    const qint32 offset = wal->CurrentAudioOffset();
    highlight->SetWalRecNearestSelection(3, true);
    EXPECT_EQ(wal->CurrentWalRecord()->Index(), before);
    EXPECT_EQ(highlight->GetAudioOffsetFromSelection(3), offset);
}

// Here a word's end counts as gap: 15 gives word 1 with the flag true and word 2 with it false,
// where the other search gives word 1 for both. Past the last word, at 30, there is no word after,
// so both answers are word 2.
TEST_F(Selection, TheOlderSearchGivesAWordsEndToTheGapAndLetsBeforeDecideGaps) {
    const struct {
        qint32 s;
        qint32 before, after;
    } cases[] = {{12, 1, 1}, {10, 1, 1}, {15, 1, 2}, {5, 0, 1}, {7, 0, 1}, {17, 1, 2}, {30, 2, 2}};
    for (const auto& c : cases) {
        highlight->SetWalRecNearestSelectionOld(c.s, true);
        EXPECT_EQ(wal->CurrentVisibleWalRecord()->RangeIndex(), c.before) << c.s;
        highlight->SetWalRecNearestSelectionOld(c.s, false);
        EXPECT_EQ(wal->CurrentVisibleWalRecord()->RangeIndex(), c.after) << c.s;
    }
}

TEST_F(Selection, TheSelectionBasedHighlightMovesAndColoursTheSelection) {
    app.Selection().SetRange(12, 12);
    EXPECT_EQ(highlight->nfnSelectionWordNum(), 2) << "counted from character 1";
    // The argument is a length in characters: from 12 the selection grows to 15, and UnHighlight
    // collapses it to its start again.
    highlight->Highlight(3);
    EXPECT_EQ(app.Selection().Start(), 12);
    EXPECT_EQ(app.Selection().End(), 15);
    highlight->UnHighlight();
    EXPECT_EQ(app.Selection().End(), 12);
    highlight->setHighlightOn(false);
    highlight->Highlight(3);
    EXPECT_EQ(app.Selection().End(), 12) << "nothing while the highlight is off";
    highlight->setHighlightOn(true);

    highlight->setHighlightBackground(65280);
    highlight->setHighlightForeground(255);
    // These word numbers count from zero, so 1 is bravo at 10-15. The move takes the next number
    // as the current one and steps the next to 2, which is why the second call reaches charl.
    highlight->setNextStartWordWAL(1);
    app.Selection().SetRange(0, 0);
    highlight->MoveHighlightOld(1);
    EXPECT_EQ(doc->Range(10, 15)->Font()->ShadingBackground(), 65280);
    EXPECT_EQ(doc->Range(10, 15)->Font()->Color(), 255);
    EXPECT_EQ(highlight->CurrentStartWordWAL().toInt(), 1);
    EXPECT_EQ(highlight->NextStartWordWAL().toInt(), 2);
    EXPECT_EQ(app.Selection().End(), app.Selection().Start()) << "the selection is collapsed again";
    EXPECT_TRUE(app.ScreenUpdating());
    highlight->MoveHighlightOld(1);
    EXPECT_EQ(doc->Range(10, 15)->Font()->Color(), qint32(0xFF000000)) << "the word before goes back to automatic";
    EXPECT_EQ(doc->Range(20, 25)->Font()->Color(), 255);

    // At the first word there is nothing to go back to.
    highlight->setCurrentRange(doc->Range(0, 5));
    // Going back is tried from inside the first word, with the current range and number set by
    // hand, and the cursor must stay at 3.
    highlight->setCurrentStartWordWAL(1);
    app.Selection().SetRange(3, 3);
    highlight->MoveHighlightUsingSelection(-1);
    EXPECT_EQ(app.Selection().Start(), 3);
}

TEST_F(Selection, WordNumberPropertiesRoundHalvesToEvenAndKeepTheirValueOnABadOne) {
    // Rounding halves up would give 3 here; the even neighbour is 2.
    highlight->setCurrentStartWordWAL(2.5);
    EXPECT_EQ(highlight->CurrentStartWordWAL().toInt(), 2);
    highlight->setNextStartWordDOC(QString("7"));
    EXPECT_EQ(highlight->NextStartWordDOC().toInt(), 7);
    highlight->setNextStartWordDOC(QString("seven"));
    EXPECT_EQ(highlight->NextStartWordDOC().toInt(), 7);
    // The count covers the whole test, so neither the set-up nor the two good assignments may
    // prompt; only "seven" does.
    ASSERT_EQ(prompts.shown().size(), 1u);
    EXPECT_TRUE(prompts.shown()[0].text.contains("in QNMTTranscription.cHighlightRange.NextStartWordDOC."));
    highlight->setNextRange(doc->Range(20, 25));
    EXPECT_EQ(highlight->NextRange()->Start(), 20);
}

using Revisions = Highlight;

TEST_F(Revisions, InsertionsShiftTheWordsAndTheViewIsPutBack) {
    ASSERT_TRUE(load({{"alpha", 0, 0.5}, {"bravo", 0.5, 1.0}}));
    doc->SetTrackRevisions(true);
    doc->Range(0, 0)->InsertBefore("Dr. ");
    // A tracked deletion only marks its character, so alpha still reads in full below and only the
    // four inserted characters shift the words.
    doc->Range(7, 7)->Delete();
    // ReSynch corrects the positions in the list and the rebuild then makes ranges from them.
    // Without the correction word 0 would be built at 0-5 and read "Dr. a".
    ASSERT_TRUE(highlight->ReSynch());
    ASSERT_TRUE(highlight->InitializeWalRangeArray());
    EXPECT_EQ(highlight->WalRange(0)->Text(), "alpha");
    EXPECT_EQ(highlight->WalRange(1)->Text(), "bravo");
    EXPECT_TRUE(app.ScreenUpdating());
    EXPECT_FALSE(doc->ShowRevisions());
}

// Two insertions give two revisions, and each pass switches on just one of the two faults, so each
// message can be tied to its cause.
TEST_F(Revisions, CorruptRevisionsAnswerFalseAndApplyNothing) {
    for (const bool duplicate : {true, false}) {
        ASSERT_TRUE(load({{"alpha", 0, 0.5}, {"bravo", 0.5, 1.0}}));
        doc->SetTrackRevisions(true);
        doc->Range(0, 0)->InsertBefore("one ");
        doc->Range(doc->Range()->End() - 1, doc->Range()->End() - 1)->InsertBefore(" two");
        app.faults().duplicateRevisionIndex = duplicate;
        app.faults().revisionStartAfterEnd = !duplicate;
        EXPECT_FALSE(highlight->ReSynch()) << duplicate;
        app.faults() = {};
        EXPECT_TRUE(app.ScreenUpdating());
        EXPECT_FALSE(doc->ShowRevisions());
        EXPECT_TRUE(detail().contains(duplicate ? "Duplicate indexes" : "start > end.")) << duplicate;
        // Nothing was applied: the words stay where the list had them.
        ASSERT_TRUE(highlight->InitializeWalRangeArray());
        // The text now begins with "one ", yet the word is still built at 0, which shows that no
        // part of the shift reached the list.
        EXPECT_EQ(highlight->WalRange(0)->Start(), 0);
        // Tracking goes off first, so that emptying the text really removes it instead of adding a
        // deletion mark; the next pass then loads into an empty document.
        doc->SetTrackRevisions(false);
        doc->AcceptAllRevisions();
        doc->Range()->SetText(QString());
    }
}

TEST_F(Revisions, DeletionsAreFoundAndTheRevisionLogWithholdsTextBelowHeavyDebug) {
    ASSERT_TRUE(load({{"alpha", 0, 0.5}, {"bravo", 0.5, 1.0}}));
    app.Options().SetDefaultFilePath(0, temp.path());
    // The fixed time makes both the log's file name and the stamp in its lines predictable.
    rt::ClockOverride clock([] { return QDateTime(QDate(2007, 3, 5), QTime(14, 2, 9)); });
    doc->SetTrackRevisions(true);
    doc->Range(0, 0)->InsertBefore("a\rb12");
    doc->Range(6, 9)->Delete();
    qint32 length = 0;
    EXPECT_TRUE(highlight->bfnRevisionsContainDeletion(doc->Revisions(), length).toBool());
    // Five inserted characters and the three marked as deleted make 8.
    EXPECT_EQ(length, 8);
    struct Dictation : modWavePlayer::DictationDocument {
        QString CustomProperty(const QString&) override { return "Local_12.doc"; }
        QString Name() override { return "Local_12.doc"; }
        QString Path() override { return {}; }
    };
    modWavePlayer::setWordDocument(std::make_shared<Dictation>());
    // Revisions count from 1, and the insertion at the start of the text comes first.
    const auto insertion = doc->Revisions().Item(1);
    logs.traceLevel = 2;
    highlight->LogRevisionInfo(*insertion);
    logs.traceLevel = 4;
    highlight->LogRevisionInfo(*insertion);
    QFile file(highlight->RevisionLogFile());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << highlight->RevisionLogFile().toStdString();
    // Each entry ends with a line break, so the empty piece after the last one is skipped and two
    // calls give two lines.
    const QStringList lines = QString::fromUtf8(file.readAll()).split("\r\n", Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 2);
    EXPECT_FALSE(lines[0].contains("b12"));
    // The fields are kind, start, end, text and time, parted by tabs. The paragraph mark is
    // written as ^P, which keeps an entry on one line.
    EXPECT_EQ(lines[1], "Insert\t0\t5\ta^Pb12\t20070305140209");
    EXPECT_TRUE(highlight->RevisionLogFile().endsWith("/QNRevLogLocal_12_140209.txt"));
    // The dictation document is shared by the whole module, so it is taken away again before other
    // tests run.
    modWavePlayer::setWordDocument(nullptr);
}

}  // namespace
