#pragma once
// Form geometry is kept in twips (1440 to the inch) as the forms were laid out; Qt gets
// pixels of the primary screen's logical resolution (15 twips to the pixel at 96 dpi).
#include <QtGlobal>

namespace forms {

double twipsPerPixel();
int toPixels(double twips);
double toTwips(int pixels);

}  // namespace forms
