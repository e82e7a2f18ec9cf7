/*
 * Drives the two steps of splitting a dictation against a fake session: SplitDictationData asks
 * the user and returns a record, and SaveSegment uses that record to write the segment files. The
 * tests set the session's audio position and highlight, queue the message box answers, then read
 * the record, the messages and the session's calls. A split point comes from the audio alone when
 * words are not tracked, and otherwise from the cursor in the text.
 */
#include "AddinFixture.h"

#include "platform/word/Range.h"

#include <QFile>

namespace {
// The values a Windows message box returns for Yes and No.
constexpr qint32 kYes = 6, kNo = 7;
}

TEST_F(AddinFixture, AnAudioSplitAnsweredNoIsRetriedAndNothingIsSaved) {
    ASSERT_EQ(load(newDocument()), "");
    sessions[0]->trackWords = false;
    // In milliseconds: 61.5 seconds is shown as 01:02 in the question, so the half second is
    // rounded up here.
    sessions[0]->audioPosition = 61500;
    answers = {kNo};
    auto record = connector->SplitDictationData(false);
    EXPECT_EQ(record->Action, SplitAction::Retry);
    EXPECT_TRUE(record->ErrorMessage().isEmpty());
    EXPECT_FALSE(record->DictationIsRecognized);
    EXPECT_EQ(messages.last(), "Do you want to split this dictation at 01:02 of the dictation and upload it?");

    sessions[0]->audioPosition = 0;   // nothing chosen yet
    record = connector->SplitDictationData(false);
    EXPECT_EQ(record->Action, SplitAction::Retry);
    EXPECT_EQ(messages.last(), "The audio is currently at the beginning of the dictation.  Please position the audio at "
                               "the spot where you want to split this dictation.");
}

TEST_F(AddinFixture, ATextSplitKeepsTheWholeDocumentAsideAndOnlyTheFirstSegmentVisible) {
    auto doc = newDocument("First part. Second part.");
    ASSERT_EQ(load(doc), "");
    FakeSession& s = *sessions[0];
    s.audioPosition = 4000;
    // "First part." is 11 characters long, so the split falls just after its full stop, and the
    // record's SegmentRangeEnd must be the same 11.
    s.highlightEnd = 11;
    answers = {kYes};
    auto record = connector->SplitDictationData(false);
    // Stops the test here if the split was not made, since SaveSegment below works from this
    // record.
    ASSERT_EQ(record->Action, SplitAction::DoSplit) << record->ErrorMessage().toStdString();
    EXPECT_EQ(record->SegmentRangeEnd, 11);
    EXPECT_EQ(record->DictationAudioEnd, 300000);
    EXPECT_TRUE(record->DictationIsRecognized);

    connector->SaveSegment(false, record);
    EXPECT_TRUE(record->ErrorMessage().isEmpty()) << record->ErrorMessage().toStdString();
    EXPECT_EQ(record->NextSegmentHolderFile, download("SegmentAfter_Local_123.doc"));
    // QFile reports size 0 for a file that does not exist, so this checks both that each file is
    // there and that it has content.
    for (const char* name : {"Local_123.doc.cpy", "SegmentAfter_Local_123.doc"})
        EXPECT_TRUE(QFile(download(name)).size() > 0) << name;
    QFile text(download("Local_123.xrn"));
    ASSERT_TRUE(text.open(QIODevice::ReadOnly));
    const QString saved = QString::fromLatin1(text.readAll());
    EXPECT_TRUE(saved.startsWith("First part.")) << saved.toStdString();
    EXPECT_FALSE(saved.contains("Second")) << saved.toStdString();
}

// The cursor decides a recognized dictation's split point, and the audio goes there to be
// checked; a split answered No, or refused at the beginning, puts the audio back where the
// user was listening. A split made leaves it at the cursor.
TEST_F(AddinFixture, ATextSplitNotMadeLeavesTheAudioWhereItWas) {
    ASSERT_EQ(load(newDocument("First part. Second part.")), "");
    FakeSession& s = *sessions[0];
    // Where the user was listening before the split; the position to be restored, distinct from
    // audioPosition, which stands for the audio at the cursor.
    s.played = 42250;
    s.highlightEnd = 11;
    // Keeps just the two kinds of call that move the audio, in order, so other calls to the
    // session do not affect the comparison.
    const auto movesSince = [&](qsizetype from) {
        QStringList moves;
        for (const QString& call : s.calls.mid(from))
            if (call.startsWith("MoveHighlightToSelection") || call.startsWith("SetAudioPosition")) moves << call;
        return moves;
    };
    struct Case {
        const char* name;
        qint32 audioAtCursor;
        std::vector<qint32> answers;
        SplitAction action;
        QStringList moves;
    };
    const Case cases[] = {
        {"answered No", 4000, {kNo}, SplitAction::Retry, {"MoveHighlightToSelection", "SetAudioPosition 42250"}},
        {"cursor at the beginning", 0, {}, SplitAction::Retry, {"MoveHighlightToSelection", "SetAudioPosition 42250"}},
        {"answered Yes", 4000, {kYes}, SplitAction::DoSplit, {"MoveHighlightToSelection"}},
    };
    for (const Case& c : cases) {
        s.audioPosition = c.audioAtCursor;
        answers = c.answers;
        // The cases share one session whose call list keeps growing, so each looks only at the
        // calls made after this point.
        const qsizetype from = s.calls.size();
        const auto record = connector->SplitDictationData(false);
        EXPECT_EQ(record->Action, c.action) << c.name;
        EXPECT_EQ(movesSince(from), c.moves) << c.name;
    }
}

// The cursor before the first word: its audio may begin after the start, but no text lies
// before the split point; the split is refused as one at the beginning, and nothing is asked.
TEST_F(AddinFixture, ATextSplitWithNoTextBeforeTheCursorIsRefused) {
    ASSERT_EQ(load(newDocument("First part. Second part.")), "");
    FakeSession& s = *sessions[0];
    // Not zero, so a check of the audio position alone would let this split through; the empty
    // highlight range is what refuses it.
    s.audioPosition = 480;
    s.highlightStart = 0;
    s.highlightEnd = 0;
    // Yes is queued so that a question asked by mistake would lead to DoSplit and fail the check
    // on Action.
    answers = {kYes};
    const auto record = connector->SplitDictationData(false);
    EXPECT_EQ(record->Action, SplitAction::Retry);
    EXPECT_TRUE(record->ErrorMessage().isEmpty()) << record->ErrorMessage().toStdString();
    ASSERT_FALSE(messages.isEmpty());
    EXPECT_EQ(messages.last(), "The cursor is currently at the beginning of the dictation.  Please position the cursor at "
                               "the spot where you want to split this dictation.");
    // Looks at every message, as the question could have come before the last one.
    for (const QString& shown : messages) EXPECT_FALSE(shown.startsWith("Do you want to split")) << "the split was offered";
}

// Nothing is loaded here, yet both calls must hand back a record carrying the error. SaveSegment
// is given a null pointer and has to put a new record in it.
TEST_F(AddinFixture, SplitMembersBeforeASessionReportThroughTheRecord) {
    auto record = connector->SplitDictationData(false);
    EXPECT_EQ(record->Action, SplitAction::Retry);
    EXPECT_TRUE(record->ErrorMessage().contains("Unable to retrieve data necessary to split this dictation."));
    std::shared_ptr<clsSplitData> none;
    connector->SaveSegment(false, none);
    ASSERT_TRUE(none);
    EXPECT_TRUE(none->ErrorMessage().contains("Unable to retrieve data necessary to save the documents needed to split"));
    // Minutes run past 59 instead of turning into hours. The half second is dropped here, while
    // 61.5 seconds became 01:02 above; both results agree with rounding a half to the even second.
    EXPECT_EQ(addin::clsQuillonDoc::sfnAudioInMinutesAndSeconds(3600.5), "60:00");
}
