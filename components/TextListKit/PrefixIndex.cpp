#include "PrefixIndex.h"

#include <QtEndian>
#include <algorithm>
#include <array>
#include <cstring>

namespace TextListKit {

void PrefixIndex::build(const modArrayUtils::ArrayView<QString>& list) {
    m_collation = std::make_unique<modArrayUtils::PrefixCollation>();
    m_keys.clear();
    m_rekeyed.clear();
    const qint32 count = list.count();
    m_keyed.resize(std::size_t(count));
    m_entries.assign(std::size_t(count), QString());
    for (qint32 i = 0; i < count; ++i) {
        const QString& entry = m_entries[std::size_t(i)] = list[i];
        const std::size_t start = m_keys.size();
        m_collation->appendKey(entry, m_keys);
        const std::string_view key = std::string_view(m_keys).substr(start);
        m_keyed[std::size_t(i)] = {entry.constData(), headOf(key), quint32(start), quint32(key.size()), entry.size()};
    }
}

PrefixIndex::Head PrefixIndex::headOf(std::string_view key) {
    std::array<uchar, sizeof(Head)> bytes{};
    std::copy_n(key.begin(), std::min(key.size(), bytes.size()), bytes.begin());
    return {qFromBigEndian<quint64>(bytes.data()), qFromBigEndian<quint64>(bytes.data() + sizeof(quint64))};
}

const PrefixIndex::Keyed& PrefixIndex::rekey(const QString& entry, qint32 index) {
    m_entries[std::size_t(index)] = entry;
    std::string& key = m_rekeyed[index];
    key.clear();
    m_collation->appendKey(entry, key);
    return m_keyed[std::size_t(index)] = {entry.constData(), headOf(key), 0, quint32(key.size()), entry.size()};
}

std::string_view PrefixIndex::keyOf(qint32 index, const Keyed& keyed) const {
    if (!m_rekeyed.empty()) {
        const auto rekeyed = m_rekeyed.find(index);
        if (rekeyed != m_rekeyed.end()) return rekeyed->second;
    }
    return std::string_view(m_keys).substr(keyed.keyStart, keyed.keyLength);
}

// Whether the entry's key, cut to the length of the wanted one, sorts before it, where their
// heads are the same and the wanted key is longer than one.
bool PrefixIndex::restSortsBefore(qint32 index, const Keyed& keyed, std::string_view wanted) const {
    const std::string_view key = keyOf(index, keyed).substr(sizeof(Head));
    const std::string_view rest = wanted.substr(sizeof(Head));
    const int rc = std::memcmp(key.data(), rest.data(), std::min(key.size(), rest.size()));
    return rc < 0 || (rc == 0 && key.size() < rest.size());
}

qint32 PrefixIndex::firstMatching(const modArrayUtils::ArrayView<QString>& list, const QString& target) {
    if (!m_collation || !m_collation->inForce() || qsizetype(m_keyed.size()) != list.count()) build(list);
    std::string wanted;
    m_collation->appendLowerCasedKey(target, wanted);
    const Head head = headOf(wanted);
    if (m_keyed.empty()) return 0;
    // The entries are read in place, as many as were keyed: the view's subscript refuses any
    // the array no longer holds, and so does this.
    const std::vector<QString>& array = *list.array();
    if (array.size() < m_keyed.size()) rt::raise(rt::err::SubscriptOutOfRange);
    const QString* entries = array.data();
    // The first entry whose key, cut to the wanted key's length, does not sort before it.
    qint32 low = 0;
    const qint32 count = qint32(m_keyed.size());
    qint32 high = count;
    const auto keyedAt = [&](qint32 index) -> const Keyed& {
        const QString& entry = entries[index];
        const Keyed& keyed = m_keyed[std::size_t(index)];
        if (entry.constData() == keyed.characters && entry.size() == keyed.length) [[likely]]
            return keyed;
        return rekey(entry, index);
    };
    while (low < high) {
        const qint32 mid = low + (high - low) / 2;
        const Keyed& keyed = keyedAt(mid);
        // Equal heads: a wanted key that ends within them is the entry's start.
        const bool before =
            keyed.head != head ? keyed.head < head : wanted.size() > sizeof head && restSortsBefore(mid, keyed, wanted);
        if (before)
            low = mid + 1;
        else
            high = mid;
    }
    if (low < count && keyOf(low, keyedAt(low)).starts_with(wanted)) return low;
    return low == 0 ? 0 : low - 1;
}

}  // namespace TextListKit
