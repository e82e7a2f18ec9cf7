#pragma once
// How long a dictation's audio runs, read from the SPHERE header it is stored with.
#include <QByteArray>
#include <optional>

namespace devserver {

// The milliseconds the header's sample count and rate make, none for audio without them.
std::optional<qint64> audioMilliseconds(const QByteArray& audio);

}  // namespace devserver
