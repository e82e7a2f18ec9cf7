#pragma once
// modWordEditWindowHook: the keystroke segments of the word processor's edit-window hook,
// as the productivity log reads them. The hook keeps its count in a properties object it
// shares with the module; once the hook is removed the module keeps the count it had.
#include <QtGlobal>
#include <memory>

namespace modWordEditWindowHook {

// The hook's shared properties: keystrokes typed in the edit window since the segment began.
class HookProperties {
public:
    qint32 KeyStrokeCount() const { return m_keyStrokes; }
    void AddKeyStroke() { ++m_keyStrokes; }
    void StartNewKeyStrokeSegment() { m_keyStrokes = 0; }

private:
    qint32 m_keyStrokes = 0;
};

// The hook is set on the edit window with these properties, or removed (the count is saved).
void HookSet(std::shared_ptr<HookProperties> properties);
void HookRemoved();

qint32 lfnKeyStrokesInSegment();
void StartKeyStrokeSegment();

// Makes the current component's productivity log read its keystrokes from this module.
void ConnectProductivityLog();

}  // namespace modWordEditWindowHook
