#pragma once
// The keys typed behind a command key whose command posted its work (a tool's key posts its
// command to the command window): read in one batch of the window system's events with it,
// before that work has run and shown what it opens, they would reach the control she left.
// They are held until the work has begun (KeysOnTheirWay holds them), and then given in their
// order, to be judged where it put the keyboard. A command's chord or function key goes on at
// once.
#include "KeyKinds.h"

#include <optional>

class QKeyEvent;

namespace forms {

class KeysBehindACommand {
public:
    // True when the window system's key is to be held (behind the command's pending work, or
    // behind the keys held already: `holding`), or is the shortcut offer of a key whose press
    // is to be held. A command key that is not held opens its work: the posts made from then
    // until another key is read.
    bool holds(const KindOfKey& kind, const QKeyEvent& key, bool holding);

private:
    struct Command {
        int key = 0;
        int modifiers = 0;
        quint64 timestamp = 0;
        quint64 postsBefore = 0;
        std::optional<quint64> postsUpTo;  // none while its key is read
    };
    std::optional<Command> m_command;
};

}  // namespace forms
