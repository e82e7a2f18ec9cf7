#pragma once
// Word breaking as the word processor does it: a word keeps the blanks that follow it,
// each punctuation mark is a word of its own (with its blanks), and a tab, a paragraph
// mark, a line break, a section break and a cell's end mark each stand alone.
#include "Story.h"

#include <vector>

namespace word {

std::vector<Span> wordSpans(const QString& text, qint32 start, qint32 end);

}  // namespace word
