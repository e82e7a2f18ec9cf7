#pragma once
// Small helpers of the contact controls' layout and trace sources.
#include "platform/forms/CaptionFit.h"
#include "platform/forms/Twips.h"

#include <QLatin1String>
#include <Qt>
#include <QString>

namespace contacts {

// Places a child widget at its layout in twips, its caption shown whole.
template <class W>
W* place(W* widget, qint32 left, qint32 top, qint32 width, qint32 height) {
    forms::placeInTwips(*widget, left, top, width, height);
    return widget;
}

// "ctlContacts.<procedure>", the source of the control's traces.
inline QString ctlAt(const char* procedure) { return QStringLiteral("ctlContacts.") + QLatin1String(procedure); }

// The shift state of a key event: Shift 1, Ctrl 2, Alt 4.
inline qint16 shiftState(Qt::KeyboardModifiers modifiers) {
    return qint16((modifiers & Qt::ShiftModifier ? 1 : 0) | (modifiers & Qt::ControlModifier ? 2 : 0) |
                  (modifiers & Qt::AltModifier ? 4 : 0));
}

}  // namespace contacts
