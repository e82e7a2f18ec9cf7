#pragma once
// The posts to the program's own windows, numbered as they are made, and which of them have
// not begun to run: what a command left to run after the key that gave it (the keyboard rule
// holds the keys typed behind it until it has run); and the holds that keep a thread's posts
// from running while it turns its event loop for one answer alone.
#include <QtGlobal>
#include <functional>

class QObject;

namespace win {

// The number of the last post made (0 before the first).
quint64 postsMade();
// True while a post numbered after `after` and up to `upTo` has neither begun to run nor gone
// with its window.
bool postsPending(quint64 after, quint64 upTo);

// While one lives on a thread, the posts that reach that thread's event loop wait, still
// pending; once its last one has gone they run in the order they came, ahead of any post that
// comes after them. A wait that turns the loop for the answer of a page's script so starts no
// command posted meanwhile, as under the Windows rule a call that waits on no message runs
// none: the command runs after the code that waited.
class PostsHeld {
public:
    PostsHeld();
    ~PostsHeld();
    PostsHeld(const PostsHeld&) = delete;
    PostsHeld& operator=(const PostsHeld&) = delete;
};

namespace detail {

// A post that reached the event loop of `context`, the thread's one object posts are queued
// on: run now, or kept behind the thread's holds and the posts kept before it.
void runPost(QObject* context, std::function<void()> post);

// One post, pending from its making until it begins to run or is dropped.
class PendingPost {
public:
    PendingPost();
    ~PendingPost();
    PendingPost(const PendingPost&) = delete;
    PendingPost& operator=(const PendingPost&) = delete;
    void begins();

private:
    quint64 m_number;
};

}  // namespace detail
}  // namespace win
