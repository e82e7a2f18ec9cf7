#pragma once
// The errors of the common controls' collections (list items, column headers, tabs,
// panels, tools), which count from 1 and may be keyed.
#include <QtGlobal>

namespace forms::collection {

[[noreturn]] void indexOutOfBounds();  // 35600
[[noreturn]] void elementNotFound();   // 35601
[[noreturn]] void keyNotUnique();      // 35602

// Raises 35600 unless 1 <= index <= count.
void checkIndex(qint64 index, qint64 count);

}  // namespace forms::collection
