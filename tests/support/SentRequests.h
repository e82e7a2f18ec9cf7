#pragma once
// The numbered requests a test's servlet received, noted for the check that every request of
// the servlet's table is sent by some client code (clientlib/tests/ClientBodiesTest.cpp):
// while QUILLON_SENT_REQUESTS names a file, each number is appended to it, one a line. Without
// it nothing is written.
#include <QByteArray>
#include <QFile>
#include <QSet>
#include <QString>

namespace testsupport {

// `entries`: the servlet's logged requests, each with its `requestNumber` (-1 for none).
template <class Entries>
void noteSentRequests(const Entries& entries) {
    const QString file = qEnvironmentVariable("QUILLON_SENT_REQUESTS");
    if (file.isEmpty()) return;
    QSet<int> numbers;
    for (const auto& entry : entries)
        if (entry.requestNumber >= 0) numbers.insert(entry.requestNumber);
    QByteArray lines;
    for (const int number : numbers) lines += QByteArray::number(number) + '\n';
    QFile out(file);
    if (out.open(QIODevice::WriteOnly | QIODevice::Append)) out.write(lines);
}

}  // namespace testsupport
