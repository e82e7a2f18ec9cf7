#pragma once
// The rich text box's document and the word processor's story, both ways: character
// formats, a paragraph's alignment and indents, outer tables (rows, cells, column widths and
// cells merged down) and hidden text. Hidden text stays in the document as one
// zero-width object per run, so it keeps its place and is written out again. Deleted
// revisions are dropped.
//
// The box's text shows a paragraph's end as CR LF, a cell's end as a tab and a row's end
// after its last cell's tab as CR LF; hidden text shows nothing.
#include "platform/word/story/Story.h"

#include <QString>
#include <QTextBlock>
#include <functional>
#include <vector>

class QTextDocument;

namespace forms::richtext {

// Registers the zero-width layout of hidden text with the document's layout.
void prepare(QTextDocument& document);
void fill(QTextDocument& document, const word::Story& story);
// The story's format of a character, from the document's (the box fills in its own font).
using StoryFormat = std::function<word::CharFormat(const QTextCharFormat&)>;
void read(const QTextDocument& document, word::Story& story, const StoryFormat& storyFormat);

// A block as the box's text shows it: where it starts in that text, its shown characters and
// what follows them.
struct ShownBlock {
    QTextBlock block;
    qint32 start = 0;
    QString text, separator;
};
std::vector<ShownBlock> shownBlocks(const QTextDocument& document);
// The place in the box's text of a document position, and back.
qint32 textPosition(const QTextDocument& document, int documentPosition);
int documentPosition(const QTextDocument& document, qint32 textPosition);

}  // namespace forms::richtext
