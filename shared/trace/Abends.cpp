// "Abends.txt": the programs of the session that were ended from outside.
#include "Internal.h"
#include "Procedure.h"
#include "TextFiles.h"
#include "modAppTrace.h"

#include <QFile>

namespace modAppTrace {
using namespace detail;

namespace {
QString abendFile() { return AppPath() + QStringLiteral("/Abends.txt"); }
}  // namespace

void InitAbendFile() {
    trace::Procedure proc("modAppTrace.InitAbendFile");
    proc.logged([&] {
        if (fileExists(abendFile())) QFile::remove(abendFile());
    });
}

void MarkAbnormalProcessEnd(const QString& reason) {
    trace::Procedure proc("modAppTrace.MarkAbnormalProcessEnd");
    proc.logged([&] {
        proc.step();
        if (!appendToFile(abendFile(), ComponentName() + QLatin1Char('(') + reason + QLatin1Char(')') + kCrLf))
            rt::raise(rt::err::PathFileAccessError);
    });
}

QString sfnAbendInfo() {
    trace::Procedure proc("modAppTrace.sfnAbendInfo");
    try {
        if (!fileExists(abendFile())) return {};
        return textfiles::lines(abendFile()).join(QStringLiteral(", "));
    } catch (...) {
        GlobalTrace(proc.source(), proc.topLevelText());
        return {};
    }
}

}  // namespace modAppTrace
