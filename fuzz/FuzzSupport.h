#pragma once
// What every fuzz target shares: the process set up as the tests set it up (a Qt core
// application, en_US, a private data home, scripted answers to every box), the input as
// text, and the report of a broken round trip.
#include <QByteArray>
#include <QString>

#include <cstddef>
#include <cstdint>

namespace fuzzsupport {

// Once per process; every target calls it first.
void initialise();

// A private folder of the process for files a target writes.
QString scratchFolder();
// The path of a file below it (folders made as needed) holding the content; "" when it
// cannot be written.
QString scratchFile(const QString& name, const QByteArray& content);

inline QByteArray bytes(const uint8_t* data, size_t size) {
    return QByteArray(reinterpret_cast<const char*>(data), qsizetype(size));
}
inline QString text(const uint8_t* data, size_t size) { return QString::fromUtf8(bytes(data, size)); }

// A finding that is no crash (a value that does not survive a write, markup that does not
// read back): said on standard error, then the process aborts so the fuzzer keeps the input.
[[noreturn]] void finding(const char* what, const QString& expected, const QString& actual);

// Checks one round trip.
inline void expectSame(const char* what, const QString& expected, const QString& actual) {
    if (expected != actual) finding(what, expected, actual);
}

}  // namespace fuzzsupport
