// Answers lost on the way after the servlet did the work, by hand: the fault control carries
// a request out and cuts its answer off. The editor says the request failed and does not
// send it again on its own, so nothing is made twice; a check-in it retries by itself says,
// once through, that the connection is back, and its warning goes.
#include "ProgramRoadFixture.h"

#include <QDir>
#include <QThread>
#include <gtest/gtest.h>

namespace {

using namespace roads;

class LostAnswers : public Road {
protected:
    // The dictations the servlet's queue holds.
    QStringList dictations() const { return QDir(data() + QStringLiteral("/queue")).entryList(QDir::Dirs | QDir::NoDotAndDotDot); }
    // True when the document shows `letters`.
    bool inTheDocument(const QString& letters) const {
        for (const Shown& widget : shown())
            if (widget.type == QLatin1String("word::StoryView") && widget.caption.contains(letters)) return true;
        return false;
    }
    // True when the first of `letters` are told as not taken and the rest are in the document.
    bool inTheDocumentOrTold(const QString& letters) const {
        const QString notice = notTakenNotice(0);
        for (qsizetype kept = 0; kept <= letters.size(); ++kept)
            if ((kept == 0 || notice.endsWith(QStringLiteral(": \"%1\"").arg(letters.left(kept)))) &&
                (kept == letters.size() || inTheDocument(letters.mid(kept))))
                return true;
        return false;
    }
    // Letters typed straight on from her answer to a box, with no click, while Get Next's
    // dictation comes: once the load has put the keyboard in the document (the header's
    // focus on the way is in the dictation's log), they are in the document, those typed
    // before it was in told as kept out; what she types after a pause goes into the document.
    void expectTypedOnInTheDictationOrTold(const QDateTime& since) {
        const QString typedOn = QStringLiteral("bdfgh");
        ASSERT_TRUE(x->type(typedOn, 60));
        QString id;
        ASSERT_TRUE(waitFor([&] { return !(id = idInCaption()).isEmpty(); }, 60000)) << "Get Next opened nothing: " << whatShows();
        ASSERT_TRUE(waitFor([&] { return loaded(id, since); }, 60000)) << "the load's focus never reached the header: " << whatShows();
        EXPECT_TRUE(waitFor([&] { return inTheDocumentOrTold(typedOn); }, 10000))
            << "the letters typed on are neither in the document nor told: " << notTakenNotice(0).toStdString() << "; " << whatShows();
        QThread::msleep(1500);  // her pause, which is under test: what she types after it is read as hers
        const QString afterAPause = QStringLiteral("kmpqr");
        ASSERT_TRUE(x->type(afterAPause, 60));
        EXPECT_TRUE(waitFor([&] { return inTheDocument(afterAPause); }, 10000))
            << "the letters typed after a pause are not in the document: " << notTakenNotice(0).toStdString() << "; " << whatShows();
    }
};

// A created document (Alt+Shift+7) whose answer is cut off: the box says the creation
// failed, and the servlet holds the one dictation it made, no second. Its number never
// reached the editor: the list of her locks names it as taken from this machine with nothing
// of it here, so the editor gives it back at once, and the servlet withdraws the empty
// creation.
TEST_F(LostAnswers, ACreateWhoseAnswerIsCutOffIsNotMadeAgainAndIsGivenBack) {
    expectError(2, QStringLiteral("^Giving back what the lost create made, locked from this machine with nothing of it here: \\d+$"));
    ASSERT_NO_FATAL_FAILURE(startTheProgram());
    ASSERT_TRUE(waitUntilReadyForGetNext()) << whatShows();
    const QStringList before = dictations();
    ASSERT_NO_FATAL_FAILURE(planFault(QStringLiteral("request=220&kind=truncate&times=1")));
    ASSERT_TRUE(x->key({QStringLiteral("alt+shift+7")}));
    ASSERT_NO_FATAL_FAILURE(answer(QStringLiteral("^Quillon MT"), QStringLiteral("network communications error"), QStringLiteral("Return")));
    ASSERT_TRUE(waitUntilReadyForGetNext()) << whatShows();
    QStringList made = dictations();
    for (const QString& id : before) made.removeAll(id);
    ASSERT_EQ(made.size(), 1) << "made: " << made.join(QLatin1Char(',')).toStdString();
    const QString created = made[0];
    EXPECT_TRUE(waitFor([&] { return lockOf(created).isEmpty(); }, 30000)) << created.toStdString() << " stays locked to "
                                                                            << lockOf(created).toStdString();
    EXPECT_NE(status(created), QStringLiteral("CheckedOut"));
    ASSERT_NO_FATAL_FAILURE(leaveTheProgram());
    EXPECT_EQ(dictations().size(), before.size() + 1) << "made again";
}

// An upload's check-in whose answer is lost: the communications warning goes up, the retry
// finds the dictation checked in, and a box says the connection is back in place of the
// warning, which no longer holds; her work went up once, held pending as its audio was not
// heard.
TEST_F(LostAnswers, ACheckInWhoseAnswerIsLostIsToldBackOnceTheRetryGoesThrough) {
    ASSERT_NO_FATAL_FAILURE(startTheProgram());
    const QString id = getNext();
    ASSERT_FALSE(id.isEmpty());
    ASSERT_NO_FATAL_FAILURE(typeAtTheEnd(QStringLiteral(" Checked in once.")));
    ASSERT_NO_FATAL_FAILURE(planFault(QStringLiteral("request=201&kind=lost&times=1")));
    ASSERT_NO_FATAL_FAILURE(uploadByKey());
    const QString warning = boxReading(QStringLiteral("^Quillon MT Communications Warning$"),
                                       QStringLiteral("communications problems while uploading and checking in"));
    ASSERT_FALSE(warning.isEmpty());
    EXPECT_EQ(logged(201, id, 2, checkIn(), 60000).size(), 2) << "the check-in was not sent again: " << whatShows();
    ASSERT_NO_FATAL_FAILURE(answer(kOnlineTitle, kReconnected, QStringLiteral("alt+o")));
    EXPECT_TRUE(closed(QStringLiteral("^Quillon MT (Online|Communications Warning)$"))) << "the warning stands: " << whatShows();
    EXPECT_TRUE(waitUntilReadyForGetNext()) << whatShows();
    EXPECT_EQ(status(id), QStringLiteral("Pending"));
    EXPECT_EQ(rtfUploadsStored(id), 1);
    EXPECT_TRUE(QDir(appFolder() + QStringLiteral("/UploadSaves")).isEmpty()) << "her upload was set aside";
}

// Get Next's check-out held a moment by the servlet: the exit question she opened meanwhile is
// answered No as the dictation comes, and she types straight on from it.
TEST_F(LostAnswers, KeysTypedOnFromABoxAnsweredAsTheDictationComesAreNeverLostUntold) {
    ASSERT_NO_FATAL_FAILURE(startTheProgram());
    ASSERT_TRUE(waitUntilReadyForGetNext()) << whatShows();
    ASSERT_NO_FATAL_FAILURE(planFault(QStringLiteral("request=201&times=1&kind=none&delay=3000")));
    const QDateTime since = QDateTime::currentDateTime().addSecs(-1);
    ASSERT_TRUE(x->key({QStringLiteral("alt+n")}));
    // The check-out sent (the editor traces it as it posts it) and held before the box, which
    // holds Get Next.
    ASSERT_TRUE(traced(QStringLiteral("utteranceID=101&transcriptionistLogin=demo&operation=1&"))) << "no check-out was sent: " << whatShows();
    ASSERT_TRUE(x->key({QStringLiteral("alt+F4")}));
    const QString box = boxReading(QStringLiteral("^Quillon MT$"), kExitQuestion);
    ASSERT_FALSE(box.isEmpty());
    ASSERT_FALSE(logged(201, QStringLiteral("101")).isEmpty())
        << "the check-out was not answered: " << whatShows();
    // The dictation on its way under the box: its files asked for.
    ASSERT_FALSE(logged(202, QStringLiteral("101")).isEmpty()) << "the dictation's files were not asked for: " << whatShows();
    ASSERT_TRUE(x->activate(box)) << whatShows();
    ASSERT_TRUE(x->key({QStringLiteral("alt+n")}));
    ASSERT_NO_FATAL_FAILURE(expectTypedOnInTheDictationOrTold(since));
}

// Get Next's check-out answered with an error, cut off or lost: the box of it answered (and
// the box that says the connection is back, once a lost answer's retry has gone through),
// the dictation Get Next then opens by itself is hers at the servlet, and her upload checks
// it in, held pending as its audio was not heard.
struct FailedCheckOutPlan {
    const char* name;
    const char* plan;
    const char* title;  // the box that tells of it, and what it reads
    const char* text;
    bool retried;
};

class FailedCheckOut : public LostAnswers, public ::testing::WithParamInterface<FailedCheckOutPlan> {};

TEST_P(FailedCheckOut, LeavesWhatGetNextOpensHers) {
    ASSERT_NO_FATAL_FAILURE(startTheProgram());
    ASSERT_TRUE(waitUntilReadyForGetNext()) << whatShows();
    ASSERT_NO_FATAL_FAILURE(planFault(QStringLiteral("request=201&times=1&") + QLatin1String(GetParam().plan)));
    ASSERT_TRUE(x->key({QStringLiteral("alt+n")}));
    ASSERT_NO_FATAL_FAILURE(answer(QLatin1String(GetParam().title), QLatin1String(GetParam().text), QStringLiteral("alt+o")));
    if (GetParam().retried) { ASSERT_NO_FATAL_FAILURE(answer(kOnlineTitle, kReconnected, QStringLiteral("alt+o"))); }
    QString id;
    ASSERT_TRUE(waitFor([&] { return !(id = idInCaption()).isEmpty(); }, 60000)) << "Get Next opened nothing: " << whatShows();
    const QDateTime since = QDateTime::currentDateTime().addSecs(-120);
    ASSERT_TRUE(waitFor([&] { return loaded(id, since); }, 60000)) << whatShows();
    ASSERT_TRUE(waitFor([&] { return lockOf(id) == QLatin1String("demo"); }, 10000)) << id.toStdString() << " is not hers";
    ASSERT_NO_FATAL_FAILURE(typeAtTheEnd(QStringLiteral(" Checked out once.")));
    ASSERT_NO_FATAL_FAILURE(uploadByKey());
    EXPECT_TRUE(waitFor([&] { return status(id) == QLatin1String("Pending"); }, 60000)) << status(id).toStdString() << whatShows();
    EXPECT_TRUE(QDir(appFolder() + QStringLiteral("/UploadSaves")).isEmpty()) << "her upload was set aside";
}

// The boxes answered by their keys, and typed straight on from the last, with no click.
TEST_P(FailedCheckOut, KeysTypedOnFromItsBoxesAreNeverLostUntold) {
    ASSERT_NO_FATAL_FAILURE(startTheProgram());
    ASSERT_TRUE(waitUntilReadyForGetNext()) << whatShows();
    ASSERT_NO_FATAL_FAILURE(planFault(QStringLiteral("request=201&times=1&") + QLatin1String(GetParam().plan)));
    const QDateTime since = QDateTime::currentDateTime().addSecs(-1);
    ASSERT_TRUE(x->key({QStringLiteral("alt+n")}));
    ASSERT_NO_FATAL_FAILURE(answer(QLatin1String(GetParam().title), QLatin1String(GetParam().text), QStringLiteral("alt+o")));
    if (GetParam().retried) { ASSERT_NO_FATAL_FAILURE(answer(kOnlineTitle, kReconnected, QStringLiteral("alt+o"))); }
    ASSERT_NO_FATAL_FAILURE(expectTypedOnInTheDictationOrTold(since));
}

const char* const kCommunicationsWarning = "communications problems while locking and downloading";

INSTANTIATE_TEST_SUITE_P(
    LostAnswers, FailedCheckOut,
    ::testing::Values(FailedCheckOutPlan{"Lost", "kind=lost", "^Quillon MT Communications Warning$", kCommunicationsWarning, true},
                      FailedCheckOutPlan{"CutOff", "kind=truncate", "^Quillon MT Communications Warning$", kCommunicationsWarning, true},
                      FailedCheckOutPlan{"Refused", "kind=status&status=500&message=The server cannot check it out now.",
                                         "^QuillonClient$", "Error Checking out  utterance 101\\.  The server cannot check it out now\\.", false}),
    [](const ::testing::TestParamInfo<FailedCheckOutPlan>& info) { return std::string(info.param.name); });
}  // namespace
