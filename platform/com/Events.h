#pragma once
// An event of a class: subscribers called in the order they subscribed. Arguments
// declared as references are the handlers' to change, and the raiser reads them
// afterwards (the by-reference arguments of the runtime's events). A handler may call
// back into the raiser, raise again, or unsubscribe itself or others while it runs.
#include "platform/com/CallDepth.h"

#include <QList>
#include <functional>
#include <memory>

namespace com {

// Ends a subscription when reset or destroyed.
class Subscription {
public:
    Subscription() = default;
    explicit Subscription(std::shared_ptr<bool> alive) : m_alive(std::move(alive)) {}
    ~Subscription() { reset(); }
    Subscription(Subscription&&) noexcept = default;
    Subscription& operator=(Subscription&& other) noexcept {
        if (this != &other) {
            reset();
            m_alive = std::move(other.m_alive);
        }
        return *this;
    }
    void reset() {
        if (m_alive) *m_alive = false;
        m_alive.reset();
    }
    bool active() const { return m_alive && *m_alive; }

private:
    std::shared_ptr<bool> m_alive;
};

template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    [[nodiscard]] Subscription subscribe(Handler handler) {
        auto alive = std::make_shared<bool>(true);
        m_handlers.append({std::move(handler), alive});
        return Subscription(alive);
    }

    // Calls every live subscriber in order; those that subscribe meanwhile wait for the
    // next raise.
    void fire(Args... args) {
        m_handlers.removeIf([](const Entry& e) { return !*e.alive; });
        const QList<Entry> now = m_handlers;
        EventScope scope;
        for (const Entry& e : now)
            if (*e.alive) e.handler(args...);
    }

    bool hasSubscribers() const {
        for (const Entry& e : m_handlers)
            if (*e.alive) return true;
        return false;
    }

private:
    struct Entry {
        Handler handler;
        std::shared_ptr<bool> alive;
    };
    QList<Entry> m_handlers;
};

}  // namespace com
