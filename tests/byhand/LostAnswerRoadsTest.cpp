// Answers lost on the way after the servlet did the work, by hand: the fault control carries
// a request out and cuts its answer off. The editor says the request failed and does not
// send it again on its own, so nothing is made twice.
#include "ByHandFixture.h"

#include <QDir>
#include <gtest/gtest.h>

namespace {

using namespace byhand;

class LostAnswers : public ByHand {
protected:
    // The dictations the servlet's queue holds.
    QStringList dictations() const { return QDir(data() + QStringLiteral("/queue")).entryList(QDir::Dirs | QDir::NoDotAndDotDot); }
};

// A created document (Alt+Shift+7) whose answer is cut off: the box says the creation
// failed, and the servlet holds the one dictation it made, no second.
TEST_F(LostAnswers, ACreateWhoseAnswerIsCutOffIsNotMadeAgain) {
    ASSERT_NO_FATAL_FAILURE(startTheProgram());
    ASSERT_TRUE(waitUntilReadyForGetNext()) << whatShows();
    const QStringList before = dictations();
    ASSERT_NO_FATAL_FAILURE(planFault(QStringLiteral("request=220&kind=truncate&times=1")));
    ASSERT_TRUE(x->key({QStringLiteral("alt+shift+7")}));
    ASSERT_NO_FATAL_FAILURE(answer(QStringLiteral("^Quillon MT"), QStringLiteral("network communications error"), QStringLiteral("Return")));
    ASSERT_TRUE(waitUntilReadyForGetNext()) << whatShows();
    QStringList made = dictations();
    for (const QString& id : before) made.removeAll(id);
    EXPECT_EQ(made.size(), 1) << "made: " << made.join(QLatin1Char(',')).toStdString();
}

}  // namespace
