/*
 * Ends the process at once, or runs the replacement an EditorExitOverride has set; nested
 * overrides must be destroyed in reverse order.
 */
#include "EditorExit.h"

#include <cstdio>
#include <cstdlib>

namespace editor {

namespace {
std::function<void()>& ending() {
    static std::function<void()> current;
    return current;
}
}  // namespace

void EndEditorNow() {
    if (ending()) {
        ending()();
        return;
    }
    // _Exit need not flush open streams.
    std::fflush(nullptr);
    std::_Exit(0);
}

EditorExitOverride::EditorExitOverride(std::function<void()> replacement) : m_previous(std::move(ending())) {
    ending() = std::move(replacement);
}

EditorExitOverride::~EditorExitOverride() { ending() = std::move(m_previous); }

}  // namespace editor
