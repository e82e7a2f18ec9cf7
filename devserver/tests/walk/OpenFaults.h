#pragma once
// The faults the walk finds that are known and not yet mended, each with what is left; the walk
// prints them and fails on every other. A row goes once its fault is mended: the walk then fails
// on any of its faults again.
#include <QRegularExpression>
#include <QString>

namespace devserver::walk {

struct OpenFault {
    const char* pattern;  // matched against the fault as the walk words it
    const char* left;
};

inline constexpr OpenFault kOpenFaults[] = {
    {R"(^request 9 \(server time, mode 0\) .*: answered otherwise than the client's spelling; changed nothing$)",
     "the walk's own: the server time's answer is the clock, which moves on between two sends"},
};

inline const OpenFault* openFaultOf(const QString& fault) {
    for (const OpenFault& open : kOpenFaults)
        if (QRegularExpression(QString::fromLatin1(open.pattern)).match(fault).hasMatch()) return &open;
    return nullptr;
}

}  // namespace devserver::walk
