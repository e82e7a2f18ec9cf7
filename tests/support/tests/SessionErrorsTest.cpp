// The end-of-road reader of a session's errors, on files written here as the Parts lay them out.
#include "tests/support/SessionErrors.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

namespace testsupport {
namespace {

// An errors log as the session leaves it: the root never closed, CR LF lines, a description
// escaped and its line breaks turned into tabs.
const QByteArray kErrorsLog =
    "<?xml version=\"1.0\" standalone=\"yes\" ?>\r\n<Errors>\r\n"
    "    <error>\r\n        <firstOccurrence>03/07/2011 14:05:09</firstOccurrence>\r\n        <severity>4</severity>\r\n"
    "        <displayedToUser>N</displayedToUser>\r\n        <errorNumber>404</errorNumber>\r\n"
    "        <errorDescription>Not &amp; found\there</errorDescription>\r\n        <component>QuillonMT</component>\r\n"
    "        <module>clsStateMain</module>\r\n        <member>GetTemplateHtml</member>\r\n        <lineNumber>3</lineNumber>\r\n"
    "        <count>1</count>\r\n    </error>\r\n"
    "    <error>\r\n        <firstOccurrence>03/07/2011 14:05:10</firstOccurrence>\r\n        <severity>2</severity>\r\n"
    "        <displayedToUser>N</displayedToUser>\r\n        <errorNumber/>\r\n"
    "        <errorDescription>Unable to create directory watch handle.</errorDescription>\r\n"
    "        <component>QNMTProcMon</component>\r\n        <module/>\r\n        <member/>\r\n        <lineNumber/>\r\n"
    "        <count>1</count>\r\n    </error>\r\n"
    // A box she saw, and the session's information: neither is an error.
    "    <error>\r\n        <severity>3</severity>\r\n        <displayedToUser>Y</displayedToUser>\r\n"
    "        <errorDescription>Upload?</errorDescription>\r\n    </error>\r\n"
    "    <error>\r\n        <severity>5</severity>\r\n        <displayedToUser>N</displayedToUser>\r\n"
    "        <errorDescription>Starting</errorDescription>\r\n    </error>\r\n";

// The box wrapper's records, and one failure of the box writer itself.
const QByteArray kPossibleErrors = "\r\n03-07-11 14:05:11.120\tMsgbox in Mar07_1405.log\r\n03-07-11 14:05:11.120\tMSGBOX: \r\n"
                                   "\t\t\tits second line\r\n\r\n14:05:12\tUser clicked: 6\r\n"
                                   "14:05:13\tERROR IN ERRMSGBOX\r\nError 5\r\nInvalid procedure call\r\nAt line 9\r\n";

TEST(SessionErrors, EveryEntryOfEveryLogIsReadAndOnlyTheNamedOnesPass) {
    TempFolder app;
    app.write(QStringLiteral("Errors/Mar07_1405Errors.log"), kErrorsLog);
    app.write(QStringLiteral("Logs/PossibleErrors.log"), kPossibleErrors);
    const std::vector<LoggedError> logged = sessionErrors(app.path());
    ASSERT_EQ(logged.size(), 5u);
    EXPECT_EQ(logged[0].severity, 4);
    EXPECT_EQ(logged[0].description, QStringLiteral("Not & found\there"));
    EXPECT_EQ(logged[0].member, QStringLiteral("GetTemplateHtml"));
    EXPECT_EQ(logged[1].component, QStringLiteral("QNMTProcMon"));
    EXPECT_TRUE(logged[2].isBoxShown());
    EXPECT_TRUE(logged[3].isNotice());
    EXPECT_TRUE(logged[4].description.startsWith(QStringLiteral("14:05:13\tERROR IN ERRMSGBOX / Error 5")))
        << logged[4].description.toStdString();

    const std::vector<ExpectedError> none;
    EXPECT_EQ(unexpectedErrors(logged, none).size(), 3);
    // A name matches its severity and description only.
    const QStringList left = unexpectedErrors(logged, {{4, QRegularExpression(QStringLiteral("^Not & found"))},
                                                       {3, QRegularExpression(QStringLiteral("directory watch"))}});
    ASSERT_EQ(left.size(), 2);
    EXPECT_TRUE(left[0].contains(QStringLiteral("severity 2, QNMTProcMon..")) && left[0].contains(QStringLiteral("directory watch")))
        << left[0].toStdString();
}

// The summary log: an error the errors log holds too (behind its time stamp), a box's record, and
// a trace writer's own failure, which only the summary log holds.
const QByteArray kSummaryLog =
    "\r\n01-02-27 12:00:01.005\tQuillonMT\tclsStateMain.Login: \tError 91: Object variable not set\r\n"
    "in QuillonMT.clsStateMain.Login.\r\nThe error occured at line: 4\r\n"
    "\r\n01-02-27 12:00:02.000\tMSGBOX: Upload?\r\n"
    "modAppTrace.SendTraceStatement\tError 5: Invalid procedure call or argument\r\n"
    "in QuillonMT.modAppTrace.SendTraceStatement.\r\nThe error occured at line: 2\r\n"
    "\r\n01-02-27 12:00:03.000\tQuillonMT\tmodAppTrace.SummaryLogEvents: \tDictation loaded\r\n";

TEST(SessionErrors, TheSummaryLogGivesTheTraceWritersOwnFailuresOnly) {
    TempFolder app;
    app.write(QStringLiteral("Logs/Jan02_1200Summary.log"), kSummaryLog);
    const std::vector<LoggedError> logged = sessionErrors(app.path());
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_EQ(logged[0].severity, 0);
    EXPECT_EQ(logged[0].description, QStringLiteral("modAppTrace.SendTraceStatement\tError 5: Invalid procedure call or argument / "
                                                     "in QuillonMT.modAppTrace.SendTraceStatement. / The error occured at line: 2"));
    EXPECT_EQ(unexpectedErrors(logged, {}).size(), 1);
}

TEST(SessionErrors, AnErrorsLogThatIsNoXmlIsItselfAnEntry) {
    TempFolder app;
    app.write(QStringLiteral("Errors/Mar07_1405Errors.log"), kErrorsLog + "    <error><severity>2");
    const std::vector<LoggedError> logged = sessionErrors(app.path());
    ASSERT_FALSE(logged.empty());
    EXPECT_TRUE(logged.back().description.startsWith(QStringLiteral("the errors log does not read as XML")));
    EXPECT_TRUE(sessionErrors(app.file(QStringLiteral("nothing here"))).empty());
}

}  // namespace
}  // namespace testsupport
