#pragma once
// modParseUtils: splits a tool's command line of NAME=value pairs and hands each pair,
// name as written, to the program's own assignment routine.
//
// A name is the blank-free word in front of an "="; its value runs to the blank in front
// of the next such word, or to the end of the line, and is trimmed of blanks. Only the
// blank (code 32) separates; quotes have no meaning.
//
// A program receives its whole command line as one text. On Linux the arguments after the
// program's path are joined with single blanks before parsing, so a line handed over as one
// argument is parsed exactly as written, and one split into arguments (by a shell, or by
// the platform's process start) gives the same pairs, except that the split drops double
// quotes and makes single any run of blanks outside them.
#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <functional>

namespace modParseUtils {

// The program's AssignCommandLineParm(name, value).
using AssignCommandLineParm = std::function<void(const QString& name, const QString& value)>;

// Calls assign once per pair found, left to right.
void ParseCommandLine(const QString& commandLine, const AssignCommandLineParm& assign);
// The same for the arguments of main(): argv[1] to argv[argc - 1] joined with single blanks.
void ParseCommandLine(int argc, const char* const* argv, const AssignCommandLineParm& assign);

// True when an argument is "--help": the program's usage, `usage`, then goes to standard
// output (toolkit::usageRequested), and the program ends without acting on its settings.
bool UsageRequested(int argc, const char* const* argv, const QString& usage);

// The command-line text of a program: its arguments after the program's path, joined with
// single blanks.
QString sfnCommandLineText(int argc, const char* const* argv);
QString sfnCommandLineText(const QStringList& argumentsAfterProgram);

// The steps of the parser. Positions are 1-based; 0 means none.

// Finds the parameter whose "=" is the first one at or after start. The name is empty when
// there is none (nextStart is then not written); nextStart is 0 after the last parameter.
void GetNextCommandLineParm(const QString& text, qint32 start, qint32& nextStart, QString& name, QString& value);
// Finds the first "=" at or after start and the name in front of it.
void GetNextParmName(const QString& text, qint32 start, qint32& namePosition, qint32& delimPosition,
                     QString& name);
// True when candidate holds the separator; position then moves to the first blank after it
// (one past the end of the text when there is none).
bool GetTheParmsByDelim(const QString& text, const QString& candidate, qint32& position,
                        const QString& delimiter = QStringLiteral("="));

}  // namespace modParseUtils
