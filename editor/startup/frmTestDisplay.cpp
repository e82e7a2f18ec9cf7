/*
 * Shows the two texts the dialog controller publishes, each in its own box. Init subscribes to
 * both updates, and each handler passes its text to ShowText, which asks the ini switch before the
 * window appears.
 */
#include "frmTestDisplay.h"

#include "editor/session/EditorContext.h"
#include "platform/runtime/Convert.h"
#include "shared/clientutil/modQuillonClientUtils.h"
#include "shared/trace/Procedure.h"
#include "shared/trace/modAppTrace.h"

#include <QHBoxLayout>
#include <QTextEdit>

namespace editor {

frmTestDisplay::frmTestDisplay() {
    setWindowTitle(QStringLiteral("Form1"));
    auto* layout = new QHBoxLayout(this);
    m_RichTextBox1 = new QTextEdit(this);
    m_txtColumnFields = new QTextEdit(this);
    layout->addWidget(m_RichTextBox1);
    layout->addWidget(m_txtColumnFields);
}

void frmTestDisplay::Init(DialogControllerLink& objController) {
    // A second Init replaces the held subscriptions instead of adding to them.
    m_sinks.clear();
    m_sinks.push_back(objController.ColumnFieldsUpdate.subscribe([this](QString& text) { m_objController_ColumnFieldsUpdate(text); }));
    m_sinks.push_back(objController.DictationUpdateXML.subscribe([this](QString& text) { m_objController_DictationUpdateXML(text); }));
}

bool frmTestDisplay::IniEntry(const QString& sKey) {
    // A value of blanks alone trims to empty and counts as False, without reaching CBool or the
    // errors log.
    const QString value = modQuillonClientUtils::TestIniEntry(sKey).trimmed();
    if (value.isEmpty()) return false;
    try {
        return rt::CBool(value);
    } catch (const rt::Error& error) {
        modAppTrace::GlobalErrorsLog(QStringLiteral("frmTestDisplay.IniEntry"),
                                     QStringLiteral("Error %1: %2").arg(error.number()).arg(error.description()), 2);
        return false;
    }
}

void frmTestDisplay::ShowText(QTextEdit* box, const QString& sText) {
    // The switch is asked at each update; while it is off the text is dropped, not kept for later.
    if (!IniEntry(QStringLiteral("ShowTestDisplay"))) return;
    show();
    box->setPlainText(sText);
    repaint();
    if (IniEntry(QStringLiteral("ShowTestDisplayTopMost"))) setTopMost(true);
}

void frmTestDisplay::m_objController_ColumnFieldsUpdate(const QString& sText) { ShowText(m_txtColumnFields, sText); }
void frmTestDisplay::m_objController_DictationUpdateXML(const QString& sText) { ShowText(m_RichTextBox1, sText); }

}  // namespace editor
