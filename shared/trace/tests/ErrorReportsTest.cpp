/*
 * Tests how error text is taken apart, shown to the user and written to the logs. The first tests
 * give strings straight to the parsing functions and compare the results. The fixture tests call
 * ErrMsgBox or GlobalErrorsLog and then read back what came out: the boxes kept in prompts, the
 * errors log, and the session's ini and log files. Flags, marker files and replacement services
 * have to be in place before the call under test, because that call reads them.
 */
#include "TraceFixture.h"
#include "shared/trace/Procedure.h"

#include <QRegularExpression>

using namespace modAppTrace;

namespace {

// Three lines joined by CR LF: number and description, place, line number. The full stop after
// Init closes the sentence and is not part of the place, so the parser has to drop it.
const QString kHandlerText = "Error 13: Type mismatch\r\nin QNMTStateExeV10.clsStateMain.Init.\r\nThe error occured at line: 42";

// One input and the four values expected from it. The numbers are kept as text because
// ParseErrorText hands them back as text.
struct ParseCase {
    QString text;
    const char* line;
    const char* number;
    const char* location;
    const char* description;
};

TEST(ParseErrorText, SplitsTheTopLevelText) {
    const ParseCase cases[] = {
        {kHandlerText, "42", "13", "QNMTStateExeV10.clsStateMain.Init", "Type mismatch"},
        {"Error -2147023170: Automation error\r\nRaised at line 7 in P.modA.Inner\r\nin P.M.Proc.\r\nThe error occured at line: 12x",
         "12", "-2147023170", "P.M.Proc", "Automation error\r\nRaised at line 7 in P.modA.Inner"},
        {"Something broke", "0", "0", "Unknown", "Something broke"},
        {"Error 5: bad call without a line", "0", "5", "Unknown", "Error 5: bad call without a line"},
        {"", "0", "0", "Unknown", ""},
    };
    for (const ParseCase& c : cases) {
        QString line, number, location, description;
        // The results come back in the order line, number, location, description. All four are
        // QString, so a swapped pair would still compile and show up just in the comparisons
        // below.
        ParseErrorText(c.text, line, number, location, description);
        EXPECT_EQ(line, c.line) << c.text.toStdString();
        EXPECT_EQ(number, c.number) << c.text.toStdString();
        EXPECT_EQ(location, c.location) << c.text.toStdString();
        EXPECT_EQ(description, c.description) << c.text.toStdString();
    }
}

TEST(ErrorNumberFromText, NeedsASeparatorBeforeError) {
    qint32 end = 0;
    EXPECT_EQ(ErrorNumberFromText("Error -2147023170: Automation error", end), "-2147023170");
    // end is the index just past the number: "Error " takes 6 characters and "-2147023170" takes
    // 11, which gives 17, the position of the colon.
    EXPECT_EQ(end, 17);
    EXPECT_EQ(ErrorNumberFromText("After: error 70 denied", end), "70");
    // The letter before "Error" rules this text out, although a number follows. The line above
    // shows that a space before the word is enough and that its case does not matter.
    EXPECT_EQ(ErrorNumberFromText("SomeError 70", end), "0");
    EXPECT_EQ(ErrorNumberFromText("no number here", end), "0");
}

TEST(ParseErrorSource, TakesTheLastTwoParts) {
    // With three parts the leading one is dropped. A single part is taken as the member and the
    // module becomes "*", but a blank source leaves both empty instead of giving "*".
    const struct {
        const char* source;
        const char* module;
        const char* member;
    } cases[] = {
        {"clsStateMain.Init", "clsStateMain", "Init"},
        {"QNMTStateExeV10.clsStateMain.Init", "clsStateMain", "Init"},
        {"Init", "*", "Init"},
        {"  ", "", ""},
    };
    for (const auto& c : cases) {
        QString module, member;
        ParseErrorSource(c.source, module, member);
        EXPECT_EQ(module, c.module) << c.source;
        EXPECT_EQ(member, c.member) << c.source;
    }
}

TEST(lfnBackwardsInstr, CountsWhatFollowsTheLastOccurrence) {
    // The result is the number of characters after the last separator, not its position: "DOC"
    // gives 3, and in "archive.tar.gz" just "gz" counts, giving 2. Without a separator the result
    // is 0.
    EXPECT_EQ(lfnBackwardsInstr("Local_12.DOC", "."), 3);
    EXPECT_EQ(lfnBackwardsInstr("archive.tar.gz", "."), 2);
    EXPECT_EQ(lfnBackwardsInstr("noextension", "."), 0);
}

TEST(bfnRemoteCallError, RecognisesCallsIntoAnotherProcess) {
    EXPECT_TRUE(bfnRemoteCallError("Error 462: The REMOTE server machine does not exist or is unavailable"));
    // This text has no word about a remote server, so recognition cannot rest on that phrase
    // alone.
    EXPECT_TRUE(bfnRemoteCallError("Error -2147023170: Automation error"));
    EXPECT_FALSE(bfnRemoteCallError(kHandlerText));
}

class ErrorBox : public tracetest::TraceFixture {
protected:
    // Text of the latest box. The check for an empty list comes first because back() on an empty
    // container is undefined.
    QString box() { return prompts.shown().empty() ? QString() : prompts.shown().back().text; }
    // The file name is the session log's name, Mar07_1405, with "Errors" added.
    QString errors() { return read(app("Errors/Mar07_1405Errors.log")); }
};

TEST_F(ErrorBox, UserTextsByUploadAndExplain) {
    const QString intro = "Quillon has encountered an unexpected problem.  The details of the problem are displayed below";
    const QString keepWorking = "You may continue to work within Quillon.  If you continue to have problems with Quillon, "
                                "please contact your IT Support Staff for assistance.";
    // The application name decides whether the text speaks of sending the problem, and explain
    // decides whether the introduction and the advice surround it. "Other" without explain
    // therefore shows the bare error text.
    const struct {
        QString appName;
        bool explain;
        QString expected;
    } cases[] = {
        {"Quillon", true,
         intro + " and have been sent to Kestrel | Norvane for review.\r\n\r\n" + keepWorking +
             "\r\n\r\nProblem details sent to Kestrel | Norvane: \r\n" + kHandlerText},
        {"Quillon", false, kHandlerText + "\r\n\r\nThis problem has been sent to Kestrel | Norvane for review"},
        {"Other", false, kHandlerText},
    };
    for (const auto& c : cases) {
        SetAppName(c.appName);
        // A new copy for each round, since ErrMsgBox takes a string it can change, as it does for
        // remote call errors.
        QString text = kHandlerText;
        EXPECT_EQ(ErrMsgBox(text, 0, {}, c.explain), 1);
        EXPECT_EQ(box(), c.expected);
        EXPECT_EQ(prompts.shown().back().title, c.appName + " Warning Message");
        EXPECT_EQ(prompts.shown().back().style, 4096);
    }
    // Without upload the explanation has no "sent" line.
    SetAppName("Local");
    QString text = kHandlerText;
    ErrMsgBox(text, 0, {}, true);
    // Here the sentence ends with a full stop after "below", where the uploading case goes on with
    // "and have been sent to".
    EXPECT_TRUE(box().startsWith("Local has encountered an unexpected problem.  The details of the problem are displayed below.\r\n\r\n"));
    EXPECT_TRUE(box().endsWith("\r\n\r\n" + kHandlerText));
}

TEST_F(ErrorBox, InstallationErrorIsASeverityTwoReportWithoutRestart) {
    QString text = "Error 458: Variable uses an Automation type not supported\r\nin P.M.Proc.\r\nThe error occured at line: 3";
    // A return value of 1 also shows that the process went on, unlike the system errors further
    // down, which end it.
    EXPECT_EQ(ErrMsgBox(text), 1);
    EXPECT_TRUE(box().startsWith("Quillon has encountered an unexpected problem:\r\n\r\n" + text));
    EXPECT_TRUE(box().endsWith("Please check to make sure that Quillon is properly installed.\r\n\r\nPress OK to continue."));
    // Two elements: the parsed report and the box itself.
    EXPECT_EQ(errors().count("<severity>2</severity>"), 2);
    EXPECT_TRUE(errors().contains("<errorNumber>458</errorNumber>"));
    EXPECT_TRUE(errors().contains("<lineNumber>3</lineNumber>"));
    // The module is the middle part of P.M.Proc, so the place was read from the text; this call
    // passes no other source.
    EXPECT_TRUE(errors().contains("<module>M</module>"));
    // The log has two severity 2 elements, yet this counter stands at 1, and the severity 3
    // counter has moved to 1 as well.
    EXPECT_EQ(read(logs("Session.ini")).count("Severity2Count=1"), 1);
    EXPECT_EQ(read(logs("Session.ini")).count("Severity3Count=1"), 1);
}

TEST_F(ErrorBox, RemoteCallErrorsCarryTheProcessTerminations) {
    QString text = "Error -2147023170: Automation error\r\nin P.M.Proc.\r\nThe error occured at line: 9";
    ErrMsgBox(text);
    // ErrMsgBox rewrites the caller's string, so the added prefix can be checked on text itself.
    EXPECT_TRUE(text.startsWith("After no other process terminations: Error -2147023170"));
    // The expected text has two spaces at each place where the original has CR LF.
    EXPECT_TRUE(errors().contains("After no other process terminations: Error -2147023170: Automation error  in P.M.Proc.  The error"));

    // Written between the two calls on purpose: the first has to find no terminations, the second
    // has to find these two lines and join them with a comma.
    write(app("Abends.txt"), "RequestBroker1(OS-Shutdown)\r\nQuillonMT(TaskManager-ShutDown)\r\n");
    // A fresh string, because text already carries the prefix of the first call.
    QString again = "Error -2147023170: Automation error\r\nin P.M.Proc.\r\nThe error occured at line: 9";
    ErrMsgBox(again);
    EXPECT_TRUE(again.endsWith("\r\nProcess termination details: RequestBroker1(OS-Shutdown), QuillonMT(TaskManager-ShutDown)"));
    EXPECT_TRUE(again.startsWith("After prior process terminations: "));
}

TEST_F(ErrorBox, WithDisplayOffNothingIsShownAndTheElementSaysSo) {
    SetDisplayErrorsToUser(false);
    QString text = kHandlerText;
    // Turning the display off suppresses just the box. The answer is the same as for a box that
    // was shown, and the error still gets its element, marked N.
    EXPECT_EQ(ErrMsgBox(text), 1);
    EXPECT_TRUE(prompts.shown().empty());
    EXPECT_TRUE(errors().contains("<displayedToUser>N</displayedToUser>"));
}

// A box that reports another error while it is up.
class ReportingWhileUp : public prompt::Service {
public:
    qint32 messageBox(const QString&, qint32, const QString&) override {
        // Counted before the nested report, so a second box opened by that report would raise the
        // count to 2.
        ++shown;
        QString nested = "Error 91: Object variable not set\r\nin P.M.Nested.\r\nThe error occured at line: 1";
        // This runs while the outer ErrMsgBox is still waiting for messageBox to return, which is
        // the reentrant case under test.
        nestedAnswer = modAppTrace::ErrMsgBox(nested);
        return 1;
    }
    std::optional<QString> inputBox(const QString&, const QString&, const QString&) override { return {}; }
    int shown = 0;
    qint32 nestedAnswer = 0;
};

TEST_F(ErrorBox, AnErrorWhileTheBoxIsUpOnlyLeavesTheReentranceEntry) {
    ReportingWhileUp service;
    // Declared after service, so it is destroyed first and the override ends before the object it
    // refers to.
    prompt::ServiceOverride use(service);
    QString text = kHandlerText;
    EXPECT_EQ(ErrMsgBox(text), 1);
    EXPECT_EQ(service.shown, 1);
    // The nested call gets the ordinary answer 1 without a box of its own, so its caller carries
    // on as usual.
    EXPECT_EQ(service.nestedAnswer, 1);
    const QString possible = read(logs("PossibleErrors.log"));
    EXPECT_TRUE(QRegularExpression("\\d\\d:\\d\\d:\\d\\d\tREENTERING ERRMSGBOX!!!\r\nMessage Passed:\r\nError 91")
                    .match(possible)
                    .hasMatch())
        << possible.toStdString();
    // The nested error is kept in PossibleErrors.log and gets no element in the errors log.
    EXPECT_FALSE(errors().contains("Object variable not set"));
    // The flag is cleared: the next report runs in full.
    ErrMsgBox(text);
    EXPECT_EQ(service.shown, 2);
}

TEST_F(ErrorBox, SystemErrorsRestartAndEndTheProcess) {
    // Two ways to the same end: the empty marker stands for a text with error number 10000, the
    // other for an ordinary error 13 while CrashHandler.txt exists.
    for (const char* marker : {"", "CrashHandler.txt"}) {
        const QString editor = installRecorder("QuillonMT");
        // Removes the record of the previous round, which would otherwise satisfy the wait below
        // at once.
        QFile::remove(editor + ".record");
        QString text = QString(*marker ? kHandlerText : "Error 10000: Fatal\r\nin P.M.Proc.\r\nThe error occured at line: 4");
        if (*marker) write(app(marker), "");
        // EXPECT_EXIT runs the call in a child process, so just the child ends. Its files can be
        // checked afterwards, but changes it makes in memory are lost.
        EXPECT_EXIT(ErrMsgBox(text), ::testing::ExitedWithCode(1), "");
        // The editor is a separate process and may write its record after the child has ended, so
        // the test waits for the file.
        EXPECT_EQ(waitForRecord(editor), "PID=0\nUSERSHUTDOWN=False\nSTDIN:");
        EXPECT_FALSE(QFile::exists(app("CrashHandler.txt")));
        EXPECT_TRUE(errors().contains("<severity>1</severity>"));
    }
}

TEST(GlobalErrorsLog, WithoutALogFolderOnlyTheTraceLineIsWritten) {
    testsupport::TempFolder temp;
    trace::Context component("P", "Tool");
    // GlobalErrorsLog is given no state; the scope makes this component the current one, so the
    // paths set below are those it uses.
    trace::ContextScope enter(component);
    auto& s = component.appTrace();
    s.appPath = temp.path();
    s.detailLogPath = temp.file("Tool.log");
    GlobalErrorsLog("modX.Proc", kHandlerText, 2, true, true);
    const QString log = QString::fromUtf8(temp.read("Tool.log"));
    EXPECT_TRUE(log.contains("modAppTrace.GlobalErrorsLog: GlobalErrorsLog >>> modX.Proc\t" + kHandlerText + "\tSeverity: 2"));
    // The single entry shows that neither an errors log nor an ini file was written beside the
    // trace log.
    EXPECT_EQ(QDir(temp.path()).entryList(QDir::Files), QStringList{"Tool.log"});
}

class ErrorsLogged : public tracetest::TraceFixture {};

TEST_F(ErrorsLogged, TheLogUploaderRecordsSeverityTwoAsThree) {
    // With this flag the severity 2 passed below is recorded as 3, both in the element and in the
    // session counter.
    state().logUploaderFlag = true;
    GlobalErrorsLog("modX.Proc", kHandlerText, 2, true, true);
    const QString errors = read(app("Errors/Mar07_1405Errors.log"));
    EXPECT_TRUE(errors.contains("<severity>3</severity>"));
    EXPECT_TRUE(read(logs("Session.ini")).contains("Severity3Count=1"));
    EXPECT_TRUE(read(state().summaryLogPath).contains("\tLogShipper.QNMTStateExe\tmodX.Proc: \t" + kHandlerText));
}

// An entry names where it happened: the place its error text gives, else the caller's
// module and member.
TEST_F(ErrorsLogged, AnEntryNamesItsModuleAndMember) {
    // The text names clsStateMain.Init, which wins over modX.Proc. The next call's text names no
    // place, so clsIpConfig.Query is used.
    GlobalErrorsLog("modX.Proc", kHandlerText, 2, true, true);
    GlobalErrorsLog("clsIpConfig.Query", "Unable to retrieve MacAddress", 2, true, true);
    const QString errors = read(app("Errors/Mar07_1405Errors.log"));
    // The pattern allows white space between the two elements, since each stands on its own
    // indented line.
    for (const char* place : {"<module>clsStateMain</module>\\s*<member>Init</member>",
                              "<module>clsIpConfig</module>\\s*<member>Query</member>"})
        EXPECT_TRUE(errors.contains(QRegularExpression(place))) << place << "\n" << errors.toStdString();
    // "Unknown" is what ParseErrorText gives when it finds no place; it must not end up in the log
    // as a member.
    EXPECT_FALSE(errors.contains("<member>Unknown</member>"));
}

TEST_F(ErrorsLogged, ScriptComparisonLogGathersErrors) {
    WriteSessionStat(SESSION_STAT_TYPE::statScriptComparisonLog, temp.file("ScriptComparison.log"));
    GlobalErrorsLog("modX.Proc", "a failure", 2, false, false);
    // The line break comes before the entry, so a new file starts with an empty line and further
    // entries begin on their own line. Both flags are false, which does not stop the gathering.
    EXPECT_EQ(temp.read("ScriptComparison.log"), "\r\nmodX.Proc\ta failure");
}

}  // namespace
