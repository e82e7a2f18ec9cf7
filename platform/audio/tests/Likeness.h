#pragma once
// How alike two runs of samples sound, for the tests that find in what was played where a
// word's opening is heard: measured on the samples alone, apart from the player's own search.
#include <QtGlobal>
#include <algorithm>
#include <cmath>
#include <vector>

namespace audiotest {

// The played samples from `at` on and the source's from `from` on, over `length` samples (as
// many as both hold): their normalised cross-correlation, 1 where they are the same.
inline double likeness(const std::vector<qint16>& played, qint64 at, const std::vector<qint16>& source, qint64 from,
                       qint64 length) {
    length = std::min({length, qint64(played.size()) - at, qint64(source.size()) - from});
    double both = 0, heard = 0, own = 0;
    for (qint64 i = 0; i < length; ++i) {
        const double x = source[size_t(from + i)], y = played[size_t(at + i)];
        both += x * y, heard += y * y, own += x * x;
    }
    return heard > 0 && own > 0 ? both / std::sqrt(heard * own) : 0;
}

}  // namespace audiotest
