#pragma once
// What a file answer really holds: the server sometimes sends its error document with a
// success status, and such a file must not stand as the file that was asked for.
#include <QString>

#include <optional>

namespace clientlib {

// The server's error text when the file at path is an error document (the file is then
// removed); none when it is the answer asked for.
std::optional<QString> serverErrorIn(const QString& path);

}  // namespace clientlib
