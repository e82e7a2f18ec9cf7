#pragma once
// frmTestDisplay: a diagnostic window bound to the dialog controller. It stays hidden
// unless QuillonTest.ini of the application folder switches it on (ShowTestDisplay); then
// it shows the last header update's XML and the header grid's column fields.
#include "editor/session/EditorLinks.h"
#include "platform/forms/Form.h"

#include <vector>

class QTextEdit;

namespace editor {

class frmTestDisplay : public forms::Form {
    Q_OBJECT
public:
    frmTestDisplay();
    void Init(DialogControllerLink& objController);
    // A test switch: empty is False; True/False in any case or a number; anything else is
    // logged and counts as False.
    static bool IniEntry(const QString& sKey);
    void m_objController_ColumnFieldsUpdate(const QString& sText);
    void m_objController_DictationUpdateXML(const QString& sText);
    QTextEdit* txtColumnFields() const { return m_txtColumnFields; }
    QTextEdit* RichTextBox1() const { return m_RichTextBox1; }

private:
    void ShowText(QTextEdit* box, const QString& sText);
    QTextEdit* m_txtColumnFields;
    QTextEdit* m_RichTextBox1;
    std::vector<com::Subscription> m_sinks;
};

}  // namespace editor
