/*
 * Turns the options' colour and mark numbers into changes on a QTextCharFormat. Both mark
 * functions edit the caller's format in place: they set at most one font attribute, then hand the
 * colour to colourIn, which leaves the foreground alone when revisionColour gives an invalid
 * colour.
 */
#include "RevisionMarks.h"

#include <QFont>

namespace word {

const std::vector<RevisionColour>& revisionColours() {
    static const std::vector<RevisionColour> all{
        {-1, QStringLiteral("By author")}, {0, QStringLiteral("Auto")},         {1, QStringLiteral("Black")},
        {2, QStringLiteral("Blue")},       {3, QStringLiteral("Turquoise")},    {4, QStringLiteral("Bright green")},
        {5, QStringLiteral("Pink")},       {6, QStringLiteral("Red")},          {7, QStringLiteral("Yellow")},
        {8, QStringLiteral("White")},      {9, QStringLiteral("Dark blue")},    {10, QStringLiteral("Teal")},
        {11, QStringLiteral("Green")},     {12, QStringLiteral("Violet")},      {13, QStringLiteral("Dark red")},
        {14, QStringLiteral("Dark yellow")}, {15, QStringLiteral("Gray 50%")}, {16, QStringLiteral("Gray 25%")}};
    return all;
}

QColor revisionColour(qint32 index, const QString& author) {
    // Indexed by the colour number itself, so the order matters: slot 0 is the invalid colour for
    // automatic, slot 6 is red.
    static const QColor table[] = {QColor(),           Qt::black,          Qt::blue,         Qt::cyan,
                                   Qt::green,          Qt::magenta,        Qt::red,          Qt::yellow,
                                   Qt::white,          Qt::darkBlue,       Qt::darkCyan,     Qt::darkGreen,
                                   Qt::darkMagenta,    Qt::darkRed,        Qt::darkYellow,   Qt::gray,
                                   Qt::lightGray};
    if (index < 0) {
        static const QColor byAuthor[] = {Qt::red, Qt::blue, Qt::darkGreen, Qt::darkMagenta, Qt::darkCyan, Qt::darkYellow};
        // The same name gives the same colour on each call, and two authors may share one: a hash
        // of 14 leaves 2, dark green.
        return byAuthor[qHash(author) % std::size(byAuthor)];
    }
    // A number past 16 gives the invalid colour, as automatic does.
    return index < qint32(std::size(table)) ? table[index] : QColor();
}

namespace {
void colourIn(QTextCharFormat& format, qint32 colour, const QString& author) {
    if (const QColor c = revisionColour(colour, author); c.isValid()) format.setForeground(c);
}
}  // namespace

void markInsertion(QTextCharFormat& format, qint32 mark, qint32 colour, const QString& author) {
    if (mark == 1) format.setFontWeight(QFont::Bold);
    if (mark == 2) format.setFontItalic(true);
    if (mark == 3 || mark == 4) format.setFontUnderline(true);
    // Mark 0 leaves the format untouched; 5 matches no attribute above and so only colours.
    if (mark != 0) colourIn(format, colour, author);
}

void markDeletion(QTextCharFormat& format, qint32 mark, qint32 colour, const QString& author) {
    if (mark == 1 || mark == 10) format.setFontStrikeOut(true);
    if (mark == 5) format.setFontWeight(QFont::Bold);
    if (mark == 6) format.setFontItalic(true);
    if (mark == 7 || mark == 8) format.setFontUnderline(true);
    // The colour does not depend on the mark, so 9 changes nothing else.
    colourIn(format, colour, author);
}

}  // namespace word
