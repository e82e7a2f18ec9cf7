#pragma once
// modQSort: an in-place quicksort of raw array memory by a comparison the caller passes
// in; every exchange is made in a parallel array too, so entries that belong together
// keep the same position. Call SetParallelArray right before QuickSort; the address
// stays set for the component until set again. Not stable; sorts do not nest.
#include <QtGlobal>
#include <functional>

namespace modQSort {

// Called with the addresses of two elements of the primary array, the second always the
// one at the upper end of the range (the pivot while a range is split); only the sign
// of the answer counts. An error it raises ends the sort and reaches the caller as it is.
using CompareFunction = std::function<qint32(const void* first, const void* second)>;

// Null for none: then only the primary array moves. Its elements have the primary
// array's size unless elementSize says otherwise (a QString is not the size of an id).
void SetParallelArray(void* firstElement, qint32 elementSize = 0);
void QuickSort(void* firstElement, qint32 count, qint32 elementSize, const CompareFunction& compare);

// For arrays of QString: -1, 0 or 1 as the first sorts before, equal to or after the
// second, both lower-cased and compared by the sorted lists' locale collation.
qint32 lfnCompareNoCase(const void* first, const void* second);

}  // namespace modQSort
