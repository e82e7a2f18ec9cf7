#pragma once
// modWordCBT: a CBT hook on the word processor's thread that only traces what happens to
// its windows while a script is recorded or replayed. One hook at a time, shared by the
// recorder and the player.
#include "recorder/events/clsPlayBackEvents.h"
#include "platform/win/Types.h"

#include <QVariant>
#include <memory>

namespace recorder {

// What an installation reads of the recorder or playback object.
class CbtOwner {
public:
    virtual ~CbtOwner() = default;
    virtual std::shared_ptr<clsPlayBackEvents> PlayBackEvents() const = 0;
    virtual qint32 WordInstanceHandle() const = 0;
    virtual qint32 WordThreadID() const = 0;
};

namespace modWordCBT {

void InitVariables();
QVariant lfnInitializeWordCBTPlayBack(CbtOwner* objPlayBackWrapper);
QVariant lfnInitializeWordCBTRecorder(CbtOwner* objRecorderWrapper);
win::LRESULT WordCBTPlayBackFunc(int nCode, win::WPARAM wParam, win::LPARAM lParam);
win::LRESULT WordCBTRecorderFunc(int nCode, win::WPARAM wParam, win::LPARAM lParam);
// Raises the system's code when the hook cannot be removed.
void UnhookWordCBTPlayBack();
// Shows a box when the hook cannot be removed.
void UnhookWordCBTRecorder();
bool Hooked();

}  // namespace modWordCBT
}  // namespace recorder
