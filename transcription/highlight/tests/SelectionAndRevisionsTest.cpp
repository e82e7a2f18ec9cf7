// From the cursor to a word and its audio, and the re-alignment after tracked insertions.
#include "HighlightFixture.h"

#include "native/speedprobe/WalRecord.h"
#include "platform/runtime/Clock.h"
#include "platform/word/Range.h"
#include "tests/support/QStringPrinter.h"
#include "transcription/audio/modWavePlayer.h"

#include <QFile>

using namespace highlighttest;

namespace {

struct Selection : Highlight {
    // Three words at 0-5, 10-15 and 20-25.
    void SetUp() override {
        ASSERT_TRUE(load({{"alpha", 0, 0.5}, {"bravo", 0.5, 1.0}, {"charl", 1.0, 1.5}}));
        doc->Range(5, 5)->InsertAfter("    ");
        doc->Range(15, 15)->InsertAfter("    ");
        ASSERT_EQ(highlight->WalRange(1)->Start(), 10);
        ASSERT_EQ(highlight->WalRange(2)->End(), 25);
    }
    qint32 wordAt(qint32 s, bool before = true) {
        highlight->SetWalRecNearestSelection(s, before);
        return wal->CurrentVisibleWalRecord()->RangeIndex();
    }
};

TEST_F(Selection, TheSearchTakesBothEndsOfAWordAndMeetsItsBoundsInGaps) {
    const struct {
        qint32 s;
        qint32 word;
    } cases[] = {{12, 1}, {10, 1}, {15, 1}, {7, 0}, {17, 2}, {3, 0}, {-4, 0}, {30, 2}};
    for (const auto& c : cases) {
        EXPECT_EQ(wordAt(c.s, true), c.word) << c.s;
        EXPECT_EQ(wordAt(c.s, false), c.word) << c.s;
    }
}

TEST_F(Selection, TheAudioOffsetIsTheWordsStartAndTheCurrentRecordIsRestored) {
    wal->SetCurrentWalRecord(wal->FirstVisibleWalRec() + 2);
    const qint32 before = wal->CurrentVisibleWalRecord()->Index();
    const qint32 offset = highlight->GetAudioOffsetFromSelection(12, false);
    EXPECT_EQ(offset, 8000);  // half a second at 16000 bytes a second
    EXPECT_EQ(wal->CurrentVisibleWalRecord()->Index(), before);
}

TEST_F(Selection, WithNoWordRangesTheCurrentRecordStaysAsItIs) {
    ASSERT_TRUE(load({{"pause", 0, 1, 0.75, -2}}));
    ASSERT_EQ(highlight->NumWalRanges(), 0);
    const qint32 before = wal->CurrentWalRecord()->Index();
    const qint32 offset = wal->CurrentAudioOffset();
    highlight->SetWalRecNearestSelection(3, true);
    EXPECT_EQ(wal->CurrentWalRecord()->Index(), before);
    EXPECT_EQ(highlight->GetAudioOffsetFromSelection(3), offset);
}

using Revisions = Highlight;

TEST_F(Revisions, InsertionsShiftTheWordsAndTheViewIsPutBack) {
    ASSERT_TRUE(load({{"alpha", 0, 0.5}, {"bravo", 0.5, 1.0}}));
    doc->SetTrackRevisions(true);
    doc->Range(0, 0)->InsertBefore("Dr. ");
    doc->Range(7, 7)->Delete();
    ASSERT_TRUE(highlight->ReSynch());
    ASSERT_TRUE(highlight->InitializeWalRangeArray());
    EXPECT_EQ(highlight->WalRange(0)->Text(), "alpha");
    EXPECT_EQ(highlight->WalRange(1)->Text(), "bravo");
    EXPECT_TRUE(app.ScreenUpdating());
    EXPECT_FALSE(doc->ShowRevisions());
}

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
        EXPECT_EQ(highlight->WalRange(0)->Start(), 0);
        doc->SetTrackRevisions(false);
        doc->AcceptAllRevisions();
        doc->Range()->SetText(QString());
    }
}

TEST_F(Revisions, DeletionsAreFoundAndTheRevisionLogWithholdsTextBelowHeavyDebug) {
    ASSERT_TRUE(load({{"alpha", 0, 0.5}, {"bravo", 0.5, 1.0}}));
    app.Options().SetDefaultFilePath(0, temp.path());
    rt::ClockOverride clock([] { return QDateTime(QDate(2007, 3, 5), QTime(14, 2, 9)); });
    doc->SetTrackRevisions(true);
    doc->Range(0, 0)->InsertBefore("a\rb12");
    doc->Range(6, 9)->Delete();
    qint32 length = 0;
    EXPECT_TRUE(highlight->bfnRevisionsContainDeletion(doc->Revisions(), length).toBool());
    EXPECT_EQ(length, 8);
    struct Dictation : modWavePlayer::DictationDocument {
        QString CustomProperty(const QString&) override { return "Local_12.doc"; }
        QString Name() override { return "Local_12.doc"; }
        QString Path() override { return {}; }
    };
    modWavePlayer::setWordDocument(std::make_shared<Dictation>());
    const auto insertion = doc->Revisions().Item(1);
    logs.traceLevel = 2;
    highlight->LogRevisionInfo(*insertion);
    logs.traceLevel = 4;
    highlight->LogRevisionInfo(*insertion);
    QFile file(highlight->RevisionLogFile());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << highlight->RevisionLogFile().toStdString();
    const QStringList lines = QString::fromUtf8(file.readAll()).split("\r\n", Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 2);
    EXPECT_FALSE(lines[0].contains("b12"));
    EXPECT_EQ(lines[1], "Insert\t0\t5\ta^Pb12\t20070305140209");
    EXPECT_TRUE(highlight->RevisionLogFile().endsWith("/QNRevLogLocal_12_140209.txt"));
    modWavePlayer::setWordDocument(nullptr);
}

}  // namespace
