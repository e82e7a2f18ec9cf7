#include "Rounding.h"

#include "Error.h"

#include <QString>
#include <cmath>

namespace rt {

double roundHalfEven(double value) {
    const double nearest = std::round(value);  // halves away from zero
    if (std::fabs(value - std::trunc(value)) == 0.5) return 2.0 * std::round(value / 2.0);
    return nearest;
}

double Round(double value, int decimals) {
    if (decimals < 0 || decimals > 22) raise(err::InvalidProcedureCall);
    if (decimals == 0) return roundHalfEven(value);
    const double scale = std::pow(10.0, decimals);
    // Scaling leaves binary noise (2.345 * 100 = 234.49999999999997); a half is judged on the
    // fifteen significant digits the value shows.
    const double scaled = QString::number(value * scale, 'g', 15).toDouble();
    if (!std::isfinite(scaled)) return value;
    return roundHalfEven(scaled) / scale;
}

}  // namespace rt
