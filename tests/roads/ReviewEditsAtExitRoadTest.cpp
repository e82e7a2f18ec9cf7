// An MT reviewer's edit of the text, not yet sent, at the exit, by hand: the word she typed
// into 113 is asked about, Yes keeps 113 locked to her with the word in its document on the
// computer, and the next login's upload carries the word to the servlet.
#include "ReviewerFixture.h"

#include <gtest/gtest.h>

namespace {

using namespace roads;

const QString kReviewed = QStringLiteral("113");
const QString kTyped = QStringLiteral(" Zebrafinch");
// Her edit is no grade: the upload asks as for a review she did not grade.
const QString kUngradedQuestion = QStringLiteral(
    "^You have not specified any grades for this dictation\\. The MT will receive a score of 100%\\. "
    "Are you sure you want to upload the transcription\\?$");

class ReviewEditsAtExit : public RoadReviewer {
protected:
    QByteArray documentOnTheComputer() const {
        return readAll(appFolder() + QStringLiteral("/Downloads/Local_") + kReviewed + QStringLiteral(".doc"));
    }
};

TEST_F(ReviewEditsAtExit, HerTypedWordIsAskedAboutKeptWithTheDictationAndSentAtTheNextLogin) {
    ASSERT_NO_FATAL_FAILURE(startTheProgram(QStringLiteral("mtreview"), QStringLiteral("states")));
    ASSERT_EQ(getNext(), kReviewed);
    ASSERT_NO_FATAL_FAILURE(typeAtTheEnd(kTyped));
    ASSERT_FALSE(shownAt(QRegularExpression::escape(kTyped.trimmed()), QStringLiteral("word::StoryView")).isNull())
        << "the word did not reach the text: " << whatShows();

    ASSERT_NO_FATAL_FAILURE(pressExit());
    const QString warning = boxReading(QStringLiteral("^Quillon MT Warning$"),
                                       QStringLiteral("^The dictations below have been partially edited but not uploaded\\.  "
                                                      "They will remain locked to you, mtreview:\\s+113 downloaded: [\\s\\S]*"
                                                      "Keep them for your next login\\?"));
    ASSERT_FALSE(warning.isEmpty()) << "the exit did not ask about her edit: " << whatShows();
    EXPECT_FALSE(windowText(warning).contains(QStringLiteral("117 downloaded"))) << "the untouched 117 was named";
    ASSERT_TRUE(x->activate(warning));
    ASSERT_TRUE(x->key({QStringLiteral("alt+y")}));
    ASSERT_NO_FATAL_FAILURE(expectTheProgramEnded());
    EXPECT_EQ(lockOf(kReviewed), QStringLiteral("mtreview")) << "113 was given up";
    EXPECT_TRUE(lockOf(QStringLiteral("117")).isEmpty()) << "the untouched 117 was kept";
    EXPECT_TRUE(plainText(documentOnTheComputer()).contains(kTyped.trimmed())) << "the computer lost her word";

    ASSERT_NO_FATAL_FAILURE(startTheProgram(QStringLiteral("mtreview"), QStringLiteral("states")));
    ASSERT_EQ(getNext(), kReviewed);
    EXPECT_FALSE(shownAt(QRegularExpression::escape(kTyped.trimmed()), QStringLiteral("word::StoryView")).isNull())
        << "113 came back without her word: " << whatShows();
    ASSERT_NO_FATAL_FAILURE(uploadTheReview(kReviewed, kUngradedQuestion));
    EXPECT_TRUE(plainText(uploadedMarkup(kReviewed)).contains(kTyped.trimmed())) << "her word did not go up";
    EXPECT_TRUE(waitFor([&] { return lockOf(kReviewed).isEmpty(); }, 20000)) << "113 stays locked";
    ASSERT_NO_FATAL_FAILURE(leaveTheProgram());
}

}  // namespace
