#pragma once
// The module state of modAppTrace: what the original kept in module variables, one set
// per component (see Context.h).
#include <QString>
#include <QtGlobal>
#include <optional>

namespace modAppTrace {

struct ModuleState {
    // Set by the host when it opens its logs.
    QString detailLogPath;
    QString summaryLogPath;
    QString logFolder;
    qint32 traceLevel = 0;                 // 0: read as 2 at the first trace call
    std::optional<QString> errorsFolder;

    // Identity and folders (cached on first use unless a host sets them first).
    std::optional<QString> appPath;
    std::optional<QString> modulePath;
    std::optional<bool> useSystemFolder;
    std::optional<QString> appName;        // "Quillon" when unset
    std::optional<QString> componentSuffix;
    std::optional<QString> componentName;

    std::optional<bool> logUploaderFlag;
    QString scriptComparisonLogPath;
    std::optional<bool> displayErrors;     // true when unset
    std::optional<bool> errMsgBoxReentrance;

    // The global tracer window last found, with the caption it had.
    quintptr tracerWindow = 0;
    QString tracerCaption;
};

}  // namespace modAppTrace
