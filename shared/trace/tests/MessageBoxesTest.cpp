/*
 * Drives the message box calls of modAppTrace through a scripted prompt service and compares what
 * the user sees with what reaches the logs. A typical test sets the trace level, queues an answer,
 * calls MsgBox, then reads back the detail log, summary log, possible-errors log, error file and
 * debug output. The fixed clock makes the expected stamps literal text. Two tests swap in a prompt
 * service of their own, because they must look at the busy event while a box is still up. Trace
 * level and suppression live in the state shared through state(), so a change made early in a test
 * holds for its later calls.
 */
#include "TraceFixture.h"
#include "platform/runtime/Clock.h"
#include "platform/win/KernelObjects.h"

using namespace modAppTrace;

namespace {

class MessageBoxes : public tracetest::TraceFixture {
protected:
    QString errors() { return read(app("Errors/Mar07_1405Errors.log")); }
    QString detail() { return read(state().detailLogPath); }
    QString summary() { return read(state().summaryLogPath); }
    // Frozen at 42 ms past 14:05:09, which the logs print as ".042". It must stay in step with the
    // literal in stamp, or the exact comparisons fail.
    rt::ClockOverride clock{[] { return QDateTime(QDate(2011, 3, 7), QTime(14, 5, 9, 42)); }};
    const QString stamp = "03-07-11 14:05:09.042";
};

TEST_F(MessageBoxes, AShownBoxIsLoggedRecordedAndCounted) {
    state().traceLevel = 1;  // only the box's own lines
    // Answer 1 is the OK button. It comes back from MsgBox unchanged and is logged by name as
    // "User clicked: OK".
    prompts.answer(1);
    EXPECT_EQ(MsgBox("Upload failed.", 4096, "Quillon Upload", 3), 1);
    ASSERT_EQ(prompts.shown().size(), 1u);
    EXPECT_EQ(prompts.shown()[0].style, 4096);
    EXPECT_EQ(prompts.shown()[0].title, "Quillon Upload");
    EXPECT_EQ(detail(), stamp + "\tMSGBOX: Upload failed.\r\n" + stamp + "\tUser clicked: OK\r\n");
    // The summary log has the same two lines as the detail log, with an empty line ahead of each
    // entry.
    EXPECT_EQ(summary(), "\r\n" + stamp + "\tMSGBOX: Upload failed.\r\n\r\n" + stamp + "\tUser clicked: OK\r\n");
    // Prompt and answer are two separate blocks here, each headed by a line that names the detail
    // log, so a reader can find the context of either.
    EXPECT_EQ(read(logs("PossibleErrors.log")),
              "\r\n" + stamp + "\tMsgbox in " + state().detailLogPath + "\r\n" + stamp + "\tMSGBOX: Upload failed.\r\n" +
                  "\r\n" + stamp + "\tMsgbox in " + state().detailLogPath + "\r\n" + stamp + "\tUser clicked: OK\r\n");
    // The box is recorded as an error element marked as displayed to the user. Its errorNumber is
    // empty because the text came with no error number.
    EXPECT_TRUE(errors().contains("<severity>3</severity>\r\n        <displayedToUser>Y</displayedToUser>\r\n        <errorNumber/>"));
    EXPECT_TRUE(read(logs("Session.ini")).contains("Severity3Count=1"));
    // Debug output gets prompt and answer joined in one entry, the answer indented like a
    // continuation line.
    EXPECT_EQ(debugOutput.lines().filter("MSGBOX: Upload failed.\r\n\t\t\tUser clicked: OK").size(), 1);
}

TEST_F(MessageBoxes, WithTheTracerTheLogLinesGoThereAndPossibleErrorsStillGetsThem) {
    state().useSystemFolder = true;
    state().traceLevel = 1;
    // While this window exists it takes the log lines in place of the files, so the detail log is
    // never created and debug output stays empty. The possible-errors log is still written as a
    // file.
    tracetest::TracerWindow tracer;
    MsgBox("Saved.", 4096, "T", 5);
    EXPECT_EQ(tracer.records(2), (std::vector<QByteArray>{"\r\n" + stamp.toLatin1() + "\tMSGBOX: Saved.",
                                                          "\r\n" + stamp.toLatin1() + "\tUser clicked: OK"}));
    EXPECT_EQ(tracer.records(1), (std::vector<QByteArray>{"\r\n" + stamp.toLatin1() + "\tMSGBOX: Saved.",
                                                          "\r\n" + stamp.toLatin1() + "\tUser clicked: OK"}));
    EXPECT_FALSE(QFile::exists(state().detailLogPath));
    EXPECT_TRUE(read(logs("PossibleErrors.log")).contains("\tUser clicked: OK"));
    EXPECT_TRUE(debugOutput.lines().filter("MSGBOX:").isEmpty());
}

TEST_F(MessageBoxes, WithoutATitleTheCaptionIsTheProductName) {
    MsgBox("Hello", 4096);
    EXPECT_EQ(prompts.shown().at(0).title, "Quillon MT");
}

// Compare severity 3 in the first test, which writes an error element and raises Severity3Count.
// Severity 5 does neither, yet the question and its answer still reach the detail log.
TEST_F(MessageBoxes, QuestionsOfSeverityFiveAreNotRecorded) {
    state().traceLevel = 4;
    prompts.answer(7);
    EXPECT_EQ(MsgBox("Upload now?", 4, "Q", 5), 7);
    EXPECT_FALSE(QFile::exists(app("Errors/Mar07_1405Errors.log")));
    EXPECT_FALSE(read(logs("Session.ini")).contains("Severity3Count"));
    EXPECT_TRUE(detail().contains("modAppTrace.MsgBox: Severity: 5\r\n"));
    EXPECT_TRUE(detail().contains("User clicked: NO"));
}

TEST_F(MessageBoxes, NoMsgBoxFlagShowsNothingAndHoldsNothing) {
    // An empty file is enough: its presence switches the boxes off, not its content.
    write(app("NoMsgBox.flg"), "");
    // Suppression is on as well, to show that the flag file wins: the boxes are answered at once
    // and none is held for later.
    SuppressMessageBoxes(true);
    EXPECT_EQ(MsgBox("Info", 4096), 1);
    // The style is a sum: 4 asks for Yes/No and 256 makes the second button the default, so 260
    // answers 7, which is No.
    EXPECT_EQ(MsgBox("Delete it?", 4 + 256), 7);  // Yes/No, No the default
    EXPECT_EQ(MsgBox("Upload now?", 4096 + 32 + 4), 7);  // Yes the default: still no consent
    EXPECT_EQ(MsgBox("Save changes?", 3), 2);          // Yes/No/Cancel answers Cancel
    EXPECT_EQ(MsgBox("Try again?", 5 + 256), 2);       // Retry/Cancel, Cancel the default
    EXPECT_TRUE(prompts.shown().empty());
    EXPECT_TRUE(detail().contains("User clicked: OK"));
    QStringList held;
    // Starts at -1 so that the 0 expected below proves that ResumeMessageBoxes set it.
    qint32 count = -1;
    ResumeMessageBoxes(held, count);
    EXPECT_EQ(count, 0);
}

TEST_F(MessageBoxes, SuppressedBoxesAreHeldAndHandedBackInOrder) {
    SuppressMessageBoxes(true);
    EXPECT_TRUE(MessageBoxesSuppressed());
    EXPECT_EQ(MsgBox("first", 4096), 1);
    EXPECT_EQ(MsgBox("second?", 4), 7);         // a suppressed question never consents
    EXPECT_EQ(MsgBox("third?", 1), 2);          // OK/Cancel answers Cancel
    EXPECT_EQ(MsgBox("fourth", 2), 3);          // Abort/Retry/Ignore: its default, Abort
    EXPECT_TRUE(prompts.shown().empty());
    EXPECT_TRUE(detail().contains("modAppTrace.MsgBox: Message boxes currently suppressed"));

    SuppressMessageBoxes(false);  // held texts survive until they are resumed
    QStringList held;
    qint32 count = 0;
    ResumeMessageBoxes(held, count);
    EXPECT_EQ(count, 4);
    EXPECT_EQ(held, (QStringList{"first", "second?", "third?", "fourth"}));
    EXPECT_FALSE(MessageBoxesSuppressed());

    // The held texts are shown together in one box, each followed by a line break, so four
    // messages cost the user one click.
    ShowSuppressedMessages(held);
    ASSERT_EQ(prompts.shown().size(), 1u);
    EXPECT_EQ(prompts.shown()[0].text, "first\r\nsecond?\r\nthird?\r\nfourth\r\n");
    // An empty list shows no box, so the count of shown boxes stays at 1.
    ShowSuppressedMessages({});
    EXPECT_EQ(prompts.shown().size(), 1u);
}

TEST_F(MessageBoxes, TheServerClassPrefixIsNotShownButLogged) {
    // Everything up to and including the colon is cut from the shown text, which leaves the
    // leading space. The log keeps the full text for diagnosis.
    MsgBox("com.Norvane.penman.UploadServlet: File locked", 4096);
    EXPECT_EQ(prompts.shown().at(0).text, " File locked");
    EXPECT_TRUE(detail().contains("MSGBOX: com.Norvane.penman.UploadServlet: File locked"));
    // Without a colon after the class only "com.Norvane.penman." is cut, also in the middle of a
    // text: "see com.Norvane.penman.x" becomes "see x".
    MsgBox("see com.Norvane.penman.x", 4096);
    EXPECT_EQ(prompts.shown().at(1).text, "see x");
}

TEST_F(MessageBoxes, DocumentTextIsShownButLoggedOnlyAtHeavyDebug) {
    // DocumentTextInBox marks the patient text inside the prompt. The mark lets the logs replace
    // just that part, while the box shows it in full with the mark removed.
    const QString prompt = "A contact was added:\r\n" + DocumentTextInBox("Doe, Jane 1961") + "\r\nRelease it?";
    const QString withheld = "A contact was added:\r\n\t\t\t[text withheld]\r\n\t\t\tRelease it?";
    // Reads the files afresh at each call, so a check after a later box also covers what that box
    // wrote.
    const auto allLogs = [&] {
        return detail() + summary() + errors() + read(logs("PossibleErrors.log")) + debugOutput.lines().join("\n");
    };
    // Both levels lie below heavy debug, which is 4, so the marked text must be missing from each
    // log.
    for (const qint32 level : {2, 3}) {
        state().traceLevel = level;
        MsgBox(prompt, 4, "Status Review Warning", 3);
        EXPECT_EQ(prompts.shown().back().text, "A contact was added:\r\nDoe, Jane 1961\r\nRelease it?");
        EXPECT_FALSE(allLogs().contains("Doe, Jane")) << level;
        EXPECT_TRUE(detail().contains("MSGBOX: " + withheld)) << level;
    }
    // In the error file the line breaks of the prompt become single tabs, which keeps the
    // description on one line.
    EXPECT_TRUE(errors().contains("<errorDescription>A contact was added:\t[text withheld]\tRelease it?</errorDescription>"));

    // Held while suppressed, the text keeps its mark until it is shown.
    SuppressMessageBoxes(true);
    MsgBox(prompt, 4096);
    QStringList held;
    qint32 count = 0;
    ResumeMessageBoxes(held, count);
    ShowSuppressedMessages(held);
    // The extra line break at the end comes from joining the held texts, as for any held box.
    EXPECT_EQ(prompts.shown().back().text, "A contact was added:\r\nDoe, Jane 1961\r\nRelease it?\r\n");
    EXPECT_FALSE(allLogs().contains("Doe, Jane"));

    // At level 4 the same prompt is logged with its document text, which shows that the level
    // alone decided above.
    state().traceLevel = 4;
    MsgBox(prompt, 4096);
    EXPECT_TRUE(detail().contains("MSGBOX: A contact was added:\r\n\t\t\tDoe, Jane 1961\r\n"));
    EXPECT_TRUE(errors().contains("Doe, Jane 1961"));
}

TEST_F(MessageBoxes, ContinuationLinesAreIndentedInTheLogs) {
    // Each line break is followed by three tabs, so a line of the text can't be mistaken for a new
    // log entry, which starts with a stamp.
    EXPECT_EQ(sfnFormatMsgboxForLog("one\r\ntwo\r\nthree"), "one\r\n\t\t\ttwo\r\n\t\t\tthree");
    EXPECT_EQ(sfnMsgboxReturn(6), "YES");
    // A return code that belongs to no button is logged as its number.
    EXPECT_EQ(sfnMsgboxReturn(0), "Code 0");
}

// Looks at the busy event while the box is up.
class WatchingBusyEvent : public prompt::Service {
public:
    // The handle is borrowed: the test creates it and closes it.
    explicit WatchingBusyEvent(win::HANDLE waiter) : m_waiter(waiter) {}
    qint32 messageBox(const QString&, qint32, const QString&) override {
        existedWhileUp = win::namedObjectExists(kBusyEventName);
        // A zero timeout only polls. The event resets itself on a successful wait, so a signal
        // found here would be used up and the test's own wait would then time out.
        signalledWhileUp = win::WaitForSingleObject(m_waiter, 0) == win::WAIT_OBJECT_0;
        return 1;
    }
    std::optional<QString> inputBox(const QString&, const QString&, const QString&) override { return {}; }
    // Both flags start at the opposite of what the test expects, so it fails if messageBox is
    // never called.
    bool existedWhileUp = false;
    bool signalledWhileUp = true;

private:
    win::HANDLE m_waiter;
};

TEST_F(MessageBoxes, TheBusyEventIsSignalledOnceWhenTheBoxCloses) {
    const win::HANDLE waiter = win::CreateEvent(false, false, kBusyEventName);
    WatchingBusyEvent service(waiter);
    prompt::ServiceOverride use(service);
    MsgBox("busy", 4096);
    EXPECT_TRUE(service.existedWhileUp);
    EXPECT_FALSE(service.signalledWhileUp);
    EXPECT_EQ(win::WaitForSingleObject(waiter, 0), win::WAIT_OBJECT_0);
    // The first wait consumed the one signal. A second success would mean that the event had been
    // signalled again or does not reset itself.
    EXPECT_EQ(win::WaitForSingleObject(waiter, 0), win::WAIT_TIMEOUT);
    win::CloseHandle(waiter);
    // A named event lives as long as a handle to it is open. Once the test's own is closed, the
    // name is gone only if MsgBox closed its handle too.
    EXPECT_FALSE(win::namedObjectExists(kBusyEventName));
}

// Keeps the box up until the test answers it.
class BoxAnsweredLater : public prompt::Service {
public:
    qint32 messageBox(const QString&, qint32, const QString&) override { return 1; }
    std::optional<QString> inputBox(const QString&, const QString&, const QString&) override { return {}; }
    // Keeps the callback instead of calling it, so the box counts as open until the test invokes
    // answer.
    void showBox(const QString& text, qint32, const QString&, std::function<void(qint32)> answered) override {
        shownText = text;
        answer = std::move(answered);
    }
    QString shownText;
    std::function<void(qint32)> answer;
};

// The call returns with the box still up; the busy event lasts until the box closes, and
// its answer is logged then, under the component that showed it.
TEST_F(MessageBoxes, ABoxThatHoldsNoCallUpKeepsTheBusyEventUntilItIsAnswered) {
    state().traceLevel = 1;
    const win::HANDLE waiter = win::CreateEvent(false, false, kBusyEventName);
    BoxAnsweredLater service;
    prompt::ServiceOverride use(service);
    // A context other than the fixture's, so that a line logged under the owner can be told from
    // one logged under the current component.
    const auto owner = std::make_shared<trace::Context>(QStringLiteral("Owner"), QStringLiteral("Owner"));
    ShowMsgBox("ForceCrash switch is on", 4096, "Quillon MT", 3, owner);
    ASSERT_TRUE(service.answer);
    EXPECT_EQ(service.shownText, "ForceCrash switch is on");
    EXPECT_EQ(win::WaitForSingleObject(waiter, 0), win::WAIT_TIMEOUT) << "not released while the box is up";
    EXPECT_EQ(detail(), stamp + "\tMSGBOX: ForceCrash switch is on\r\n");
    service.answer(1);
    EXPECT_EQ(win::WaitForSingleObject(waiter, 0), win::WAIT_OBJECT_0);
    // The detail log read here is the fixture's. It gains no line, since the answer is logged in
    // the owner's context.
    EXPECT_EQ(detail(), stamp + "\tMSGBOX: ForceCrash switch is on\r\n") << "the answer is the owner's";
    win::CloseHandle(waiter);
    EXPECT_FALSE(win::namedObjectExists(kBusyEventName));

    // Suppressed, it is held as any box is, and nothing waits.
    SuppressMessageBoxes(true);
    // Cleared so that the callback of the first box can't pass for one from the call below.
    service.answer = nullptr;
    ShowMsgBox("Held", 4096, "Quillon MT", 3, owner);
    EXPECT_FALSE(service.answer);
    EXPECT_EQ(state().heldMessages, QStringList{"Held"});
    SuppressMessageBoxes(false);
}

TEST_F(MessageBoxes, TheErrorBoxLeavesTwoElements) {
    QString text = "Error 13: Type mismatch\r\nin QNMTStateExeV10.clsStateMain.Init.\r\nThe error occured at line: 42";
    // One element is for the error parsed from the text, with number 13, the other for the box
    // that displayed it, with an empty number.
    ErrMsgBox(text);
    const QString log = errors();
    EXPECT_EQ(log.count("<error>"), 2);
    EXPECT_TRUE(log.contains("<errorNumber>13</errorNumber>"));
    EXPECT_TRUE(log.contains("<displayedToUser>Y</displayedToUser>\r\n        <errorNumber/>"));
}

}  // namespace
