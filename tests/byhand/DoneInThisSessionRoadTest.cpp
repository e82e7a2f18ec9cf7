// The pending-list reviewer pends 110 and 114 again, by hand; both wait in the pending list
// once more, and the next Get Next passes them over, as dictations she uploaded in this
// session: its box says so by their numbers, not only that the queue is empty.
#include "ByHandFixture.h"

#include <gtest/gtest.h>

namespace {

using namespace byhand;

TEST_F(ByHand, GetNextAfterTwoPendsSaysWhyThePendedDictationsDoNotOpen) {
    ASSERT_NO_FATAL_FAILURE(startTheProgram(QStringLiteral("pending"), QStringLiteral("states")));
    for (const QString id : {QStringLiteral("110"), QStringLiteral("114")}) {
        ASSERT_EQ(getNext(), id);
        // Its reasons left open: the upload pends it again.
        ASSERT_TRUE(x->activate(window));
        ASSERT_TRUE(x->key({QStringLiteral("alt+shift+u")}));
        ASSERT_TRUE(waitFor([&] { return status(id) == QLatin1String("Pending") && lockOf(id).isEmpty(); }, 30000))
            << id.toStdString() << " never pended again: " << whatShows();
    }
    ASSERT_TRUE(waitUntilReadyForGetNext()) << whatShows();
    ASSERT_TRUE(x->key({QStringLiteral("alt+n")}));
    ASSERT_NO_FATAL_FAILURE(answer(QStringLiteral("^QuillonClient$"),
                                   QStringLiteral("^There currently are no dictations in the .* workqueue for transcriptionist: "
                                                  "[^\\n]*\\s+Dictations 110, 114, uploaded by you in this session, are not "
                                                  "opened again before your next login\\.$"),
                                   QStringLiteral("Return")));
    ASSERT_TRUE(closed(QStringLiteral("^QuillonClient$"))) << "the box stayed";
    EXPECT_TRUE(idInCaption().isEmpty()) << "Get Next opened " << idInCaption().toStdString();
    ASSERT_NO_FATAL_FAILURE(leaveTheProgram());
    for (const QString id : {QStringLiteral("110"), QStringLiteral("114")}) {
        EXPECT_EQ(status(id), QStringLiteral("Pending"));
        EXPECT_TRUE(lockOf(id).isEmpty()) << id.toStdString() << " stays locked";
    }
}

}  // namespace
