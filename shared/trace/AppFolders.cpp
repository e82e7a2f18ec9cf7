// Where the system lives and who is speaking: application and module folders, names,
// version and the time stamp of every log line.
#include "Internal.h"
#include "PlatformLinks.h"
#include "Procedure.h"
#include "TextFiles.h"
#include "OwnFolders.h"
#include "modAppTrace.h"
#include "platform/runtime/Clock.h"
#include "platform/win/Files.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace modAppTrace {
using namespace detail;
using trace::Procedure;

QString StripNulls(const QString& text) {
    const qsizetype at = text.indexOf(QChar(0));
    return at < 0 ? text : text.left(at);
}

QString SystemTimeStamp() {
    Procedure proc(QStringLiteral("modAppTrace.SystemTimeStamp"));
    return proc.logged([&] {
        // One reading of the clock, so the milliseconds belong to the seconds shown. Built from
        // the numbers, without a date pattern or a format: every trace line carries one.
        const rt::LocalReading now = rt::nowLocal();
        int year = 0, month = 0, day = 0;
        now.date.getDate(&year, &month, &day);  // one conversion of the day number, not three
        const QTime h = now.time;
        QString stamp(21, Qt::Uninitialized);  // "mm-dd-yy hh:nn:ss.mmm"
        QChar* at = stamp.data();
        // The number in `count` digits with leading zeros, then the separator.
        const auto field = [&](int value, int count, char after) {
            for (int i = count - 1; i >= 0; --i, value /= 10) at[i] = QLatin1Char(char('0' + value % 10));
            at += count;
            if (after) *at++ = QLatin1Char(after);
        };
        field(month, 2, '-');
        field(day, 2, '-');
        field(year % 100, 2, ' ');
        field(h.hour(), 2, ':');
        field(h.minute(), 2, ':');
        field(h.second(), 2, '.');
        field(h.msec(), 3, 0);
        return stamp;
    });
}

QString sfnAppDataFolder() {
    trace::Procedure proc("modAppTrace.sfnAppDataFolder");
    return proc.inner([&] {
        QString folder;
        return win::SHGetFolderPath(win::CSIDL_APPDATA, folder) == 0 ? StripNulls(folder) : QString();
    });
}

QString QuillonAppDataPath() { return win::applicationFolderIn(sfnAppDataFolder()); }

void CreateAppDataFolders() {
    // The data home itself may be missing on a fresh account; each level's failure is ignored.
    links::makePrivateFolder(sfnAppDataFolder());
    links::makePrivateFolder(sfnAppDataFolder() + QStringLiteral("/Norvane"));
    links::makePrivateFolder(QuillonAppDataPath());
}

QString ProgramFile(const QString& folder, const QString& program) { return folder + QLatin1Char('/') + program; }

bool IsQuillonModule() {
    Procedure proc("modAppTrace.IsQuillonModule");
    return proc.logged([&] { return fileExists(ProgramFile(programFolder(), QStringLiteral("QuillonMT"))); });
}

bool InQuillonDevEnv() {
    trace::Procedure proc("modAppTrace.InQuillonDevEnv");
    // Creating and closing at once: the test never leaves the event behind.
    return proc.logged([&] { return links::namedEventAlreadyExists(QStringLiteral("NorvaneDevEnvHandle")); });
}

bool UseQuillonAppPath() {
    Procedure proc(QStringLiteral("modAppTrace.UseQuillonAppPath"));
    return proc.logged([&] {
        auto& s = state();
        if (!s.useSystemFolder) s.useSystemFolder = IsQuillonModule() || InQuillonDevEnv();
        return *s.useSystemFolder;
    });
}

QString AppPath() {
    Procedure proc("modAppTrace.AppPath");
    return proc.topLevel([&] {
        auto& s = state();
        if (s.appPath && !s.appPath->isEmpty()) return *s.appPath;
        // A data home chosen in QUILLON_APPDATA holds the logs of every program, so a
        // development tree's own folder takes them only when none is chosen.
        if (UseQuillonAppPath() || !qEnvironmentVariableIsEmpty("QUILLON_APPDATA")) {
            s.appPath = QuillonAppDataPath();
            if (!QFileInfo(*s.appPath).isDir()) CreateAppDataFolders();
        } else {
            s.appPath = programFolder();
        }
        return *s.appPath;
    });
}

QString CrashFlagFile() { return AppPath() + QStringLiteral("/Crash.flg"); }

QString QuillonPathVal() {
    Procedure proc("modAppTrace.QuillonPathVal");
    return proc.logged([&] {
        proc.step();
        return textfiles::firstField(AppPath() + QStringLiteral("/ModulePath.txt"));
    });
}

QString GetQuillonModulePath() {
    Procedure proc("modAppTrace.GetQuillonModulePath");
    return proc.logged([&] {
        const QString named = QuillonPathVal();
        return named.isEmpty() ? programFolder() : named;
    });
}

QString ModulePath() {
    Procedure proc("modAppTrace.ModulePath");
    return proc.logged([&] {
        auto& s = state();
        if (!s.modulePath || s.modulePath->isEmpty())
            s.modulePath = UseQuillonAppPath() ? GetQuillonModulePath() : programFolder();
        return *s.modulePath;
    });
}

QString ProgramFolder() { return programFolder(); }

QString OwnModulePath() {
    Procedure proc("modAppTrace.OwnModulePath");
    return proc.logged([&] { return IsQuillonModule() ? programFolder() : ModulePath(); });
}

QString AppName() {
    Procedure proc("modAppTrace.AppName");
    return proc.topLevel([&] {
        auto& s = state();
        if (!s.appName) s.appName = QStringLiteral("Quillon");
        return *s.appName;
    });
}

void SetAppName(const QString& name) { state().appName = name; }

QString ComponentName() {
    auto& s = state();
    if (!s.componentSuffix) s.componentSuffix = QString();
    if (!s.componentName) s.componentName = trace::current().executableName() + *s.componentSuffix;
    return *s.componentName;
}

void SetComponentSuffix(const QString& suffix) {
    auto& s = state();
    s.componentSuffix = suffix;
    s.componentName.reset();
}

QString Version() {
    Procedure proc("modAppTrace.Version");
    return proc.topLevel([&] {
        proc.step();
        return textfiles::firstField(ModulePath() + QStringLiteral("/version.txt"));
    });
}

QString CrashHandlerFile() {
    Procedure proc("modAppTrace.CrashHandlerFile");
    return proc.topLevel([&] { return AppPath() + QStringLiteral("/CrashHandler.txt"); });
}

QString CurrentUtteranceIDConfigFile() {
    Procedure proc("modAppTrace.CurrentUtteranceIDConfigFile");
    return proc.logged([&] { return AppPath() + QStringLiteral("/CurrentUtteranceID.txt"); });
}

}  // namespace modAppTrace
