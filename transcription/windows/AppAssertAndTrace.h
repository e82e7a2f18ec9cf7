#pragma once
// Programmers' assertions: a failing one goes to the assertion reporter, which may ask
// to break into the debugger.
#include <QByteArray>
#include <QString>
#include <functional>

namespace AppAssertAndTrace {

void BugAssert(bool expression, const QString& message);
void CallAssert(bool expression, qint32 options, const QString& message);
bool InDesign();

// The reporter: options, the allow-halt value and the message in 8 bits; 1 asks for
// the debugger. None is installed in the library; a failing assertion without one
// reports that the reporter cannot be loaded.
using Reporter = std::function<qint32(qint32 options, qint32 allowHalt, const QByteArray& message)>;
void setReporter(Reporter reporter);
// What breaking into the debugger does; by default a trap when a debugger is attached.
void setDebuggerBreak(std::function<void()> breaker);

}  // namespace AppAssertAndTrace
