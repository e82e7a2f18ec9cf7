#pragma once
// The edit window's wrapper as the window tree hands it to the highlight.
#include <memory>

namespace WindowWrapKit {
class Window;
}

class HighlightWindows {
public:
    virtual ~HighlightWindows() = default;
    virtual std::shared_ptr<WindowWrapKit::Window> NorvaneEditWindow() = 0;
};
