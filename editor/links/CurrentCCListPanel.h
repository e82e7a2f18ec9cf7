#pragma once
// The contact panel ("CC:" and the dictation's contact names) that the main window stacks
// under the header dialog: made on the window the first time there are names to show, and
// taken off the window again with this object, since the panel holds the contact host it
// was made with.
#include "dialogarea/contacts/ctlCurrentCCList.h"

#include <QPointer>

class clsHeaderInstance;

namespace forms {
class Form;
}

namespace editor {

class CurrentCCListPanel {
public:
    CurrentCCListPanel(forms::Form& window, contacts::ContactHost& host) : m_window(window), m_host(host) {}
    ~CurrentCCListPanel();
    CurrentCCListPanel(const CurrentCCListPanel&) = delete;
    CurrentCCListPanel& operator=(const CurrentCCListPanel&) = delete;

    // Over the header (1) and header-summary (6) dialogs, with a current form whose contact
    // list is not empty, the panel shows the names at top (twips) and its height is the
    // result; otherwise it is hidden and takes no height.
    double Position(double sTop, qint32 nDialogType, clsHeaderInstance* form);
    // Null before the panel was first needed.
    contacts::ctlCurrentCCList* Panel() const { return m_panel; }

private:
    contacts::ctlCurrentCCList& MadePanel();

    forms::Form& m_window;
    contacts::ContactHost& m_host;
    QPointer<contacts::ctlCurrentCCList> m_panel;
};

}  // namespace editor
