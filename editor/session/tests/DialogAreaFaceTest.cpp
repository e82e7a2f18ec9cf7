// This program does not link the installed face: the first test sees the dialog area without one.
#include "dialogarea/EditorFace.h"
#include "editor/session/DialogAreaFace.h"
#include "editor/session/EditorContext.h"
#include "platform/runtime/Error.h"

#include <gtest/gtest.h>

TEST(DialogAreaFace, WithoutTheEditorsFaceTheAreaFailsWithError91) {
    try {
        dialogarea::areaContext();
        FAIL() << "no error";
    } catch (const rt::Error& e) {
        EXPECT_EQ(e.number(), 91);
    }
}

TEST(DialogAreaFace, TheAreaTracesUnderTheEditorsOwnContextAfterAnyNumberOfInstalls) {
    editor::installDialogAreaFace();
    trace::Context& first = dialogarea::areaContext();
    editor::installDialogAreaFace();
    EXPECT_EQ(&first, &editor::editorContext());
    EXPECT_EQ(&dialogarea::areaContext(), &editor::editorContext());
}
