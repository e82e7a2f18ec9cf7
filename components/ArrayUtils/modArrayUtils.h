#pragma once
// Arrays that components of one process hand each other without copying. The owner keeps
// its array in an ArrayVar; a component that reads it in place holds an ArrayView, which
// shares ownership of the owner's vector, so the view never dangles even when the owner
// replaces its array, and never frees what the owner still uses.
#include "platform/runtime/Error.h"
#include "shared/trace/Procedure.h"

#include <QLocale>
#include <QString>
#include <QtGlobal>
#include <array>
#include <memory>
#include <string>
#include <vector>

struct UCollator;

namespace modArrayUtils {

// An owner's array variable; null when it holds no array.
template <class T>
using ArrayVar = std::shared_ptr<std::vector<T>>;

template <class T>
ArrayVar<T> newArray(qint32 count) {
    return std::make_shared<std::vector<T>>(std::size_t(std::max<qint32>(count, 0)));
}

// A fixed-size, zero-based alias of an owner's array. Its element count is the one the
// owner's array had when the view was made; an array of no elements counts as no array.
template <class T>
class ArrayView {
public:
    ArrayView() = default;
    explicit ArrayView(ArrayVar<T> array) : m_array(std::move(array)), m_count(m_array ? qint32(m_array->size()) : 0) {}

    bool isArray() const { return m_array && m_count > 0; }
    qint32 count() const { return isArray() ? m_count : 0; }
    // The bounds of a view of no array raise "Subscript out of range", as the runtime does.
    qint32 lowerBound() const {
        requireArray();
        return 0;
    }
    qint32 upperBound() const {
        requireArray();
        return m_count - 1;
    }
    T& operator[](qint32 index) const {
        if (!isArray() || index < 0 || index >= m_count || std::size_t(index) >= m_array->size())
            rt::raise(rt::err::SubscriptOutOfRange);
        return (*m_array)[std::size_t(index)];
    }
    const ArrayVar<T>& array() const { return m_array; }
    void detach() {
        m_array.reset();
        m_count = 0;
    }

private:
    void requireArray() const {
        if (!isArray()) rt::raise(rt::err::SubscriptOutOfRange);
    }
    ArrayVar<T> m_array;
    qint32 m_count = 0;
};

// Lets go of an alias without touching the owner's elements.
template <class T>
void PrepareArrayForRelease(ArrayView<T>& view) {
    view.detach();
}

// An alias of an owner's string array (a view of no array when the variable holds none).
ArrayView<QString> CopyOfStringArrayDescriptor1D(const ArrayVar<QString>& array);

// An alias of an owner's array of other elements (numbers, records).
template <class T>
ArrayView<T> CopyOfArrayDescriptor1D(const ArrayVar<T>& array) {
    return ArrayView<T>(array);
}

// Passes the array, elements and all, from the source variable to the destination one.
template <class T>
void TransferArrayDescriptor1D(ArrayVar<T>& destination, ArrayVar<T>& source) {
    trace::Procedure proc(QStringLiteral("modArrayUtils.TransferArrayDescriptor1D"));
    proc.inner([&] {
        if (!source) rt::raise(-1, QStringLiteral("Unable to transfer an array from a variable that holds none."));
        destination = std::move(source);
    });
}

[[noreturn]] void raiseDestinationTooSmall(qint32 count);

// Moves the first count elements of the source into the first count of the destination;
// a negative count moves them all and is set to the source's count. The moved source
// elements are left empty, so each element keeps one owner.
template <class T>
void TransferArrayElements(const ArrayVar<T>& destination, const ArrayVar<T>& source, qint32& count) {
    trace::Procedure proc(QStringLiteral("modArrayUtils.TransferArrayElements"));
    proc.inner([&] {
        const qint32 available = source ? qint32(source->size()) : 0;
        if (count < 0) count = available;
        const qint32 room = destination ? qint32(destination->size()) : 0;
        if (room < count) raiseDestinationTooSmall(count);
        if (count > available) rt::raise(rt::err::SubscriptOutOfRange);
        std::move(source->begin(), source->begin() + count, destination->begin());
    });
}

// The locale-aware comparison of the system default locale, with hyphens and apostrophes
// sorting as symbols before digits and letters: -1, 0 or 1. Case is compared as given.
qint32 lfnCompareStrings(const QString& a, const QString& b);

// The one order of every sorted list that the string list searches: the comparison above
// of both texts lower-cased. Sorts of such lists must use it too.
qint32 lfnCompareLowerCased(const QString& a, const QString& b);
// The same order at the level of base letters (case and accents ignored): a prefix of an
// entry compares with the typed text in list order, so type-ahead finds every entry.
qint32 lfnComparePrefixes(QStringView a, QStringView b);

// The order of lfnComparePrefixes as bytes, for a search that compares many times: the
// sort key of a text, made once, compares with memcmp as the texts compare, and the key of
// a text's start begins the key of the text. Made for the default locale in force when the
// object is; inForce() says whether it still is.
class PrefixCollation {
public:
    PrefixCollation();
    ~PrefixCollation();
    PrefixCollation(const PrefixCollation&) = delete;
    PrefixCollation& operator=(const PrefixCollation&) = delete;

    bool inForce() const { return QLocale() == m_locale; }
    // Appends the key, without the zero byte that closes it (a key never holds one).
    void appendKey(QStringView text, std::string& out) const;
    // The same for the text lower-cased.
    void appendLowerCasedKey(const QString& text, std::string& out) const;

private:
    // Fills the characters' keys below from the collator.
    void findCharacterKeys();
    // The keys of the characters one after the other; false when one has none of its own.
    bool appendCharacterKeys(QStringView text, bool lowerCased, std::string& out) const;
    void appendCollatedKey(QStringView text, std::string& out) const;

    // The keys of the printable ASCII characters whose key in any text is their own key
    // (in no contraction, and no neighbour changing how they are written): a text of only
    // these has the keys of its characters one after the other for its key.
    struct CharacterKey {
        quint8 length = 0;  // 0: not such a character
        std::array<char, 7> bytes{};
    };
    QLocale m_locale;
    UCollator* m_collator = nullptr;
    std::array<CharacterKey, 128> m_characterKeys{};
};

// lfnCompareLowerCased for a sort that hands over the addresses of two QString elements.
qint32 lfnCompareLowerCasedAt(const void* a, const void* b);

// Sorts the descriptions and the keys together by description (order -1: ascending).
void BubbleSort(std::vector<QString>& descriptions, std::vector<QString>& keys, qint16 order);

}  // namespace modArrayUtils
