#pragma once
// The template program's error handler: an operation that fails logs "Error <n>: <text>",
// "in QNMTTemplate.<class>.<procedure>." and its line to the shared errors log with
// severity 2, and ends with its default result; nothing reaches the caller, no box shows.
#include <QtGlobal>

namespace templates {

void logTemplateError(const char* className, const char* procedure, qint32 line);

// body(line) may set line to the statement that runs; it starts at 0.
template <class Body>
void logged(const char* className, const char* procedure, Body&& body) {
    qint32 line = 0;
    try {
        body(line);
    } catch (...) {
        logTemplateError(className, procedure, line);
    }
}

}  // namespace templates
