/*
 * Checks the productivity log, a tab-separated file of tick count, event number and text, one for
 * each dictation. The fixture stands in for the editor's keystroke hook with a plain counter,
 * which the tests set before an event. LogProductivityEvent reads that counter, writes the count
 * as a record of its own beside the event and starts a new segment. Which file is written depends
 * on SetCurrentDictation, so that call has to come before the events.
 */
#include "TraceFixture.h"

#include "platform/win/Timers.h"

using namespace modAppTrace;
using LET = LOG_ENTRY_TYPE;

namespace {

class Productivity : public tracetest::TraceFixture {
protected:
    Productivity() {
        state().keyStrokesInSegment = [this] { return keystrokes; };
        // Starting a segment zeroes the counter, as a real hook would. That is why a second count
        // taken within the same event reads 0.
        state().startKeyStrokeSegment = [this] { keystrokes = 0; ++segments; };
    }
    // The records of a productivity log as (time, type, text), the time checked to be one value.
    std::vector<std::pair<QString, QString>> records(const QString& file) {
        std::vector<std::pair<QString, QString>> out;
        QStringList lines = read(file).split("\r\n");
        // The file ends with a line break, so the split leaves an empty last piece that is no
        // record.
        lines.removeLast();
        for (const QString& line : lines) {
            const QStringList fields = line.split('\t');
            EXPECT_EQ(fields.size(), 3) << line.toStdString();
            if (fields.size() == 3) out.emplace_back(fields[1], fields[2]);
        }
        return out;
    }
    QString noDictation() { return logs("Mar07_1405_NoDictationLoaded.log"); }
    qint32 keystrokes = 0;
    int segments = 0;
};

using Records = std::vector<std::pair<QString, QString>>;

TEST_F(Productivity, PlaySegmentsCarryTheirKeystrokes) {
    SetCurrentDictation("4711");
    keystrokes = 5;
    LogProductivityEvent(LET::letStartPlay, "16000");
    keystrokes = 12;
    LogProductivityEvent(LET::letStopPlay, "32000");
    keystrokes = 3;
    LogProductivityEvent(LET::letStartPlay, "32000");
    keystrokes = 4;
    // Audio is already playing, so this one call writes four records: 19 with the 4 keys typed, 5
    // with no position, 20 with 0 keys because the segment has just restarted, then 4 with 40000.
    LogProductivityEvent(LET::letStartPlay, "40000");  // unpaired: the open segment is closed first
    keystrokes = 2;
    // Closing the document also ends the open play: 19 with 2 keys, 5 without a position, 21 with
    // 0 keys, then the event itself as 31.
    LogProductivityEvent(LET::letSaveAndClose, "");
    const QString file = logs("Mar07_1405_4711.log");
    EXPECT_EQ(records(file), (Records{{"18", "5"}, {"4", "16000"}, {"19", "12"}, {"5", "32000"}, {"20", "3"},
                                      {"4", "32000"}, {"19", "4"}, {"5", ""}, {"20", "0"}, {"4", "40000"},
                                      {"19", "2"}, {"5", ""}, {"21", "0"}, {"31", ""}}));
    EXPECT_TRUE(read(state().detailLogPath).contains("modAppTrace.LogProductivityEvent: Unpaired start play."));
    // 16000 bytes at the default rate of 8000 bytes a second gives 2 seconds.
    EXPECT_TRUE(read(state().summaryLogPath).contains("Started playing audio at 2 seconds into dictation."));
    // One event, one time.
    const QStringList lines = read(file).split("\r\n");
    EXPECT_EQ(lines[0].section('\t', 0, 0), lines[1].section('\t', 0, 0));
}

TEST_F(Productivity, AStopWithoutAStartWritesNothing) {
    // No play is open, so neither the productivity log nor the summary log is created. Only the
    // detail log notes it.
    LogProductivityEvent(LET::letStopPlay, "100");
    EXPECT_FALSE(QFile::exists(noDictation()));
    EXPECT_FALSE(QFile::exists(state().summaryLogPath));
    EXPECT_TRUE(read(state().detailLogPath).contains("Stop play without a paired start play."));
}

TEST_F(Productivity, SpecialRecordForms) {
    state().traceLevel = 4;  // inserted text is document text, logged only at heavy debug
    LogProductivityEvent(LET::letInsertion, "line one\r\nline two");
    // The part before the tab takes the place of the tick count, the rest becomes the text. An
    // empty argument leaves both fields empty but keeps the tabs.
    LogProductivityEvent(LET::letDictationRequested, "123456\tnext");
    LogProductivityEvent(LET::letDictationRequested, "");
    const QStringList lines = read(noDictation()).split("\r\n");
    ASSERT_GE(lines.size(), 3);
    // The carriage return is stored as character 0xFF, so a text of two lines stays one record
    // when the file is split at CR LF.
    EXPECT_TRUE(lines[0].endsWith(QString("\t32\tline one") + QChar(0xFF) + "\nline two"));
    EXPECT_EQ(lines[1], "123456\t26\tnext");
    EXPECT_EQ(lines[2], "\t26\t");
}

// The editor passes its own tick with a dictation request; the records around it must be on that clock.
TEST_F(Productivity, EveryRecordReadsTheTickCountTheEditorPasses) {
    win::TimerOverride clock;
    // The unsigned sum brings the count to 0x80000005, which reads as -2147483643 when signed. The
    // 250 ms added below give the -2147483393 expected for the second record.
    clock.advance(0x80000000u - win::GetTickCount() + 5);  // past 24.8 days: the count reads negative
    const QString passed = QString::number(qint32(win::GetTickCount()));
    LogProductivityEvent(LET::letDictationRequested, passed + "\tnext");
    clock.advance(250);
    LogProductivityEvent(LET::letHeaderFieldClick, "MRN");
    const QStringList lines = read(noDictation()).split("\r\n");
    ASSERT_GE(lines.size(), 2);
    EXPECT_EQ(lines[0], passed + "\t26\tnext");
    EXPECT_EQ(lines[1], "-2147483393\t59\tMRN");
}

TEST_F(Productivity, InsertedTextIsWithheldBelowHeavyDebug) {
    state().traceLevel = 3;
    LogProductivityEvent(LET::letInsertion, "Doe, Jane");
    // A field name is no document text, so it is logged in full at the same level.
    LogProductivityEvent(LET::letHeaderFieldClick, "MRN");
    EXPECT_EQ(records(noDictation()), (Records{{"32", "[text withheld]"}, {"59", "MRN"}}));
    EXPECT_FALSE(read(state().detailLogPath).contains("Doe, Jane"));
}

TEST_F(Productivity, BeforeTheLogsAreOpenedNothingIsRecorded) {
    const QString detailLog = state().detailLogPath;
    // An empty detail log path is how the module knows that the logs are not open yet.
    state().detailLogPath.clear();
    LogProductivityEvent(LET::letDictationLoaded, "");
    EXPECT_TRUE(QDir(logs("")).entryList(QDir::Files).isEmpty());
    // The same event once the logs are open is recorded: only the closed logs kept it out.
    state().detailLogPath = detailLog;
    LogProductivityEvent(LET::letDictationLoaded, "");
    EXPECT_EQ(records(noDictation()).size(), 1u);
}

TEST_F(Productivity, FileNamesFollowTheCurrentDictation) {
    EXPECT_EQ(CurrentProductivityLog(), noDictation());
    SetCurrentDictation("88");
    EXPECT_EQ(CurrentProductivityLog(), logs("Mar07_1405_88.log"));
    EXPECT_EQ(sfnProductivityLog(""), noDictation());
    // A dictation id becomes part of a file name, so one with a path separator or a trailing space
    // falls back to the name used without a dictation.
    for (const char* unsafe : {"../../outside", "12/34", "12 "}) EXPECT_EQ(sfnProductivityLog(unsafe), noDictation()) << unsafe;
}

TEST(ProductivityWithoutHook, ProgramsWithoutTheEditWindowHookCountNoKeystrokes) {
    trace::Context component("P", "Tool");
    trace::ContextScope enter(component);
    EXPECT_EQ(lfnKeyStrokesInSegment(), 0);
    // With no hook set this must simply return.
    StartKeyStrokeSegment();
    // The count is the component's hook's, once it has one.
    component.appTrace().keyStrokesInSegment = [] { return 7; };
    EXPECT_EQ(lfnKeyStrokesInSegment(), 7);
}

}  // namespace
