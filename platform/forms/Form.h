#pragma once
// A form of the system: its own place and size in twips, the controls made at run time by
// type name into its Controls collection, and key preview (the form sees every key before
// the control that has the focus, as virtual-key codes).
#include "Control.h"

#include <QDialog>
#include <QString>
#include <memory>
#include <vector>

namespace forms {

// The form's controls in the order they were made; names compare without regard to case.
class Controls {
public:
    qint32 Count() const { return qint32(m_items.size()); }
    // Error 730 when no control has the name; error 9 for an index outside 0 .. Count - 1.
    Control& Item(const QString& name) const;
    Control& Item(qint32 index) const;
    auto begin() const { return m_items.begin(); }
    auto end() const { return m_items.end(); }

private:
    friend class Form;
    std::vector<std::unique_ptr<Control>> m_items;
};

class Form : public QDialog {
    Q_OBJECT
public:
    explicit Form(QWidget* parent = nullptr);
    ~Form() override;

    Controls& controls() { return m_controls; }
    const Controls& controls() const { return m_controls; }
    // Type names: "CommandButton", "TextBox" (several lines when multiLine), "Label",
    // "CheckBox", "Frame", "Timer". The control goes into container, or onto the form.
    // Error 727 for a name already used, error 711 for an unknown type name.
    Control& Add(const QString& typeName, const QString& name, Control* container = nullptr, bool multiLine = false);

    // Twips.
    double Left() const;
    double Top() const;
    double Width() const;
    double Height() const;
    void setLeft(double twips);
    void setTop(double twips);
    void setWidth(double twips);
    void setHeight(double twips);

    // With key preview on, KeyDown, KeyPress and KeyUp are raised for keys typed in any of
    // the form's controls; a handler that sets the code to 0 keeps the key from the control.
    bool KeyPreview() const { return m_keyPreview; }
    void setKeyPreview(bool on) { m_keyPreview = on; }

    // The first show of a top-level modeless form follows the show state the program was
    // started with, so a program started hidden or minimized shows no window or an icon.
    void setVisible(bool visible) override;

signals:
    // keyCode is the virtual-key code, shift the Shift 1, Ctrl 2, Alt 4 mask.
    void KeyDown(qint32& keyCode, qint32 shift);
    void KeyUp(qint32& keyCode, qint32 shift);
    // The character's code.
    void KeyPress(qint32& keyAscii);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool previewKey(QEvent* event);

    Controls m_controls;
    bool m_keyPreview = false;
};

}  // namespace forms
