#pragma once
// ctlMTInstruction: the strip on the main window that shows the dictation's MT
// instructions formatted, a "NEW!" mark when they are new and the icon that opens the
// instructions form. While it holds instructions it hands the keyboard focus straight back
// to the document.
#include "editor/panels/PanelLinks.h"
#include "editor/panels/clsFormatMTInstructions.h"

#include <QWidget>
#include <memory>

class QLabel;

namespace forms {
class RichTextBox;
}

namespace editor::panels {

class ctlMTInstruction : public QWidget {
    Q_OBJECT
public:
    explicit ctlMTInstruction(InstructionPanelHost& host, QWidget* parent = nullptr);
    ~ctlMTInstruction() override;

    bool HasInstructions() const;
    QString Instruction() const { return m_instruction; }
    void setInstruction(const QString& text);
    // Takes effect at the next setInstruction.
    bool IsNewInstruction() const { return m_isNewInstruction; }
    void setIsNewInstruction(bool value) { m_isNewInstruction = value; }

    void Image1_Click();
    void RTBInstruction_GotFocus();
    void UserControl_KeyDown(qint16 keyCode, qint16 shift);

    forms::RichTextBox* RTBInstruction() const { return m_rtb; }
    QLabel* LblNew() const { return m_lblNew; }
    QLabel* Image1() const { return m_image; }
    // The controls' places in twips, as the panel keeps them.
    struct Place {
        qint32 left, top, width, height;
    };
    Place RTBPlace() const { return m_rtbPlace; }
    Place ImagePlace() const { return m_imagePlace; }
    Place NewPlace() const { return m_newPlace; }
    qint32 WidthTwips() const { return m_width; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void apply(QWidget* widget, const Place& place);

    InstructionPanelHost& m_host;
    std::unique_ptr<clsFormatMTInstructions> m_formatter;
    QString m_instruction;
    bool m_isNewInstruction = false;
    forms::RichTextBox* m_rtb = nullptr;
    QLabel* m_lblNew = nullptr;
    QLabel* m_image = nullptr;
    Place m_rtbPlace{840, 0, 14295, 975};
    Place m_newPlace{0, 480, 615, 255};
    Place m_imagePlace{600, 480, 240, 240};
    qint32 m_width = 15360;
};

}  // namespace editor::panels
