// One trace line of an installed system at the default trace level beside the least a line
// needs: the stamped line written with one write to the log kept open in append mode, after
// a look at the path that it is still the log (every process of the session appends to it
// and may rotate it). The wrapper also looks for the global tracer window, as every line does.
//
// And a line while the session's tracer runs, which every line is sent to and waited for:
// beside the least a record handled by another process needs, the stamped line framed and
// sent on a local socket to a process that looks at its log's path, writes the record with
// one write and answers, the sender waiting for the answer.
#include "bench/support/BenchFiles.h"
#include "shared/trace/Context.h"
#include "shared/trace/modAppTrace.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <benchmark/benchmark.h>

#include <csignal>
#include <ctime>
#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

const QString kMessage = QStringLiteral("Calling sfnGetNextDictation with a record of the work queue");

// The named objects and windows of the run live in a folder of their own.
const struct RuntimeFolder {
    QTemporaryDir folder;
    RuntimeFolder() { qputenv("QUILLON_RUNTIME_DIR", folder.filePath(QStringLiteral("runtime")).toLocal8Bit()); }
} runtimeFolder;

// The component of an installed system at the default trace level: every line looks for the
// tracer.
struct InstalledComponent {
    trace::Context component{"QNMTStateExeV10", "QNMTStateExe"};
    trace::ContextScope scope{component};
    explicit InstalledComponent(const QString& log) {
        auto& s = component.appTrace();
        s.useSystemFolder = true;
        s.traceLevel = 2;
        s.detailLogPath = log;
    }
};

void TraceLineWrapper(benchmark::State& state) {
    const InstalledComponent installed(bench::outputFile(QStringLiteral("wrapper.log")));
    for (auto _ : state) modAppTrace::GlobalTrace(QStringLiteral("clsStateMain.GetNext"), kMessage);
}
BENCHMARK(TraceLineWrapper)->Name("trace_line/wrapper")->Unit(benchmark::kMicrosecond);

QByteArray stampedLine() {
    static const QByteArray text = "QNMTStateExe\tclsStateMain.GetNext: " + kMessage.toUtf8() + "\r\n";
    timespec now {};
    ::clock_gettime(CLOCK_REALTIME, &now);
    tm local {};
    ::localtime_r(&now.tv_sec, &local);
    char stamp[32];
    const size_t length = std::strftime(stamp, sizeof stamp, "%m-%d-%y %H:%M:%S", &local);
    return QByteArray(stamp, qsizetype(length)) + '.' + QByteArray::number(now.tv_nsec / 1000000).rightJustified(3, '0') +
           '\t' + text;
}

// The least write of a line to a log that every process of the session may rotate.
void writeToLog(const char* path, int fd, const char* line, size_t size) {
    struct stat atPath {};
    benchmark::DoNotOptimize(::stat(path, &atPath));
    benchmark::DoNotOptimize(::write(fd, line, size));
}

void TraceLineRaw(benchmark::State& state) {
    const QByteArray path = QFile::encodeName(bench::outputFile(QStringLiteral("raw.log")));
    const int fd = ::open(path.constData(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
    for (auto _ : state) {
        const QByteArray line = stampedLine();
        writeToLog(path.constData(), fd, line.constData(), size_t(line.size()));
    }
    ::close(fd);
}
BENCHMARK(TraceLineRaw)->Name("trace_line/raw")->Unit(benchmark::kMicrosecond);

void TraceLineToTracerWrapper(benchmark::State& state) {
    const InstalledComponent installed(bench::outputFile(QStringLiteral("tracer-wrapper.log")));
    QTemporaryDir appFolder;
    QProcess tracer;
    tracer.start(QCoreApplication::applicationDirPath() + QStringLiteral("/QNMTLogger"),
                 {QStringLiteral("AppPath=") + appFolder.path(), QStringLiteral("AppName=trace_line_bench"), QStringLiteral("LogRoot=Bench")});
    for (QDeadlineTimer started(10000); !modAppTrace::GlobalTracerWindow() && !started.hasExpired();) QThread::msleep(5);
    if (!modAppTrace::GlobalTracerWindow()) return state.SkipWithError("the tracer did not start");
    for (auto _ : state) modAppTrace::GlobalTrace(QStringLiteral("clsStateMain.GetNext"), kMessage);
    modAppTrace::CloseQMNTGlobalTracer();
    tracer.waitForFinished(10000);
}
BENCHMARK(TraceLineToTracerWrapper)->Name("trace_line_to_tracer/wrapper")->Unit(benchmark::kMicrosecond);

// A record framed by its length; the handler answers each with one byte once it is written.
void TraceLineToTracerRaw(benchmark::State& state) {
    const QByteArray path = QFile::encodeName(bench::outputFile(QStringLiteral("tracer-raw.log")));
    int ends[2];
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0) return state.SkipWithError("no socket pair");
    const pid_t handler = ::fork();
    if (handler == 0) {
        ::close(ends[0]);
        const int fd = ::open(path.constData(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
        char record[4096];
        for (;;) {
            const ssize_t n = ::recv(ends[1], record, sizeof record, 0);
            if (n <= 4) ::_exit(0);
            writeToLog(path.constData(), fd, record + 4, size_t(n - 4));
            if (::send(ends[1], "", 1, MSG_NOSIGNAL) != 1) ::_exit(0);
        }
    }
    ::close(ends[1]);
    for (auto _ : state) {
        const QByteArray line = stampedLine();
        const QByteArray framed = QByteArray(4, '\0') + line;
        char answer;
        benchmark::DoNotOptimize(::send(ends[0], framed.constData(), size_t(framed.size()), MSG_NOSIGNAL));
        benchmark::DoNotOptimize(::recv(ends[0], &answer, 1, 0));
    }
    ::close(ends[0]);
    ::waitpid(handler, nullptr, 0);
}
BENCHMARK(TraceLineToTracerRaw)->Name("trace_line_to_tracer/raw")->Unit(benchmark::kMicrosecond);

}  // namespace
