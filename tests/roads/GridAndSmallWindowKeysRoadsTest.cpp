// The keyboard stays on the side the person put it, by hand: a review grid's Delete and the
// criteria picker left by Escape never hand it to the medical text, and Escape closes the
// contact list; each day ends at the servlet's stored upload.
#include "ReviewerFixture.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

using namespace roads;

const QString kFrame = QStringLiteral("^KeyboardSideFrame$");

class GridAndSmallWindowKeysRoads : public RoadReviewer {
protected:
    bool gridHasTheKeyboard() const { return !shownAt(kFrame, {}, 2000).isNull(); }
};

// The MT reviewer grades two corrections of 113, "Wrong word" and "Punctuation" (at
// "diabetes."); Alt+Shift+Q and Delete remove the latest error and leave the keyboard on the
// grid, where a second Delete meets its empty row and takes no letter of "diabetes.". The
// picker opened from the grid and left by Escape gives the keyboard back to the grid, where
// Delete again takes nothing. The upload holds the one grade and the text with every
// character as dictated.
TEST_F(GridAndSmallWindowKeysRoads, TwoDeletesInTheGridChangeNoCharacterOfTheText) {
    ASSERT_NO_FATAL_FAILURE(startTheProgram(QStringLiteral("mtreview"), QStringLiteral("states")));
    ASSERT_EQ(getNext(), QStringLiteral("113"));
    ASSERT_TRUE(x->key({QStringLiteral("ctrl+greater")}));
    ASSERT_NO_FATAL_FAILURE(gradeTheSelectionAs(QStringLiteral("Wrong word")));
    ASSERT_TRUE(x->key({QStringLiteral("ctrl+greater")}));
    ASSERT_NO_FATAL_FAILURE(gradeTheSelectionAs(QStringLiteral("Punctuation")));
    ASSERT_TRUE(waitFor([&] { return errorRows().size() == 2; }, 10000)) << errorRows().join(", ").toStdString();

    ASSERT_TRUE(x->key({QStringLiteral("alt+shift+q")}));
    ASSERT_TRUE(gridHasTheKeyboard()) << "Alt+Shift+Q left the keyboard in the text";
    ASSERT_TRUE(x->key({QStringLiteral("Delete")}));
    ASSERT_TRUE(waitFor([&] { return errorRows() == QStringList{QStringLiteral("Wrong word | ")}; }, 10000))
        << errorRows().join(", ").toStdString();
    EXPECT_TRUE(gridHasTheKeyboard()) << "the Delete gave the keyboard to the text";
    ASSERT_TRUE(x->key({QStringLiteral("Delete")}));

    ASSERT_TRUE(x->key({QStringLiteral("alt+backslash")}));
    ASSERT_FALSE(shownAt(QStringLiteral("^SmartCombobox$")).isNull()) << "no criteria picker";
    ASSERT_TRUE(x->key({QStringLiteral("Escape")}));
    ASSERT_TRUE(waitFor([&] { return shownAt(QStringLiteral("^SmartCombobox$"), {}, 0).isNull(); }, 10000));
    EXPECT_TRUE(gridHasTheKeyboard()) << "the picker left by Escape gave the keyboard to the text";
    ASSERT_TRUE(x->key({QStringLiteral("Delete")}));
    EXPECT_EQ(errorRows(), QStringList{QStringLiteral("Wrong word | ")});

    ASSERT_NO_FATAL_FAILURE(uploadTheReview(QStringLiteral("113")));
    const QByteArray kept = readAll(queueFile(QStringLiteral("113"), QStringLiteral("qaGrades.xml")));
    EXPECT_EQ(kept.count("<error>"), 1) << kept.toStdString();
    const QString text = plainText(uploadedMarkup(QStringLiteral("113"))).remove(QRegularExpression(QStringLiteral("\\\\\\*norvanev10bkmk\\d+")));
    EXPECT_TRUE(text.contains(QStringLiteral("hyper tension[Wrong word]hypertension and diabetic.diabetes. He")))
        << "a Delete meant for the grid reached the text: " << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("murmurs."))) << text.toStdString();
}

// The version 9 QA reviewer grades the first two words of 115; Alt+Shift+Q frames the grid
// that has the keyboard, as in the version 10 review, and Delete removes the latest grade and
// leaves the frame, and the keyboard, on the grid. The upload holds the one grade left.
TEST_F(GridAndSmallWindowKeysRoads, TheVersion9GridIsFramedAndKeepsTheKeyboardAfterDelete) {
    ASSERT_NO_FATAL_FAILURE(startTheProgram(QStringLiteral("qa9"), QStringLiteral("states")));
    ASSERT_EQ(getNext(), QStringLiteral("115"));
    ASSERT_NO_FATAL_FAILURE(clickIntoTheDocument());
    EXPECT_TRUE(shownAt(kFrame, {}, 0).isNull()) << "a frame shows with the keyboard in the text";
    ASSERT_TRUE(x->key({QStringLiteral("ctrl+Home"), QStringLiteral("ctrl+shift+Right")}));
    ASSERT_NO_FATAL_FAILURE(gradeTheSelectionAs(QStringLiteral("Misspelled word")));
    ASSERT_TRUE(x->key({QStringLiteral("ctrl+Right"), QStringLiteral("ctrl+shift+Right")}));
    ASSERT_NO_FATAL_FAILURE(gradeTheSelectionAs(QStringLiteral("Formatting")));
    ASSERT_TRUE(waitFor([&] { return errorRows().size() == 2; }, 10000)) << errorRows().join(", ").toStdString();

    ASSERT_TRUE(x->key({QStringLiteral("alt+shift+q")}));
    ASSERT_TRUE(gridHasTheKeyboard()) << "nothing shows the grid has the keyboard";
    ASSERT_TRUE(x->key({QStringLiteral("Delete")}));
    ASSERT_TRUE(waitFor([&] { return errorRows().size() == 1; }, 10000)) << errorRows().join(", ").toStdString();
    EXPECT_TRUE(gridHasTheKeyboard()) << "the Delete gave the keyboard to the text";

    ASSERT_NO_FATAL_FAILURE(uploadTheReview(QStringLiteral("115")));
    const QByteArray kept = readAll(queueFile(QStringLiteral("115"), QStringLiteral("qaGrades.xml")));
    EXPECT_EQ(kept.count("<error>"), 1) << kept.toStdString();
    const QString text = plainText(uploadedMarkup(QStringLiteral("115")));
    EXPECT_EQ(text.count(QStringLiteral("[Misspelled word]")) + text.count(QStringLiteral("[Formatting]")), 1) << text.toStdString();
}

// The pending-list reviewer's Alt+Y on 110: the version 10 reasons take the pending note's
// place, and a box says so and names their keys, where the key did nothing.
TEST_F(GridAndSmallWindowKeysRoads, ThePendingNoteKeyOfThePendingListReviewerSaysWhereTheReasonsAre) {
    ASSERT_NO_FATAL_FAILURE(startTheProgram(QStringLiteral("pending"), QStringLiteral("states")));
    ASSERT_EQ(getNext(), QStringLiteral("110"));
    ASSERT_NO_FATAL_FAILURE(clickIntoTheDocument());
    ASSERT_TRUE(x->key({QStringLiteral("alt+y")}));
    ASSERT_NO_FATAL_FAILURE(answer(QStringLiteral("^Quillon MT$"), QStringLiteral("^'Show Pending Note' is not used with v10 Pending Reasons\\."),
                                   QStringLiteral("alt+o")));
    EXPECT_TRUE(closed(QStringLiteral("^Quillon MT$"))) << "Alt+O left the box up";
}

// The transcriptionist on 101 opens the contact list by Alt+C from the text and types "Zq"
// into its name box; Escape closes it, the header back in its place, and what is typed next
// is in the document, not in "Enter name:".
TEST_F(GridAndSmallWindowKeysRoads, EscapeClosesTheContactList) {
    ASSERT_NO_FATAL_FAILURE(startTheProgram());
    ASSERT_EQ(getNext(), QStringLiteral("101"));
    ASSERT_NO_FATAL_FAILURE(clickIntoThePageAwayFromItsMiddle());
    ASSERT_TRUE(x->key({QStringLiteral("alt+c")}));
    ASSERT_TRUE(waitFor([&] { return shownAt(kMrnField, {}, 0).isNull(); }, 10000)) << "Alt+C left the header up";
    ASSERT_TRUE(x->type(QStringLiteral("Zq")));
    ASSERT_TRUE(x->key({QStringLiteral("Escape")}));
    ASSERT_FALSE(shownAt(kMrnField).isNull()) << "Escape left the contact list up: " << whatShows();
    ASSERT_TRUE(x->type(QStringLiteral(" Seen again.")));
    const QString text = uploadAndReadTheStoredDocument(QStringLiteral("101"));
    EXPECT_TRUE(text.contains(QStringLiteral(" Seen again."))) << text.right(300).toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("Zq"))) << "the name typed into the list reached the text";
}

}  // namespace
