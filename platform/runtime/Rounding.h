#pragma once
// Rounding by the runtime's rule: halves go to the even neighbour.
#include <QtGlobal>

namespace rt {

// Nearest whole number; 2.5 gives 2, 3.5 gives 4, -2.5 gives -2.
double roundHalfEven(double value);

// Rounds to the given number of decimals (0 to 22), halves to even; error 5 outside that.
double Round(double value, int decimals = 0);

}  // namespace rt
