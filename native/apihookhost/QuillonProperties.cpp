#include "QuillonProperties.h"

#include "ClickRecorder.h"
#include "KeyboardTrap.h"

namespace ApiHookHost {

void QuillonProperties::ResetMouseRecorderLog(const QString& path) {
    if (const auto recorder = m_recorder.lock()) recorder->logFile = path;
}

std::shared_ptr<KeyboardTrap> QuillonProperties::confirmedKeyboard() const {
    auto keyboard = m_keyboard.lock();
    return keyboard && keyboard->confirmed() ? keyboard : nullptr;
}

void QuillonProperties::StartKeyStrokeSegment() {
    if (const auto keyboard = confirmedKeyboard()) keyboard->startSegment();
}

qint32 QuillonProperties::KeyStrokesInSegment() const {
    const auto keyboard = confirmedKeyboard();
    return keyboard ? keyboard->keyStrokesInSegment() : 0;
}

win::DWORD QuillonProperties::TimeOfLastKeyStroke() const {
    const auto keyboard = confirmedKeyboard();
    return keyboard ? keyboard->timeOfLastKeyStroke() : 0;
}

}  // namespace ApiHookHost
