#include "AppAssertAndTrace.h"

#include "TranscriptionContext.h"
#include "platform/forms/MousePointer.h"
#include "shared/trace/Procedure.h"

#include <QFile>
#include <csignal>

using trace::Procedure;

namespace AppAssertAndTrace {
namespace {

bool debuggerAttached() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) return false;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("TracerPid:")) return line.mid(10).trimmed() != "0";
    return false;
}

struct State {
    bool initialized = false;
    qint32 allowHalt = 0;
    Reporter reporter;
    std::function<void()> breaker = [] {
        if (debuggerAttached()) std::raise(SIGTRAP);
    };
};
State& state() { return transcription::libraryContext().module<State>(); }

constexpr qint32 fileNotFound = 53;

}  // namespace

void setReporter(Reporter reporter) { state().reporter = std::move(reporter); }
void setDebuggerBreak(std::function<void()> breaker) { state().breaker = std::move(breaker); }

void BugAssert(bool expression, const QString& message) {
    Procedure proc(transcription::libraryContext(), QStringLiteral("AppAssertAndTrace.BugAssert"));
    proc.topLevel([&] {
        forms::DefaultPointerOnError pointer;
        CallAssert(expression, 0, message);
    });
}

void CallAssert(bool expression, qint32 options, const QString& message) {
    Procedure proc(transcription::libraryContext(), QStringLiteral("AppAssertAndTrace.CallAssert"));
    proc.topLevel([&] {
        forms::DefaultPointerOnError pointer;
        if (expression) return;
        State& s = state();
        if (!s.initialized) {
            s.allowHalt = InDesign() ? 0 : 1;
            s.initialized = true;
        }
        proc.step();
        if (!s.reporter) rt::raise(fileNotFound, QStringLiteral("File not found: AssertReporter"));
        if (s.reporter(options, s.allowHalt, message.toLatin1()) == 1 && s.allowHalt == 1) s.breaker();
    });
}

bool InDesign() { return false; }

}  // namespace AppAssertAndTrace
