#pragma once
// A termination request (SIGTERM: a logout, a shutdown, a kill from a task manager) is taken
// as the desktop session's end: every loaded form is asked with mode 2 and, when none
// refuses, they are unloaded, and the program ends as it does when its forms unload. A form
// that refuses keeps the program running, to end it itself. The signal handler only writes
// a byte; the forms are asked on the user-interface thread.
namespace forms {

// Once per process; later calls do nothing. Needs the application object.
void watchTerminationRequests();

}  // namespace forms
