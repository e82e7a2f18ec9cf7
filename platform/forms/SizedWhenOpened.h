#pragma once
// A menu measured when it opens. Opening measures its entries and sizes it anew; the first
// resize every new widget keeps pending would instead reach it at its window's next painting
// of any part of itself at once, measuring the entries of a menu perhaps never opened.
#include <QMenu>

namespace forms {

// For a menu not opened yet.
void sizeWhenOpened(QMenu& menu);

}  // namespace forms
