#pragma once
// The click recorder behind a RecordMouseClicks hook: the settings it was switched on
// with, and the hook procedure that appends each button press and release of the
// hooked thread to the productivity log. Each installed recorder keeps its own state,
// so two components of one process never write to each other's file.
#include "ApiHookHostTypes.h"
#include "platform/win/Input.h"

#include <QString>

namespace ApiHookHost {

class ClickRecorder {
public:
    QString logFile;  // none when switched on with recording off
    bool logging = false;
    QuillonThreadType threadType = QuillonThreadType::MSWord;
    win::HHOOK installed = 0;  // passes every notification on to the next hook

    win::LRESULT onMouse(int code, win::WPARAM message, win::LPARAM mouseData) const;

private:
    void record(qint32 eventType, const QString& text) const;
};

}  // namespace ApiHookHost
