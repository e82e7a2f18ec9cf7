#pragma once
// Where the calling thread is in the chain of calls: how deep in raised events, and
// whether it is inside a call that another thread or process made synchronously (a
// sent message), when the Windows rule allows no outgoing call.
namespace com {

// Marks the raising of an event for its duration.
class EventScope {
public:
    EventScope();
    ~EventScope();
    EventScope(const EventScope&) = delete;
    EventScope& operator=(const EventScope&) = delete;
};

// Marks a call that its caller waits for synchronously (an input-synchronous call).
class SynchronousCallScope {
public:
    SynchronousCallScope();
    ~SynchronousCallScope();
    SynchronousCallScope(const SynchronousCallScope&) = delete;
    SynchronousCallScope& operator=(const SynchronousCallScope&) = delete;
};

// Marks a modal loop of the calling thread that shows no modal window of its own (a
// modal form's loop run by hand); a modal Qt window (a box, a dialog's exec) counts by
// itself.
class ModalLoopScope {
public:
    ModalLoopScope();
    ~ModalLoopScope();
    ModalLoopScope(const ModalLoopScope&) = delete;
    ModalLoopScope& operator=(const ModalLoopScope&) = delete;
};

// Whether a modal loop runs now (a scope above, or a modal window is up).
bool inModalLoop();
// How many events the calling thread is raising, one inside another.
int eventDepth();
// Whether the thread runs a message sent by another thread or process.
bool isSentMessage();
// Whether the thread may raise an event now: not inside a sent message or another
// synchronous call, and not while a modal loop runs.
bool CanRaiseEventOnCurrentSTAThread();

}  // namespace com
