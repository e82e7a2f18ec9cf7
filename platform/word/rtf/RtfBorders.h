#pragma once
// The control words of paragraph borders, shared by the reader and the writer: a side's
// word in the order of the sides, and the line styles 0 to 8 as the word processor
// numbers them.
#include "platform/word/story/ParagraphBorders.h"

namespace word::rtf {

inline constexpr const char* kBorderSideWords[kBorderSides] = {"\\brdrt", "\\brdrl", "\\brdrb", "\\brdrr", "\\brdrbtw"};
inline constexpr const char* kBorderStyleWords[9] = {"\\brdrnone", "\\brdrs",      "\\brdrdot",    "\\brdrdashsm", "\\brdrdash",
                                                     "\\brdrdashd", "\\brdrdashdd", "\\brdrdb", "\\brdrtriple"};

}  // namespace word::rtf
