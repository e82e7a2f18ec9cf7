#pragma once
// The keys typed behind a command key whose command posted its work (a tool's key posts its
// command to the command window): read in one batch of the window system's events with it,
// before that work has run and shown what it opens, they would reach the control she left.
// They are held until the work has begun, and then given in their order, to be judged where
// it put the keyboard. A command's chord or function key goes on at once.
#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QKeyEvent;

namespace forms {

class KeysBehindACommand {
public:
    // Judges a held key and hands it on, once the work it waited for has begun; `receiver` is
    // where the window system sent it (null when gone since).
    using Give = std::function<void(QWidget* receiver, QKeyEvent& key)>;
    explicit KeysBehindACommand(Give give) : m_give(std::move(give)) {}

    // True when the window system's key is held, or is the shortcut offer of a key whose
    // press is to be held (taken, so that no shortcut acts on it). A command key that is not
    // held opens its work: the posts made from then until another key is read.
    bool holds(QWidget& receiver, QKeyEvent& key);
    bool holding() const { return !m_held.empty(); }

private:
    void give();

    struct Command {
        int key = 0;
        int modifiers = 0;
        quint64 timestamp = 0;
        quint64 postsBefore = 0;
        std::optional<quint64> postsUpTo;  // none while its key is read
    };
    std::optional<Command> m_command;
    struct Held {
        QPointer<QWidget> receiver;
        std::unique_ptr<QKeyEvent> key;
    };
    std::vector<Held> m_held;
    Give m_give;
};

}  // namespace forms
