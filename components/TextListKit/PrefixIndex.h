#pragma once
// The prefix search of a sorted string list, on collation keys made once when the list is
// given: each probe compares bytes, never collates. The list may be the caller's array,
// whose entries the caller may overwrite; an entry changed since its key was made gets a
// new key at the next probe, and a change of the default locale makes every key again.
#include "components/ArrayUtils/modArrayUtils.h"

#include <QString>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace TextListKit {

class PrefixIndex {
public:
    void build(const modArrayUtils::ArrayView<QString>& list);
    // The first entry whose start equals the target lower-cased, at the level of base
    // letters; when none does, the last entry that sorts before the target, or 0.
    qint32 firstMatching(const modArrayUtils::ArrayView<QString>& list, const QString& target);

private:
    // The first bytes of a key as two numbers that order as they do (a shorter key padded
    // with zero bytes, which no key holds): a typed prefix's key is mostly shorter, and the
    // names of a list share their first letters.
    struct Head {
        quint64 high, low;
        auto operator<=>(const Head&) const = default;
    };
    // What a probe reads of one entry, in one place: the characters it was keyed from
    // (to see whether the entry changed since), where its key is, and its head, so that
    // most probes never read the key itself.
    struct Keyed {
        const QChar* characters;
        Head head;
        quint32 keyStart;
        quint32 keyLength;
        qsizetype length;
    };
    static Head headOf(std::string_view key);
    // A new key for an entry changed since it was keyed.
    const Keyed& rekey(const QString& entry, qint32 index);
    std::string_view keyOf(qint32 index, const Keyed& keyed) const;
    bool restSortsBefore(qint32 index, const Keyed& keyed, std::string_view wanted) const;

    std::unique_ptr<modArrayUtils::PrefixCollation> m_collation;
    std::string m_keys;  // every entry's key, one after the other
    std::vector<Keyed> m_keyed;
    // The entries as keyed, held so that a change to one gives it new characters.
    std::vector<QString> m_entries;
    std::unordered_map<qint32, std::string> m_rekeyed;
};

}  // namespace TextListKit
