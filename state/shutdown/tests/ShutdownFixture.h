#pragma once
// The state program's component in a temporary application and module folder, whose
// outside programs are recorders that write what they were started with.
#include "state/shutdown/ShutdownHost.h"

#include "platform/prompt/Prompt.h"
#include "platform/runtime/Error.h"
#include "shared/trace/Context.h"
#include "tests/support/TempFolder.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QThread>
#include <gtest/gtest.h>

namespace QNMTState::testing {

class StateComponent : public ::testing::Test {
protected:
    StateComponent() {
        QDir().mkpath(folder.file(QStringLiteral("Logs")));
        auto& log = component.appTrace();
        log.appPath = folder.path();
        log.modulePath = folder.path();
        log.logFolder = folder.file(QStringLiteral("Logs"));
        log.errorsFolder = folder.file(QStringLiteral("Logs"));
        log.detailLogPath = folder.file(QStringLiteral("Logs/state.log"));
        log.summaryLogPath = folder.file(QStringLiteral("Logs/stateSummary.log"));
        log.traceLevel = 3;
    }
    QString detailLog() const { return QString::fromUtf8(folder.read(QStringLiteral("Logs/state.log"))); }
    QString summaryLog() const { return QString::fromUtf8(folder.read(QStringLiteral("Logs/stateSummary.log"))); }
    // The program's recorder in the module folder.
    QString installRecorder(const QString& name) const {
        const QString target = folder.file(name);
        QFile::remove(target);
        QFile::copy(testsupport::binaryFolder() + QStringLiteral("/trace_recording_program"), target);
        QFile::setPermissions(target, QFile::permissions(target) | QFileDevice::ExeOwner);
        return target;
    }
    // What the recorder wrote ("" when it did not run within the wait).
    static QString record(const QString& program, int waitMs = 8000) {
        QElapsedTimer clock;
        clock.start();
        do {
            QFile file(program + QStringLiteral(".record"));
            if (file.open(QIODevice::ReadOnly)) return QString::fromUtf8(file.readAll());
            QThread::msleep(20);
        } while (clock.elapsed() < waitMs);
        return {};
    }

    testsupport::TempFolder folder;
    trace::Context component{QStringLiteral("QNMTStateExe"), QStringLiteral("QNMTStateExe")};
    trace::ContextScope scope{component};
    prompt::Scripted prompts;
    prompt::ServiceOverride promptOverride{prompts};
};

struct FakeHost : ShutdownHost {
    int serverTicksLeft = 0;   // DBRIsRunning answers true this many more times (-1: always)
    int editorTicksLeft = 0;   // the same for QNMTStillRunning
    bool clientSet = true;
    int released = 0, ended = 0;
    QStringList terminations;
    qint32 serverError = 0;    // DBRIsRunning fails with this number
    bool DBRIsRunning() override {
        if (serverError) rt::raise(serverError, QStringLiteral("Cannot ask"));
        return serverTicksLeft != 0 && (serverTicksLeft < 0 || serverTicksLeft-- > 0);
    }
    bool QNMTStillRunning() override { return editorTicksLeft != 0 && (editorTicksLeft < 0 || editorTicksLeft-- > 0); }
    bool QuillonClientSet() override { return clientSet; }
    void ReleaseQuillonClient() override {
        ++released;
        clientSet = false;
    }
    void CallTerminateQuillon(qint32 pid, bool userShutdown, bool restart, bool exitProcess) override {
        terminations << QStringLiteral("%1 %2 %3 %4").arg(pid).arg(userShutdown).arg(restart).arg(exitProcess);
    }
    void EndStateProgram() override { ++ended; }
};

}  // namespace QNMTState::testing
