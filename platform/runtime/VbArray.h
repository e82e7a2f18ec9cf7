#pragma once
// An array with any lower bound, as the runtime's arrays were: LBound, UBound, ReDim and
// ReDim Preserve. A subscript outside the bounds, or bounds asked of an array never
// dimensioned, raise error 9. Bounds lower - 1 give an empty but dimensioned array.
#include "platform/runtime/Error.h"

#include <vector>

namespace rt {

template <typename T>
class VbArray {
public:
    VbArray() = default;
    VbArray(qint32 lower, qint32 upper) { ReDim(lower, upper); }

    bool IsDimensioned() const { return m_dimensioned; }
    qint32 LBound() const {
        requireDimensioned();
        return m_lower;
    }
    qint32 UBound() const {
        requireDimensioned();
        return m_lower + static_cast<qint32>(m_items.size()) - 1;
    }
    qint32 Count() const { return static_cast<qint32>(m_items.size()); }

    // Discards the contents.
    void ReDim(qint32 lower, qint32 upper) {
        checkBounds(lower, upper);
        m_items.assign(static_cast<std::size_t>(qint64(upper) - lower + 1), T{});
        m_lower = lower;
        m_dimensioned = true;
    }
    void ReDim(qint32 upper) { ReDim(0, upper); }

    // Keeps the elements that stay inside the new bounds; only the upper bound may change.
    void ReDimPreserve(qint32 upper) {
        if (!m_dimensioned) return ReDim(0, upper);
        checkBounds(m_lower, upper);
        m_items.resize(static_cast<std::size_t>(qint64(upper) - m_lower + 1));
    }
    void ReDimPreserve(qint32 lower, qint32 upper) {
        if (m_dimensioned && lower != m_lower) raise(err::SubscriptOutOfRange);
        if (!m_dimensioned) return ReDim(lower, upper);
        ReDimPreserve(upper);
    }

    void Erase() {
        m_items.clear();
        m_lower = 0;
        m_dimensioned = false;
    }

    T& operator()(qint32 index) { return m_items[offset(index)]; }
    const T& operator()(qint32 index) const { return m_items[offset(index)]; }

    typename std::vector<T>::iterator begin() { return m_items.begin(); }
    typename std::vector<T>::iterator end() { return m_items.end(); }
    typename std::vector<T>::const_iterator begin() const { return m_items.begin(); }
    typename std::vector<T>::const_iterator end() const { return m_items.end(); }

private:
    static void checkBounds(qint32 lower, qint32 upper) {
        if (qint64(upper) < qint64(lower) - 1) raise(err::SubscriptOutOfRange);
    }
    void requireDimensioned() const {
        if (!m_dimensioned) raise(err::SubscriptOutOfRange);
    }
    std::size_t offset(qint32 index) const {
        const qint64 at = qint64(index) - m_lower;
        if (!m_dimensioned || at < 0 || at >= qint64(m_items.size())) raise(err::SubscriptOutOfRange);
        return static_cast<std::size_t>(at);
    }

    std::vector<T> m_items;
    qint32 m_lower = 0;
    bool m_dimensioned = false;
};

}  // namespace rt
