// A pending-list reviewer's reasons not yet sent, at the exit, by hand: the exit asks
// whether to keep them, keeps 110 locked to her with its reasons on the computer and gives
// back 114, downloaded and untouched; the next login opens 110 again with them, to go up
// with her pend.
#include "ProgramRoadFixture.h"

#include <gtest/gtest.h>

namespace {

using namespace roads;

const QString kPended = QStringLiteral("110");
const QStringList kAdded{QStringLiteral("Wrong work type"), QStringLiteral("Audio cut off")};

class PendingReasonsAtExit : public Road {
protected:
    // Whether a reasons document names each reason added here.
    static bool namesTheAdded(const QByteArray& reasons) {
        return std::all_of(kAdded.begin(), kAdded.end(), [&](const QString& reason) {
            return reasons.contains("<pendingCriteriaDescription>" + reason.toUtf8() + "</pendingCriteriaDescription>");
        });
    }
    QByteArray reasonsOnTheComputer() const {
        return readAll(appFolder() + QStringLiteral("/Downloads/Local_") + kPended + QStringLiteral(".pr"));
    }
    QByteArray reasonsAtTheServlet() const { return readAll(queueFile(kPended, QStringLiteral("pendingReasons.xml"))); }
    // A word of the text selected, the first or the last, and a reason put at it.
    void putAReasonAt(const char* end, const char* word, const QString& reason) {
        ASSERT_NO_FATAL_FAILURE(clickIntoTheDocument());
        ASSERT_TRUE(x->key({QLatin1String(end)}));
        ASSERT_TRUE(x->key({QLatin1String(word)}));
        ASSERT_NO_FATAL_FAILURE(pickAReason(reason));
    }
};

TEST_F(PendingReasonsAtExit, HerReasonsAreAskedAboutKeptWithTheDictationAndSentAtTheNextLogin) {
    ASSERT_NO_FATAL_FAILURE(startTheProgram(QStringLiteral("pending"), QStringLiteral("states")));
    ASSERT_EQ(getNext(), kPended);
    ASSERT_NO_FATAL_FAILURE(putAReasonAt("ctrl+Home", "ctrl+shift+Right", kAdded[0]));
    ASSERT_NO_FATAL_FAILURE(putAReasonAt("ctrl+End", "ctrl+shift+Left", kAdded[1]));

    ASSERT_NO_FATAL_FAILURE(pressExit());
    const QString warning = boxReading(QStringLiteral("^Quillon MT Warning$"),
                                       QStringLiteral("^The dictations below have been partially edited but not uploaded\\.  "
                                                      "They will remain locked to you, pending:\\s+110 downloaded: [\\s\\S]*"
                                                      "Keep them for your next login\\?"));
    ASSERT_FALSE(warning.isEmpty());
    EXPECT_FALSE(windowText(warning).contains(QStringLiteral("114 downloaded"))) << "the untouched 114 was named";
    ASSERT_TRUE(x->activate(warning));
    ASSERT_TRUE(x->key({QStringLiteral("alt+y")}));
    ASSERT_NO_FATAL_FAILURE(expectTheProgramEnded());
    EXPECT_EQ(lockOf(kPended), QStringLiteral("pending")) << "110 was given up";
    EXPECT_TRUE(lockOf(QStringLiteral("114")).isEmpty()) << "the untouched 114 was kept";
    EXPECT_TRUE(namesTheAdded(reasonsOnTheComputer())) << "the computer lost her reasons: " << reasonsOnTheComputer().toStdString();
    EXPECT_FALSE(namesTheAdded(reasonsAtTheServlet())) << "her reasons went up with no upload";

    ASSERT_NO_FATAL_FAILURE(startTheProgram(QStringLiteral("pending"), QStringLiteral("states")));
    ASSERT_EQ(getNext(), kPended);
    EXPECT_TRUE(waitFor([&] { return reasonRows().size() == 3; }, 20000)) << reasonRows().join(", ").toStdString();
    ASSERT_TRUE(x->activate(window));
    ASSERT_TRUE(x->key({QStringLiteral("alt+shift+u")}));
    ASSERT_TRUE(waitFor([&] { return lastLoggedSoFar(201, kPended).queryItemValue(QStringLiteral("operation")) == "4"; }, 30000))
        << "110 was not pended: " << whatShows();
    EXPECT_EQ(status(kPended), QStringLiteral("Pending"));
    EXPECT_TRUE(namesTheAdded(reasonsAtTheServlet())) << "the servlet holds " << reasonsAtTheServlet().toStdString();
    EXPECT_TRUE(waitFor([&] { return lockOf(kPended).isEmpty(); }, 30000)) << "110 stays locked to " << lockOf(kPended).toStdString();
    ASSERT_NO_FATAL_FAILURE(leaveTheProgram());
}

}  // namespace
