// Names of the session's logs and the log set-up of tools and libraries without a host.
#include "Internal.h"
#include "PlatformLinks.h"
#include "Procedure.h"
#include "TextFiles.h"
#include "modAppTrace.h"
#include "platform/runtime/Clock.h"

#include <QDir>
#include <QLocale>
#include <QRegularExpression>

namespace modAppTrace {
using namespace detail;

QString sfnLogRootAt(const QDateTime& time) {
    // Abbreviated month, day, underscore, 24-hour hour and minutes: "Mar07_1405".
    return QLocale::c().toString(time, QStringLiteral("MMMdd_HHmm"));
}

QString sfnDetailLogName() {
    const QString& path = state().detailLogPath;
    return path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
}

// The session's root is where the name begins; a program's own logs outside a session carry
// it after the program's name.
QString LogRoot() {
    const QString name = sfnDetailLogName();
    static const QRegularExpression root(QStringLiteral("[A-Z][a-z]{2}\\d{2}_\\d{4}"));
    const QRegularExpressionMatch found = root.match(name);
    return found.hasMatch() ? found.captured() : name.left(10);
}

QString QuillonLogRoot() {
    trace::Procedure proc("modAppTrace.QuillonLogRoot");
    return proc.logged([&] {
        const QString file = AppPath() + QStringLiteral("/CurrentLogRoot.txt");
        proc.step();
        if (!fileExists(file)) return QString();
        const QString root = textfiles::firstField(file);
        if (!isLogRoot(root)) rt::raise(rt::err::BadFileNameOrNumber);
        return root;
    });
}

void DefaultInitLogs(const QString& prefix, const QString& ownName) {
    trace::Procedure proc("modAppTrace.DefaultInitLogs");
    proc.logged([&] {
        QString root = QuillonLogRoot();
        // Outside a session its own logs, never a bare time that reads as a session's.
        const QString name = root.isEmpty() && prefix.isEmpty() ? ownName : prefix;
        if (root.isEmpty()) root = sfnLogRootAt(rt::now());
        auto& s = state();
        s.logFolder = AppPath() + QStringLiteral("/Logs");
        links::makePrivateFolder(s.logFolder);
        s.detailLogPath = s.logFolder + QLatin1Char('/') + name + root + QStringLiteral(".log");
        s.summaryLogPath = s.logFolder + QLatin1Char('/') + name + root + QStringLiteral("Summary.log");
        s.traceLevel = qint32(TRACE_LEVEL::tlDEBUG);
    });
}

}  // namespace modAppTrace
