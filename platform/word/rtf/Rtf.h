#pragma once
// The rich-text files of the dictation documents: paragraphs, character formats,
// colours, hidden text, tables (cell widths, vertical merges), bookmarks, revisions with
// their authors and dates, custom document properties and the attached template.
#include "platform/word/story/Story.h"

#include <QByteArray>

namespace word::rtf {

bool isRtf(const QByteArray& content);
// Reads a file's content into an empty story; the story always ends with a paragraph mark.
void read(const QByteArray& content, Story& story);
QByteArray write(const Story& story);
// The text of a rich-text file for display: paragraphs as line breaks, cells as tabs.
QString toText(const QByteArray& content);

}  // namespace word::rtf
