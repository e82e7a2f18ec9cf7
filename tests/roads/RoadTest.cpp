// The program a person starts, driven as a person drives it: scripts/run's servlet and
// editor under a private X server, the audio on the file output, and nothing but key
// presses and mouse clicks between the test and the program. What the person did is then
// read back where it lands: the servlet's stored upload and header update, the file
// output's record, the editor's auto-saved copy.
#include "ProgramRoadFixture.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

using namespace roads;

TEST_F(Road, ATranscriptionistCorrectsADictationFillsItsHeaderAndUploadsIt) {
    ASSERT_NO_FATAL_FAILURE(startTheProgram());
    const QString id = getNext();
    ASSERT_FALSE(id.isEmpty()) << "get next loaded no dictation";

    ASSERT_NO_FATAL_FAILURE(listenToTheThirdWord(id));
    ASSERT_NO_FATAL_FAILURE(typeAtTheEnd(QStringLiteral(" corrected by hand")));

    // A click into the MRN field and a new number typed over the old one: it goes to the
    // field, not to the document.
    ASSERT_NO_FATAL_FAILURE(clickOn(kMrnField));
    ASSERT_TRUE(x->key({QStringLiteral("ctrl+a")}));
    ASSERT_TRUE(x->type(QStringLiteral("M777")));

    // Upload from that field; the changed number is confirmed when the program asks.
    ASSERT_TRUE(x->key({QStringLiteral("alt+shift+u")}));
    ASSERT_NO_FATAL_FAILURE(answer(QStringLiteral("^Quillon_MT$"),
                                   QStringLiteral("^You must either confirm or reset the following before uploading this dictation\\.  MRN "),
                                   QStringLiteral("alt+y")));
    ASSERT_NO_FATAL_FAILURE(answer(QStringLiteral("^Quillon MT$"), kNotHeardQuestion, QStringLiteral("alt+y")));
    ASSERT_TRUE(waitFor([&] { return !uploadedRtf(id).isEmpty(); }, 60000)) << "nothing uploaded";
    const QString text = plainText(readAll(uploadsOf(id) + QStringLiteral("/") + uploadedRtf(id).first()));
    EXPECT_TRUE(text.contains(QStringLiteral("if needed. corrected by hand"))) << text.right(300).toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("M777"))) << "the header's typing reached the document";
    EXPECT_EQ(readAll(data() + QStringLiteral("/queue/") + id + QStringLiteral("/headerUpdate.xml")),
              "<dictation><fieldValuePair><value>M777</value><fieldTypeID>11</fieldTypeID></fieldValuePair></dictation>");
    expectAnUploadNotHeardToItsEnd(id, "all");
}

// The transcriptionist's tracked changes toggled by their key on a dictation nobody edited
// yet: the program says so in a box, which takes the keys until it is answered. Then a
// word typed goes in as a tracked insertion and up with the document.
TEST_F(Road, AWordTypedAfterTheTrackChangesKeyGoesUpWithTheDocument) {
    ASSERT_NO_FATAL_FAILURE(startTheProgram());
    const QString id = getNext();
    ASSERT_FALSE(id.isEmpty()) << "get next loaded no dictation";
    ASSERT_NO_FATAL_FAILURE(clickIntoTheDocument());
    ASSERT_TRUE(x->key({QStringLiteral("ctrl+End")}));
    ASSERT_TRUE(x->key({QStringLiteral("ctrl+shift+e")}));
    ASSERT_NO_FATAL_FAILURE(answer(QStringLiteral("^Quillon MT$"),
                                   QStringLiteral("^This dictation was never edited by the MT\\. No Track changes are available\\.$"),
                                   QStringLiteral("Return")));
    ASSERT_TRUE(x->type(QStringLiteral(" tracked by hand")));
    ASSERT_NO_FATAL_FAILURE(uploadFrom(kVisitField));
    ASSERT_TRUE(waitFor([&] { return !uploadedRtf(id).isEmpty(); }, 60000)) << "nothing uploaded";
    const QByteArray rtf = readAll(uploadsOf(id) + QStringLiteral("/") + uploadedRtf(id).first());
    EXPECT_TRUE(plainText(rtf).contains(QStringLiteral("if needed. tracked by hand"))) << plainText(rtf).right(300).toStdString();
    EXPECT_TRUE(rtf.contains("\\revised")) << "typed as a tracked insertion";
}

// A word selected by Shift+Ctrl+Right and deleted goes alone: on 108 the caret put before
// "acute" by Ctrl+Home and three Ctrl+Right, the word taken with its blank, Delete, and a
// word typed in its place. The text version the servlet keeps reads the next word on.
TEST_F(Road, AWordSelectedByShiftCtrlRightAndDeletedTakesOnlyThatWord) {
    ASSERT_NO_FATAL_FAILURE(startTheProgram(QStringLiteral("transcriptionist"), QStringLiteral("states")));
    const QString id = getNext();
    ASSERT_EQ(id, QStringLiteral("108")) << "the urgent dictation comes first";
    ASSERT_NO_FATAL_FAILURE(clickIntoTheDocument());
    ASSERT_TRUE(x->key({QStringLiteral("ctrl+Home"), QStringLiteral("ctrl+Right"), QStringLiteral("ctrl+Right"),
                        QStringLiteral("ctrl+Right"), QStringLiteral("shift+ctrl+Right"), QStringLiteral("Delete")}));
    ASSERT_TRUE(x->type(QStringLiteral("severe ")));
    ASSERT_NO_FATAL_FAILURE(uploadByKey());
    QStringList texts;
    ASSERT_TRUE(waitFor([&] { return !(texts = QDir(uploadsOf(id)).entryList({QStringLiteral("*.xrn")}, QDir::Files)).isEmpty(); }, 60000))
        << "no text version went up";
    const QString text = QString::fromLatin1(readAll(uploadsOf(id) + QLatin1Char('/') + texts.last()));
    EXPECT_TRUE(text.contains(QStringLiteral("Preoperative diagnosis is severe appendicitis and the postoperative diagnosis")))
        << text.left(300).toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("acute"))) << text.left(300).toStdString();
}

// Ctrl+Z takes back the last word typed, not the whole run of typing; Ctrl+S writes the
// auto-save copy at once (the timer's copy waits for five seconds without a key); the
// upload holds the text as corrected.
TEST_F(Road, UndoTakesBackAWordAndSaveKeepsTheCopyAtOnce) {
    ASSERT_NO_FATAL_FAILURE(startTheProgram());
    const QString id = getNext();
    ASSERT_FALSE(id.isEmpty()) << "get next loaded no dictation";
    ASSERT_NO_FATAL_FAILURE(typeAtTheEnd(QStringLiteral(" the patient is well")));
    ASSERT_TRUE(x->key({QStringLiteral("ctrl+z")}));
    ASSERT_TRUE(x->type(QStringLiteral("stable.")));
    ASSERT_TRUE(x->key({QStringLiteral("ctrl+s")}));
    const QString copy = appFolder() + QStringLiteral("/Downloads/Local_") + id + QStringLiteral("AutoSave.doc");
    EXPECT_TRUE(waitFor([&] { return plainText(readAll(copy)).contains(QStringLiteral("the patient is stable.")); }, 4000))
        << "Save wrote no copy with the word taken back: the copy ends "
        << plainText(readAll(copy)).right(120).toStdString();
    ASSERT_NO_FATAL_FAILURE(uploadFrom(kVisitField));
    ASSERT_TRUE(waitFor([&] { return !uploadedRtf(id).isEmpty(); }, 60000)) << "nothing uploaded";
    const QString text = plainText(readAll(uploadsOf(id) + QStringLiteral("/") + uploadedRtf(id).first()));
    EXPECT_TRUE(text.contains(QStringLiteral("if needed. the patient is stable."))) << text.right(300).toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("well"))) << "the undone word went up";
}

// Alt+L capitalizes a word of the draft throughout and Alt+Shift+L then lowers it again.
// Changes are tracked, so the draft's word stays in the files, struck, before the typed one.
TEST_F(Road, LowerCaseAllUndoesCapitalizeAllOnADraftWord) {
    ASSERT_NO_FATAL_FAILURE(startTheProgram());
    const QString id = getNext();
    ASSERT_FALSE(id.isEmpty()) << "get next loaded no dictation";
    ASSERT_NO_FATAL_FAILURE(clickIntoTheDocument());
    // From the end, back over "the clinic in three months or sooner if needed." to "clinic".
    ASSERT_TRUE(x->key({QStringLiteral("ctrl+End")}));
    ASSERT_TRUE(x->key(QStringList(9, QStringLiteral("ctrl+Left"))));
    ASSERT_TRUE(x->key({QStringLiteral("alt+l")}));
    ASSERT_TRUE(x->key({QStringLiteral("ctrl+s")}));
    const QString copy = appFolder() + QStringLiteral("/Downloads/Local_") + id + QStringLiteral("AutoSave.doc");
    EXPECT_TRUE(waitFor([&] { return plainText(readAll(copy)).contains(QStringLiteral("the clinicClinic in three")); }, 4000))
        << plainText(readAll(copy)).right(200).toStdString();
    ASSERT_TRUE(x->key({QStringLiteral("alt+shift+l")}));
    ASSERT_NO_FATAL_FAILURE(uploadFrom(kVisitField));
    ASSERT_TRUE(waitFor([&] { return !uploadedRtf(id).isEmpty(); }, 60000)) << "nothing uploaded";
    const QString text = plainText(readAll(uploadsOf(id) + QStringLiteral("/") + uploadedRtf(id).first()));
    EXPECT_TRUE(text.contains(QStringLiteral("the clinicclinic in three"))) << text.right(300).toStdString();
}

// The institution asks for the spelling check before an upload: the upload of a dictation
// with a misspelt word opens the check on it, the suggestion is taken by its key, and the
// servlet receives the corrected text. The institution's medical dictionary is in the check:
// its word is no misspelling (nor changed to a far one by the same key).
TEST_F(Road, TheSpellingCheckBeforeTheUploadCorrectsAWordByKeys) {
    ASSERT_NO_FATAL_FAILURE(setInstitutionOption(QStringLiteral("Batch Spell Check Before Upload"), QStringLiteral("FALSE"), QStringLiteral("TRUE")));

    ASSERT_NO_FATAL_FAILURE(startTheProgram());
    const QString id = getNext();
    ASSERT_FALSE(id.isEmpty()) << "get next loaded no dictation";
    ASSERT_NO_FATAL_FAILURE(typeAtTheEnd(QStringLiteral(" Hyperlipidemia noted. He recieved it.")));
    ASSERT_NO_FATAL_FAILURE(clickOn(kVisitField));
    ASSERT_TRUE(x->key({QStringLiteral("alt+shift+u")}));
    // The likeliest suggestion stands chosen: Enter changes the word to it.
    ASSERT_NO_FATAL_FAILURE(answer(QStringLiteral("^Spelling and Grammar$"), QStringLiteral("^He recieved it\\.$"), QStringLiteral("Return")));
    ASSERT_NO_FATAL_FAILURE(answer(QStringLiteral("^Quillon MT$"), kNotHeardQuestion, QStringLiteral("alt+y")));
    ASSERT_TRUE(waitFor([&] { return !uploadedRtf(id).isEmpty(); }, 60000)) << "nothing uploaded";
    const QString text = plainText(readAll(uploadsOf(id) + QStringLiteral("/") + uploadedRtf(id).first()));
    EXPECT_TRUE(text.contains(QStringLiteral("if needed. Hyperlipidemia noted. He received it."))) << text.right(300).toStdString();
}

// A speaker picked from the Speaker list with the mouse, the button held as a person holds
// it: the pick is taken and the list closes; the upload asks to confirm the changed speaker
// alone, and the servlet's header update holds the new speaker's key and no other field.
TEST_F(Road, ASpeakerPickedFromTheListByTheMouseGoesUpWithTheHeader) {
    ASSERT_NO_FATAL_FAILURE(startTheProgram());
    const QString id = getNext();
    ASSERT_FALSE(id.isEmpty()) << "get next loaded no dictation";
    const QRect speaker = shownAt(QStringLiteral("^txtField20_"), QStringLiteral("forms::ComboBox"));
    ASSERT_FALSE(speaker.isNull()) << "no Speaker list";
    ASSERT_TRUE(x->click(QPoint(speaker.right() - 6, speaker.center().y())));
    const QRect pick = shownAt(QStringLiteral("^Dr\\. Celia Moore$"), QStringLiteral("row"));
    ASSERT_FALSE(pick.isNull()) << "the Speaker list did not open";
    ASSERT_TRUE(x->clickAtHumanSpeed(pick.center()));
    EXPECT_TRUE(waitFor([&] { return shownAt(QStringLiteral("^Dr\\. Celia Moore$"), QStringLiteral("row"), 0).isNull(); }, 10000))
        << "the pick left the list drawn";
    QByteArray update;
    ASSERT_NO_FATAL_FAILURE(uploadTheChangedHeader(id, update, QStringLiteral("  Speaker")));
    // The speaker goes up by its key in the pick list: CM, Dr. Celia Moore.
    EXPECT_EQ(update, "<dictation><fieldValuePair><value>CM</value><fieldTypeID>20</fieldTypeID></fieldValuePair></dictation>");
}

}  // namespace
