#pragma once
// The compressed form of an answer the servlet keeps as XML: an archive of one entry, which
// is what the client unpacks.
#include <QByteArray>
#include <optional>

namespace devserver {

// Empty when the archive could not be made.
std::optional<QByteArray> zippedAnswer(const QByteArray& content, const char* entryName);

}  // namespace devserver
