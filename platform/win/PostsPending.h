#pragma once
// The posts to the program's own windows, numbered as they are made, and which of them have
// not begun to run: what a command left to run after the key that gave it (the keyboard rule
// holds the keys typed behind it until it has run).
#include <QtGlobal>

namespace win {

// The number of the last post made (0 before the first).
quint64 postsMade();
// True while a post numbered after `after` and up to `upTo` has neither begun to run nor gone
// with its window.
bool postsPending(quint64 after, quint64 upTo);

namespace detail {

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
