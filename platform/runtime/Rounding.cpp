#include "Rounding.h"

#include "Error.h"

#include <QString>
#include <algorithm>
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
    const double product = value * scale;
    if (!std::isfinite(product)) return value;
    // Scaling leaves binary noise (2.345 * 100 = 234.49999999999997); a half is judged on the
    // fifteen significant digits the value shows. Those differ from the product by at most
    // 5.2e-15 of it, so a product farther from a half rounds the same way at once.
    const double fromHalf = std::fabs(std::fabs(product - std::trunc(product)) - 0.5);
    if (fromHalf > 1e-13 * std::max(1.0, std::fabs(product))) return roundHalfEven(product) / scale;
    const double scaled = QString::number(product, 'g', 15).toDouble();
    if (!std::isfinite(scaled)) return value;
    return roundHalfEven(scaled) / scale;
}

}  // namespace rt
