// What the servlet gives back after work is put down, by hand: a dictation pended with a
// reason reopens at its reviewer's next login as it went up, the reason's mark in its text,
// and is held from no one meanwhile; a create the typist declines leaves no dictation to be
// given, and a created document goes up without being held for audio it never had.
#include "ProgramRoadFixture.h"

#include <QDir>
#include <gtest/gtest.h>

namespace {

using namespace roads;

const QString kPended = QStringLiteral("110");
const QString kOneFileQuestion = QStringLiteral("^You can only work on one Quillon file at a time\\.");

class ReturnedWork : public Road {
protected:
    bool showsInTheText(const QString& text) const {
        return !shownAt(QRegularExpression::escape(text), QStringLiteral("word::StoryView")).isNull();
    }
    // The create's key with a dictation open, and the question of closing it answered.
    void createAnswering(const QString& key) {
        ASSERT_TRUE(x->activate(window));
        ASSERT_TRUE(x->key({QStringLiteral("alt+shift+7")}));
        ASSERT_NO_FATAL_FAILURE(answer(QStringLiteral("^Quillon MT$"), kOneFileQuestion, key));
        ASSERT_TRUE(closed(QStringLiteral("^Quillon MT$"))) << key.toStdString() << " left the question open";
    }
    // The upload by its key of the open dictation, whose reasons stay open: it goes back to
    // the pending list, waited for until the servlet holds it so.
    void pendAgain(const QString& id) {
        ASSERT_TRUE(x->activate(window));
        ASSERT_TRUE(x->key({QStringLiteral("alt+shift+u")}));
        ASSERT_TRUE(waitFor([&] { return lastLoggedSoFar(201, id).queryItemValue(QStringLiteral("operation")) == "4"; }, 30000))
            << id.toStdString() << " was not pended: " << whatShows();
        ASSERT_EQ(status(id), QStringLiteral("Pending"));
    }
    // How many times the servlet has checked the dictation out.
    qsizetype checkOuts(const QString& id) const { return loggedSoFar(201, id, withOperation({QStringLiteral("1")})).size(); }
    // The dictation the servlet made last (its identifiers start at 1000), empty when none.
    QString createdDictation() const {
        const QStringList made = QDir(data() + QStringLiteral("/queue")).entryList({QStringLiteral("1???")}, QDir::Dirs, QDir::Name);
        return made.isEmpty() ? QString() : made.last();
    }
};

// The pending-list reviewer pends 110 again with a word typed and a reason at its first word
// and leaves; logged in again, Get Next gives 110 back with the word and the reason's mark
// where they were put. Her edits went up with it: the exit names nothing of 110 as hers to
// keep, and gives it back.
TEST_F(ReturnedWork, APendedDictationReopensWithItsReasonMarkInTheText) {
    const QString mark = QStringLiteral("[Wrong work type]"), typed = QStringLiteral(" Zebrafinch");
    ASSERT_NO_FATAL_FAILURE(startTheProgram(QStringLiteral("pending"), QStringLiteral("states")));
    ASSERT_EQ(getNext(), kPended);
    ASSERT_FALSE(showsInTheText(mark)) << "110 came with the mark already";
    ASSERT_NO_FATAL_FAILURE(typeAtTheEnd(typed));
    ASSERT_NO_FATAL_FAILURE(clickIntoTheDocument());
    ASSERT_TRUE(x->key({QStringLiteral("ctrl+Home")}));
    ASSERT_TRUE(x->key({QStringLiteral("ctrl+shift+Right")}));
    ASSERT_NO_FATAL_FAILURE(pickAReason(QStringLiteral("Wrong work type")));
    ASSERT_TRUE(showsInTheText(mark)) << whatShows();
    ASSERT_TRUE(x->activate(window));
    ASSERT_TRUE(x->key({QStringLiteral("alt+shift+u")}));
    ASSERT_TRUE(waitFor([&] { return lastLoggedSoFar(201, kPended).queryItemValue(QStringLiteral("operation")) == "4"; }, 30000))
        << "110 was not pended: " << whatShows();
    ASSERT_EQ(status(kPended), QStringLiteral("Pending"));
    ASSERT_NO_FATAL_FAILURE(leaveTheProgram());

    ASSERT_NO_FATAL_FAILURE(startTheProgram(QStringLiteral("pending"), QStringLiteral("states")));
    ASSERT_EQ(getNext(), kPended);
    EXPECT_TRUE(showsInTheText(mark) && showsInTheText(typed.trimmed())) << "110 came back as it was before its pend: " << whatShows();
    EXPECT_TRUE(waitFor([&] { return reasonRows().filter(QRegularExpression(QStringLiteral("^Wrong work type \\|"))).size() == 1; }, 20000))
        << reasonRows().join(", ").toStdString();
    ASSERT_NO_FATAL_FAILURE(pressExit());
    ASSERT_NO_FATAL_FAILURE(expectTheProgramEnded());
    EXPECT_TRUE(lockOf(kPended).isEmpty()) << "110, untouched in this session, was kept locked";
}

// The pending-list reviewer pends 110, then 114, the last of the pending list, each again
// with its reason open. Work she has put down is not given to her again in this session, but
// it is held from no one: each is free at the servlet soon after its pend, however often Get
// Next's downloads take it back. Alt+N then says there is nothing for her and why, the work queue
// lists both free, and after the exit both stay pended and unlocked.
TEST_F(ReturnedWork, PendedWorkIsNotGivenAgainAndHeldFromNoOne) {
    const QString last = QStringLiteral("114");
    const auto free = [&](const QString& id) { return waitFor([&] { return lockOf(id).isEmpty(); }, 30000); };
    ASSERT_NO_FATAL_FAILURE(startTheProgram(QStringLiteral("pending"), QStringLiteral("states")));
    ASSERT_EQ(getNext(), kPended);
    ASSERT_NO_FATAL_FAILURE(pendAgain(kPended));
    EXPECT_TRUE(free(kPended)) << "110 stays locked to " << lockOf(kPended).toStdString();
    ASSERT_TRUE(x->activate(window));
    ASSERT_EQ(getNext(), last);
    ASSERT_NO_FATAL_FAILURE(pendAgain(last));
    EXPECT_TRUE(free(kPended)) << "110 stays locked to " << lockOf(kPended).toStdString();
    EXPECT_TRUE(free(last)) << "114 stays locked to " << lockOf(last).toStdString();

    const qsizetype taken = checkOuts(kPended);
    ASSERT_TRUE(waitUntilReadyForGetNext()) << whatShows();
    ASSERT_TRUE(x->activate(window));
    ASSERT_TRUE(x->key({QStringLiteral("alt+n")}));
    ASSERT_NO_FATAL_FAILURE(answer(QStringLiteral("^QuillonClient$"),
                                   QStringLiteral("^There currently are no dictations in the .* workqueue for transcriptionist: "
                                                  "pending\\s+Dictations 110, 114, uploaded by you in this session, are not "
                                                  "opened again before your next login\\.$"),
                                   QStringLiteral("Return")));
    EXPECT_TRUE(idInCaption().isEmpty()) << "Get Next opened " << idInCaption().toStdString();
    EXPECT_TRUE(free(kPended) && free(last)) << "Get Next's download kept its lock";
    const qsizetype afterGetNext = checkOuts(kPended);
    EXPECT_LE(afterGetNext - taken, 1) << "Get Next took 110 back again and again";

    ASSERT_TRUE(x->activate(window));
    ASSERT_TRUE(x->key({QStringLiteral("alt+q")}));
    const QString queue = x->waitForWindow(QStringLiteral("^Quillon MT - Dictations in the Queue$"), 20000, {window});
    ASSERT_FALSE(queue.isEmpty()) << "no work-queue window";
    for (const QString& id : {kPended, last})
        EXPECT_FALSE(shownAt(QStringLiteral("^") + id + QStringLiteral(" \\| .*Pending"), QStringLiteral("row")).isNull())
            << "the work queue does not list " << id.toStdString() << ": " << whatShows();
    ASSERT_TRUE(x->activate(queue));
    ASSERT_NO_FATAL_FAILURE(clickOn(QStringLiteral("^Return to Editor$"), QStringLiteral("QToolButton")));
    ASSERT_TRUE(closed(QStringLiteral("^Quillon MT - Dictations in the Queue$"))) << "the work queue stayed in front";
    EXPECT_EQ(checkOuts(kPended), afterGetNext) << "110 was taken back with nobody asking";

    ASSERT_NO_FATAL_FAILURE(leaveTheProgram());
    for (const QString& id : {kPended, last}) {
        EXPECT_EQ(status(id), QStringLiteral("Pending")) << id.toStdString();
        EXPECT_TRUE(lockOf(id).isEmpty()) << id.toStdString() << " stays locked to " << lockOf(id).toStdString();
    }
}

// With 101 open, the create's key asks whether to close it, and Escape keeps 101: the
// dictation the servlet made for the create is given back at once and withdrawn, so no queue
// lists it. Asked again and answered Yes, the create opens its document, which goes up as
// typed, not held for audio it never had; Get Next then never gives the withdrawn one.
TEST_F(ReturnedWork, ADeclinedCreateLeavesNoDictationAndATakenOneGoesUpUnheld) {
    ASSERT_NO_FATAL_FAILURE(startTheProgram());
    ASSERT_EQ(getNext(), QStringLiteral("101"));
    ASSERT_NO_FATAL_FAILURE(createAnswering(QStringLiteral("Escape")));
    QString declined;
    ASSERT_TRUE(waitFor([&] { return !(declined = createdDictation()).isEmpty(); }, 30000)) << "the servlet made no dictation";
    EXPECT_TRUE(waitFor([&] { return status(declined) == QLatin1String("Withdrawn") && lockOf(declined).isEmpty(); }, 30000))
        << declined.toStdString() << " stays " << status(declined).toStdString() << ", locked to " << lockOf(declined).toStdString();
    EXPECT_EQ(idInCaption(), QStringLiteral("101")) << "Escape did not keep 101 open";

    ASSERT_NO_FATAL_FAILURE(createAnswering(QStringLiteral("alt+y")));
    QString made;
    ASSERT_TRUE(waitFor([&] { return (made = createdDictation()) != declined && idInCaption() == made; }, 60000))
        << "the create opened nothing: " << whatShows();
    ASSERT_TRUE(traced(QStringLiteral("Local_") + made + QStringLiteral(".doc successfully loaded"))) << "the load never ended: " << whatShows();
    const QString typed = QStringLiteral("Typed with no audio.");
    ASSERT_NO_FATAL_FAILURE(typeAtTheEnd(typed));
    ASSERT_TRUE(x->activate(window));
    ASSERT_TRUE(x->key({QStringLiteral("alt+shift+u")}));
    ASSERT_TRUE(waitFor([&] { return status(made) == QLatin1String("CheckedIn"); }, 30000))
        << made.toStdString() << " is " << status(made).toStdString() << ": " << whatShows();
    EXPECT_FALSE(QFile::exists(queueFile(made, QStringLiteral("holdNote.txt")))) << readAll(queueFile(made, QStringLiteral("holdNote.txt"))).toStdString();
    EXPECT_EQ(rtfUploadsStored(made), 1);

    const QString next = getNext();
    EXPECT_FALSE(next.isEmpty());
    EXPECT_NE(next, declined) << "Get Next gave the withdrawn dictation";
    EXPECT_EQ(status(declined), QStringLiteral("Withdrawn"));
}

}  // namespace
