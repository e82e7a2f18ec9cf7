#include "editor/word/AddinWait.h"

#include "platform/audio/Clock.h"
#include "platform/win/Timers.h"

#include <QCoreApplication>

namespace editor {

void waitForAddin(win::DWORD milliseconds) {
    constexpr win::DWORD slice = 20;
    const win::DWORD start = win::GetTickCount();
    while (win::GetTickCount() - start < milliseconds) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, int(slice));
        audio::Sleep(slice);
    }
}

}  // namespace editor
