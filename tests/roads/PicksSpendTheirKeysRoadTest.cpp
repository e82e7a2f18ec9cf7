// The key that picks in a list, or answers a box, is spent there, by hand: Return on a
// criterion of the open list never also breaks the report's paragraph, the name typed at once
// after the picker's key goes into the picker, and a No to closing the dictation leaves the
// report taking her keys. Each day ends at what the servlet stores.
#include "ReviewerFixture.h"

#include <QDir>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

using namespace roads;

const QString kPicker = QStringLiteral("^SmartCombobox$");

// The text of a rich-text file as a reader sees it, each paragraph's end read as "¶" and the
// names of the bookmarks left out.
QString textWithParagraphs(const QByteArray& rtf) {
    QString marked = QString::fromLatin1(rtf);
    marked.replace(QRegularExpression(QStringLiteral("\\\\par(?![a-z]) ?")), QStringLiteral("¶"));
    return plainText(marked.toLatin1()).remove(QRegularExpression(QStringLiteral("\\\\\\*(\\w*bkmk|rerazavo10diruze)\\d+")));
}

class PicksSpendTheirKeys : public RoadReviewer {
protected:
    bool pickerShows(int ms) const { return !shownAt(kPicker, {}, ms).isNull(); }
    bool pickerGone() const { return waitFor([&] { return shownAt(kPicker, {}, 0).isNull(); }, 10000); }
};

// A picker of a review, the three places of the first sentence it is picked at, and what
// goes up of the report.
struct PickerRoad {
    const char* name;
    const char* role;
    const char* id;
    const char* key;       // the key that opens it at the text cursor
    const char* begun;     // a name's start that Down and Return then pick by
    const char* atOnce;    // a criterion's name typed at once after the key
    const char* marked;    // the sentence as the report reads with its three marks
    bool pends;            // its upload pends the dictation again (its reasons stay open)
    const char* textVersion;  // what its text version reads of the sentence; empty when none goes up
};
void PrintTo(const PickerRoad& road, std::ostream* out) { *out << road.name; }

const PickerRoad kPickerRoads[] = {
    {"QACriteria", "qa9", "115", "alt+backslash", "Pu", "Formatting",
     "The patient is [Punctuation]a [Misspelled word]sixty [Formatting]two year old man", false, ""},
    {"PendingReasons", "pending", "110", "alt+shift+v", "Wr", "Audio cut off",
     "Past medical history [Wrong work type]is [Inaudible dictation]significant [Audio cut off]for asthma", true,
     "Past medical history [Wrong work type]is [Inaudible dictation]significant [Audio cut off]for asthma"},
};

class PickedInTheList : public PicksSpendTheirKeys, public ::testing::WithParamInterface<PickerRoad> {
protected:
    const PickerRoad& road() const { return GetParam(); }
    QString id() const { return QLatin1String(road().id); }
    QStringList rows() const { return road().pends ? reasonRows() : errorRows(); }
    // The criteria the sentence is marked with, in its order.
    QStringList picked() const {
        QStringList names;
        for (const QRegularExpressionMatch& mark : QRegularExpression(QStringLiteral("\\[([^\\]]+)\\]")).globalMatch(QLatin1String(road().marked)))
            names << mark.captured(1);
        return names;
    }
    // The grid shows the n-th pick's row (it holds rows before them, and shows the last ones).
    bool showsThePick(int n) const {
        return waitFor([&] { return rows().filter(QRegularExpression(QLatin1Char('^') + QRegularExpression::escape(picked().value(n)) + QStringLiteral(" \\|"))).size() == 1; },
                       10000);
    }
    void openThePicker() {
        ASSERT_TRUE(x->key({QLatin1String(road().key)}));
        ASSERT_TRUE(pickerShows(10000)) << "no picker";
    }
    // Help, opened by F1 over the open picker, is left by Escape: the picker stands again.
    void leaveHelpOpenedFromThePicker() {
        ASSERT_TRUE(x->key({QStringLiteral("F1")}));
        const QString help = x->waitForWindow(QStringLiteral("^Quillon MT Help$"), 20000, {window});
        ASSERT_FALSE(help.isEmpty()) << "F1 brought up no help: " << whatShows();
        ASSERT_TRUE(x->activate(help)) << "help did not take the keyboard: " << whatShows();
        ASSERT_TRUE(x->key({QStringLiteral("Escape")}));
        ASSERT_TRUE(closed(QStringLiteral("^Quillon MT Help$"))) << "Escape left help up";
        ASSERT_TRUE(pickerShows(5000)) << "help closed the picker under it";
    }
    // The upload by its key: the review checked in, or the pending dictation pended again.
    void upload() {
        if (!road().pends) return uploadTheReview(id());
        ASSERT_TRUE(x->activate(window));
        ASSERT_TRUE(x->key({QStringLiteral("alt+shift+u")}));
        ASSERT_TRUE(waitFor([&] { return lastLoggedSoFar(201, id()).queryItemValue(QStringLiteral("operation")) == "4"; }, 30000))
            << id().toStdString() << " was not pended again: " << whatShows();
    }
    // The last upload's file of that pattern, as it reads.
    QByteArray uploaded(const QString& pattern) const {
        const QStringList files = QDir(uploadsOf(id())).entryList({pattern}, QDir::Files, QDir::Name);
        return files.isEmpty() ? QByteArray() : readAll(uploadsOf(id()) + QLatin1Char('/') + files.last());
    }
};

// The reviewer picks at three places of the first sentence: a name begun, help opened from
// the picker by F1 and left by Escape, the name's next letter, Down and Return in the open list; "xyz" and Return (the list opens, saying no criterion has the name) and
// Return on the first criterion; and, with the caret inside a word, a name typed at once after
// the picker's key. Each pick adds one row and one mark, the mark before its word, and no
// Return reaches the report: the uploaded report has no paragraph's end after any mark, and
// its text version reads the sentence on, unbroken.
TEST_P(PickedInTheList, AReturnThatPicksInTheListNeverBreaksTheReport) {
    ASSERT_NO_FATAL_FAILURE(startTheProgram(QLatin1String(road().role), QStringLiteral("states")));
    ASSERT_EQ(getNext(), id());
    ASSERT_NO_FATAL_FAILURE(clickIntoTheDocument());
    ASSERT_TRUE(x->key({QStringLiteral("ctrl+Home"), QStringLiteral("ctrl+Right"), QStringLiteral("ctrl+Right"),
                        QStringLiteral("ctrl+Right")}));
    ASSERT_NO_FATAL_FAILURE(openThePicker());
    const QString begun = QLatin1String(road().begun);
    ASSERT_TRUE(x->type(begun.left(1)));
    ASSERT_NO_FATAL_FAILURE(leaveHelpOpenedFromThePicker());
    ASSERT_TRUE(x->type(begun.mid(1)));
    ASSERT_TRUE(x->key({QStringLiteral("Down")}));
    ASSERT_TRUE(x->key({QStringLiteral("Return")}));
    ASSERT_TRUE(pickerGone()) << "the pick left the picker open";
    ASSERT_TRUE(showsThePick(0)) << rows().join(", ").toStdString();

    ASSERT_TRUE(x->key({QStringLiteral("ctrl+Right")}));
    ASSERT_NO_FATAL_FAILURE(openThePicker());
    ASSERT_TRUE(x->type(QStringLiteral("xyz")));
    ASSERT_TRUE(x->key({QStringLiteral("Return")}));
    QThread::msleep(XSession::kReadingMs);
    ASSERT_TRUE(x->key({QStringLiteral("Return")}));
    ASSERT_TRUE(pickerGone()) << "Return in the list left the picker open";
    ASSERT_TRUE(showsThePick(1)) << rows().join(", ").toStdString();

    ASSERT_TRUE(x->key({QStringLiteral("ctrl+Right"), QStringLiteral("Right"), QStringLiteral("Right")}));
    ASSERT_TRUE(x->key({QLatin1String(road().key)}));
    ASSERT_TRUE(x->type(QLatin1String(road().atOnce)));
    ASSERT_TRUE(x->key({QStringLiteral("Return")}));
    ASSERT_TRUE(showsThePick(2)) << rows().join(", ").toStdString();
    ASSERT_TRUE(pickerGone()) << "the pick left the picker open";

    ASSERT_NO_FATAL_FAILURE(upload());
    const QString text = textWithParagraphs(uploaded(road().pends ? QStringLiteral("*.rtf") : QStringLiteral("*.Markup.RTF")));
    EXPECT_TRUE(text.contains(QLatin1String(road().marked))) << text.left(400).toStdString();
    EXPECT_FALSE(text.contains(QRegularExpression(QStringLiteral("\\][^\\[¶ ]*¶")))) << "a Return reached the report: "
                                                                                     << text.left(400).toStdString();
    EXPECT_EQ(text.count(QLatin1String(road().atOnce)), 1) << "the name typed reached the report: " << text.left(400).toStdString();
    if (!*road().textVersion) return;
    const QString version = QString::fromLatin1(uploaded(QStringLiteral("*.xrn")));
    EXPECT_TRUE(version.contains(QLatin1String(road().textVersion))) << "the text version reads " << version.left(400).toStdString();
}

INSTANTIATE_TEST_SUITE_P(BothPickers, PickedInTheList, ::testing::ValuesIn(kPickerRoads),
                         [](const ::testing::TestParamInfo<PickerRoad>& info) { return std::string(info.param.name); });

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
