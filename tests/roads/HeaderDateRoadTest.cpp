// The header's date field, by hand: T gives today's date, Tab goes on to the next field, and
// the date given goes up with the header; checked at the servlet, in the header update the
// upload sends.
#include "ProgramRoadFixture.h"

#include <QDate>
#include <gtest/gtest.h>

namespace {

using namespace roads;

class HeaderDateRoad : public Road {};

// On 101 the typist clicks Procedure Date and types T: the field shows today's date, not the
// letter. Tab takes her on to Referring, where the name she types on opens the contact dialog
// with it; Escape closes the dialog. The upload sends today's date as the procedure date.
TEST_F(HeaderDateRoad, TheDateTGivesShowsAndGoesUpAndTabGoesOn) {
    ASSERT_NO_FATAL_FAILURE(startTheProgram());
    const QString id = getNext();
    ASSERT_EQ(id, QStringLiteral("101"));
    const QString today = QDate::currentDate().toString(QStringLiteral("MM/dd/yyyy"));
    ASSERT_NO_FATAL_FAILURE(clickOn(QStringLiteral("^DTPicker40$")));
    ASSERT_TRUE(x->type(QStringLiteral("t")));
    EXPECT_FALSE(shownAt(QStringLiteral("^") + QRegularExpression::escape(today) + QStringLiteral("$"), {}, 5000).isNull())
        << "T did not show today's date in the field: " << whatShows();
    ASSERT_TRUE(x->key({QStringLiteral("Tab")}));
    ASSERT_TRUE(x->type(QStringLiteral("Dr")));
    ASSERT_FALSE(shownAt(QStringLiteral("^ctlContacts$"), {}, 10000).isNull())
        << "Tab did not go on to Referring, whose typing opens the contact dialog: " << whatShows();
    EXPECT_FALSE(shownAt(QStringLiteral("^Dr$"), QStringLiteral("QLineEdit")).isNull()) << "the dialog lost the name typed";
    ASSERT_TRUE(x->key({QStringLiteral("Escape")}));

    QByteArray update;
    ASSERT_NO_FATAL_FAILURE(uploadTheChangedHeader(id, update));
    EXPECT_EQ(updatedFields(update)[40], today.toStdString()) << update.toStdString();
}

}  // namespace
