#pragma once
// frmInstructions: the modal form that shows the dictation's MT instructions larger and
// prints them (the selection, or everything when nothing is selected).
#include "editor/panels/clsFormatMTInstructions.h"
#include "platform/forms/Form.h"

#include <functional>
#include <memory>

class QPrinter;
class QPushButton;

namespace forms {
class RichTextBox;
}

namespace editor::panels {

class frmInstructions : public forms::Form {
    Q_OBJECT
public:
    // The print dialog: false when the user cancels it. By default the system's dialog.
    using PrintDialog = std::function<bool(QPrinter& printer)>;
    explicit frmInstructions(QWidget* parent = nullptr, PrintDialog printDialog = {});
    ~frmInstructions() override;

    QString Utterance() const { return m_utterance; }
    void setUtterance(const QString& value) { m_utterance = value; }
    QString Instructions() const { return m_instructions; }
    void setInstructions(const QString& text);
    // Offered to the dialog manager's shortcut routing; the form has no Alt shortcuts.
    void DoAltShortCut(qint16 keyCode, qint16 shift);

    void cmdOK_Click();
    void cmdPrint_Click();
    void Form_KeyDown(qint32 keyCode, qint32 shift);

    forms::RichTextBox* InstructionsRTF() const { return m_rtf; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void Form_Load();
    void Form_Resize();

    PrintDialog m_printDialog;
    std::unique_ptr<clsFormatMTInstructions> m_formatter;
    QString m_utterance;
    QString m_instructions;
    forms::RichTextBox* m_rtf = nullptr;
    QPushButton* m_cmdOK = nullptr;
    QPushButton* m_cmdPrint = nullptr;
};

}  // namespace editor::panels
