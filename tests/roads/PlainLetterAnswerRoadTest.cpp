// A box answered by its plain letter once she has read it, and the words typed on at once, as
// a typist does: the letter answers it alone, and every key typed after it lands in the report
// or is named on screen as not taken. Read at the servlet.
#include "ProgramRoadFixture.h"

#include <QThread>
#include <gtest/gtest.h>

namespace {

using namespace roads;

class PlainLetterAnswerRoad : public Road {};

// 101: Alt+Shift+U, the question of a dictation not heard read, then "n" and the next words
// with no pause (the "y" among them answers nothing): 101 is not uploaded, and the words
// typed on after "n" are in its report, or their start is in the notice.
TEST_F(PlainLetterAnswerRoad, TheKeysTypedOnAfterABoxsLetterAnswerAreInTheReportOrNamed) {
    ASSERT_NO_FATAL_FAILURE(startTheProgram());
    ASSERT_EQ(getNext(), QStringLiteral("101"));
    const QString before = QStringLiteral(" She is well."), after = QStringLiteral(" key50 typed on after n.");
    ASSERT_NO_FATAL_FAILURE(typeAtTheEnd(before));
    ASSERT_TRUE(x->key({QStringLiteral("alt+shift+u")}));
    const QString box = boxReading(QStringLiteral("^Quillon MT$"), kNotHeardQuestion);
    ASSERT_FALSE(box.isEmpty());
    ASSERT_TRUE(x->activate(box)) << "the box did not take the keyboard: " << whatShows();
    QThread::msleep(XSession::kReadingMs);  // she reads it: a pause, so its letter answers it
    ASSERT_TRUE(x->type(QStringLiteral("n") + after));
    ASSERT_TRUE(closed(QStringLiteral("^Quillon MT$"))) << "n left the question up";
    // How many of the letters typed on after n, from their start, a report lacks.
    const auto lacked = [&](const QString& report) {
        qsizetype missing = 0;
        while (missing < after.size() && !report.contains(before + after.mid(missing))) ++missing;
        return missing;
    };
    // The notice is read once her last keys have landed: the rest of them in the report after
    // those it names.
    QString notice;
    waitFor([&] {
        notice = notTakenNotice(0);
        const qsizetype missing = lacked(documentText());
        return missing < after.size() && (missing == 0 || notice.contains(QLatin1Char('"') + after.left(missing) + QLatin1Char('"')));
    }, 10000);
    ASSERT_TRUE(uploadedRtf(QStringLiteral("101")).isEmpty()) << "a key typed on after n answered Yes";

    ASSERT_TRUE(x->activate(window)) << "the keyboard did not come back to the document: " << whatShows();
    ASSERT_NO_FATAL_FAILURE(pressUploadAndAnswerYes());
    const QString stored = storedDocument(QStringLiteral("101"));
    const qsizetype missing = lacked(stored);
    EXPECT_LT(missing, after.size()) << "none of the words after n is in the report: " << stored.right(300).toStdString();
    if (missing > 0) {
        EXPECT_TRUE(notice.contains(QLatin1Char('"') + after.left(missing) + QLatin1Char('"')))
            << "\"" << after.left(missing).toStdString() << "\" is in neither the report nor the notice (\"" << notice.toStdString()
            << "\"): " << stored.right(300).toStdString();
    }
}

}  // namespace
