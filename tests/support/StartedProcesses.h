#pragma once
// The processes a test started, and the ones they started in turn, end with it: a helper
// left running would hold the test runner's output pipe and outlive the test's folders.
// A test program adopts the orphans of its processes (so a helper whose starter ended is
// still found), and what is left when it ends is ended then.
#include <set>
#include <sys/types.h>

namespace testsupport {

// Every running process below this one, at any depth.
std::set<pid_t> descendantProcesses();
// Ends (SIGKILL) the given processes and waits a little for them to go.
void endProcesses(const std::set<pid_t>& processes);

// Made at a fixture's start: its end ends every process started below this one meanwhile.
class EndsWhatItStarted {
public:
    EndsWhatItStarted();
    ~EndsWhatItStarted();
    EndsWhatItStarted(const EndsWhatItStarted&) = delete;
    EndsWhatItStarted& operator=(const EndsWhatItStarted&) = delete;

private:
    std::set<pid_t> m_before;
};

// For the test programs' main: orphans of this program's processes become its children.
void adoptOrphans();

}  // namespace testsupport
