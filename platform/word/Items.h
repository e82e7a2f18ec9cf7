#pragma once
// A 1-based collection of automation objects, as the word processor's collections count.
#include "WordErrors.h"

#include <memory>
#include <vector>

namespace word {

template <class T>
class Items {
public:
    Items() = default;
    explicit Items(std::vector<std::shared_ptr<T>> items) : m_items(std::move(items)) {}
    qint32 Count() const { return qint32(m_items.size()); }
    std::shared_ptr<T> Item(qint32 index) const {
        if (index < 1 || index > Count())
            rt::raise(err::RequestedMemberMissing, QStringLiteral("The requested member of the collection does not exist."));
        return m_items[size_t(index - 1)];
    }
    std::shared_ptr<T> First() const { return Item(1); }
    std::shared_ptr<T> Last() const { return Item(Count()); }
    auto begin() const { return m_items.begin(); }
    auto end() const { return m_items.end(); }

private:
    std::vector<std::shared_ptr<T>> m_items;
};

}  // namespace word
