/*
 * Sends each beep to the newest living recorder, else to QApplication; recorders nest and must go
 * in reverse order.
 */
#include "Bell.h"

#include <QApplication>

namespace forms {
namespace {

BeepRecorder* beepRecorder = nullptr;

}  // namespace

void Beep() {
    if (beepRecorder)
        ++beepRecorder->m_count;
    else
        QApplication::beep();
}

BeepRecorder::BeepRecorder() : m_previous(beepRecorder) { beepRecorder = this; }
BeepRecorder::~BeepRecorder() { beepRecorder = m_previous; }

}  // namespace forms
