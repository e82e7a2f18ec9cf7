#pragma once
// The debug library in a private application folder with a fixed session log root, the
// outside debugger replaced by one that records what it was asked, and processes to dump.
#include "platform/win/KernelObjects.h"
#include "tests/support/TempFolder.h"
#include "components/NorvaneDebugger/DbgController.h"

#include <QProcess>
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace dbgtest {

struct ControllerCall {
    QString kind;  // "Attach" or "Hang"
    QString folder;
    QString prefix;
    qint16 firstChanceDumpType = -1;
    QList<qint32> processIds;
};

class RecordingController : public NorvaneDebugger::DbgController {
public:
    void AttachToProcess(qint32& processId) override { record("Attach", {processId}); }
    void GenerateHangDump(QList<qint32>& processIds) override { record("Hang", processIds); }
    static inline std::vector<ControllerCall> calls;

private:
    void record(const char* kind, const QList<qint32>& ids) {
        calls.push_back({kind, OutputFolder(), OutputPrefix(), FirstChanceDumpType(), ids});
    }
};

class DebugFixture : public ::testing::Test {
protected:
    DebugFixture();
    ~DebugFixture() override;

    QString app(const QString& name = {}) const;
    void debugInfo(const QByteArray& lines);
    void processList(const QList<std::pair<QString, qint64>>& entries);
    // The session's detail log and errors log, as written so far.
    QString detailLog() const;
    QString errorsLog() const;
    // A process that runs until the test ends.
    qint64 startSleeper();
    // Installs the ADPlus stand-in as Debuggers/Adplus.vbs.
    void installAdplus();
    // Lets the real outside debugger write the dumps.
    void useRealDebugger();

    testsupport::TempFolder temp;
    win::HANDLE editorRunning;
    std::vector<std::unique_ptr<QProcess>> sleepers;
};

}  // namespace dbgtest
