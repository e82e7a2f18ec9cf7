#pragma once
// The names of the 256 keyboard codes (the scan code, 128 added for an extended key) that
// describe a recorded keystroke: the key's constant name, or x'hh' for a code without one.
#include <QString>
#include <QStringList>

namespace recorder {

QStringList buildKeyNameTable();

}  // namespace recorder
