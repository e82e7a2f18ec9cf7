#pragma once
// The runtime's keyed collection: 1-based positions, optional keys compared without regard
// to case, insertion before or after a position or key. Errors as the runtime raised them:
// 5 for a key that is not there (or both before and after given), 9 for a position outside
// 1..Count, 457 for a key already in use.
#include "platform/runtime/Error.h"

#include <QHash>
#include <QString>
#include <memory>
#include <optional>
#include <variant>
#include <vector>

namespace rt {

// A position (1-based) or a key naming an element of a collection.
class CollectionIndex {
public:
    CollectionIndex() = default;
    CollectionIndex(qint32 position) : m_value(position) {}
    CollectionIndex(const QString& key) : m_value(key) {}
    CollectionIndex(const char* key) : m_value(QString::fromUtf8(key)) {}

    bool isSet() const { return !std::holds_alternative<std::monostate>(m_value); }
    const qint32* position() const { return std::get_if<qint32>(&m_value); }
    const QString* key() const { return std::get_if<QString>(&m_value); }

private:
    std::variant<std::monostate, qint32, QString> m_value;
};

template <typename T>
class Collection {
    struct Entry {
        QString key;
        T value;
    };

public:
    Collection() = default;
    // A copy holds copies of the elements, not the same ones.
    Collection(const Collection& other) {
        for (const auto& entry : other.m_entries) Add(entry->value, entry->key);
    }
    Collection& operator=(const Collection& other) {
        if (this != &other) {
            Collection copy(other);
            std::swap(m_entries, copy.m_entries);
            std::swap(m_byKey, copy.m_byKey);
        }
        return *this;
    }
    Collection(Collection&&) noexcept = default;
    Collection& operator=(Collection&&) noexcept = default;

    qint32 Count() const { return static_cast<qint32>(m_entries.size()); }

    void Add(T item, const QString& key = {}, const CollectionIndex& before = {},
             const CollectionIndex& after = {}) {
        if (before.isSet() && after.isSet()) raise(err::InvalidProcedureCall);
        const QString folded = key.toCaseFolded();
        if (!key.isEmpty() && m_byKey.contains(folded)) raise(err::KeyAlreadyAssociated);
        std::size_t at = m_entries.size();
        if (before.isSet()) at = indexOf(before);
        if (after.isSet()) at = indexOf(after) + 1;
        auto entry = std::make_shared<Entry>(Entry{key, std::move(item)});
        m_entries.insert(m_entries.begin() + static_cast<std::ptrdiff_t>(at), entry);
        if (!key.isEmpty()) m_byKey.insert(folded, entry);
    }

    T& Item(const CollectionIndex& index) { return m_entries[indexOf(index)]->value; }
    const T& Item(const CollectionIndex& index) const { return m_entries[indexOf(index)]->value; }
    T& operator[](const CollectionIndex& index) { return Item(index); }
    const T& operator[](const CollectionIndex& index) const { return Item(index); }

    void Remove(const CollectionIndex& index) {
        const std::size_t at = indexOf(index);
        if (!m_entries[at]->key.isEmpty()) m_byKey.remove(m_entries[at]->key.toCaseFolded());
        m_entries.erase(m_entries.begin() + static_cast<std::ptrdiff_t>(at));
    }

    // Whether a key is in use, for callers that would otherwise catch error 5.
    bool Contains(const QString& key) const { return !key.isEmpty() && m_byKey.contains(key.toCaseFolded()); }

    void Clear() {
        m_entries.clear();
        m_byKey.clear();
    }

    // Iteration in position order, as For Each walks it.
    class const_iterator {
    public:
        using Inner = typename std::vector<std::shared_ptr<Entry>>::const_iterator;
        explicit const_iterator(Inner it) : m_it(it) {}
        const T& operator*() const { return (*m_it)->value; }
        const T* operator->() const { return &(*m_it)->value; }
        const_iterator& operator++() {
            ++m_it;
            return *this;
        }
        bool operator==(const const_iterator& other) const { return m_it == other.m_it; }
        bool operator!=(const const_iterator& other) const { return m_it != other.m_it; }

    private:
        Inner m_it;
    };
    const_iterator begin() const { return const_iterator(m_entries.begin()); }
    const_iterator end() const { return const_iterator(m_entries.end()); }

private:
    std::size_t indexOf(const CollectionIndex& index) const {
        if (const qint32* position = index.position()) {
            if (*position < 1 || *position > Count()) raise(err::SubscriptOutOfRange);
            return static_cast<std::size_t>(*position - 1);
        }
        if (const QString* key = index.key()) {
            const auto found = m_byKey.constFind(key->toCaseFolded());
            if (found != m_byKey.constEnd())
                for (std::size_t i = 0; i < m_entries.size(); ++i)
                    if (m_entries[i] == *found) return i;
        }
        raise(err::InvalidProcedureCall);
    }

    std::vector<std::shared_ptr<Entry>> m_entries;
    QHash<QString, std::shared_ptr<Entry>> m_byKey;
};

}  // namespace rt
