// Keys go where the person aimed them in the review criteria picker and the program's other
// small windows, by hand: the pointer rests over the page, nothing puts the X focus on a
// window for the road, a box is answered by a key pressed after a pause with it in view,
// and each day ends at the servlet's stored upload.
#include "ReviewerFixture.h"

#include <QDir>
#include <QProcess>
#include <QThread>
#include <gtest/gtest.h>

namespace {

using namespace roads;

const QString kPicker = QStringLiteral("^SmartCombobox$");

class WindowKeysRoads : public RoadReviewer {
protected:
    // The box of that title and text, seen, then answered by `key` after the pause in which
    // a typist reads it. The program must have given it the keyboard.
    void answerAfterAPause(const QString& title, const QString& text, const QString& key) {
        ASSERT_FALSE(boxReading(title, text).isEmpty());
        QThread::msleep(1200);
        ASSERT_TRUE(x->key({key}));
        ASSERT_TRUE(closed(title)) << key.toStdString() << " left " << title.toStdString() << " open: " << whatShows();
    }
    // The upload by its key from the document, its question answered Yes.
    void uploadByItsKey(const QString& question) {
        ASSERT_TRUE(x->key({QStringLiteral("alt+shift+u")}));
        ASSERT_NO_FATAL_FAILURE(answerAfterAPause(QStringLiteral("^Quillon MT$"), question, QStringLiteral("alt+y")));
    }
    void uploadTheReviewByItsKey(const QString& id) {
        ASSERT_NO_FATAL_FAILURE(uploadByItsKey(kReviewQuestion));
        ASSERT_TRUE(waitFor([&] { return status(id) == QStringLiteral("CheckedIn"); }, 30000)) << status(id).toStdString();
    }
    QString uploadedText(const QString& id) {
        EXPECT_TRUE(waitFor([&] { return !uploadedRtf(id).isEmpty(); }, 30000)) << "nothing uploaded";
        const QStringList stored = uploadedRtf(id);
        return stored.isEmpty() ? QString() : plainText(readAll(uploadsOf(id) + QLatin1Char('/') + stored.last()));
    }
    // The picker by the in-text error key at the selection, where it shows.
    QRect openThePicker() {
        EXPECT_TRUE(x->key({QStringLiteral("alt+backslash")}));
        const QRect at = shownAt(kPicker);
        EXPECT_FALSE(at.isNull()) << "no criteria picker: " << whatShows();
        return at;
    }
    void expectThePickerClosed(const char* what) {
        EXPECT_TRUE(waitFor([&] { return shownAt(kPicker, {}, 0).isNull(); }, 10000)) << what;
    }
    // The pointer moved there and left, no click.
    void restThePointerAt(QPoint at) {
        QProcess move;
        move.setProcessEnvironment(x->environment(QProcessEnvironment::systemEnvironment()));
        move.start(QStringLiteral("xdotool"), {QStringLiteral("mousemove"), QString::number(at.x()), QString::number(at.y())});
        ASSERT_TRUE(move.waitForFinished(10000));
        ASSERT_EQ(move.exitCode(), 0);
    }
    // The text version the servlet keeps of the last upload: the text as it reads, tracked
    // deletions left out.
    QString uploadedTextVersion(const QString& id) {
        QStringList texts;
        EXPECT_TRUE(waitFor([&] { return !(texts = QDir(uploadsOf(id)).entryList({QStringLiteral("*.xrn")}, QDir::Files)).isEmpty(); }, 30000))
            << "no text version went up";
        return texts.isEmpty() ? QString() : QString::fromLatin1(readAll(uploadsOf(id) + QLatin1Char('/') + texts.last()));
    }
    // The MRN changed in its field; the upload's confirm box for it left by Escape and
    // " Seen again." typed on.
    void changeTheMrn() {
        ASSERT_NO_FATAL_FAILURE(clickOn(kMrnField));
        ASSERT_TRUE(x->key({QStringLiteral("ctrl+a")}));
        ASSERT_TRUE(x->type(QStringLiteral("M777")));
    }
    void escapeTheConfirmBoxAndTypeOn() {
        ASSERT_TRUE(x->key({QStringLiteral("alt+shift+u")}));
        ASSERT_NO_FATAL_FAILURE(answerAfterAPause(QStringLiteral("^Quillon_MT$"), kConfirmMrn, QStringLiteral("Escape")));
        ASSERT_TRUE(x->type(QStringLiteral(" Seen again.")));
    }
    // The upload again, the MRN confirmed: the text typed after the box is at the document's
    // end and the MRN alone changed. The text version that went up.
    QString uploadConfirmingTheMrn(const QString& id) {
        EXPECT_TRUE(x->key({QStringLiteral("alt+shift+u")}));
        answerAfterAPause(QStringLiteral("^Quillon_MT$"), kConfirmMrn, QStringLiteral("alt+y"));
        answerAfterAPause(QStringLiteral("^Quillon MT$"), kNotHeardQuestion, QStringLiteral("alt+y"));
        const QString text = uploadedTextVersion(id);
        EXPECT_TRUE(text.contains(QStringLiteral("if needed. Seen again."))) << text.right(300).toStdString();
        EXPECT_EQ(readAll(queueFile(id, QStringLiteral("headerUpdate.xml"))),
                  "<dictation><fieldValuePair><value>M777</value><fieldTypeID>11</fieldTypeID></fieldValuePair></dictation>")
            << "the patient's name changed";
        return text;
    }
    static inline const QString kConfirmMrn =
        QStringLiteral("^You must either confirm or reset the following before uploading this dictation\\.  MRN ");
    QByteArray grades(const QString& id) const { return readAll(queueFile(id, QStringLiteral("qaGrades.xml"))); }
};

// The MT reviewer on 113: by the right margin the picker stays on the screen; on "murmurs."
// Down opens the list and Down moves in it, and only Return picks, the criterion the second
// Down reached; the text after the picker is not touched ("current" stays whole). Alt+Shift+Q
// moves the keyboard to the grid and back, and the grid with the keyboard is framed.
TEST_F(WindowKeysRoads, InThePickerArrowsMoveOnlyReturnPicksAndItStaysOnTheScreen) {
    ASSERT_NO_FATAL_FAILURE(startTheProgram(QStringLiteral("mtreview"), QStringLiteral("states")));
    ASSERT_EQ(getNext(), QStringLiteral("113"));
    ASSERT_NO_FATAL_FAILURE(clickIntoThePageAwayFromItsMiddle());

    // The last word of the first line, by the right margin.
    ASSERT_TRUE(x->key({QStringLiteral("ctrl+Home"), QStringLiteral("End"), QStringLiteral("shift+ctrl+Left")}));
    const QRect screen(QPoint(0, 0), QSize(1600, 1000));
    const QRect byTheMargin = openThePicker();
    EXPECT_TRUE(screen.contains(byTheMargin)) << byTheMargin.x() << "," << byTheMargin.y() << " " << byTheMargin.width();
    ASSERT_TRUE(x->key({QStringLiteral("Escape")}));
    expectThePickerClosed("Escape left the picker open");

    // The fifth correction: "murmurs.".
    ASSERT_TRUE(x->key({QStringLiteral("ctrl+Home"), QStringLiteral("ctrl+greater"), QStringLiteral("ctrl+greater"),
                        QStringLiteral("ctrl+greater"), QStringLiteral("ctrl+greater"), QStringLiteral("ctrl+greater")}));
    openThePicker();
    ASSERT_TRUE(x->key({QStringLiteral("Down"), QStringLiteral("Down")}));
    EXPECT_FALSE(shownAt(kPicker, {}, 2000).isNull()) << "an arrow key closed the picker";
    ASSERT_TRUE(x->key({QStringLiteral("Return")}));
    expectThePickerClosed("Return left the picker open");

    ASSERT_TRUE(x->key({QStringLiteral("alt+shift+q")}));
    EXPECT_FALSE(shownAt(QStringLiteral("^KeyboardSideFrame$")).isNull()) << "nothing shows the grid has the keyboard";
    ASSERT_TRUE(x->key({QStringLiteral("alt+shift+q")}));
    EXPECT_TRUE(waitFor([&] { return shownAt(QStringLiteral("^KeyboardSideFrame$"), {}, 0).isNull(); }, 10000))
        << "the frame stays with the keyboard back in the text";

    ASSERT_NO_FATAL_FAILURE(uploadTheReviewByItsKey(QStringLiteral("113")));
    const QByteArray kept = grades(QStringLiteral("113"));
    EXPECT_EQ(kept.count("<error>"), 1) << kept.toStdString();
    EXPECT_TRUE(kept.contains("<description>Wrong word</description>")) << kept.toStdString();
    const QString text = plainText(uploadedMarkup(QStringLiteral("113")));
    EXPECT_TRUE(text.contains(QStringLiteral("continue his current medications"))) << text.right(400).toStdString();
}

// The QA reviewer on 113 opens the picker at "hypertension" and leaves it by Escape, rests
// the pointer where it showed, opens it there again and types "Punc" and Return: the picker
// stays up under the pointer and picks "Punctuation", and no letter reaches the text. Then
// "On " selected: what is typed, not the selection, finds the criterion; and from the open
// comment editor the same.
TEST_F(WindowKeysRoads, ThePickerUnderTheRestingPointerTakesWhatIsTyped) {
    ASSERT_NO_FATAL_FAILURE(startTheProgram(QStringLiteral("qa"), QStringLiteral("states")));
    ASSERT_EQ(getNext(), QStringLiteral("113"));
    ASSERT_NO_FATAL_FAILURE(clickIntoThePageAwayFromItsMiddle());
    ASSERT_TRUE(x->key({QStringLiteral("ctrl+Home"), QStringLiteral("ctrl+greater")}));
    const QRect where = openThePicker();
    ASSERT_FALSE(where.isNull());
    ASSERT_TRUE(x->key({QStringLiteral("Escape")}));
    expectThePickerClosed("Escape left the picker open");
    ASSERT_NO_FATAL_FAILURE(restThePointerAt(where.center()));
    openThePicker();
    ASSERT_TRUE(x->type(QStringLiteral("Punc")));
    ASSERT_TRUE(x->key({QStringLiteral("Return")}));
    expectThePickerClosed("Return left the picker open");

    // "On " of "On examination", the second paragraph's first word.
    ASSERT_TRUE(x->key({QStringLiteral("ctrl+Home"), QStringLiteral("ctrl+Down"), QStringLiteral("shift+ctrl+Right")}));
    openThePicker();
    ASSERT_TRUE(x->type(QStringLiteral("Punc")));
    ASSERT_TRUE(x->key({QStringLiteral("Return")}));
    expectThePickerClosed("Return left the picker open");

    // From the comment editor of the last error, open on its comment, the next correction.
    ASSERT_TRUE(x->key({QStringLiteral("alt+shift+c")}));
    ASSERT_TRUE(x->type(QStringLiteral("Comma missing")));
    ASSERT_TRUE(x->key({QStringLiteral("ctrl+greater")}));
    openThePicker();
    ASSERT_TRUE(x->type(QStringLiteral("Punc")));
    ASSERT_TRUE(x->key({QStringLiteral("Return")}));
    expectThePickerClosed("Return left the picker open");

    ASSERT_NO_FATAL_FAILURE(uploadTheReviewByItsKey(QStringLiteral("113")));
    const QByteArray kept = grades(QStringLiteral("113"));
    EXPECT_EQ(kept.count("<description>Punctuation</description>"), 3) << kept.toStdString();
    EXPECT_TRUE(kept.contains("<comments>Comma missing</comments>")) << kept.toStdString();
    const QString text = plainText(uploadedMarkup(QStringLiteral("113")));
    EXPECT_EQ(text.count(QStringLiteral("Punc")), text.count(QStringLiteral("Punctuation"))) << "typing reached the text: "
                                                                                          << text.left(600).toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("On examination"))) << text.left(600).toStdString();
}

// The transcriptionist on 101: a word taken by Shift+Ctrl+Right and typed over with its
// blank reads once spaced; Replace by its keys, both words typed, Return finds and Return
// replaces; the header changed and the upload's confirm box left by Escape gives the
// keyboard back to the text, the patient's name untouched.
TEST_F(WindowKeysRoads, ReplaceTypingOverASelectionAndTheConfirmBoxLeaveTheKeysInTheText) {
    ASSERT_NO_FATAL_FAILURE(startTheProgram());
    const QString id = getNext();
    ASSERT_EQ(id, QStringLiteral("101"));
    ASSERT_NO_FATAL_FAILURE(clickIntoThePageAwayFromItsMiddle());
    // "The patient is a sixty two": "a " taken and typed over.
    ASSERT_TRUE(x->key({QStringLiteral("ctrl+Home"), QStringLiteral("ctrl+Right"), QStringLiteral("ctrl+Right"),
                        QStringLiteral("ctrl+Right"), QStringLiteral("shift+ctrl+Right")}));
    ASSERT_TRUE(x->type(QStringLiteral("an elderly ")));

    ASSERT_TRUE(x->key({QStringLiteral("ctrl+h")}));
    ASSERT_FALSE(x->waitForWindow(QStringLiteral("^Replace$"), 20000, {window}).isEmpty()) << "no Replace: " << whatShows();
    ASSERT_TRUE(x->type(QStringLiteral("hypertension")));
    ASSERT_TRUE(x->key({QStringLiteral("Tab")}));
    ASSERT_TRUE(x->type(QStringLiteral("high blood pressure")));
    ASSERT_TRUE(x->key({QStringLiteral("Return"), QStringLiteral("Return")}));
    // The search began at the caret: at the end it asks whether to go on from the start.
    ASSERT_NO_FATAL_FAILURE(answerAfterAPause(QStringLiteral("^Microsoft Word$"),
                                              QStringLiteral("^Word has reached the end of the document\\."), QStringLiteral("alt+n")));
    EXPECT_FALSE(x->waitForWindow(QStringLiteral("^Replace$"), 2000, {window}).isEmpty()) << "Return closed Replace";
    ASSERT_TRUE(x->key({QStringLiteral("Escape")}));
    ASSERT_TRUE(closed(QStringLiteral("^Replace$")));

    ASSERT_NO_FATAL_FAILURE(changeTheMrn());
    ASSERT_NO_FATAL_FAILURE(clickIntoThePageAwayFromItsMiddle());
    ASSERT_NO_FATAL_FAILURE(escapeTheConfirmBoxAndTypeOn());
    const QString text = uploadConfirmingTheMrn(id);
    EXPECT_TRUE(text.contains(QStringLiteral("The patient is an elderly sixty two"))) << text.left(300).toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("follow up of his high blood pressure"))) << text.left(300).toStdString();
}

// 111 with its MT instructions: the panel shown by Alt+Shift+W leaves the keys in the text;
// the instructions window by Alt+Shift+F is closed by Return, its default OK, and the keys
// typed next go on in the text.
TEST_F(WindowKeysRoads, TheInstructionsPanelAndWindowLeaveTheKeysInTheText) {
    ASSERT_NO_FATAL_FAILURE(startTheProgram(QStringLiteral("transcriptionist"), QStringLiteral("states")));
    QString id;
    for (int opened = 0; opened < 4 && (id = getNext()) != QStringLiteral("111"); ++opened) {
        ASSERT_FALSE(id.isEmpty()) << "Get Next opened nothing before 111";
        ASSERT_NO_FATAL_FAILURE(clickIntoThePageAwayFromItsMiddle());
        ASSERT_NO_FATAL_FAILURE(uploadByItsKey(kNotHeardQuestion));
        ASSERT_FALSE(uploadedText(id).isEmpty());
    }
    ASSERT_EQ(id, QStringLiteral("111"));
    ASSERT_NO_FATAL_FAILURE(clickIntoThePageAwayFromItsMiddle());
    ASSERT_TRUE(x->key({QStringLiteral("alt+shift+w")}));
    ASSERT_FALSE(shownAt(QStringLiteral("^MTInstructionControl$")).isNull()) << "Alt+Shift+W showed no instructions panel";
    ASSERT_TRUE(x->type(QStringLiteral(" Labs reviewed.")));

    const QString form = QStringLiteral("^Instructions for document Local_111\\.doc$");
    ASSERT_TRUE(x->key({QStringLiteral("alt+shift+f")}));
    ASSERT_FALSE(x->waitForWindow(form, 20000, {window}).isEmpty()) << "Alt+Shift+F showed no instructions";
    QThread::msleep(1200);
    ASSERT_TRUE(x->key({QStringLiteral("Return")}));
    ASSERT_TRUE(closed(form)) << "Return left the instructions open";
    ASSERT_TRUE(x->type(QStringLiteral(" Noted.")));

    ASSERT_NO_FATAL_FAILURE(uploadByItsKey(kNotHeardQuestion));
    const QString text = uploadedText(id);
    EXPECT_TRUE(text.contains(QStringLiteral(" Labs reviewed. Noted."))) << text.right(300).toStdString();
}

// The second transcriptionist's upload checks the spelling first. Escape on the check ends
// the check alone: the upload goes on to its question, which a Space typed at once does not
// answer, and No keeps the dictation. The next upload's check changes "stabel" by its key,
// and the servlet holds the word corrected.
TEST_F(WindowKeysRoads, EscapeOnTheSpellingCheckEndsTheCheckAndTheQuestionStillDecides) {
    ASSERT_NO_FATAL_FAILURE(startTheProgram(QStringLiteral("extras")));
    const QString id = getNext();
    ASSERT_FALSE(id.isEmpty()) << "no dictation opened";
    ASSERT_NO_FATAL_FAILURE(clickIntoThePageAwayFromItsMiddle());
    ASSERT_TRUE(x->type(QStringLiteral(" He is stabel.")));

    const QString check = QStringLiteral("^Spelling and Grammar$");
    ASSERT_TRUE(x->key({QStringLiteral("alt+shift+u")}));
    ASSERT_NO_FATAL_FAILURE(answerAfterAPause(check, QStringLiteral("^He is stabel\\.$"), QStringLiteral("Escape")));
    ASSERT_TRUE(x->type(QStringLiteral(" ")));
    ASSERT_NO_FATAL_FAILURE(answerAfterAPause(QStringLiteral("^Quillon MT$"), kNotHeardQuestion, QStringLiteral("alt+n")));
    EXPECT_TRUE(uploadedRtf(id).isEmpty()) << "the upload went on";

    // Back to the page by a click: where the keyboard goes after two boxes in a row is the
    // keyboard rule's own road's to tell.
    ASSERT_NO_FATAL_FAILURE(clickIntoThePageAwayFromItsMiddle());
    ASSERT_TRUE(x->key({QStringLiteral("alt+shift+u")}));
    ASSERT_NO_FATAL_FAILURE(answerAfterAPause(check, QStringLiteral("^He is stabel\\. ?$"), QStringLiteral("alt+c")));
    ASSERT_NO_FATAL_FAILURE(answerAfterAPause(QStringLiteral("^Quillon MT$"), kNotHeardQuestion, QStringLiteral("alt+y")));
    const QString text = uploadedTextVersion(id);
    EXPECT_TRUE(text.contains(QStringLiteral("He is stable."))) << text.right(300).toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("stabel"))) << text.right(300).toStdString();
}

// The header changed while the contact list holds the dialog area: the upload brings the
// header up for its confirm box, and Escape there gives the keyboard back to the text, not
// to the patient's name, selected, in the header's first field.
TEST_F(WindowKeysRoads, EscapeOnTheConfirmBoxOverTheContactListGivesTheKeyboardBackToTheText) {
    ASSERT_NO_FATAL_FAILURE(startTheProgram());
    const QString id = getNext();
    ASSERT_EQ(id, QStringLiteral("101"));
    ASSERT_NO_FATAL_FAILURE(changeTheMrn());
    ASSERT_NO_FATAL_FAILURE(clickIntoThePageAwayFromItsMiddle());
    ASSERT_TRUE(x->key({QStringLiteral("alt+c")}));
    ASSERT_TRUE(waitFor([&] { return shownAt(kMrnField, {}, 0).isNull(); }, 10000)) << "Alt+C left the header up";
    ASSERT_NO_FATAL_FAILURE(clickIntoThePageAwayFromItsMiddle());
    ASSERT_NO_FATAL_FAILURE(escapeTheConfirmBoxAndTypeOn());
    uploadConfirmingTheMrn(id);
}

}  // namespace
