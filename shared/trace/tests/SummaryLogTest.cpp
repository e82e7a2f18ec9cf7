/*
 * Checks how events and messages become lines of the summary log, and which of them also reach the
 * detail log. sfnSummaryEventText turns an event type and its text into a sentence, and
 * SummaryLogEvents writes that sentence unless it is empty. Audio positions arrive as byte counts
 * and become seconds through a rate kept in the shared state, so the outcome can depend on earlier
 * calls. The last test covers the notes on abnormal process ends that are collected for the error
 * box.
 */
#include "TraceFixture.h"
#include "platform/runtime/Clock.h"

using namespace modAppTrace;
using LET = LOG_ENTRY_TYPE;

namespace {

class SummaryLog : public tracetest::TraceFixture {
protected:
    QString summary() { return read(state().summaryLogPath); }
    QString detail() { return read(state().detailLogPath); }
    rt::ClockOverride clock{[] { return QDateTime(QDate(2011, 3, 7), QTime(14, 5, 9, 42)); }};
};

TEST_F(SummaryLog, EntryFormsAndTheTraceLine) {
    GlobalSummaryLog("clsStateMain.Login", "Logged in", true, true, true, true);
    // The changed flags drop the empty line, stamp, program and procedure from the summary entry,
    // leaving two tabs and the text. They also keep the call out of the detail log, which holds
    // just the first entry.
    GlobalSummaryLog("clsStateMain.Login", "plain", false, true, false, false);
    EXPECT_EQ(summary(), "\r\n03-07-11 14:05:09.042\tQNMTStateExe\tclsStateMain.Login: \tLogged in\r\n\t\tplain\r\n");
    EXPECT_EQ(detail(), "03-07-11 14:05:09.042\tQNMTStateExe\tclsStateMain.Login: Logged in\r\n");
}

TEST_F(SummaryLog, ANulMessageIsABareDetailLine) {
    // Built from a QChar because a literal that began with a NUL would be taken as an empty
    // string. The NUL is not removed: it is written to the detail log with the text.
    const QString nul = QString(QChar(0)) + "bare";
    GlobalSummaryLog("modX.Proc", nul);
    EXPECT_FALSE(QFile::exists(state().summaryLogPath));
    EXPECT_EQ(detail(), "\t" + nul + "\r\n");
}

TEST_F(SummaryLog, BeforeTheLogNamesAreSetNothingIsWritten) {
    const QString summaryLog = state().summaryLogPath;
    // An empty path means that the logs are not set up. The entry is dropped rather than kept for
    // later, so "lost" is still missing once the path is back.
    state().summaryLogPath.clear();
    WriteToSummaryLog("lost");
    EXPECT_TRUE(QDir(logs("")).entryList(QDir::Files).isEmpty());
    state().summaryLogPath = summaryLog;
    WriteToSummaryLog("kept");
    EXPECT_TRUE(summary().contains("kept"));
    EXPECT_FALSE(summary().contains("lost"));
}

TEST_F(SummaryLog, AnUnopenableSummaryLogIsNotedInTheDetailLog) {
    // The folders don't exist, so opening the file fails. The message survives in the detail log.
    state().summaryLogPath = logs("missing/folder/Summary.log");
    WriteToSummaryLog("entry");
    EXPECT_TRUE(detail().contains("modAppTrace.WriteToSummaryLog: Couldn't open log. Msg = entry"));
}

TEST_F(SummaryLog, EventTexts) {
    // Positions are divided by 8000 bytes a second: 12000 gives 1.5 seconds, and "120 @ 8000"
    // gives 120% at 1 second. Text that is no number is used as it stands ("abc bytes") or its
    // position is left out ("120@x"). A type without a sentence of its own, such as 99, falls back
    // to "ProductivityEvent" and its number.
    const struct {
        LET type;
        const char* text;
        const char* expected;
    } cases[] = {
        {LET::letDefault, "x", "ProductivityEvent 1: x"},
        {LET::letInitialPlaySilences, "True", "Initial value of \"Play Silences\": True"},
        {LET::letInitialAudioSpeed, "90", "Initial audio speed for document: 90% of normal speed."},
        {LET::letStartPlay, "16000", "Started playing audio at 2 seconds into dictation."},
        {LET::letStartPlay, "12000", "Started playing audio at 1.5 seconds into dictation."},
        {LET::letStartPlay, "abc", "Started playing audio at abc bytes into audio."},
        {LET::letChangeAudioSpeed, "120 @ 8000", "Changed audio speed for document to: 120% at 1 seconds into dictation."},
        {LET::letChangeAudioSpeed, "120@x", "Changed audio speed for document to: 120%"},
        {LET::letChangeAudioSpeed, "120", "Changed audio speed for document to: 120."},
        {LET::letKSBetweenEndUpload, "7",
         "Typed 7 keystrokes in Word between the time the last audio played and the time they closed the document."},
        {LET::letStartWorkqueueDialog, "", "Opened \"Dictations in Queue\" dialog."},
        {LET::letEndWorkqueueRefresh, "12", "Workqueue refresh request completed, returning 12 entries."},
        {LET::letHeaderFieldClick, "MRN", "Mouse click on field: MRN"},
        {LET::letHeaderButtonClick, "OK", "ProductivityEvent 60: OK"},
        {LET::letSearchDialogButtonClick, "Go", "ProductivityEvent 64: Go"},
        {LET::letHeaderFieldGotFocus, "Name", "ProductivityEvent 70: Name"},
        {LET::letCheckSpellingAsYouTypeEnabled, "on", "MSWord 'check spelling as you type' option is on"},
        {LET::letAfterLaunchingSpellCheckDialog, "", "After launching the Batch Spell Check dialog"},
        {LET(99), "y", "ProductivityEvent 99: y"},
    };
    for (const auto& c : cases) EXPECT_EQ(sfnSummaryEventText(c.type, c.text), c.expected) << qint32(c.type);
    // These types give an empty text, which is the sign that the event makes no summary entry.
    for (const qint32 silent : {30, 31, 32, 39, 44, 48, 49, 50, 51, 52})
        EXPECT_EQ(sfnSummaryEventText(LET(silent), "t"), "") << silent;
}

TEST_F(SummaryLog, TheAudioRateDefaultsOnlyWhereItIsAskedFor) {
    // The order of calls matters here. A stop finds no rate and reports bytes without setting one,
    // the start then stores the default of 8000, and the same stop now reports 2 seconds.
    EXPECT_EQ(sfnSummaryEventText(LET::letStopPlay, "16000"), "Stopped playing audio at 16000 bytes into audio.");
    EXPECT_FALSE(state().bytesPerSecond.has_value());
    EXPECT_EQ(sfnSummaryEventText(LET::letStartPlay, "16000"), "Started playing audio at 2 seconds into dictation.");
    EXPECT_EQ(state().bytesPerSecond, 8000);
    EXPECT_EQ(sfnSummaryEventText(LET::letStopPlay, "16000"), "Stopped playing audio at 2 seconds into dictation.");
    // A rate of 0 counts as set but can't be divided by, so the position stays in bytes.
    SetBytesPerSecond(0);
    EXPECT_EQ(sfnSummaryEventText(LET::letStopPlay, "16000"), "Stopped playing audio at 16000 bytes into audio.");
    // Clearing differs from setting 0: the rate is unset again, and asking for it brings back the
    // default.
    ClearBytesPerSecond();
    EXPECT_EQ(CurBytesPerSecond(), 8000);
}

TEST_F(SummaryLog, EventsWithTextReachTheSummaryLog) {
    SummaryLogEvents(LET::letDictationLoaded, "");
    // A keystroke has no summary text, so the log holds only the entry for the loaded dictation.
    SummaryLogEvents(LET::letKeyStroke, "a");
    EXPECT_EQ(summary(), "\r\n03-07-11 14:05:09.042\tQNMTStateExe\tmodAppTrace.SummaryLogEvents: \tDictation loaded\r\n");
}

TEST_F(SummaryLog, PatientAndDocumentTextIsLoggedOnlyAtHeavyDebug) {
    const struct {
        LET type;
        const char* withheld;
    } cases[] = {
        {LET::letStartHL7SearchRequest, "Started HL7 search with following parameters: [text withheld]"},
        {LET::letUploadedSpellingError, "Uploaded dictation contains spelling error: [text withheld]"},
        {LET::letDetectedSpellingError, "Before spelling prompt, the dictation contains spelling error: [text withheld]"},
    };
    for (const auto& c : cases) {
        state().traceLevel = 3;
        SummaryLogEvents(c.type, "Doe^Jane");
        EXPECT_TRUE(summary().contains(c.withheld)) << qint32(c.type);
        state().traceLevel = 4;
        SummaryLogEvents(c.type, "Doe^Jane");
        // The same sentence with the real text in place of the marker, so both levels are checked
        // against one expected string.
        EXPECT_TRUE(summary().contains(QString(c.withheld).replace("[text withheld]", "Doe^Jane"))) << qint32(c.type);
    }
    // Three event types, each written once at level 3 and once at level 4, and only the latter may
    // contain the name.
    EXPECT_EQ(summary().count("Doe^Jane"), 3);
}

TEST_F(SummaryLog, AbnormalEndsAreJoinedForTheErrorBox) {
    EXPECT_EQ(sfnAbendInfo(), "");
    MarkAbnormalProcessEnd("OS-Shutdown");
    // The suffix becomes part of the component name for later marks, so the second entry reads
    // QNMTStateExe3 while the first keeps its old name.
    SetComponentSuffix("3");
    MarkAbnormalProcessEnd("TaskManager-ShutDown");
    EXPECT_EQ(sfnAbendInfo(), "QNMTStateExe(OS-Shutdown), QNMTStateExe3(TaskManager-ShutDown)");
    // Removes the file of collected ends, so that a new run doesn't report those of the last one.
    InitAbendFile();
    EXPECT_FALSE(QFile::exists(app("Abends.txt")));
}

}  // namespace
