#pragma once
// The Qt font that shows a character format. A typewriter face asked for by name gets a
// monospaced stand-in where the machine lacks it, so column layouts stay monospaced.
#include "story/CharFormat.h"

#include <QFont>

namespace word {

QFont qtFont(const CharFormat& format);
// Points of a text's width in that font.
double textWidthPoints(const CharFormat& format, const QString& text);

}  // namespace word
