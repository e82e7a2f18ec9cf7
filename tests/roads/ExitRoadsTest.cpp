// Leaving the program with a dictation open, by hand: Get Next, then Alt+F4 and Yes. A
// dictation only opened and listened to is no work of the typist's: the program ends without a word about
// it and the servlet has it back. One typed into is named in the warning of dictations left
// edited and stays the typist's. The dictation the cache fetched and nobody opened goes
// back either way. A document the typist created and a review the reviewer graded are such
// work too: named, kept, and there again at the next login. A document of the typist's own,
// made by File > New and typed into, is asked about: Yes saves it where she names it.
#include "ProgramRoadFixture.h"

#include <QDirIterator>
#include <QDir>
#include <QElapsedTimer>
#include <gtest/gtest.h>

namespace {

using namespace roads;

const QString kOpened = QStringLiteral("101"), kCached = QStringLiteral("107");

class ExitRoads : public Road {
protected:
    // Get Next, and the cache's download of the other sample let end.
    void openTheNext() {
        ASSERT_NO_FATAL_FAILURE(startTheProgram());
        ASSERT_EQ(getNext(), kOpened);
        ASSERT_FALSE(logged(202, kCached).isEmpty()) << "the cache fetched nothing";
        ASSERT_TRUE(waitFor([&] { return lockOf(kCached) == QLatin1String("demo"); }, 30000));
    }
    // With a client time-out of a minute, 101 opened, typed into and uploaded while the
    // servlet holds the upload's answer far longer.
    void uploadTheOpenedWhileTheServletHoldsIt() {
        ASSERT_NO_FATAL_FAILURE(
            setInstitutionOption(QStringLiteral("Minutes Before Comm Time Out"), QStringLiteral("5"), QStringLiteral("1")));
        ASSERT_NO_FATAL_FAILURE(openTheNext());
        ASSERT_NO_FATAL_FAILURE(typeAtTheEnd(QStringLiteral(" Held at the exit.")));
        ASSERT_NO_FATAL_FAILURE(planFault(QStringLiteral("request=203&kind=none&delay=600000&times=1")));
        ASSERT_NO_FATAL_FAILURE(uploadByKey());
    }
    // Then Get Next opens 107, typed into and uploaded too, its upload waiting behind 101's;
    // and she leaves: Alt+F4 and Yes.
    void leaveWithTheCachedUploadBehindTheHeldOne() {
        ASSERT_NO_FATAL_FAILURE(uploadTheOpenedWhileTheServletHoldsIt());
        ASSERT_EQ(openedByKey(QStringLiteral("alt+n")), kCached);
        ASSERT_TRUE(loadEnds(kCached, QDateTime::currentDateTime().addSecs(-30))) << whatShows();
        ASSERT_NO_FATAL_FAILURE(typeAtTheEnd(QStringLiteral(" Waiting behind it.")));
        ASSERT_NO_FATAL_FAILURE(uploadByKey());
        ASSERT_TRUE(waitFor([&] { return !x->windowName(window).contains(QStringLiteral("Local_")); }, 20000)) << whatShows();
        ASSERT_NO_FATAL_FAILURE(pressExit());
    }
    // The box of an upload that did not go, for dictation `id`, waited for as long as the
    // exit may wait for a held upload; empty when none comes.
    QString uploadFailureBox(const QString& id) {
        const QRegularExpression told(QStringLiteral("^An error has occurred while attempting to upload dictation %1\\.").arg(id));
        QString box;
        waitFor([&] {
            box = x->waitForWindow(QStringLiteral("^Quillon MT$"), 0, {window});
            return !box.isEmpty() && reads(box, told);
        }, 150000);
        return !box.isEmpty() && reads(box, told) ? box : QString();
    }
};

TEST_F(ExitRoads, ADictationOnlyOpenedAndHeardGoesBackWithoutAWarning) {
    ASSERT_NO_FATAL_FAILURE(openTheNext());
    // Heard for a while, the highlight going over its words: no change of the document.
    ASSERT_NO_FATAL_FAILURE(listenToTheThirdWord(kOpened));
    ASSERT_NO_FATAL_FAILURE(pressExit());
    // The fixture fails the road on any box it did not name, the warning among them, while
    // the program still runs.
    EXPECT_TRUE(x->waitForWindow(QStringLiteral("^Quillon MT Warning$"), 5000, {window}).isEmpty())
        << "a warning of a dictation nobody edited: " << whatShows();
    ASSERT_NO_FATAL_FAILURE(expectTheProgramEnded());
    EXPECT_TRUE(lockOf(kOpened).isEmpty()) << "the dictation only opened stays locked to " << lockOf(kOpened).toStdString();
    EXPECT_NE(status(kOpened), QStringLiteral("CheckedOut"));
    EXPECT_TRUE(lockOf(kCached).isEmpty()) << "the cached dictation stays locked";
}

// An edit of the dictation as a person makes it: words typed at the end of its document, or
// its header's MRN typed over.
struct Edit {
    const char* name;
    bool header;
};

void PrintTo(const Edit& edit, std::ostream* os) { *os << edit.name; }

class EditedBeforeTheExit : public ExitRoads, public ::testing::WithParamInterface<Edit> {
protected:
    void make(const Edit& edit) {
        if (!edit.header) {
            ASSERT_NO_FATAL_FAILURE(typeAtTheEnd(QStringLiteral(" typed before leaving")));
            return;
        }
        ASSERT_NO_FATAL_FAILURE(clickOn(kMrnField));
        ASSERT_TRUE(x->key({QStringLiteral("ctrl+a")}));
        ASSERT_TRUE(x->type(QStringLiteral("M999")));
        ASSERT_TRUE(x->key({QStringLiteral("Tab")}));
    }
};

TEST_P(EditedBeforeTheExit, IsNamedInTheWarningAndStaysLocked) {
    ASSERT_NO_FATAL_FAILURE(openTheNext());
    const QString document = appFolder() + QStringLiteral("/Downloads/Local_101.doc"),
                  header = appFolder() + QStringLiteral("/Downloads/Local_101.hd3");
    ASSERT_NO_FATAL_FAILURE(make(GetParam()));
    ASSERT_NO_FATAL_FAILURE(pressExit());
    // It names the edited dictation, and not the one nobody opened.
    ASSERT_NO_FATAL_FAILURE(answer(QStringLiteral("^Quillon MT Warning$"),
                                   QStringLiteral("^The dictations below have been partially edited but not uploaded\\.  They will "
                                                  "remain locked to you, demo:\\s+101 downloaded: [^\\n]+\\)$"),
                                   QStringLiteral("Return")));
    ASSERT_NO_FATAL_FAILURE(expectTheProgramEnded());
    EXPECT_EQ(lockOf(kOpened), QStringLiteral("demo"));
    EXPECT_EQ(status(kOpened), QStringLiteral("CheckedOut"));
    // What was typed is kept for the next login.
    EXPECT_TRUE(QFile::exists(document));
    if (GetParam().header)
        EXPECT_TRUE(readAll(header).contains("M999"));
    else
        EXPECT_TRUE(readAll(document).contains("typed before leaving"));
    EXPECT_TRUE(lockOf(kCached).isEmpty()) << "the cached dictation stays locked";
}

// A document created with nothing dictated (Alt+Shift+7) and typed into: named in the
// warning, still the typist's at the servlet, and offered by Get Next at the next login
// with its text, rather than set aside as incomplete.
TEST_F(ExitRoads, ACreatedDocumentLeftOpenIsNamedAndOfferedAgainAtTheNextLogin) {
    ASSERT_NO_FATAL_FAILURE(startTheProgram());
    const QString id = openedByKey(QStringLiteral("alt+shift+7"));
    ASSERT_FALSE(id.isEmpty());
    ASSERT_FALSE(shownAt(QStringLiteral("^Loaded: Local_") + id).isNull()) << whatShows();
    const QString typed = QStringLiteral("A note typed into a created document.");
    ASSERT_NO_FATAL_FAILURE(typeAtTheEnd(typed));
    ASSERT_FALSE(shownAt(QRegularExpression::escape(typed), QStringLiteral("word::StoryView")).isNull()) << whatShows();
    ASSERT_NO_FATAL_FAILURE(pressExit());
    ASSERT_NO_FATAL_FAILURE(answer(QStringLiteral("^Quillon MT Warning$"),
                                   QStringLiteral("^The dictations below have been partially edited but not uploaded\\.  They will "
                                                  "remain locked to you, demo:\\s+") +
                                       id + QStringLiteral(" downloaded: [^\\n]+\\)$"),
                                   QStringLiteral("Return")));
    ASSERT_NO_FATAL_FAILURE(expectTheProgramEnded());
    EXPECT_EQ(lockOf(id), QStringLiteral("demo"));
    EXPECT_EQ(status(id), QStringLiteral("CheckedOut"));

    // The next login reads its lock without a word and Get Next opens it, its text back.
    ASSERT_NO_FATAL_FAILURE(startTheProgram());
    ASSERT_EQ(getNext(), id);
    EXPECT_FALSE(shownAt(QRegularExpression::escape(typed), QStringLiteral("word::StoryView")).isNull())
        << "the created document came back without its text: " << whatShows();
    EXPECT_FALSE(QDir(appFolder() + QStringLiteral("/CrashDocs")).exists()) << "its files were set aside";
}

// The MT reviewer grades two corrections of 113 and leaves: the warning names 113 and asks;
// Yes keeps it locked with its grading file, and at the next login 113 opens with both
// grades in its grid. The review the cache fetched and nobody opened goes back.
TEST_F(ExitRoads, AReviewersGradesAreNamedAtTheExitAndKeptForTheNextLogin) {
    const QString reviewed = QStringLiteral("113");
    ASSERT_NO_FATAL_FAILURE(startTheProgram(QStringLiteral("mtreview"), QStringLiteral("states")));
    ASSERT_EQ(getNext(), reviewed);
    for (const QString& criterion : {QStringLiteral("Wrong word"), QStringLiteral("Punctuation")}) {
        ASSERT_TRUE(x->key({QStringLiteral("ctrl+greater")}));
        ASSERT_NO_FATAL_FAILURE(gradeTheSelectionAs(criterion));
        ASSERT_FALSE(shownAt(QStringLiteral("^") + criterion + QStringLiteral(" \\| "), QStringLiteral("row")).isNull())
            << whatShows();
    }
    ASSERT_NO_FATAL_FAILURE(pressExit());
    ASSERT_NO_FATAL_FAILURE(answer(QStringLiteral("^Quillon MT Warning$"),
                                   QStringLiteral("^The dictations below have been partially edited but not uploaded\\.  They will "
                                                  "remain locked to you, mtreview:\\s+113 downloaded: [^\\n]+\\)\\s+Keep them "
                                                  "for your next login\\?"),
                                   QStringLiteral("alt+y")));
    ASSERT_NO_FATAL_FAILURE(expectTheProgramEnded());
    EXPECT_EQ(lockOf(reviewed), QStringLiteral("mtreview"));
    const QByteArray grades = readAll(appFolder() + QStringLiteral("/Downloads/Local_113.qag"));
    EXPECT_EQ(grades.count("<reviewer>Demo MT Reviewer</reviewer>"), 2) << grades.toStdString();
    EXPECT_TRUE(lockOf(QStringLiteral("117")).isEmpty()) << "the review nobody opened stays locked";

    ASSERT_NO_FATAL_FAILURE(startTheProgram(QStringLiteral("mtreview"), QStringLiteral("states")));
    ASSERT_EQ(getNext(), reviewed);
    ASSERT_TRUE(x->key({QStringLiteral("alt+shift+q")}));
    for (const char* criterion : {"^Wrong word \\| ", "^Punctuation \\| "})
        EXPECT_FALSE(shownAt(QLatin1String(criterion), QStringLiteral("row")).isNull()) << criterion << ": " << whatShows();
}

// File > New of the main window's menu offers the blank document first; Return makes it, in a
// window of its own, and a sentence is typed there. At the exit the document's question
// comes over it: Escape stays in the program; Yes, then a name typed into Save As, saves it,
// and the program ends.
TEST_F(ExitRoads, ANewDocumentsTextIsAskedAboutAtTheExitAndYesSavesIt) {
    ASSERT_NO_FATAL_FAILURE(startTheProgram());
    ASSERT_TRUE(waitUntilReadyForGetNext()) << whatShows();
    ASSERT_NO_FATAL_FAILURE(clickOn(QStringLiteral("^File$"), QStringLiteral("menuitem")));
    ASSERT_NO_FATAL_FAILURE(clickOn(QStringLiteral("^New$"), QStringLiteral("menuitem")));
    ASSERT_FALSE(focusWindow(QStringLiteral("^New$")).isEmpty());
    ASSERT_FALSE(shownAt(QStringLiteral("^Blank document$"), QStringLiteral("row")).isNull()) << "no blank document offered";
    ASSERT_TRUE(x->key({QStringLiteral("Return")}));
    const QString titled = QStringLiteral("^Document[0-9]+ - Microsoft Word$");
    const QString document = focusWindow(titled);
    ASSERT_FALSE(document.isEmpty()) << whatShows();
    QRect page;
    ASSERT_TRUE(waitFor([&] {
        for (const Shown& widget : shown())
            if (widget.window == document && widget.type == QLatin1String("word::StoryView")) page = widget.rect;
        return !page.isNull();
    }, 10000)) << "the document's window shows no page";
    ASSERT_TRUE(x->click(page.center()));
    const QString sentence = QStringLiteral("Follow-up in two weeks.");
    ASSERT_TRUE(x->type(sentence));

    // Alt+F4 in the main window, and the document's question answered by a key. The question
    // bears the document window's title: the box is the other window of it.
    const QRegularExpression question(QStringLiteral("^Do you want to save the changes to Document[0-9]+\\?$"));
    const auto exitAnswering = [&](const QString& key) {
        ASSERT_TRUE(x->clickTitleOf(window));  // the keyboard is in the document's window
        ASSERT_TRUE(x->activate(window));
        ASSERT_TRUE(x->key({QStringLiteral("alt+F4")}));
        QString box;
        ASSERT_TRUE(waitFor([&] {
            box = x->waitForWindow(titled, 0, {window, document});
            return !box.isEmpty() && reads(box, question);
        }, 20000)) << "no question about the document: " << whatShows();
        ASSERT_TRUE(x->activate(box));
        ASSERT_TRUE(x->key({key}));
        ASSERT_TRUE(waitFor([&] { return x->waitForWindow(titled, 0, {window, document}).isEmpty(); }, 10000))
            << key.toStdString() << " left the question open";
    };
    // Escape is its Cancel: the program stays, the document in its window.
    ASSERT_NO_FATAL_FAILURE(exitAnswering(QStringLiteral("Escape")));
    EXPECT_TRUE(run->running());
    EXPECT_FALSE(x->waitForWindow(titled, 0, {window}).isEmpty()) << "the document's window went: " << whatShows();
    ASSERT_NO_FATAL_FAILURE(exitAnswering(QStringLiteral("alt+y")));
    ASSERT_FALSE(focusWindow(QStringLiteral("^Save As$")).isEmpty()) << whatShows();
    const QString named = folder.file(QStringLiteral("followup"));
    ASSERT_TRUE(x->key({QStringLiteral("ctrl+a")}));
    ASSERT_TRUE(x->type(named));
    ASSERT_TRUE(x->key({QStringLiteral("Return")}));
    ASSERT_NO_FATAL_FAILURE(answer(QStringLiteral("^Quillon MT$"), kExitQuestion, QStringLiteral("alt+y")));
    ASSERT_NO_FATAL_FAILURE(expectTheProgramEnded());
    QStringList documents;  // where a save went, when it did not go to the name typed
    for (QDirIterator found(folder.path(), {QStringLiteral("*.rtf"), QStringLiteral("*.doc")}, QDir::Files, QDirIterator::Subdirectories);
         found.hasNext();)
        documents << found.next();
    EXPECT_TRUE(plainText(readAll(named + QStringLiteral(".rtf"))).contains(sentence))
        << "saved: " << readAll(named + QStringLiteral(".rtf")).toStdString() << "; documents: " << documents.join(", ").toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Edits, EditedBeforeTheExit,
    ::testing::Values(Edit{"InTheDocument", false}, Edit{"InTheHeader", true}),
    [](const ::testing::TestParamInfo<Edit>& info) { return std::string(info.param.name); });

// The servlet holds the upload's answer, and the typist leaves meanwhile: Alt+F4 and Yes.
// The exit waits for the upload no longer than the client's communications time-out (a
// minute here), says once that the dictation stays on this computer for the next login,
// and the program ends. 101 stays checked out to her with its files.
TEST_F(ExitRoads, AnExitWhileTheServerHoldsTheUploadEndsWithinItsTimeOutAndOneBox) {
    ASSERT_NO_FATAL_FAILURE(uploadTheOpenedWhileTheServletHoldsIt());
    ASSERT_TRUE(waitFor([&] { return !x->windowName(window).contains(QStringLiteral("Local_")); }, 20000)) << whatShows();
    ASSERT_NO_FATAL_FAILURE(pressExit());
    const QDateTime pressed = QDateTime::currentDateTime();
    const QString title = QStringLiteral("^Quillon MT$");
    const QRegularExpression told(QStringLiteral("^An error has occurred while attempting to upload dictation 101\\."));
    const QString box = uploadFailureBox(kOpened);
    ASSERT_FALSE(box.isEmpty()) << "nothing said of 101: " << whatShows() << "\n" << runOutput().toStdString();
    const QString text = windowText(box);
    EXPECT_TRUE(text.contains(QStringLiteral("It will be uploaded again when you next log in."))) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("will try to upload it again in"))) << text.toStdString();
    EXPECT_TRUE(text.contains(appFolder() + QStringLiteral("/Downloads"))) << text.toStdString();
    ASSERT_TRUE(x->activate(box));
    ASSERT_TRUE(x->key({QStringLiteral("Return")}));
    bool toldAgain = false, ended = false;
    EXPECT_TRUE(waitFor([&] {
        const QString again = x->waitForWindow(title, 0, {window});
        toldAgain = toldAgain || (!again.isEmpty() && again != box && reads(again, told));
        ended = ended || run->waitForExit(200);
        return ended;
    }, 60000)) << "the program did not end: " << whatShows() << "\n" << runOutput().toStdString();
    EXPECT_FALSE(toldAgain) << "told twice";
    EXPECT_LT(pressed.secsTo(QDateTime::currentDateTime()), 150) << "the exit waited past its time-out";
    run.reset();
    EXPECT_EQ(lockOf(kOpened), QStringLiteral("demo"));
    EXPECT_TRUE(QFileInfo::exists(appFolder() + QStringLiteral("/Downloads/Local_101.doc")));
}

// The servlet holds 101's upload, and Get Next opens 107 meanwhile, typed into and uploaded
// too, its upload waiting behind 101's. The exit tells of each by its own number: 101's
// failed, and 107's was never sent; both go up at the next login, and stay hers meanwhile.
TEST_F(ExitRoads, AnExitWhileAnUploadIsHeldTellsOfEachUploadByItsOwnNumber) {
    ASSERT_NO_FATAL_FAILURE(leaveWithTheCachedUploadBehindTheHeldOne());
    for (const QString& id : {kOpened, kCached}) {
        const QString box = uploadFailureBox(id);
        ASSERT_FALSE(box.isEmpty()) << "nothing said of " << id.toStdString() << ": " << whatShows();
        const QString text = windowText(box);
        EXPECT_TRUE(text.contains(QStringLiteral("It will be uploaded again when you next log in."))) << text.toStdString();
        if (id == kCached) { EXPECT_TRUE(text.contains(QStringLiteral("It was not sent"))) << text.toStdString(); }
        ASSERT_TRUE(x->activate(box));
        ASSERT_TRUE(x->key({QStringLiteral("Return")}));
    }
    ASSERT_NO_FATAL_FAILURE(expectTheProgramEnded());
    for (const QString& id : {kOpened, kCached}) {
        EXPECT_EQ(lockOf(id), QStringLiteral("demo")) << id.toStdString();
        EXPECT_TRUE(QFileInfo::exists(appFolder() + QStringLiteral("/Downloads/Local_") + id + QStringLiteral(".doc")))
            << id.toStdString();
    }
}

// The same two uploads, and the typist gone once she said Yes: the boxes that tell of them
// stand a while unanswered (two seconds here; NoLockLeft sees one stand its half minute) and
// go, the program ends by itself, and the next start logs in and sends both.
TEST_F(ExitRoads, UploadBoxesLeftUnansweredAtTheExitHoldItNotAndTheNextStartWorks) {
    ASSERT_NO_FATAL_FAILURE(writeLabTest("[QuillonClientOptions]\r\nExitBoxStandsMs=2000\r\n"));
    ASSERT_NO_FATAL_FAILURE(leaveWithTheCachedUploadBehindTheHeldOne());
    ASSERT_FALSE(uploadFailureBox(kOpened).isEmpty()) << "nothing said of 101: " << whatShows();
    QElapsedTimer standing;
    standing.start();
    ASSERT_TRUE(run->waitForExit(180000)) << "the exit waits on its boxes: " << whatShows() << "\n" << runOutput().toStdString();
    EXPECT_LT(standing.elapsed(), 25000) << "the boxes stood longer than LabTest.ini says";
    run.reset();
    ASSERT_NO_FATAL_FAILURE(startTheProgram());
    ASSERT_NO_FATAL_FAILURE(answer(QStringLiteral("^Quillon MT$"),
                                   QStringLiteral("^The following utterances were not successfully uploaded during a previous "
                                                  "session of Quillon:\\s+101\\s+107\\s+Quillon will now attempt to upload them again\\.$"),
                                   QStringLiteral("Return")));
    for (const QString& id : {kOpened, kCached})
        EXPECT_TRUE(waitFor([&] { return lockOf(id).isEmpty() && status(id) != QLatin1String("CheckedOut"); }, 60000))
            << id.toStdString() << " was not sent at the next login: " << status(id).toStdString();
    ASSERT_NO_FATAL_FAILURE(pressExit());
    ASSERT_NO_FATAL_FAILURE(expectTheProgramEnded());
}

}  // namespace
