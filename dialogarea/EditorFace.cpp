/*
 * Keeps one bare pointer to the installed editor; a later install replaces it, and ownership stays
 * outside.
 */
#include "dialogarea/EditorFace.h"

#include "platform/runtime/Error.h"

namespace dialogarea {

namespace {
EditorFace* installed = nullptr;
}

void installEditorFace(EditorFace& face) { installed = &face; }

EditorFace& editorFace() {
    if (!installed) rt::raise(91);
    return *installed;
}

}  // namespace dialogarea
