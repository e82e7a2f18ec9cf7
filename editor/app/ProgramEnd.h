#pragma once
// The end of the editor's program. The state object lives in the editor's process and the
// main window lets it go as soon as it has told it to shut down, so the program holds it
// on: its shutdown timer ticks in it until the timer has ended it. The event loop ends once
// both the main window's session and the state object are over; each goes from the event
// loop, never from inside a call of its own.
#include "editor/links/StateMainLink.h"

#include <functional>
#include <memory>

namespace editor {

class ProgramEnd {
public:
    // quit ends the event loop; QCoreApplication::exit(0) when none is given.
    explicit ProgramEnd(std::function<void()> quit = {});
    ~ProgramEnd();
    ProgramEnd(const ProgramEnd&) = delete;
    ProgramEnd& operator=(const ProgramEnd&) = delete;

    // A state object whose end is this program's.
    std::shared_ptr<StateMainLink> MakeState();
    // The main window's session is over: closeWindow lets the window go, from the event loop.
    void SessionClosed(std::function<void()> closeWindow);
    // Whether the state object is still held, its shutdown not yet over.
    bool StateHeld() const;

    // The longest the program waits for the state object once the session is over: the
    // state object's own waits (pending requests, then the servers and the editor) fit in it.
    static constexpr int kStateEndLimitMs = 6 * 60 * 1000;

private:
    struct Ending;
    std::shared_ptr<Ending> m_ending;
};

}  // namespace editor
