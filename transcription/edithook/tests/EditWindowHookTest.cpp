#include "transcription/edithook/modWordEditWindowHook.h"

#include "shared/trace/Context.h"
#include "shared/trace/modAppTrace.h"
#include "tests/support/TempFolder.h"

#include <QDir>
#include <gtest/gtest.h>

using namespace modWordEditWindowHook;

namespace {
struct Session {
    trace::Context component{"QNMTTranscription", "QNMTTranscription"};
    trace::ContextScope scope{component};
};
}  // namespace

TEST(EditWindowHook, CountsTheSegmentWhileSetAndKeepsItAfterRemoval) {
    Session session;
    EXPECT_EQ(lfnKeyStrokesInSegment(), 0) << "no hook was ever set";
    StartKeyStrokeSegment();  // nothing to restart

    auto properties = std::make_shared<HookProperties>();
    for (int i = 0; i < 7; ++i) properties->AddKeyStroke();
    HookSet(properties);
    EXPECT_EQ(lfnKeyStrokesInSegment(), 5) << "the first read after setting leaves out the two that set it going";
    EXPECT_EQ(lfnKeyStrokesInSegment(), 7);
    StartKeyStrokeSegment();
    EXPECT_EQ(lfnKeyStrokesInSegment(), 0);
    properties->AddKeyStroke();
    properties->AddKeyStroke();
    properties->AddKeyStroke();
    HookRemoved();
    properties->AddKeyStroke();
    EXPECT_EQ(lfnKeyStrokesInSegment(), 3) << "the count saved when the hook went";

    auto fresh = std::make_shared<HookProperties>();
    fresh->AddKeyStroke();
    HookSet(fresh);
    EXPECT_EQ(lfnKeyStrokesInSegment(), 1) << "a single keystroke is not reduced";
}

TEST(EditWindowHook, EachComponentHasItsOwnHook) {
    auto properties = std::make_shared<HookProperties>();
    for (int i = 0; i < 4; ++i) properties->AddKeyStroke();
    {
        Session first;
        HookSet(properties);
        lfnKeyStrokesInSegment();
    }
    Session second;
    EXPECT_EQ(lfnKeyStrokesInSegment(), 0);
}

TEST(EditWindowHook, TheProductivityLogRecordsTheEditWindowsKeystrokes) {
    testsupport::TempFolder folder;
    Session session;
    auto& logs = session.component.appTrace();
    QDir().mkpath(folder.file("Logs"));
    logs.logFolder = folder.file("Logs");
    logs.detailLogPath = folder.file("Logs/Mar07_1405.log");
    logs.summaryLogPath = folder.file("Logs/Mar07_1405Summary.log");
    logs.traceLevel = 2;
    ConnectProductivityLog();

    auto properties = std::make_shared<HookProperties>();
    HookSet(properties);
    modAppTrace::LogProductivityEvent(LOG_ENTRY_TYPE::letStartPlay, "0");
    for (int i = 0; i < 6; ++i) properties->AddKeyStroke();
    modAppTrace::LogProductivityEvent(LOG_ENTRY_TYPE::letStopPlay, "8000");

    const QStringList lines =
        QString::fromUtf8(folder.read("Logs/Mar07_1405_NoDictationLoaded.log")).split("\r\n", Qt::SkipEmptyParts);
    ASSERT_GE(lines.size(), 3) << lines.join('|').toStdString();
    // The segment the start of play closed, the play itself, then the keystrokes typed while it ran.
    EXPECT_EQ(lines[0].section('\t', 1), "18\t0");
    EXPECT_EQ(lines[1].section('\t', 1), "4\t0");
    EXPECT_EQ(lines[2].section('\t', 1), "19\t6");
}
