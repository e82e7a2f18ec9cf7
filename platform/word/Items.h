#pragma once
// A 1-based collection of automation objects, as the word processor's collections count.
#include "WordErrors.h"

#include <functional>
#include <memory>
#include <vector>

namespace word {

template <class T>
class Items {
public:
    // Makes the item of a 1-based index when it is asked for: a collection of one item per
    // character would otherwise make thousands of objects to be read once.
    using Maker = std::function<std::shared_ptr<T>(qint32 index)>;

    Items() = default;
    explicit Items(std::vector<std::shared_ptr<T>> items) : m_items(std::move(items)), m_count(qint32(m_items.size())) {}
    Items(qint32 count, Maker make) : m_count(count), m_make(std::move(make)) {}
    qint32 Count() const { return m_count; }
    std::shared_ptr<T> Item(qint32 index) const {
        if (index < 1 || index > Count())
            rt::raise(err::RequestedMemberMissing, QStringLiteral("The requested member of the collection does not exist."));
        return m_make ? m_make(index) : m_items[size_t(index - 1)];
    }
    std::shared_ptr<T> First() const { return Item(1); }
    std::shared_ptr<T> Last() const { return Item(Count()); }

    class iterator {
    public:
        using value_type = std::shared_ptr<T>;
        using difference_type = std::ptrdiff_t;
        iterator(const Items* items, qint32 index) : m_items(items), m_index(index) {}
        std::shared_ptr<T> operator*() const { return m_items->Item(m_index); }
        iterator& operator++() {
            ++m_index;
            return *this;
        }
        bool operator==(const iterator& other) const { return m_index == other.m_index; }

    private:
        const Items* m_items;
        qint32 m_index;
    };
    iterator begin() const { return iterator(this, 1); }
    iterator end() const { return iterator(this, Count() + 1); }

private:
    std::vector<std::shared_ptr<T>> m_items;
    qint32 m_count = 0;
    Maker m_make;
};

}  // namespace word
