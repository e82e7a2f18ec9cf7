#include "platform/win/PostsPending.h"

#include <QMetaObject>
#include <QMutex>
#include <QObject>
#include <QPointer>
#include <deque>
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

// A thread's holds and the posts they keep, in the order they came, with the object of the
// thread that posts are queued on.
struct Kept {
    int holds = 0;
    std::deque<std::function<void()>> posts;
    QPointer<QObject> context;
};
thread_local Kept kept;

void runFirstKept();

// The first kept post runs at the loop's next turn.
void scheduleFirstKept() {
    if (!kept.posts.empty() && kept.context) QMetaObject::invokeMethod(kept.context, &runFirstKept, Qt::QueuedConnection);
}

void runFirstKept() {
    // A hold begun since schedules again as it ends.
    if (kept.holds > 0 || kept.posts.empty()) return;
    const std::function<void()> post = std::move(kept.posts.front());
    kept.posts.pop_front();
    // The next is scheduled first, so a modal loop the post opens runs it, as it runs later posts.
    scheduleFirstKept();
    post();
}

}  // namespace

PostsHeld::PostsHeld() { ++kept.holds; }

PostsHeld::~PostsHeld() {
    if (--kept.holds == 0) scheduleFirstKept();
}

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

void runPost(QObject* context, std::function<void()> post) {
    if (kept.holds == 0 && kept.posts.empty()) return post();
    kept.context = context;
    kept.posts.push_back(std::move(post));
}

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
