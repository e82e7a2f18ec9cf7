#pragma once
// The recorder library with its logs in a private folder, scripted boxes, a tick count
// the test sets, and the library's module state reset around each test.
#include "platform/prompt/Prompt.h"
#include "platform/win/Timers.h"
#include "recorder/RecorderContext.h"
#include "recorder/journal/JournalHooks.h"
#include "recorder/journal/modJournalRecorder.h"
#include "shared/trace/modAppTrace.h"
#include "tests/support/TempFolder.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

class RecorderFixture : public ::testing::Test {
protected:
    void SetUp() override {
        auto& t = recorder::context().appTrace();
        QDir().mkpath(temp.file("app/Logs"));
        t.appPath = temp.file("app");
        t.logFolder = temp.file("app/Logs");
        t.detailLogPath = temp.file("app/Logs/Dec17_0905.log");
        t.summaryLogPath = temp.file("app/Logs/Dec17_0905Summary.log");
        t.traceLevel = 4;
        t.scriptComparisonLogPath.clear();
        recorder::journal::testing::reset();
        recorder::modJournalRecorder::InitializeRecorderModuleVariables();
    }
    void TearDown() override {
        recorder::journal::testing::reset();
        recorder::modJournalRecorder::InitializeRecorderModuleVariables();
    }

    QString detailLog() const { return QString::fromUtf8(temp.read("app/Logs/Dec17_0905.log")); }
    QStringList boxes() const {
        QStringList texts;
        for (const auto& shown : prompts.shown()) texts << shown.text;
        return texts;
    }

    testsupport::TempFolder temp;
    prompt::Scripted prompts;
    prompt::ServiceOverride promptOverride{prompts};
    quint32 tick = 1000;
    recorder::TickOverride ticks{[this] { return tick; }};
};

}  // namespace
