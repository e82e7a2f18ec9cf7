#pragma once
// The desktop services the forms call: the screen's free area (what the task bar and
// docked panels leave), the size of a text in a font and the clipboard (the bell is the
// keyboard's: platform/bell/Bell.h).
#include <QFont>
#include <QRect>
#include <QString>
#include <optional>

namespace forms {

struct TwipsRect {
    double Left, Top, Width, Height;
};

// Of the primary screen, in twips.
TwipsRect screenFreeArea();
// The task bar of the primary screen, in pixels: the desktop's panel, the widest strip along
// one edge that the free area leaves; none when the free area is the whole screen.
std::optional<QRect> taskBar();
std::optional<QRect> taskBarBeside(const QRect& screen, const QRect& free);

// Twips: the widest line, and the height of all lines.
double TextWidth(const QFont& font, const QString& text);
double TextHeight(const QFont& font, const QString& text);

// Tests measure text without the fonts of the machine: while a FixedTextMetrics lives,
// every character is `charWidth` twips wide and every line `lineHeight` high.
class FixedTextMetrics {
public:
    FixedTextMetrics(double charWidth, double lineHeight);
    ~FixedTextMetrics();
    FixedTextMetrics(const FixedTextMetrics&) = delete;
    FixedTextMetrics& operator=(const FixedTextMetrics&) = delete;

private:
    FixedTextMetrics* m_previous;
    double m_charWidth, m_lineHeight;
    friend double TextWidth(const QFont&, const QString&);
    friend double TextHeight(const QFont&, const QString&);
};

namespace clipboard {
QString GetText();
void SetText(const QString& text);
// Empties the clipboard of every kind of content, whoever put it there.
void Clear();
}  // namespace clipboard

}  // namespace forms
