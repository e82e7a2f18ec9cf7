#pragma once
// The rich-text files of the dictation documents: paragraphs (alignment, indents,
// borders), character formats, colours, hidden text, tables (cell widths, vertical
// merges), bookmarks, revisions with their authors and dates, custom document properties
// and the attached template.
#include "platform/word/story/Story.h"

#include <QByteArray>
#include <functional>

namespace word::rtf {

bool isRtf(const QByteArray& content);
// Reads a file's content into an empty story; the story always ends with a paragraph mark.
void read(const QByteArray& content, Story& story);
// A copy for another machine (`withoutLocalPaths`) names the attached template without its
// folder and leaves out the text properties that hold this machine's folders or files.
QByteArray write(const Story& story, bool withoutLocalPaths = false);
// The text of a rich-text file for display: paragraphs as line breaks, cells as tabs.
QString toText(const QByteArray& content);
// The story as toText shows it, run by run with each run's format: hidden and deleted
// text left out, paragraph marks, line and section breaks and row ends as '\n', cell ends
// as tabs, and the story's last paragraph mark dropped.
void forEachShownRun(const Story& story, const std::function<void(const QString& text, const CharFormat& format)>& visit);

}  // namespace word::rtf
