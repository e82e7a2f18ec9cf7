#pragma once
// The module state of modAppTrace: what a module keeps in module variables, one set
// per component (see Context.h).
#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <functional>
#include <memory>
#include <optional>

namespace modAppTrace {

class DebugObject;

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
    // Lines go to the detail log even while a tracer runs: a program told which log to
    // write into (the system-state logger) must not have its lines taken by the tracer.
    bool detailLogOnly = false;
    QString tracerCaption;

    // Errors log path of the log-scheme converter, once built.
    QString errorsLogPath;

    // Message boxes held back while suppressed, in call order.
    bool suppressMessageBoxes = false;
    QStringList heldMessages;

    // Hang dumps: the answer once the flag file was found, and the debug object.
    std::optional<bool> monitorAnswer;
    std::shared_ptr<DebugObject> debugObject;

    // Audio rate that turns byte offsets into seconds (8000 when first used unset).
    std::optional<qint32> bytesPerSecond;

    // Session statistics file, once known.
    QString sessionIniPath;

    // Productivity log: audio playing, and a start-play logged by this component.
    std::optional<bool> playing;
    bool playedOnce = false;
    // The edit-window hook's keystroke count, where the component has the hook.
    std::function<qint32()> keyStrokesInSegment;
    std::function<void()> startKeyStrokeSegment;

    // ---- Crash recovery: told by CallTerminateQuillon before it reads the word
    // processor's id (false) and before it starts the editor again (true).
    std::function<void(bool restarting)> restartProgress;
};

}  // namespace modAppTrace
