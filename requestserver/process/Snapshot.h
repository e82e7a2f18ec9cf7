#pragma once
// A copy of a collection's items in position order, for a walk that may add or remove
// items on the way (calls from the client can arrive in the middle of one).
#include "platform/runtime/Collection.h"

#include <vector>

namespace ReqServer {

template <class T>
std::vector<T> Snapshot(const rt::Collection<T>& collection) {
    std::vector<T> items;
    items.reserve(std::size_t(collection.Count()));
    for (const T& item : collection) items.push_back(item);
    return items;
}

}  // namespace ReqServer
