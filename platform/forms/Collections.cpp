/*
 * Raises the collections' numbered errors; each function leaves through rt::raise, so callers such
 * as checkIndex and the templates in the header need no return after it.
 */
#include "Collections.h"

#include "platform/runtime/Error.h"

namespace forms::collection {

void indexOutOfBounds() { rt::raise(35600, QStringLiteral("Index out of bounds")); }
void elementNotFound() { rt::raise(35601, QStringLiteral("Element not found")); }
void keyNotUnique() { rt::raise(35602, QStringLiteral("Key is not unique in collection")); }
void objectDeleted() { rt::raise(35605, QStringLiteral("This control's object has been deleted")); }

void checkIndex(qint64 index, qint64 count) {
    if (index < 1 || index > count) indexOutOfBounds();
}

}  // namespace forms::collection
