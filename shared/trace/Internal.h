#pragma once
// Helpers shared by the files of modAppTrace; not part of its interface.
#include "Context.h"
#include "PlatformLinks.h"
#include "shared/enums/TraceEnums.h"

#include <QString>

namespace modAppTrace::detail {

inline ModuleState& state() { return trace::current().appTrace(); }

inline const QString kCrLf = QStringLiteral("\r\n");

// The tracer window when lines are sent to it (`UseSendTrace`), else none: one look-up whose
// window and owner the record's send then uses, so a line looks the window up once.
links::FoundWindow SendingTracer();
// `SendTraceStatement` to the window already looked up.
void SendTraceStatementTo(const links::FoundWindow& tracer, const QString& text, qint32 dataKind, bool tracerFlag);
// `GlobalTracerWindow` with what its look-up found.
links::FoundWindow FoundTracerWindow();

// Appends text to a file in one open, one write and one close (UTF-8); false when the
// file cannot be opened. With retries, a failed open is tried again at once, so that a
// file another process holds for a moment is not lost (101 opens in all).
bool appendToFile(const QString& path, const QString& text, int retries = 0);
// The same for a line: the text and CR LF, converted once.
bool appendLineToFile(const QString& path, const QString& line, int retries = 0);

// The running program's own folder.
QString programFolder();

// The local time now as "hh:nn:ss" (24-hour clock).
QString clockTime();

// Appends an entry to "PossibleErrors.log" in the log folder; nothing when the folder is unset.
void writePossibleErrors(const QString& entry);

// The self-report of a failing error writer: time, TAB, what, line break, "Error " and
// the number, line break, the description, line break, "At line " and the line.
QString failureEntry(const QString& what, qint32 number, const QString& description, qint32 line);

bool fileExists(const QString& path);

// Document text and patient values reach the logs only at the heavy-debug trace level;
// below it they are replaced by kWithheld.
inline const QString kWithheld = QStringLiteral("[text withheld]");
bool documentTextLogged();
// The text of a productivity event as the logs may hold it (search parameters, spelling
// errors and inserted text are document or patient text).
QString loggableEventText(LOG_ENTRY_TYPE eventType, const QString& text);

// True for a non-empty text of the digits 0 to 9 only.
bool isDigits(const QString& text);

// True for a log root as a file or the session statistics may name it ("Mar07_1405"):
// letters, digits and underscores only, so a log built from it stays in its folder.
bool isLogRoot(const QString& text);

// "<project>.<module>.<procedure>" of the running component.
QString locationOf(const QString& moduleAndProcedure);

}  // namespace modAppTrace::detail
