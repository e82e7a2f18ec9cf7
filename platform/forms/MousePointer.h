#pragma once
// The screen's mouse pointer goes back to the default when a procedure fails, so a busy
// pointer set by a caller does not outlive the error report.
#include <exception>

namespace forms {

void restoreDefaultPointer();
// The busy pointer (the hourglass) over the application's windows.
void setBusyPointer();

// The busy pointer for the scope; the default comes back however the scope is left.
class BusyPointer {
public:
    BusyPointer() { setBusyPointer(); }
    ~BusyPointer() { restoreDefaultPointer(); }
    BusyPointer(const BusyPointer&) = delete;
    BusyPointer& operator=(const BusyPointer&) = delete;
};

// Restores the default pointer when the scope is left by an exception.
class DefaultPointerOnError {
public:
    DefaultPointerOnError() : m_exceptions(std::uncaught_exceptions()) {}
    ~DefaultPointerOnError() {
        if (std::uncaught_exceptions() > m_exceptions) restoreDefaultPointer();
    }
    DefaultPointerOnError(const DefaultPointerOnError&) = delete;
    DefaultPointerOnError& operator=(const DefaultPointerOnError&) = delete;

private:
    int m_exceptions;
};

// The same around a body, at no cost while nothing fails: for a procedure run at every key typed.
template <class Body>
decltype(auto) defaultPointerOnError(Body&& body) {
    try {
        return body();
    } catch (...) {
        restoreDefaultPointer();
        throw;
    }
}

}  // namespace forms
