#pragma once
// The widgets behind the controls made at run time, internal to the forms library.
#include <QString>

class QWidget;

namespace forms {

// Error 711 for a type name the forms do not know; null for a control without a window.
QWidget* newControlWidget(const QString& typeName, QWidget* parent, bool multiLine);
// What a new element of a control array takes over from element 0 besides its place,
// size and text.
void copyControlSettings(const QWidget& from, QWidget& to);

}  // namespace forms
