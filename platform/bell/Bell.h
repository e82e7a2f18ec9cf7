#pragma once
// The bell: a run of keys not taken rings it once, and a test counts the rings.

#include <QtGlobal>

namespace forms {

// Rings the bell; while a BeepRecorder lives, the rings are counted instead.
void Beep();
class BeepRecorder {
public:
    BeepRecorder();
    ~BeepRecorder();
    BeepRecorder(const BeepRecorder&) = delete;
    BeepRecorder& operator=(const BeepRecorder&) = delete;
    qint32 count() const { return m_count; }

private:
    friend void Beep();
    BeepRecorder* m_previous;
    qint32 m_count = 0;
};

}  // namespace forms
