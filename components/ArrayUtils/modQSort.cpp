#include "modQSort.h"

#include "modArrayUtils.h"
#include "shared/trace/Context.h"

#include <QString>
#include <algorithm>
#include <cstring>
#include <vector>

namespace modQSort {
namespace {
struct State {
    void* parallel = nullptr;
    qint32 parallelSize = 0;
};
State& state() { return trace::current().module<State>(); }

struct SortContext {
    char* primary;
    char* parallel;
    size_t size;
    size_t parallelSize;
    const CompareFunction& compare;
    std::vector<char> scratch;  // one element of either array, rounded up to 4 bytes

    qint32 cmp(qint32 a, qint32 b) const { return compare(primary + size * size_t(a), primary + size * size_t(b)); }
    void swapIn(char* base, size_t bytes, qint32 a, qint32 b) {
        char* first = base + bytes * size_t(a);
        char* second = base + bytes * size_t(b);
        std::memcpy(scratch.data(), first, bytes);
        std::memcpy(first, second, bytes);
        std::memcpy(second, scratch.data(), bytes);
    }
    void exchange(qint32 a, qint32 b) {
        if (a == b) return;
        swapIn(primary, size, a, b);
        if (parallel) swapIn(parallel, parallelSize, a, b);
    }
};

// The smaller part is sorted by recursion and the larger by the loop, so the stack
// stays shallow whatever the input; the parts are independent, so the order of work
// (smaller first, the upper one when they are equal) gives the same result.
void sortRange(SortContext& c, qint32 lo, qint32 hi) {
    while (lo < hi) {
        if (hi - lo == 1) {
            if (c.cmp(lo, hi) > 0) c.exchange(lo, hi);
            return;
        }
        c.exchange(lo + (hi - lo) / 2, hi);
        qint32 i = lo;
        qint32 j = hi;
        do {
            while (c.cmp(i, hi) <= 0 && i < j) ++i;
            while (c.cmp(j, hi) >= 0 && j > i) --j;
            if (i < j) c.exchange(i, j);
        } while (i < j);
        c.exchange(i, hi);
        const qint32 lowerCount = i - lo;
        const qint32 upperCount = hi - i;
        if (lowerCount < upperCount) {
            sortRange(c, lo, i - 1);
            lo = i + 1;
        } else {
            sortRange(c, i + 1, hi);
            hi = i - 1;
        }
    }
}
}  // namespace

void SetParallelArray(void* firstElement, qint32 elementSize) {
    state().parallel = firstElement;
    state().parallelSize = elementSize;
}

void QuickSort(void* firstElement, qint32 count, qint32 elementSize, const CompareFunction& compare) {
    if (count < 2 || elementSize <= 0) return;
    const size_t size = size_t(elementSize);
    const size_t parallelSize = state().parallelSize > 0 ? size_t(state().parallelSize) : size;
    SortContext context{static_cast<char*>(firstElement), static_cast<char*>(state().parallel), size, parallelSize,
                        compare, std::vector<char>((std::max(size, parallelSize) + 3) / 4 * 4)};
    sortRange(context, 0, count - 1);
}

qint32 lfnCompareNoCase(const void* first, const void* second) {
    // The sorted lists search with this same order, so whatever is sorted here is found there.
    return modArrayUtils::lfnCompareLowerCasedAt(first, second);
}

}  // namespace modQSort
