/*
 * Checks the conversion, naming and file-clearing helpers of the request server's utilities. The
 * number checks run over tables of QVariant values, so null, empty and text input is held to the
 * same call as real numbers. Tests whose helpers show a box, write to the log or touch files
 * create a ServerTestContext first and read the effects back through it.
 */
#include "platform/runtime/Clock.h"
#include "platform/runtime/Error.h"
#include "requestserver/requests/ServerUtils.h"
#include "requestserver/testsupport/ServerTestContext.h"

#include <QFile>
#include <QTimeZone>
#include <gtest/gtest.h>

using namespace ReqServer;
using namespace ReqServer::modQuillonClientUtils;

// A minute is 60000 ms, so 0.5 gives 30000 and the text "2.5" gives 150000. Zero, negative, null,
// empty and non-numeric input returns false.
TEST(ClientUtils, MinutesToMilliseconds) {
    struct Case {
        QVariant minutes;
        bool converted;
        qint32 milliseconds;
    };
    const Case cases[] = {
        {1, true, 60000},          {0.5, true, 30000},         {QStringLiteral("2.5"), true, 150000},
        {0, false, -7},            {-3, false, -7},            {NullValue(), false, -7},
        {QString(), false, -7},    {QStringLiteral("abc"), false, -7}, {QVariant(), false, -7},
    };
    for (const Case& c : cases) {
        // The seed -7 is not a result the conversion could give, so finding it afterwards shows
        // that a refused value leaves the out argument unwritten, not zeroed.
        qint32 ms = -7;
        EXPECT_EQ(bfnMillisecondsFromMinutes(c.minutes, ms), c.converted) << c.minutes.toString().toStdString();
        EXPECT_EQ(ms, c.milliseconds) << c.minutes.toString().toStdString();
    }
    qint32 ms = 0;
    try {
        // 40000 minutes are 2,400,000,000 ms, above the qint32 limit of 2,147,483,647. Too large a
        // value raises Overflow, unlike unusable input, which returns false.
        bfnMillisecondsFromMinutes(40000, ms);
        FAIL() << "no overflow";
    } catch (const rt::Error& e) {
        EXPECT_EQ(e.number(), rt::err::Overflow);
        EXPECT_TRUE(e.description().contains(QStringLiteral("Raised at line")));
    }
}

TEST(ClientUtils, NumberTests) {
    struct Case {
        QVariant value;
        bool number;
        bool positive;
    };
    // An unset QVariant passes as a number while a null value and an empty string do not. The
    // positive test is stricter: the unset value and "-5" are numbers but not positive.
    const Case cases[] = {
        {QVariant(), true, false}, {NullValue(), false, false}, {QString(), false, false},
        {QStringLiteral("-5"), true, false}, {QStringLiteral("12"), true, true}, {2.5, true, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(bfnIsValidNumber(c.value), c.number) << c.value.toString().toStdString();
        EXPECT_EQ(bfnIsValidPositiveNumber(c.value), c.positive) << c.value.toString().toStdString();
    }
}

TEST(ClientUtils, NamesAndTexts) {
    fixture::ServerTestContext server;
    EXPECT_EQ(sfnSearchListZIP("/a", "12", "3"), "/a/SearchLists_12_3.zip");
    EXPECT_EQ(sfnFileNameExtensionToXML("/a/ContactList_1_2_r.zip"), "/a/ContactList_1_2_r.xml");
    // The expected name is the input without its last four characters plus ".xml", so list.docx
    // loses "docx" and keeps its dot. A three-letter name gives an empty string and the one
    // message box counted below.
    EXPECT_EQ(sfnFileNameExtensionToXML("list.docx"), "list..xml");
    EXPECT_EQ(sfnFileNameExtensionToXML("abc"), QString());
    EXPECT_EQ(server.prompts().shown().size(), 1u);
    // The refusal is recognised in capitals and in the middle of a longer message; similar wording
    // that does not speak of errors is not enough.
    EXPECT_TRUE(bfnMTReviewSGViolation("Error: YOU MAY NOT VIEW THE ERRORS FOR DICTATION 12"));
    EXPECT_FALSE(bfnMTReviewSGViolation("You may not view dictation 12"));
    EXPECT_EQ(sfnStandardDateFromVoxloreTimeStamp("2009-03-05 10:11:12.0"), "03/05/2009");

    // The fixed clock makes the ID predictable: month, day and two-digit year (030509), then hour,
    // minute and second (070809).
    rt::ClockOverride clock([] { return QDateTime(QDate(2009, 3, 5), QTime(7, 8, 9)); });
    EXPECT_EQ(sfnShortMachineID(), "030509070809");
}

TEST(ClientUtils, GmtToLocalTime) {
    fixture::ServerTestContext server;
    // Text that is no date gives an empty string and a log line holding the text, with no
    // exception to the caller.
    EXPECT_EQ(GMTToLocalTime("not a date"), QString());
    EXPECT_EQ(server.errorsLogged("Could not convert the following date from GMT to Local Time:not a date").size(), 1);
    // The expected day is worked out from the same UTC midnight, so the test holds in any time
    // zone: west of Greenwich it is 3/4/2009. Comparing just the start leaves the form of the time
    // open.
    QDateTime utcMidnight(QDate(2009, 3, 5), QTime(0, 0), QTimeZone::utc());
    const QDateTime local = utcMidnight.toLocalTime();
    const QString converted = GMTToLocalTime("3/5/2009");
    EXPECT_TRUE(converted.startsWith(local.date().toString("M/d/yyyy"))) << converted.toStdString();
}

TEST(ClientUtils, KillContactExistenceFilesDeletesWhatIsThere) {
    fixture::ServerTestContext server;
    const QString folder = server.folder().path();
    server.folder().write("ContactList_12_3_east.num", "7");
    // This file differs from the first in its extension alone and must survive, which shows that
    // the deletion does not go by the base name.
    server.folder().write("ContactList_12_3_east.zip", "keep");
    KillContactExistenceFiles(folder, "12", "3", "east");
    EXPECT_FALSE(QFile::exists(folder + "/ContactList_12_3_east.num"));
    EXPECT_TRUE(QFile::exists(folder + "/ContactList_12_3_east.zip"));
    // The .num file is already gone here; the call must simply return.
    KillContactExistenceFiles(folder, "12", "3", "east");
}
