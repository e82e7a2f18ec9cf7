// The QA score panel on the offscreen platform with scripted boxes and a recording state
// object: the removal question, the score rules, the hundredths sent, the change reports
// and the comment limit.
#include "dialogarea/qareview/ctlQAReview.h"
#include "editor/tests/EditorTestContext.h"
#include "platform/forms/Control.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

using namespace qareview;

// One object plays both the state and the host, so calls to either side land in one list and their
// order can be checked.
struct Recorder : QAScoreState, QAScoreHost {
    bool CurrentTranscriptionistName(QString& sName) override {
        // On false the name is left untouched, which lets the last test see whether the panel
        // keeps its old label.
        if (!hasRecord) return false;
        sName = QStringLiteral("Mary Typist");
        return true;
    }
    QString CurrentlyEditedUtterance() override { return QStringLiteral("4711"); }
    void AddQADocToAlreadyUploaded(const QString& id) override { calls << "AddQADocToAlreadyUploaded " + id; }
    void PostQAScore(const QString& score, const QString& note) override { calls << "PostQAScore " + score + "|" + note; }
    void PostRemoveQAReview(const QString& id, const QString& status) override {
        calls << "PostRemoveQAReview " + id + " " + status;
    }
    void StartProgressStatus(const QString& status) override { calls << "StartProgressStatus " + status; }
    QStringList calls;
    bool hasRecord = true;
};

class QAScorePanelTest : public editortest::EditorTest {
protected:
    // The subscription exists before Init and InitDisplay, so their reports are caught as well;
    // clearing the list afterwards lets every test begin with no changes.
    QAScorePanelTest() : panel(recorder, recorder) {
        logToAppFolder();
        changedSub = panel.Changed.subscribe([this](bool& b) { changes << b; });
        panel.Init();
        panel.InitDisplay();
        changes.clear();
    }
    // The handler writes into this fixture, so it is unsubscribed before the members go away.
    ~QAScorePanelTest() override { changedSub = {}; }

    Recorder recorder;
    ctlQAReview panel;
    QList<bool> changes;
    com::Subscription changedSub;
};

const QString kQuestion = QStringLiteral(
    "You have not entered a score for this document.  If you do not score this document, it will be removed from the "
    "collection of documents to be reviewed.  Is this what you want to do?");

TEST_F(QAScorePanelTest, ABlankScoreAsksBeforeTheDictationLeavesReview) {
    // Spaces alone count as no score, so this leads to the removal question and not to the numeric
    // check.
    panel.txtScore()->setText(QStringLiteral("   "));
    prompts.answer(prompt::answer::No);
    EXPECT_FALSE(panel.UploadScore());
    EXPECT_EQ(boxTexts(), QStringList{kQuestion});
    EXPECT_TRUE(recorder.calls.isEmpty());

    changes.clear();
    prompts.answer(prompt::answer::Yes);
    EXPECT_TRUE(panel.UploadScore());
    // On Yes the document is first noted as uploaded and then its removal is posted with status 3.
    // No score is posted, and the panel reports itself unchanged once.
    EXPECT_EQ(recorder.calls, (QStringList{"AddQADocToAlreadyUploaded 4711", "PostRemoveQAReview 4711 3"}));
    EXPECT_EQ(changes, QList<bool>{false});
}

TEST_F(QAScorePanelTest, ARemovalQuestionThatCannotBeShownCountsAsNo) {
    // InitDisplay has left the score empty, so the upload reaches the question. With nobody to
    // answer, the document must stay in review.
    prompts.setUnattended(true);
    EXPECT_FALSE(panel.UploadScore());
    EXPECT_TRUE(recorder.calls.isEmpty());
}

TEST_F(QAScorePanelTest, RefusedScoresPostNothingAndKeepTheText) {
    const QString numeric = QStringLiteral("Please enter a numeric score.");
    const QString range = QStringLiteral("Please enter a numeric score between 0 and 100.");
    const QString decimals =
        QStringLiteral("Please enter a numeric score between 0 and 100 with a maximum of 3 decimal places.");
    const struct {
        const char* score;
        QString message;
    } cases[] = {
        {"abc", numeric}, {"-1", range}, {"100.5", range}, {"12.3456", decimals},
        {"1.2345", decimals}, {"100.000", decimals}, {"-0.5", range},
    };
    // The range is checked before the decimals: 100.5 gets the range message. Decimals are judged
    // on the typed text, trailing zeros included: 100.000 is refused although its value is in
    // range, while 100.00 is accepted in the next test.
    for (const auto& c : cases) {
        // Boxes of the previous case are dropped, so the comparison below sees exactly this case's
        // message.
        prompts.clear();
        panel.txtScore()->setText(QString::fromLatin1(c.score));
        EXPECT_FALSE(panel.UploadScore()) << c.score;
        EXPECT_EQ(boxTexts(), QStringList{c.message}) << c.score;
        EXPECT_EQ(panel.txtScore()->text(), QString::fromLatin1(c.score));
    }
    EXPECT_TRUE(recorder.calls.isEmpty());
}

TEST_F(QAScorePanelTest, AcceptedScoresAreSentInHundredthsWithTheCommentAsTyped) {
    // The score times 100 is rounded to a whole number, with halves going to the even neighbour:
    // 0.125 gives 12.5 and sends 12, 0.135 gives 13.5 and sends 14, 12.345 gives 1234.5 and sends
    // 1234. 99.999 gives 9999.9 and sends 10000. Blanks around the number are dropped.
    const struct {
        const char* score;
        const char* sent;
    } cases[] = {
        {"100", "10000"}, {"0", "0"},      {"99.999", "10000"}, {"87.5", "8750"}, {" 42 ", "4200"},
        {"100.00", "10000"}, {"0.125", "12"}, {"0.135", "14"},   {"12.345", "1234"},
    };
    // The outer spaces and the line break must arrive unchanged; unlike the score, the comment is
    // not trimmed.
    panel.txtComment()->setPlainText(QStringLiteral("  Good work\nmostly "));
    for (const auto& c : cases) {
        recorder.calls.clear();
        panel.txtScore()->setText(QString::fromLatin1(c.score));
        EXPECT_TRUE(panel.UploadScore()) << c.score;
        EXPECT_EQ(recorder.calls, (QStringList{"StartProgressStatus Sending score to the database...",
                                               "PostQAScore " + QString::fromLatin1(c.sent) + "|  Good work\nmostly "}))
            << c.score;
    }
    EXPECT_TRUE(prompts.shown().empty());
}

TEST_F(QAScorePanelTest, OnlyTheFirstEditAfterAClearIsReported) {
    // Eight keystrokes over two fields give a single true, so both fields share one changed state.
    // The clear reports false and arms the report again for the next edit.
    QTest::keyClicks(panel.txtScore(), QStringLiteral("87.5"));
    QTest::keyClicks(panel.txtComment(), QStringLiteral("fine"));
    EXPECT_EQ(changes, QList<bool>{true});

    panel.cmdClear()->click();
    EXPECT_EQ(changes, (QList<bool>{true, false}));
    EXPECT_TRUE(panel.txtScore()->text().isEmpty());
    EXPECT_TRUE(panel.txtComment()->toPlainText().isEmpty());

    QTest::keyClicks(panel.txtComment(), QStringLiteral("again"));
    EXPECT_EQ(changes, (QList<bool>{true, false, true}));
}

TEST_F(QAScorePanelTest, AFullCommentWarnsAndRefusesMore) {
    panel.txtComment()->setPlainText(QString(255, QLatin1Char('a')));
    // setPlainText leaves the cursor at the start. Without this move the b would be typed in front
    // and the final endsWith check would fail.
    panel.txtComment()->moveCursor(QTextCursor::End);
    EXPECT_TRUE(prompts.shown().empty());
    // This key brings the comment to 256 characters: it is still accepted, but the warning comes
    // at once. The c after it is refused, so the text still ends in b.
    QTest::keyClicks(panel.txtComment(), QStringLiteral("b"));
    ASSERT_EQ(boxTexts(), QStringList{"Warning: the comment field cannot contain more than 256 characters."});
    QTest::keyClicks(panel.txtComment(), QStringLiteral("c"));
    EXPECT_EQ(panel.txtComment()->toPlainText().size(), 256);
    EXPECT_TRUE(panel.txtComment()->toPlainText().endsWith(QLatin1Char('b')));
}

TEST_F(QAScorePanelTest, InitDisplayShowsWhoseWorkIsReviewedAndClears) {
    EXPECT_EQ(panel.lblTranscriptionist()->text(), QStringLiteral("Mary Typist"));
    QTest::keyClicks(panel.txtScore(), QStringLiteral("5"));
    // Without a current record InitDisplay logs the error and leaves the old name standing, yet it
    // still empties the score and reports false. The true in the list comes from typing the 5.
    recorder.hasRecord = false;
    panel.InitDisplay();
    EXPECT_EQ(panel.lblTranscriptionist()->text(), QStringLiteral("Mary Typist"));
    EXPECT_TRUE(panel.txtScore()->text().isEmpty());
    EXPECT_EQ(changes, (QList<bool>{true, false}));
    EXPECT_TRUE(errorsLogs().contains(QStringLiteral("CurrentUtteranceObject is uninitialized")));

    panel.Display();
    EXPECT_FALSE(panel.isHidden());
    panel.Hide();
    EXPECT_TRUE(panel.isHidden());
}

}  // namespace
