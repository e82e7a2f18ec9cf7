/*
 * Converts between QColor and colour numbers with red in the lowest byte; system colours are
 * looked up in the application's palette at each call.
 */
#include "Colors.h"

#include <QApplication>
#include <QPalette>

namespace forms {

QColor fromOleColor(qint64 color) {
    // Bit 31 is also set in a negative 32-bit value widened to 64 bits, so both spellings of a
    // system colour arrive here.
    if (color & 0x80000000LL) {
        const QPalette palette = QApplication::palette();
        switch (color & 0xFF) {
        case 5: return palette.color(QPalette::Base);                 // window background
        case 8: return palette.color(QPalette::Text);                 // window text
        case 13: return palette.color(QPalette::Highlight);           // selected items
        case 14: return palette.color(QPalette::HighlightedText);
        case 18: return palette.color(QPalette::ButtonText);
        case 24: return palette.color(QPalette::ToolTipBase);
        default: return palette.color(QPalette::Button);              // 15, the button face, and the rest
        }
    }
    return QColor(int(color & 0xFF), int((color >> 8) & 0xFF), int((color >> 16) & 0xFF));
}

// Red 255, green 128, blue 0 gives 0x0080FF; alpha is dropped.
qint64 toOleColor(const QColor& color) { return qint64(color.red()) | qint64(color.green()) << 8 | qint64(color.blue()) << 16; }

}  // namespace forms
