#pragma once
// Ending the editor at once, after a failed start-up check: the process ends with no
// further step, no unload handling and no orderly shutdown. Tests replace the ending.
#include <functional>

namespace editor {

void EndEditorNow();

class EditorExitOverride {
public:
    explicit EditorExitOverride(std::function<void()> ending);
    ~EditorExitOverride();
    EditorExitOverride(const EditorExitOverride&) = delete;
    EditorExitOverride& operator=(const EditorExitOverride&) = delete;

private:
    std::function<void()> m_previous;
};

}  // namespace editor
