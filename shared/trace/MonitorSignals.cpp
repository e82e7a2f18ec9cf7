// Small signals to the system's monitoring tools, and the developers' reproduction switch.
#include "HangDump.h"
#include "Internal.h"
#include "PlatformLinks.h"
#include "Procedure.h"
#include "modAppTrace.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/Convert.h"
#include "platform/runtime/Dates.h"

#include <QFileInfo>
#include <optional>

namespace {
void writeWhole(const QString& path, const QString& text) {
    if (!QFileInfo(QFileInfo(path).path()).isDir()) rt::raise(rt::err::PathNotFound);
    if (!modAppTrace::links::replaceFileAtomically(path, text.toUtf8())) rt::raise(rt::err::DeviceIOError);
}
}  // namespace

namespace modHangDump {

void WriteProcessID(const QString& name, qint64 processId) {
    trace::Procedure proc("modHangDump.WriteProcessID");
    proc.logged([&] {
        proc.step();
        writeWhole(modAppTrace::AppPath() + QLatin1Char('/') + name + QStringLiteral(".pid"),
                   QString::number(processId) + QStringLiteral("\r\n"));
    });
}

}  // namespace modHangDump

namespace modAppTrace {
using namespace detail;

void CloseProcessMonitor() {
    trace::Procedure proc("modAppTrace.CloseProcessMonitor");
    proc.logged([&] {
        const QString flag = AppPath() + QStringLiteral("/ProcMon/CloseMonitor.flg");
        GlobalTrace(proc.source(), QStringLiteral("Writing ") + flag);
        proc.step();
        writeWhole(flag, rt::CStr(rt::now()) + kCrLf);
    });
}

void SendLoggerProcMonMessage() {
    trace::Procedure proc("modAppTrace.SendLoggerProcMonMessage");
    proc.logged([&] {
        if (const auto tracer = SendingTracer()) links::postMessage(tracer.window, 1025, 0, 0);
    });
}

bool ForceRepro(const QString& key) { return LabTestSwitch(QStringLiteral("ForceRepro"), key); }

bool LabTestSwitch(const QString& section, const QString& key) {
    trace::Procedure proc(QStringLiteral("modAppTrace.") + section);
    return proc.logged([&] {
        const QString ini = AppPath() + QStringLiteral("/LabTest.ini");
        if (!fileExists(ini)) return false;
        proc.step();
        return rt::CBool(links::iniRead(ini, section, key, QStringLiteral("False"), 50).trimmed());
    });
}

qint32 LabTestMs(const QString& section, const QString& key, qint32 fallback) {
    trace::Procedure proc(QStringLiteral("modAppTrace.") + section);
    std::optional<qint32> ms;
    proc.logged([&] {
        const QString ini = AppPath() + QStringLiteral("/LabTest.ini");
        if (!fileExists(ini)) return;
        const QString value = links::iniRead(ini, section, key, {}, 50).trimmed();
        if (value.isEmpty()) return;
        bool number = false;
        const qint32 read = value.toInt(&number);
        if (!number || read <= 0) rt::raise(rt::err::TypeMismatch, key + QStringLiteral(" is no time in milliseconds: ") + value);
        ms = read;
    });
    return ms.value_or(fallback);
}

}  // namespace modAppTrace
