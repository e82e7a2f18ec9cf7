#pragma once
// A list of command or macro names ("Normal.NewMacros.ShowHeaderSummary") wide enough to
// show its longest name whole: a name cut short can be told from its neighbours by nobody.
class QListWidget;

namespace word {

// At least as wide as the longest item with the frame and a vertical scroll bar, at most
// half the screen (a wider name then scrolls sideways); called again after the list is refilled.
void showNamesWhole(QListWidget& list);

}  // namespace word
