/*
 * Lets the dialog area call back into the editor: one object without state of its own answers
 * dialogarea::EditorFace by passing the calls on to modQuillonMT and the editor's context.
 */
#include "editor/session/DialogAreaFace.h"

#include "dialogarea/EditorFace.h"
#include "editor/session/EditorContext.h"
#include "editor/session/InsertionText.h"
#include "editor/session/modQuillonMT.h"

namespace editor {

namespace {

class DialogAreaFace final : public dialogarea::EditorFace {
public:
    trace::Context& context() override { return editorContext(); }
    void preserveInsertionText(qint16 nKeyCode, qint16 nShift) override {
        modQuillonMT::PreserveInsertionText(nKeyCode, nShift);
    }
    QString newDialogInsertionText() override { return modQuillonMT::NewDialogInsertionText(); }
    void showFormModally(QDialog& form) override { modQuillonMT::ShowFormModally(form); }
};

}  // namespace

void installDialogAreaFace() {
    // Static, so the face outlives this call, and a repeated call installs the same object.
    static DialogAreaFace face;
    dialogarea::installEditorFace(face);
}

}  // namespace editor
