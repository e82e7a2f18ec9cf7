#include "platform/win/PostsPending.h"

#include <QMutex>
#include <set>

namespace win {
namespace {

// Posts come from every thread (a peer's arrive on the listener's), and a post still queued at
// the program's end goes after every static: never destroyed.
struct Pending {
    QMutex mutex;
    quint64 made = 0;
    std::set<quint64> numbers;
};
Pending& pending() {
    static Pending* const one = new Pending;
    return *one;
}

}  // namespace

quint64 postsMade() {
    Pending& p = pending();
    QMutexLocker lock(&p.mutex);
    return p.made;
}

bool postsPending(quint64 after, quint64 upTo) {
    Pending& p = pending();
    QMutexLocker lock(&p.mutex);
    const auto first = p.numbers.upper_bound(after);
    return first != p.numbers.end() && *first <= upTo;
}

namespace detail {

PendingPost::PendingPost() {
    Pending& p = pending();
    QMutexLocker lock(&p.mutex);
    m_number = ++p.made;
    p.numbers.insert(m_number);
}

PendingPost::~PendingPost() { begins(); }

void PendingPost::begins() {
    Pending& p = pending();
    QMutexLocker lock(&p.mutex);
    p.numbers.erase(m_number);
}

}  // namespace detail
}  // namespace win
