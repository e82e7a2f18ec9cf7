#pragma once
// The toolbar's designer data: its bands and tools with what a click on each does.
#include <QtGlobal>

namespace editor::toolbar {

// How a tool hands its command on: D a send to the command window and A a post to the
// add-in, both only with a dictation loaded; S a plain send, P a plain post; Focus one of
// the two tools that depend on where the focus is; None no command.
enum class Route { None, D, A, S, P, Focus };
// The mode guard: Review refuses the MT-review modes (2, 4), Create also mode 3.
enum class Guard { None, Review, Create };

struct BandRow {
    const char* name;
    const char* caption;
    qint32 openedBy;  // 0 for the strip
};

struct ToolRow {
    qint32 id;
    const char* name;
    const char* caption;
    const char* band;
    bool tagged;  // enters the button collection
    Route route;
    qint32 message;
    qint32 wParam;
    Guard guard;
    const char* guardText;  // "<action>" of the refusal
    const char* toolTip;    // null: the caption
    // Its key (ToolKeys.h) sends wParam 1, the mark of a shortcut's request, which the command
    // drops while the user's option turns that shortcut off.
    bool keyMarksShortcut = false;
};

extern const BandRow kBands[];
extern const qint32 kBandCount;
extern const ToolRow kTools[];
extern const qint32 kToolCount;

}  // namespace editor::toolbar
