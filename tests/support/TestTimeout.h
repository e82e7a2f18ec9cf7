#pragma once
// The time-out CTest gives a test (QUILLON_TEST_TIMEOUT, in seconds, from quillon_test): a
// test it outlives is ended bare, with nothing of what it waited for. A wait bounded here
// ends within it, early enough for the test to fail with its own message and end its
// programs.
namespace testsupport {

// `ms`, or less: what is left of the test's time-out, counted from the program's start, less
// the time its report and clean-up take. `ms` as given when no time-out is set (a test program
// run by hand).
int boundedWait(int ms);

}  // namespace testsupport
