#pragma once
// How the view marks tracked changes: the word processor's colour numbers (-1 by author,
// 0 automatic, 1 black, 2 blue, ... 16 grey) and its marks for inserted and deleted text.
#include <QColor>
#include <QString>
#include <QTextCharFormat>
#include <vector>

namespace word {

struct RevisionColour {
    qint32 index;
    QString name;
};
// The colours the options offer, in their order.
const std::vector<RevisionColour>& revisionColours();
// The colour a number gives; by author, one of a few colours chosen by the author's name;
// none (the text's own) for automatic.
QColor revisionColour(qint32 index, const QString& author);

// Applies the options' mark for an insertion (0 none, 1 bold, 2 italic, 3 underline, 4
// double underline, 5 colour only) or a deletion (1 and 10 struck through, 5 bold, 6
// italic, 7 and 8 underline, 9 colour only) and its colour.
void markInsertion(QTextCharFormat& format, qint32 mark, qint32 colour, const QString& author);
void markDeletion(QTextCharFormat& format, qint32 mark, qint32 colour, const QString& author);

}  // namespace word
