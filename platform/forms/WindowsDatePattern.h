#pragma once
// The Windows date-picker patterns (d dd ddd dddd, M MM MMM MMMM, y yy yyyy, h hh H HH,
// m mm, s ss, t tt, 'quoted text') written in the runtime's Format language, which renders
// the picker's text, and in Qt's, which the picker edits with. As in the runtime, hours are
// 12-hour where the pattern holds t or tt.
#include <QString>

namespace forms {

QString runtimeDatePattern(const QString& windowsPattern);
QString qtDatePattern(const QString& windowsPattern);

}  // namespace forms
