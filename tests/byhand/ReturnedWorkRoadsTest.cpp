// What the servlet gives back after work is put down, by hand: a dictation pended with a
// reason reopens at its reviewer's next login as it went up, the reason's mark in its text;
// a create the typist declines leaves no dictation to be given, and a created document goes
// up without being held for audio it never had.
#include "ByHandFixture.h"

#include <QDir>
#include <gtest/gtest.h>

namespace {

using namespace byhand;

const QString kPended = QStringLiteral("110");
const QString kOneFileQuestion = QStringLiteral("^You can only work on one Quillon file at a time\\.");

class ReturnedWork : public ByHand {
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
    // The dictation the servlet made last (its identifiers start at 1000), empty when none.
    QString createdDictation() const {
        const QStringList made = QDir(data() + QStringLiteral("/queue")).entryList({QStringLiteral("1???")}, QDir::Dirs, QDir::Name);
        return made.isEmpty() ? QString() : made.last();
    }
};

// The pending-list reviewer pends 110 again with a reason at its first word and leaves;
// logged in again, Get Next gives 110 back with the reason's mark where it was put.
TEST_F(ReturnedWork, APendedDictationReopensWithItsReasonMarkInTheText) {
    const QString mark = QStringLiteral("[Wrong work type]");
    ASSERT_NO_FATAL_FAILURE(startTheProgram(QStringLiteral("pending"), QStringLiteral("states")));
    ASSERT_EQ(getNext(), kPended);
    ASSERT_FALSE(showsInTheText(mark)) << "110 came with the mark already";
    ASSERT_NO_FATAL_FAILURE(clickIntoTheDocument());
    ASSERT_TRUE(x->key({QStringLiteral("ctrl+Home")}));
    ASSERT_TRUE(x->key({QStringLiteral("ctrl+shift+Right")}));
    ASSERT_NO_FATAL_FAILURE(pickAReason(QStringLiteral("Wrong work type")));
    ASSERT_TRUE(showsInTheText(mark)) << whatShows();
    ASSERT_TRUE(x->activate(window));
    ASSERT_TRUE(x->key({QStringLiteral("alt+shift+u")}));
    ASSERT_TRUE(waitFor([&] { return lastLoggedRequest(201, kPended).queryItemValue(QStringLiteral("operation")) == "4"; }, 30000))
        << "110 was not pended: " << whatShows();
    ASSERT_EQ(status(kPended), QStringLiteral("Pending"));
    ASSERT_NO_FATAL_FAILURE(leaveTheProgram());

    ASSERT_NO_FATAL_FAILURE(startTheProgram(QStringLiteral("pending"), QStringLiteral("states")));
    ASSERT_EQ(getNext(), kPended);
    EXPECT_TRUE(showsInTheText(mark)) << "110 came back as it was before its pend: " << whatShows();
    EXPECT_TRUE(waitFor([&] { return reasonRows().filter(QRegularExpression(QStringLiteral("^Wrong work type \\|"))).size() == 1; }, 20000))
        << reasonRows().join(", ").toStdString();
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
    EXPECT_EQ(uploadedRtf(made).size(), 1);

    const QString next = getNext();
    EXPECT_FALSE(next.isEmpty());
    EXPECT_NE(next, declined) << "Get Next gave the withdrawn dictation";
    EXPECT_EQ(status(declined), QStringLiteral("Withdrawn"));
}

}  // namespace
