/*
 * Shows or hides the contact names under the header dialog and tells the layout how much height
 * they take. Position decides from the dialog type and the form's list, and calls MadePanel only
 * when there are names, so a dictation without contacts creates no control.
 */
#include "CurrentCCListPanel.h"

#include "dialogarea/contacts/ctlContacts.h"
#include "dialogarea/contacts/ctlCurrentCCList.h"
#include "dialogarea/header/clsHeaderInstance.h"
#include "editor/session/EditorContext.h"
#include "platform/forms/Form.h"
#include "platform/runtime/Error.h"
#include "shared/trace/Procedure.h"

#include <QLineEdit>

using trace::Procedure;

namespace editor {

namespace {
const QString kPanelName = QStringLiteral("CurrentCCList");

bool showsContacts(qint32 nDialogType) {
    return nDialogType == header::kDialogTypeHeader || nDialogType == header::kDialogTypeHeaderSummary;
}
}  // namespace

CurrentCCListPanel::~CurrentCCListPanel() {
    // The QPointer is already null if the window destroyed the widget first; then there is nothing
    // to remove.
    if (m_panel) m_window.Remove(kPanelName);
}

contacts::ctlCurrentCCList& CurrentCCListPanel::MadePanel() {
    if (m_panel) return *m_panel;
    // Registered again so that the panel is made with this host, whoever registered last.
    contacts::registerContactControls(m_host);
    forms::Control& extender = m_window.Add(QString::fromLatin1(contacts::ctlCurrentCCList::kClassName), kPanelName);
    auto* panel = dynamic_cast<contacts::ctlCurrentCCList*>(extender.widget());
    if (!panel) rt::raise(rt::err::TypeMismatch);
    // Stays hidden until Position has set the names and the top.
    panel->hide();
    panel->SetExtender(extender);
    extender.setLeft(0);
    extender.setTop(0);
    // Twips: at 15 to the pixel, 827 by 33 pixels.
    extender.setWidth(12405);
    extender.setHeight(495);
    m_panel = panel;
    return *panel;
}

double CurrentCCListPanel::Position(double sTop, qint32 nDialogType, clsHeaderInstance* form) {
    Procedure proc(editorContext(), QStringLiteral("frmContainer.PositionContactList"));
    return proc.logged([&] {
        const QString names = showsContacts(nDialogType) && form ? form->CurrentContactList() : QString();
        if (names.isEmpty()) {
            if (m_panel) m_panel->hide();
            // Written 0.0 because both returns of the lambda must deduce the same type.
            return 0.0;
        }
        contacts::ctlCurrentCCList& panel = MadePanel();
        if (!panel.Initialized()) panel.Init();
        panel.NameList()->setText(names);
        forms::Control& extender = *panel.ControlExtender();
        extender.setTop(sTop);
        panel.show();
        panel.raise();
        return extender.Height();
    });
}

}  // namespace editor
