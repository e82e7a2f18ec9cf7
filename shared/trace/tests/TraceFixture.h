#pragma once
// A component with its logs open in a private application folder: the usual starting
// point of the module's tests.
#include "platform/prompt/Prompt.h"
#include "platform/win/Machine.h"
#include "platform/win/Windows.h"
#include "shared/trace/Context.h"
#include "shared/trace/modAppTrace.h"
#include "tests/support/TempFolder.h"

#include <QDir>
#include <QFile>
#include <QString>
#include <gtest/gtest.h>
#include <optional>
#include <vector>

namespace tracetest {

// A window captioned as the global tracer that keeps every message it receives.
class TracerWindow {
public:
    struct Record {
        win::UINT message;
        win::WPARAM wParam;
        win::ULONG_PTR kind;  // dwData of a WM_COPYDATA record
        QByteArray data;
    };
    TracerWindow();
    ~TracerWindow() { close(); }
    void close();
    // The WM_COPYDATA records of one data kind, in order.
    std::vector<QByteArray> records(win::ULONG_PTR kind) const;

    win::HWND window = 0;
    std::vector<Record> received;
};

class TraceFixture : public ::testing::Test {
protected:
    TraceFixture();

    modAppTrace::ModuleState& state() { return component.appTrace(); }
    QString app(const QString& name = {}) const { return name.isEmpty() ? appFolder : appFolder + "/" + name; }
    QString logs(const QString& name) const { return appFolder + "/Logs/" + name; }
    static QString read(const QString& path);
    static void write(const QString& path, const QByteArray& content);

    // Copies the recording program into the module folder under a program's name.
    QString installRecorder(const QString& programName) const;
    // What the recorder started as programName wrote, waiting a few seconds for it.
    static QString waitForRecord(const QString& programPath, int milliseconds = 8000);
    // The same where the program is expected not to run.
    static QString waitForRecordBriefly(const QString& programPath) { return waitForRecord(programPath, 500); }

    testsupport::TempFolder temp;
    QString appFolder;
    QString moduleFolder;
    trace::Context component{"QNMTStateExeV10", "QNMTStateExe"};
    std::optional<trace::ContextScope> scope;
    prompt::Scripted prompts;
    std::optional<prompt::ServiceOverride> scripted;
    win::DebugOutputCapture debugOutput;
};

}  // namespace tracetest
