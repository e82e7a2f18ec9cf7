#include "TestTimeout.h"

#include <QElapsedTimer>
#include <QtGlobal>
#include <algorithm>

namespace testsupport {
namespace {

// Started with the program: CTest runs each test in a program of its own.
const QElapsedTimer& sinceStart() {
    static const QElapsedTimer started = [] {
        QElapsedTimer timer;
        timer.start();
        return timer;
    }();
    return started;
}
[[maybe_unused]] const QElapsedTimer& startedWithTheProgram = sinceStart();

// The failure's report, the evidence kept and the programs ended.
constexpr qint64 kReportMs = 15000;

}  // namespace

int boundedWait(int ms) {
    bool set = false;
    const qint64 timeoutMs = qEnvironmentVariableIntValue("QUILLON_TEST_TIMEOUT", &set) * qint64(1000);
    if (!set) return ms;
    return int(std::clamp<qint64>(timeoutMs - kReportMs - sinceStart().elapsed(), 0, ms));
}

}  // namespace testsupport
