#pragma once
// A form of the system: its own place and size in twips, the controls made at run time by
// type name into its Controls collection, and key preview (the form sees every key before
// the control that has the focus, as virtual-key codes).
#include "Control.h"
#include "platform/win/Components.h"

#include <QDialog>
#include <QMargins>
#include <QString>
#include <memory>
#include <optional>
#include <vector>

namespace forms {

// Why a form is being unloaded, as QueryUnload hands it over.
enum UnloadMode : qint32 {
    FormControlMenu = 0,  // the user closed the window
    FormCode = 1,         // the program called Unload
    AppWindows = 2,       // the desktop session ends
    AppTaskManager = 3,   // another program asked the window to close
};

// The form's controls in the order they were made; names compare without regard to case.
class Controls {
public:
    qint32 Count() const { return qint32(m_items.size()); }
    // Error 730 when no control has the name; error 9 for an index outside 0 .. Count - 1.
    Control& Item(const QString& name) const;
    Control& Item(qint32 index) const;
    bool Contains(const QString& name) const;
    auto begin() const { return m_items.begin(); }
    auto end() const { return m_items.end(); }

private:
    friend class Form;
    std::vector<std::unique_ptr<Control>> m_items;
};

class Form : public QDialog {
    Q_OBJECT
    Q_PROPERTY(QRect wholeGeometry READ wholeGeometry WRITE placeWhole)
public:
    explicit Form(QWidget* parent = nullptr);
    ~Form() override;

    Controls& controls() { return m_controls; }
    const Controls& controls() const { return m_controls; }
    // Type names: "CommandButton", "TextBox" (several lines when multiLine), "Label",
    // "CheckBox", "Frame", "Timer", "ComboBox", "MSFlexGrid", "ListView", "TabStrip",
    // "DTPicker", "RichTextBox", "StatusBar", "ProgressBar", also as programmatic
    // identifiers ("VB.Label"). The control goes into container, or onto the form.
    // Error 727 for a name already used, error 711 for an unknown type name.
    Control& Add(const QString& typeName, const QString& name, Control* container = nullptr, bool multiLine = false);

    // Control arrays: element 0 is a control laid out like any other, usually hidden. Load
    // makes element `index` in the same container as a hidden copy of element 0's settings
    // (place, size, text, tag, tool tip, colours, font, enabled state, lock, style), last in
    // the tab order. Errors: 360 for an element already loaded, 340 for one that does not
    // exist, 362 for unloading element 0.
    Control& Load(const QString& name, qint32 index);
    void UnloadElement(const QString& name, qint32 index);
    Control& Element(const QString& name, qint32 index) const;
    // The loaded elements in index order.
    std::vector<Control*> Elements(const QString& name) const;
    // Takes a control made at run time off the form and frees it; error 730 for no such name.
    void Remove(const QString& name);

    // The place of a control in the form's tab order, from 0; setting one moves the
    // controls after it along, as the Windows rule does.
    qint32 TabIndex(const Control& control) const;
    void setTabIndex(Control& control, qint32 index);

    // Twips, in the form's font.
    double TextWidth(const QString& text) const;
    double TextHeight(const QString& text) const;

    // Twips, of the whole window as the Windows rule measures it: its frame and title bar
    // included. A window not framed yet counts the frame the last framed form was given; a
    // place or size set before its own frame is known is set again once it is, when that
    // differs, so the frame's top-left lies where it was asked to.
    double Left() const;
    double Top() const;
    double Width() const;
    double Height() const;
    void setLeft(double twips);
    void setTop(double twips);
    void setWidth(double twips);
    void setHeight(double twips);
    void Move(double left, double top, double width, double height);
    // Twips: the client area a form's design lays its controls out in, below its menu bar
    // if it has one, whatever frame the window manager then puts around it.
    void setClientSize(double width, double height);
    // Pixels, the same whole window; a window's rectangle in the Windows calls is this one.
    QRect wholeGeometry() const;
    void placeWhole(const QRect& whole);
    // Pixels: what the frame adds on each side of the client area (none before it is known).
    QMargins frameMargins() const;
    // Its own frame once it is known, else the one the last framed form was given.
    QMargins expectedFrame() const;

    // With key preview on, KeyDown, KeyPress and KeyUp are raised for keys typed in any of
    // the form's controls; a handler that sets the code to 0 keeps the key from the control.
    bool KeyPreview() const { return m_keyPreview; }
    void setKeyPreview(bool on) { m_keyPreview = on; }

    // The first show of a top-level modeless form follows the show state the program was
    // started with, so a program started hidden or minimized shows no window or an icon.
    // Error 401 when a modeless form is shown while a modal form of its component is up.
    void setVisible(bool visible) override;

    // The component that made the form; its forms are that component's loaded forms.
    win::ComponentId component() const { return m_component; }
    // Runs QueryUnload and Unloading with the given mode; unless a handler cancels, the form
    // is hidden and leaves its component's loaded forms. True when it was unloaded.
    bool Unload(UnloadMode mode = FormCode);
    bool isLoaded() const { return m_loaded; }

    // The control that has the focus inside the form, or null.
    Control* ActiveControl() const;

    // Top-most forms stay above the others; making a form not top-most puts it at the top
    // of the ordinary forms (the Windows rule), so the pair brings a form to the front.
    void setTopMost(bool top);
    bool isTopMost() const;

signals:
    // keyCode is the virtual-key code, shift the Shift 1, Ctrl 2, Alt 4 mask.
    void KeyDown(qint32& keyCode, qint32 shift);
    void KeyUp(qint32& keyCode, qint32 shift);
    // The character's code.
    void KeyPress(qint32& keyAscii);
    // A key released in one of the form's controls (after the form's own KeyUp, when it
    // previews keys); a handler that sets the code to 0 keeps the key from the control.
    void ControlKeyUp(forms::Control& control, qint32& keyCode, qint32 shift);
    // A handler that sets cancel keeps the form loaded.
    void QueryUnload(bool& cancel, qint32 unloadMode);
    void Unloading(bool& cancel);

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    bool previewKey(QEvent* event);
    bool controlKeyUp(QObject* watched, QEvent* event);
    bool askToUnload(UnloadMode mode);
    bool finishUnload();
    void load();
    Control& insertControl(const QString& typeName, const QString& name, QWidget* widget);
    void dropControl(Control& control);
    void applyTabOrder();
    void moveWhole(QPoint whole);
    void resizeWhole(QSize whole);
    void resizeClient(QSize client);
    friend bool endSession();

    Controls m_controls;
    std::vector<Control*> m_tabOrder;
    bool m_keyPreview = false;
    win::ComponentId m_component;
    bool m_loaded = false;
    bool m_unloading = false;
    // The whole size asked for while the frame was not known yet, and the client size given.
    struct SizeAwaitingFrame {
        QSize whole, client;
    };
    std::optional<SizeAwaitingFrame> m_sizeAwaitingFrame;
    // The whole window's top-left asked for while the frame was not known yet, and the
    // client's given for it.
    struct PositionAwaitingFrame {
        QPoint whole, client;
    };
    std::optional<PositionAwaitingFrame> m_positionAwaitingFrame;
};

// The loaded forms of a component, in the order they were loaded.
std::vector<Form*> loadedForms(win::ComponentId component);
std::vector<Form*> loadedForms();  // of the current component
// The first loaded form of the current component with that name (case ignored), or null.
Form* loadedForm(const QString& name);
// True while a modal form of the current component is shown.
bool modalFormShown();
// Every form of every component, top-most first, then the others from the front.
std::vector<Form*> zOrder();
// The desktop session ends: every loaded form is asked with mode 2, then unloaded. False,
// with every form still loaded, when a form refused.
bool endSession();

}  // namespace forms
