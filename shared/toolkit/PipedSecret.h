#pragma once
// A secret a caller hands a program through a pipe, where no other user can read it.
#include <QString>
#include <optional>

namespace toolkit {

// Standard input when it is no terminal, without the line end that `echo` or a file's last
// line adds; none when there is no pipe or it holds nothing.
std::optional<QString> readPipedSecret();

// The text without its trailing CR and LF characters.
QString withoutLineEnd(QString text);

}  // namespace toolkit
