#pragma once
// The paragraphs a range touches, found by their marks: paragraph properties are read and
// written there.
#include "Range.h"

#include <functional>
#include <vector>

namespace word {

// The marks (paragraph marks or cell ends) of the paragraphs holding the range's
// characters, or the one holding a collapsed range. A section break ends its paragraph.
std::vector<qint32> paragraphMarks(const Range& range);

void changeParagraphs(const RangePtr& range, const std::function<void(CharFormat&)>& edit);

// A paragraph property over the range: its value, or kUndefined when the paragraphs differ.
qint32 paragraphValue(const Range& range, const std::function<qint32(const CharFormat&)>& get);

}  // namespace word
