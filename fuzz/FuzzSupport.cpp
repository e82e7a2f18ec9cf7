/*
 * Gives the fuzz targets one shared process object, built on first use and kept until exit, that
 * owns the Qt application, a temporary home and the scripted prompts. Scratch files are written
 * below that home. A finding is printed and then aborts.
 */
#include "FuzzSupport.h"

#include "platform/prompt/Prompt.h"
#include "shared/trace/Context.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>

namespace fuzzsupport {
namespace {
struct Process {
    Process() {
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        qputenv("QT_QPA_PLATFORM", "offscreen");
        qputenv("QUILLON_APPDATA", QFile::encodeName(home.path()));
        auto& trace = trace::processContext().appTrace();
        trace.useSystemFolder = false;
        trace.appPath = home.path();
    }
    // Declared before the application, which keeps references to argc and argv and so needs them
    // to live as long as it does.
    int argc = 1;
    char name[8] = "fuzzer";
    char* argv[2] = {name, nullptr};
    QCoreApplication application{argc, argv};
    QTemporaryDir home;
    prompt::Scripted prompts;
    prompt::ServiceOverride scripted{prompts};
};

Process& process() {
    // Lives to the end, since the fuzzer never returns from its loop; only its folders go.
    static Process* once = [] {
        auto* made = new Process;
        // Runs on a normal exit only; abort() skips such handlers, so the folder stays after a
        // finding.
        std::atexit([] {
            QDir(once->home.path()).removeRecursively();
        });
        return made;
    }();
    return *once;
}
}  // namespace

void initialise() { process(); }

QString scratchFolder() { return process().home.path(); }

QString scratchFile(const QString& name, const QByteArray& content) {
    const QString path = scratchFolder() + QLatin1Char('/') + name;
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    // A short write counts as a failure too.
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(content) == content.size() ? path : QString();
}

void finding(const char* what, const QString& expected, const QString& actual) {
    std::fprintf(stderr, "FINDING: %s\n--- expected\n%s\n--- actual\n%s\n", what, qPrintable(expected),
                 qPrintable(actual));
    std::abort();
}

}  // namespace fuzzsupport
