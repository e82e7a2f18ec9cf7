#pragma once
// Runs work on a thread whose stack is far smaller than the main one, so a test shows
// that code walking a deep tree does not recurse once per level.
#include <QThread>
#include <functional>
#include <memory>

namespace testsupport {

inline void onSmallStack(const std::function<void()>& work, uint stackBytes = 128 * 1024) {
    std::unique_ptr<QThread> thread(QThread::create(work));
    thread->setStackSize(stackBytes);
    thread->start();
    thread->wait();
}

}  // namespace testsupport
