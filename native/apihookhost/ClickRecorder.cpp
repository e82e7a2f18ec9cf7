#include "ClickRecorder.h"

#include "components/enums/TraceEnums.h"
#include "platform/win/Machine.h"
#include "platform/win/PrivateFiles.h"
#include "platform/win/Timers.h"
#include "platform/win/Windows.h"

#include <QFile>

namespace ApiHookHost {
namespace {

// The notification of a message looked at but left in the queue.
constexpr int kNoRemove = 3;

struct ButtonMessage {
    win::UINT message;
    LOG_ENTRY_TYPE eventType;
    const char* name;
};
// Only these are clicks: double clicks, the middle button, moves and the wheel are not.
constexpr ButtonMessage kButtons[] = {
    {win::WM_LBUTTONDOWN, LOG_ENTRY_TYPE::letLeftButtonDown, "WM_LBUTTONDOWN"},
    {win::WM_RBUTTONDOWN, LOG_ENTRY_TYPE::letRightButtonDown, "WM_RBUTTONDOWN"},
    {win::WM_LBUTTONUP, LOG_ENTRY_TYPE::letLeftButtonUp, "WM_LBUTTONUP"},
    {win::WM_RBUTTONUP, LOG_ENTRY_TYPE::letRightButtonUp, "WM_RBUTTONUP"},
};

const ButtonMessage* buttonMessage(win::WPARAM message) {
    for (const ButtonMessage& b : kButtons)
        if (b.message == message) return &b;
    return nullptr;
}

}  // namespace

win::LRESULT ClickRecorder::onMouse(int code, win::WPARAM message, win::LPARAM mouseData) const {
    if (code >= 0 && code != kNoRemove) {
        if (const ButtonMessage* button = buttonMessage(message)) {
            const auto* mouse = reinterpret_cast<const win::MOUSEHOOKSTRUCT*>(mouseData);
            // Which part of the word processor's window was hit is not told apart here:
            // every click reports the place 0, as it always is off that window's thread.
            const qint32 place = 0;
            record(qint32(button->eventType), QStringLiteral("%1|%2|%3|%4")
                                                  .arg(qint32(threadType))
                                                  .arg(place)
                                                  .arg(mouse->pt.x())
                                                  .arg(mouse->pt.y()));
            if (logging)
                win::OutputDebugString(QStringLiteral("RecordMouseClicks\t%1 hwnd 0x%2 at (%3, %4)")
                                           .arg(QLatin1String(button->name))
                                           .arg(mouse->hwnd, 0, 16)
                                           .arg(mouse->pt.x())
                                           .arg(mouse->pt.y()));
        }
    }
    return win::CallNextHookEx(installed, code, message, mouseData);
}

// One open, one line and one close per record, as the other writers of the file do.
void ClickRecorder::record(qint32 eventType, const QString& text) const {
    const QString line = QString::number(qint32(win::GetTickCount())) + QLatin1Char('\t') +
                         QString::number(eventType) + QLatin1Char('\t') + text + QStringLiteral("\r\n");
    QFile file(logFile);
    if (logFile.isEmpty() || !win::openPrivate(file, QIODevice::WriteOnly | QIODevice::Append) ||
        file.write(line.toUtf8()) < 0) {
        win::OutputDebugString(QStringLiteral("LogProductivityEvent>>> Unable to open productivity log: ") + logFile);
    }
}

}  // namespace ApiHookHost
