/*
 * Measures the primary screen and the size of texts, and passes clipboard calls to Qt. The free
 * area and text sizes are in twips, the task bar's strip in pixels. Both text functions split
 * lines alike and use the font's metrics, unless a FixedTextMetrics is alive: fixedMetrics points
 * to the newest one.
 */
#include "Screen.h"

#include "Twips.h"

#include <QApplication>
#include <QClipboard>
#include <QFontMetricsF>
#include <QScreen>
#include <QStringList>
#include <algorithm>

namespace forms {
namespace {

FixedTextMetrics* fixedMetrics = nullptr;

// Only CR LF pairs become LF, so a lone CR stays in its line. Empty parts are kept, so an empty
// text counts as one line.
QStringList linesOf(const QString& text) {
    QString normal = text;
    normal.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return normal.split(QLatin1Char('\n'));
}

}  // namespace

TwipsRect screenFreeArea() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    const QRect free = screen ? screen->availableGeometry() : QRect();
    return {toTwips(free.left()), toTwips(free.top()), toTwips(free.width()), toTwips(free.height())};
}

std::optional<QRect> taskBar() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen) return std::nullopt;
    return taskBarBeside(screen->geometry(), screen->availableGeometry());
}

std::optional<QRect> taskBarBeside(const QRect& all, const QRect& free) {
    // QRect corners are inclusive, hence the ones added and taken off. With a screen of 1920 by
    // 1080 and a free area of 1920 by 1040 at its top, only the strip of rows 1040 to 1079 is
    // valid.
    const QRect strips[] = {
        QRect(QPoint(all.left(), all.top()), QPoint(all.right(), free.top() - 1)),
        QRect(QPoint(all.left(), free.bottom() + 1), QPoint(all.right(), all.bottom())),
        QRect(QPoint(all.left(), all.top()), QPoint(free.left() - 1, all.bottom())),
        QRect(QPoint(free.right() + 1, all.top()), QPoint(all.right(), all.bottom())),
    };
    std::optional<QRect> widest;
    // Compares areas, in 64 bits; of equal strips the earlier in the list stays.
    for (const QRect& strip : strips)
        if (strip.isValid() && (!widest || qint64(strip.width()) * strip.height() > qint64(widest->width()) * widest->height()))
            widest = strip;
    return widest;
}

double TextWidth(const QFont& font, const QString& text) {
    const QStringList lines = linesOf(text);
    double widest = 0;
    const QFontMetricsF metrics(font);
    for (const QString& line : lines)
        widest = std::max(widest, fixedMetrics ? line.size() * fixedMetrics->m_charWidth : toTwips(1) * metrics.horizontalAdvance(line));
    return widest;
}

double TextHeight(const QFont& font, const QString& text) {
    const double line = fixedMetrics ? fixedMetrics->m_lineHeight : toTwips(1) * QFontMetricsF(font).height();
    return line * double(linesOf(text).size());
}

// Instances nest like a stack, so they must be destroyed in reverse order of creation: each
// restores the one it found.
FixedTextMetrics::FixedTextMetrics(double charWidth, double lineHeight) : m_previous(fixedMetrics), m_charWidth(charWidth), m_lineHeight(lineHeight) {
    fixedMetrics = this;
}

FixedTextMetrics::~FixedTextMetrics() { fixedMetrics = m_previous; }

namespace clipboard {

QString GetText() { return QGuiApplication::clipboard()->text(); }
void SetText(const QString& text) { QGuiApplication::clipboard()->setText(text); }
void Clear() { QGuiApplication::clipboard()->clear(); }

}  // namespace clipboard
}  // namespace forms
