#pragma once
// What the dialog area takes of the editor it serves: the editor's component (trace identity
// and module state), the insertion text of the key that opened a dialog, and the showing of a
// modal form. The editor installs it before it makes any dialog.
#include "shared/trace/Context.h"

#include <QString>
#include <QtGlobal>

class QDialog;

namespace dialogarea {

class EditorFace {
public:
    virtual ~EditorFace() = default;
    virtual trace::Context& context() = 0;
    virtual void preserveInsertionText(qint16 nKeyCode, qint16 nShift) = 0;
    virtual QString newDialogInsertionText() = 0;
    // Returns once the form is hidden.
    virtual void showFormModally(QDialog& form) = 0;
};

void installEditorFace(EditorFace& face);
// Error 91 when none is installed, as an unset object is elsewhere.
EditorFace& editorFace();
// The context every procedure of the dialog area traces under: the editor's own.
inline trace::Context& areaContext() { return editorFace().context(); }

}  // namespace dialogarea
