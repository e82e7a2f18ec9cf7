#pragma once
// Every test hands the library fresh log settings in a temporary folder, reads what the
// library wrote to its detail log and answers its boxes from a script.
#include "hotspots/LibraryContext.h"
#include "hotspots/clsInitLib.h"

#include "platform/prompt/Prompt.h"
#include "tests/support/TempFolder.h"

#include <QFile>
#include <gtest/gtest.h>

namespace hotzone::testing {

struct LibraryFixture : ::testing::Test {
    testsupport::TempFolder folder;
    prompt::Scripted prompts;
    prompt::ServiceOverride scripted{prompts};

    // The library's tracing state lives as long as the process: each test starts it afresh,
    // so no folder of an earlier test is remembered.
    LibraryFixture() {
        libraryContext().appTrace() = modAppTrace::ModuleState();
        initLibrary(TRACE_LEVEL::tlNORMALLOG);
    }

    void initLibrary(TRACE_LEVEL level, const QString& app = QStringLiteral("HotZoneLib"),
                     const QString& logName = QStringLiteral("detail.log")) {
        clsGeneralLogInfo info;
        info.SetGlobalLog(folder.file(logName));
        info.SetGlobalSummaryLog(folder.file(QStringLiteral("summary.log")));
        info.SetLogFilePath(folder.path());
        info.SetTraceLevel(level);
        clsInitLib().Init(info, app);
    }
    QString log(const QString& name = QStringLiteral("detail.log")) const {
        return QString::fromUtf8(folder.read(name));
    }
    QString writeFile(const QString& name, const QByteArray& content) const {
        folder.write(name, content);
        return folder.file(name);
    }
};

}  // namespace hotzone::testing
