#pragma once
// Routes Qt's debug, information and warning messages into the trace, from the start of
// every program that carries the trace module.
namespace trace {
void routeQtMessagesToTrace();
}
