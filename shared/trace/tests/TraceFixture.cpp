/*
 * Builds what the trace tests run against: a temporary application folder, a component whose trace
 * state points into it, and a window that collects the messages sent to the tracer. The
 * constructor makes the folders first, then enters the component's context, then fills in log
 * paths and level, so a test body can trace at once. The static helpers read and write files, and
 * the recorder helpers copy a program into the module folder and poll for the file it leaves.
 */
#include "TraceFixture.h"

#include <QElapsedTimer>
#include <QThread>

namespace tracetest {

TracerWindow::TracerWindow() {
    window = win::CreateWindowEx(0, "", modAppTrace::kTracerCaption, 0, QRect(), 0,
                                 [this](win::HWND h, win::UINT m, win::WPARAM w, win::LPARAM l) -> win::LRESULT {
                                     if (m != win::WM_COPYDATA) {
                                         // Other messages carry no COPYDATASTRUCT, so lParam is
                                         // not followed; they are kept with kind 0 and no data.
                                         received.push_back({m, w, 0, {}});
                                         return win::DefWindowProc(h, m, w, l);
                                     }
                                     const auto* r = reinterpret_cast<const win::COPYDATASTRUCT*>(l);
                                     // The sender's buffer is valid only while the message is
                                     // handled, so the bytes are copied.
                                     received.push_back(
                                         {m, w, r->dwData, QByteArray(static_cast<const char*>(r->lpData), r->cbData)});
                                     return 1;
                                 });
}

void TracerWindow::close() {
    if (window) win::DestroyWindow(window);
    // Zero makes a second close, such as the destructor's, do nothing.
    window = 0;
}

std::vector<QByteArray> TracerWindow::records(win::ULONG_PTR kind) const {
    std::vector<QByteArray> out;
    for (const Record& r : received)
        if (r.message == win::WM_COPYDATA && r.kind == kind) out.push_back(r.data);
    return out;
}

TraceFixture::TraceFixture() {
    appFolder = temp.file("app");
    moduleFolder = temp.file("modules");
    QDir().mkpath(appFolder + "/Logs");
    QDir().mkpath(moduleFolder);
    scope.emplace(component);
    scripted.emplace(prompts);
    auto& s = component.appTrace();
    s.appPath = appFolder;
    s.modulePath = moduleFolder;
    s.useSystemFolder = false;
    s.logFolder = appFolder + "/Logs";
    s.detailLogPath = s.logFolder + "/Mar07_1405.log";
    s.summaryLogPath = s.logFolder + "/Mar07_1405Summary.log";
    s.traceLevel = 2;
}

QString TraceFixture::read(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

void TraceFixture::write(const QString& path, const QByteArray& content) {
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate)) f.write(content);
}

QString TraceFixture::installRecorder(const QString& programName) const {
    const QString target = moduleFolder + "/" + programName;
    // QFile::copy refuses to overwrite, so an earlier recorder of that name goes first.
    QFile::remove(target);
    QFile::copy(testsupport::binaryFolder() + "/trace_recording_program", target);
    QFile::setPermissions(target, QFile::permissions(target) | QFileDevice::ExeOwner);
    return target;
}

// Looks every 20 ms for programPath + ".record" and returns its text as soon as the file exists; a
// null string means the time ran out.
QString TraceFixture::waitForRecord(const QString& programPath, int milliseconds) {
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < milliseconds) {
        if (QFile::exists(programPath + ".record")) return read(programPath + ".record");
        QThread::msleep(20);
    }
    return {};
}

}  // namespace tracetest
