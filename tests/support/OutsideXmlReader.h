#pragma once
// A reader of XML that is not the system's own (libxml2's xmllint), for tests that check a
// written file as the server or another program reads it.
#include <QByteArray>
#include <QString>

namespace testsupport {

// Empty when xmllint reads `bytes` as well-formed XML; else what it said.
QString xmllintRefusal(const QByteArray& bytes);

}  // namespace testsupport
