/*
 * Turns a character format into a QFont and measures text with it.
 */
#include "QtFonts.h"

#include <QFontInfo>
#include <QFontMetricsF>

namespace word {

QFont qtFont(const CharFormat& format) {
    QFont font(format.fontName);
    if (format.fontName.contains(QStringLiteral("Courier"), Qt::CaseInsensitive)) {
        font.setStyleHint(QFont::TypeWriter);
        font.setFixedPitch(true);
        // QFontInfo describes the font really found, not the one requested.
        if (!QFontInfo(font).fixedPitch()) font.setFamily(QStringLiteral("Monospace"));
    }
    font.setPointSizeF(format.size);
    font.setBold(format.bold);
    font.setItalic(format.italic);
    return font;
}

double textWidthPoints(const CharFormat& format, const QString& text) {
    const QFontMetricsF metrics(qtFont(format));
    // Pixels to points: 8 pixels at 96 dpi are 6 points.
    return metrics.horizontalAdvance(text) * 72.0 / metrics.fontDpi();
}

}  // namespace word
