#pragma once
// The rules of the common controls' keyed collections (list items, column headers, tabs,
// panels, tools): they count from 1, a key is unique where given, and their errors.
#include <QString>
#include <algorithm>

namespace forms::collection {

[[noreturn]] void indexOutOfBounds();  // 35600
[[noreturn]] void elementNotFound();   // 35601
[[noreturn]] void keyNotUnique();      // 35602
[[noreturn]] void objectDeleted();     // 35605, an element used after it left its collection

// Raises 35600 unless 1 <= index <= count.
void checkIndex(qint64 index, qint64 count);

// The 0-based place of an element in the owning pointers of its collection.
template <class Items, class T>
qint32 positionOf(const Items& items, const T* element) {
    return qint32(std::find_if(items.begin(), items.end(), [&](const auto& item) { return item.get() == element; }) - items.begin());
}

// The owning pointer of the element with the key; 35601 when none has it (an empty key
// names none).
template <class Items>
const auto& byKey(const Items& items, const QString& key) {
    const auto at = std::find_if(items.begin(), items.end(), [&](const auto& item) { return item->Key() == key; });
    if (key.isEmpty() || at == items.end()) elementNotFound();
    return *at;
}

// The 0-based place of a new element for Add(index, key): index 0 appends, 1 .. Count + 1
// puts it at that place; 35600 for another index, 35602 for a key already used.
template <class Items>
qint32 placeForNew(const Items& items, qint32 index, const QString& key) {
    if (index < 0 || index > qint32(items.size()) + 1) indexOutOfBounds();
    if (!key.isEmpty() && std::any_of(items.begin(), items.end(), [&](const auto& item) { return item->Key() == key; })) keyNotUnique();
    return index == 0 ? qint32(items.size()) : index - 1;
}

}  // namespace forms::collection
