// The pending-list reviewer amends the patient's earlier report with the pended dictation, by
// hand: the amendment command finds the checked-in 118 of 110's patient by the header's record
// number, View Document shows it to amend, and Amend makes it the dictation being edited, with
// 110's pending reasons handed over to its review grid.
#include "ProgramRoadFixture.h"

#include <gtest/gtest.h>

namespace {

using namespace roads;

const QString kPended = QStringLiteral("110"), kEarlier = QStringLiteral("118");
const QString kSearch = QStringLiteral("^Quillon MT - Search for Dictations To Link$");
const QString kAmendPreview = QStringLiteral("^Quillon MT - Amend This Document With The Current Dictation$");

class PendingAmend : public Road {};

TEST_F(PendingAmend, TheAmendedReportTakesOverThePendedDictationsReasons) {
    ASSERT_NO_FATAL_FAILURE(startTheProgram(QStringLiteral("pending"), QStringLiteral("states")));
    ASSERT_EQ(getNext(), kPended);
    ASSERT_TRUE(waitFor([&] { return !reasonRows().isEmpty(); }, 20000)) << "110 opened without its reasons";
    const QStringList pendedRows = reasonRows();

    ASSERT_TRUE(x->key({QStringLiteral("alt+shift+a")}));
    const QString search = focusWindow(kSearch);
    ASSERT_FALSE(search.isEmpty());
    ASSERT_TRUE(waitFor([&] {
        const std::vector<Shown> widgets = shown();
        return std::any_of(widgets.begin(), widgets.end(), [&](const Shown& w) {
            return w.type == "row" && w.window == search && w.caption.contains(kEarlier);
        });
    }, 30000)) << "the search did not list 118: " << windowText(search).toStdString();
    ASSERT_TRUE(x->key({QStringLiteral("alt+v")}));
    const QString preview = x->waitForWindow(kAmendPreview, 20000, {window});
    ASSERT_FALSE(preview.isEmpty()) << "View Document opened no amendment preview: " << whatShows();
    ASSERT_TRUE(x->activate(preview));
    ASSERT_TRUE(x->key({QStringLiteral("alt+a")}));
    ASSERT_TRUE(closed(QStringLiteral("^Quillon MT - (Search for Dictations To Link|Amend This Document)"), 30000))
        << "the amendment left its forms open";

    const QList<QUrlQuery> links = logged(223, kPended);
    ASSERT_EQ(links.size(), 1) << "110 never linked";
    EXPECT_EQ(links[0].queryItemValue(QStringLiteral("parentID")), kEarlier);
    ASSERT_TRUE(waitFor([&] { return x->windowName(window).contains(QStringLiteral("Local_118")); }, 30000))
        << "the amended 118 did not open: " << x->windowName(window).toStdString();
    EXPECT_EQ(lockOf(kEarlier), QStringLiteral("pending"));
    // The window takes 118's name before the amendment copies 110's files to it.
    EXPECT_TRUE(waitFor([&] { return readAll(appFolder() + QStringLiteral("/Downloads/Local_118.pr")).contains("Awaiting distribution"); },
                        30000))
        << "110's reasons were not copied to 118";
    // The grid's key shows the amended report's reasons: 110's.
    ASSERT_TRUE(x->key({QStringLiteral("alt+shift+p")}));
    EXPECT_TRUE(waitFor([&] { return reasonRows() == pendedRows; }, 20000))
        << "the amended report shows " << reasonRows().join(", ").toStdString() << ", not 110's "
        << pendedRows.join(", ").toStdString();
    // Pended with them: the servlet holds them as 118's.
    ASSERT_TRUE(x->activate(window));
    ASSERT_TRUE(x->key({QStringLiteral("alt+shift+u")}));
    // The amended report's header is the pended dictation's: she confirms it.
    ASSERT_NO_FATAL_FAILURE(answer(QStringLiteral("^Quillon_MT$"), QStringLiteral("^You must either confirm or reset the following"),
                                   QStringLiteral("alt+y")));
    ASSERT_TRUE(waitFor([&] { return lastLoggedSoFar(201, kEarlier).queryItemValue(QStringLiteral("operation")) == "4"; }, 30000))
        << "118 was not pended: " << whatShows();
    EXPECT_TRUE(readAll(queueFile(kEarlier, QStringLiteral("pendingReasons.xml"))).contains("Awaiting distribution"))
        << "the servlet holds " << readAll(queueFile(kEarlier, QStringLiteral("pendingReasons.xml"))).toStdString();
    ASSERT_NO_FATAL_FAILURE(leaveTheProgram());
}

}  // namespace
