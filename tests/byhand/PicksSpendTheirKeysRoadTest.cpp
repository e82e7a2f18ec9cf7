// The key that picks in a list, or answers a box, is spent there, by hand: Return on a
// criterion of the open list never also breaks the report's paragraph, the name typed at once
// after the picker's key goes into the picker, and a No to closing the dictation leaves the
// report taking her keys. Each day ends at what the servlet stores.
#include "ReviewerFixture.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

using namespace byhand;

const QString kPicker = QStringLiteral("^SmartCombobox$");

// The text of a rich-text file as a reader sees it, each paragraph's end read as "¶" and the
// names of the bookmarks left out.
QString textWithParagraphs(const QByteArray& rtf) {
    QString marked = QString::fromLatin1(rtf);
    marked.replace(QRegularExpression(QStringLiteral("\\\\par(?![a-z]) ?")), QStringLiteral("¶"));
    return plainText(marked.toLatin1()).remove(QRegularExpression(QStringLiteral("\\\\\\*\\w*bkmk\\d+")));
}

class PicksSpendTheirKeys : public ByHandReviewer {
protected:
    bool pickerShows(int ms) const { return !shownAt(kPicker, {}, ms).isNull(); }
    bool pickerGone() const { return waitFor([&] { return shownAt(kPicker, {}, 0).isNull(); }, 10000); }
};

// The version 9 QA reviewer on 115 grades three places of the first sentence: "Pu", Down and
// Return in the open list; "xyz" and Return (the list opens, saying no criterion has the
// name) and Return on the first criterion; and, with the caret inside "two", "Formatting" typed
// at once after Alt+\. Each pick adds one row and one mark, the mark before its word, and no
// Return reaches the report: the uploaded markup has no paragraph's end after any mark.
TEST_F(PicksSpendTheirKeys, AReturnThatPicksInTheListNeverBreaksTheReport) {
    ASSERT_NO_FATAL_FAILURE(startTheProgram(QStringLiteral("qa9"), QStringLiteral("states")));
    ASSERT_EQ(getNext(), QStringLiteral("115"));
    ASSERT_NO_FATAL_FAILURE(clickIntoTheDocument());
    ASSERT_TRUE(x->key({QStringLiteral("ctrl+Home"), QStringLiteral("ctrl+Right"), QStringLiteral("ctrl+Right"),
                        QStringLiteral("ctrl+Right")}));
    ASSERT_TRUE(x->key({QStringLiteral("alt+backslash")}));
    ASSERT_TRUE(pickerShows(10000)) << "no criteria picker";
    ASSERT_TRUE(x->type(QStringLiteral("Pu")));
    ASSERT_TRUE(x->key({QStringLiteral("Down")}));
    ASSERT_TRUE(x->key({QStringLiteral("Return")}));
    ASSERT_TRUE(pickerGone()) << "the pick left the picker open";
    ASSERT_TRUE(waitFor([&] { return errorRows().size() == 1; }, 10000)) << errorRows().join(", ").toStdString();

    ASSERT_TRUE(x->key({QStringLiteral("ctrl+Right")}));
    ASSERT_TRUE(x->key({QStringLiteral("alt+backslash")}));
    ASSERT_TRUE(pickerShows(10000)) << "no criteria picker";
    ASSERT_TRUE(x->type(QStringLiteral("xyz")));
    ASSERT_TRUE(x->key({QStringLiteral("Return")}));
    QThread::msleep(XSession::kReadingMs);
    ASSERT_TRUE(x->key({QStringLiteral("Return")}));
    ASSERT_TRUE(pickerGone()) << "Return in the list left the picker open";
    ASSERT_TRUE(waitFor([&] { return errorRows().size() == 2; }, 10000)) << errorRows().join(", ").toStdString();

    ASSERT_TRUE(x->key({QStringLiteral("ctrl+Right"), QStringLiteral("Right"), QStringLiteral("Right")}));
    ASSERT_TRUE(x->key({QStringLiteral("alt+backslash")}));
    ASSERT_TRUE(x->type(QStringLiteral("Formatting")));
    ASSERT_TRUE(x->key({QStringLiteral("Return")}));
    ASSERT_TRUE(waitFor([&] { return errorRows().size() == 3; }, 10000)) << errorRows().join(", ").toStdString();
    ASSERT_TRUE(pickerGone()) << "the pick left the picker open";

    ASSERT_NO_FATAL_FAILURE(uploadTheReview(QStringLiteral("115")));
    const QString text = textWithParagraphs(uploadedMarkup(QStringLiteral("115")));
    EXPECT_TRUE(text.contains(QStringLiteral("The patient is [Punctuation]a [Misspelled word]sixty [Formatting]two year old man")))
        << text.left(400).toStdString();
    EXPECT_FALSE(text.contains(QRegularExpression(QStringLiteral("\\][^\\[¶ ]*¶")))) << "a Return reached the report: "
                                                                                     << text.left(400).toStdString();
    EXPECT_EQ(text.count(QStringLiteral("Formatting")), 1) << "the name typed reached the report: " << text.left(400).toStdString();
}

// The transcriptionist on 101 presses Alt+N and answers No to closing it: she is where she
// was, and the sentence she types then is in 101's report, with no notice of keys not taken.
TEST_F(PicksSpendTheirKeys, AfterNoToClosingTheDictationTheReportTakesHerKeys) {
    ASSERT_NO_FATAL_FAILURE(startTheProgram());
    ASSERT_EQ(getNext(), QStringLiteral("101"));
    ASSERT_NO_FATAL_FAILURE(clickIntoThePageAwayFromItsMiddle());
    ASSERT_TRUE(x->key({QStringLiteral("alt+n")}));
    ASSERT_NO_FATAL_FAILURE(answer(QStringLiteral("^Quillon MT$"),
                                   QStringLiteral("Do you want to close the current Quillon file and open the next\\?"),
                                   QStringLiteral("alt+n")));
    ASSERT_TRUE(closed(QStringLiteral("^Quillon MT$"))) << "No left the box up";
    QThread::msleep(XSession::kReadingMs);
    ASSERT_TRUE(x->type(QStringLiteral(" Kept after the No.")));
    EXPECT_TRUE(notTakenNotice(2000).isEmpty()) << notTakenNotice(0).toStdString();
    EXPECT_EQ(idInCaption(), QStringLiteral("101"));
    const QString text = uploadAndReadTheStoredDocument(QStringLiteral("101"));
    EXPECT_TRUE(text.contains(QStringLiteral(" Kept after the No."))) << text.right(300).toStdString();
}

// The transcriptionist on 101 presses Alt+Q and types on at once: the keys go into no text,
// and the notice that tells them stands in the queue window she is looking at, over its
// legend, until she acts.
TEST_F(PicksSpendTheirKeys, KeysTypedOnPastTheQueueWindowAreToldInIt) {
    ASSERT_NO_FATAL_FAILURE(startTheProgram());
    ASSERT_EQ(getNext(), QStringLiteral("101"));
    ASSERT_NO_FATAL_FAILURE(clickIntoThePageAwayFromItsMiddle());
    ASSERT_TRUE(x->key({QStringLiteral("alt+q")}));
    ASSERT_TRUE(x->type(QStringLiteral("abcde")));
    const QString queue = x->waitForWindow(QStringLiteral("^Quillon MT - Dictations in the Queue$"), 20000, {window});
    ASSERT_FALSE(queue.isEmpty()) << "no work-queue window";
    ASSERT_FALSE(notTakenNotice().isEmpty()) << "the keys were not told: " << whatShows();
    const auto inTheQueue = [&] {
        for (const Shown& widget : shown())
            if (widget.name == QLatin1String("lblNotTaken") && widget.window == queue) return widget.caption;
        return QString();
    };
    EXPECT_TRUE(waitFor([&] { return inTheQueue().contains(QStringLiteral("abcde")); }, 5000))
        << "the notice is not in the queue window: " << whatShows();
    ASSERT_TRUE(x->activate(queue));
    ASSERT_TRUE(x->key({QStringLiteral("alt+e")}));
    ASSERT_TRUE(closed(QStringLiteral("^Quillon MT - Dictations in the Queue$"))) << "Alt+E left the queue window up";
}

// The transcriptionist on 101 presses Alt+Shift+E: the header's summary stands in its place;
// a second Alt+Shift+E hides it, as the status bar says, and the header is back. What she
// types then goes on in the text, where she was.
TEST_F(PicksSpendTheirKeys, AltShiftEHidesTheSummaryItShowed) {
    ASSERT_NO_FATAL_FAILURE(startTheProgram());
    ASSERT_EQ(getNext(), QStringLiteral("101"));
    ASSERT_NO_FATAL_FAILURE(clickIntoThePageAwayFromItsMiddle());
    ASSERT_TRUE(x->key({QStringLiteral("alt+shift+e")}));
    ASSERT_TRUE(waitFor([&] { return shownAt(kMrnField, {}, 0).isNull(); }, 10000)) << "the summary did not replace the header";
    ASSERT_TRUE(x->key({QStringLiteral("alt+shift+e")}));
    ASSERT_FALSE(shownAt(kMrnField, {}, 10000).isNull()) << "the second Alt+Shift+E left the summary up: " << whatShows();
    ASSERT_TRUE(x->type(QStringLiteral(" Typed after the summary.")));
    const QString text = uploadAndReadTheStoredDocument(QStringLiteral("101"));
    EXPECT_TRUE(text.contains(QStringLiteral(" Typed after the summary."))) << text.right(300).toStdString();
}

}  // namespace
