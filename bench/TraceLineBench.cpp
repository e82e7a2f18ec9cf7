// One trace line of an installed system at the default trace level beside the least a line
// needs: the stamped line written with one write to the log kept open in append mode, after
// a look at the path that it is still the log (every process of the session appends to it
// and may rotate it). The wrapper also looks for the global tracer window, as every line does.
#include "bench/support/BenchFiles.h"
#include "shared/trace/Context.h"
#include "shared/trace/modAppTrace.h"

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <ctime>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const QString kMessage = QStringLiteral("Calling sfnGetNextDictation with a record of the work queue");

// The named objects and windows of the run live in a folder of their own.
const struct RuntimeFolder {
    QTemporaryDir folder;
    RuntimeFolder() { qputenv("QUILLON_RUNTIME_DIR", folder.filePath(QStringLiteral("runtime")).toLocal8Bit()); }
} runtimeFolder;

void TraceLineWrapper(benchmark::State& state) {
    trace::Context component("QNMTStateExeV10", "QNMTStateExe");
    const trace::ContextScope scope(component);
    auto& s = component.appTrace();
    s.useSystemFolder = true;  // installed: every line looks for the tracer
    s.traceLevel = 2;
    s.detailLogPath = bench::outputFile(QStringLiteral("wrapper.log"));
    for (auto _ : state) modAppTrace::GlobalTrace(QStringLiteral("clsStateMain.GetNext"), kMessage);
}
BENCHMARK(TraceLineWrapper)->Name("trace_line/wrapper")->Unit(benchmark::kMicrosecond);

void TraceLineRaw(benchmark::State& state) {
    const QByteArray path = QFile::encodeName(bench::outputFile(QStringLiteral("raw.log")));
    const QByteArray text = "QNMTStateExe\tclsStateMain.GetNext: " + kMessage.toUtf8() + "\r\n";
    const int fd = ::open(path.constData(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
    for (auto _ : state) {
        timespec now {};
        ::clock_gettime(CLOCK_REALTIME, &now);
        tm local {};
        ::localtime_r(&now.tv_sec, &local);
        char stamp[32];
        const size_t length = std::strftime(stamp, sizeof stamp, "%m-%d-%y %H:%M:%S", &local);
        const QByteArray line = QByteArray(stamp, qsizetype(length)) + '.' +
                                QByteArray::number(now.tv_nsec / 1000000).rightJustified(3, '0') + '\t' + text;
        struct stat atPath {};
        benchmark::DoNotOptimize(::stat(path.constData(), &atPath));
        benchmark::DoNotOptimize(::write(fd, line.constData(), size_t(line.size())));
    }
    ::close(fd);
}
BENCHMARK(TraceLineRaw)->Name("trace_line/raw")->Unit(benchmark::kMicrosecond);

}  // namespace
