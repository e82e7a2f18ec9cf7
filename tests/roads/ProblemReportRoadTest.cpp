// The problem report, opened from the Help menu by a click and filled in as a typist fills a
// form: Tab from box to box, the keys typed at once. What it records is read in the session's
// trace, where the report travels with the logs.
#include "ProgramRoadFixture.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

using namespace roads;

class ProblemReportRoad : public Road {
protected:
    static constexpr const char* kForm = "^Quillon MT - Problem Report$";

    void openTheReport() {
        ASSERT_TRUE(x->activate(window));
        ASSERT_NO_FATAL_FAILURE(clickOn(QStringLiteral("^Help$"), QStringLiteral("QToolButton")));
        ASSERT_NO_FATAL_FAILURE(clickOn(QStringLiteral("^Report Quillon Problem\\.\\.\\.$"), QStringLiteral("menuitem")));
        ASSERT_FALSE(focusWindow(QLatin1String(kForm)).isEmpty()) << whatShows();
    }
    // A line of the report's trace, whole: nothing typed elsewhere ran into it.
    bool recorded(const QString& line) const {
        const QRegularExpression whole(QStringLiteral("(?m): ") + QRegularExpression::escape(line) + QStringLiteral("\\r?$"));
        return waitFor([&] { return whole.match(QString::fromUtf8(sessionLogs())).hasMatch(); }, 10000);
    }
};

// The four boxes filled by Tab and OK (Alt+O) record each in its place. Shown again, the
// form takes the next description typed at once; Cancel (Alt+L) records nothing. OK with no
// description is refused by a box, after whose answer the description typed goes in its box.
TEST_F(ProblemReportRoad, TheReportIsTypedBoxByBoxAndEachShowingTakesTheDescription) {
    ASSERT_NO_FATAL_FAILURE(startTheProgram());
    ASSERT_NO_FATAL_FAILURE(openTheReport());
    ASSERT_TRUE(x->type(QStringLiteral("Audio stops at the end"), 60));
    for (const char* next : {"101", "me@example.com", "555 1234"}) {
        ASSERT_TRUE(x->key({QStringLiteral("Tab")}));
        ASSERT_TRUE(x->type(QLatin1String(next), 60));
    }
    ASSERT_TRUE(x->key({QStringLiteral("alt+o")}));
    ASSERT_TRUE(closed(QLatin1String(kForm))) << whatShows();
    EXPECT_TRUE(recorded(QStringLiteral(".Description = Audio stops at the end")));
    EXPECT_TRUE(recorded(QStringLiteral(" .DictationID = 101 .LogRoot = ") + QString::fromUtf8(readAll(appFolder() + QStringLiteral("/CurrentLogRoot.txt"))).trimmed()));
    EXPECT_TRUE(recorded(QStringLiteral(".eMailAddress = me@example.com .PhoneNumber = 555 1234")));

    ASSERT_NO_FATAL_FAILURE(openTheReport());
    ASSERT_TRUE(x->type(QStringLiteral("Second report"), 60));
    ASSERT_TRUE(x->key({QStringLiteral("alt+l")}));
    ASSERT_TRUE(closed(QLatin1String(kForm))) << whatShows();
    EXPECT_FALSE(sessionLogs().contains("Second report"));

    ASSERT_NO_FATAL_FAILURE(openTheReport());
    ASSERT_TRUE(x->key({QStringLiteral("alt+o")}));
    ASSERT_NO_FATAL_FAILURE(answer(QStringLiteral("^Quillon$"), QStringLiteral("^Please enter a description of the problem you are reporting\\.$"),
                                   QStringLiteral("alt+o")));
    ASSERT_TRUE(closed(QStringLiteral("^Quillon$"))) << whatShows();
    ASSERT_FALSE(focusWindow(QLatin1String(kForm)).isEmpty()) << whatShows();
    ASSERT_TRUE(x->type(QStringLiteral("Third report"), 60));
    ASSERT_TRUE(x->key({QStringLiteral("alt+o")}));
    ASSERT_TRUE(closed(QLatin1String(kForm))) << whatShows();
    EXPECT_TRUE(recorded(QStringLiteral(".Description = Third report")));
}

}  // namespace
