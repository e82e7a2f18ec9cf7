#pragma once
// A component of its own for a test, tracing at heavy-debug level into logs inside a
// temporary folder; logsText() is everything that any log below that folder holds.
#include "shared/trace/Context.h"
#include "tests/support/TempFolder.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>

namespace toolkittest {

class ComponentLogs {
public:
    ComponentLogs() {
        QDir(tmp.path()).mkpath(QStringLiteral("logs/Errors"));
        auto& s = component.appTrace();
        s.logFolder = tmp.file(QStringLiteral("logs"));
        s.detailLogPath = tmp.file(QStringLiteral("logs/Test.log"));
        s.summaryLogPath = tmp.file(QStringLiteral("logs/TestSummary.log"));
        s.errorsFolder = tmp.file(QStringLiteral("logs/Errors"));
        s.traceLevel = 4;
    }
    QString logsText() const {
        QString text;
        QDirIterator it(tmp.file(QStringLiteral("logs")), QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            QFile f(it.next());
            if (f.open(QIODevice::ReadOnly)) text += QString::fromUtf8(f.readAll());
        }
        return text;
    }

    testsupport::TempFolder tmp;
    trace::Context component{QStringLiteral("ToolkitTest"), QStringLiteral("ToolkitTest")};
    trace::ContextScope scope{component};
};

}  // namespace toolkittest
