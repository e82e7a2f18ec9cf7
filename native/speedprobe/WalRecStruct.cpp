/*
 * Sizes, fills and empties the record list, with two null entries behind the requested total.
 */
#include "WalRecStruct.h"

#include <new>

namespace SpeedProbe {

void WalRecordList::allocate(qint64 total) {
    if (total < 0) throw std::bad_alloc();
    const size_t count = size_t(total) + 2;
    auto block = std::make_unique<WalRecStruct[]>(count);
    std::vector<WalRecStruct*> entries(count, nullptr);
    for (size_t i = 0; i < size_t(total); ++i) entries[i] = &block[i];
    // Both allocations are done by now, so a failed one leaves the old list as it was.
    m_block = std::move(block);
    m_entries = std::move(entries);
}

void WalRecordList::allocateEntries(qint64 total) {
    if (total < 0) throw std::bad_alloc();
    m_entries.assign(size_t(total) + 2, nullptr);
    m_block.reset();
}

void WalRecordList::clear() {
    m_entries.clear();
    m_block.reset();
}

}  // namespace SpeedProbe
