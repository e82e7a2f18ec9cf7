#pragma once
// A control made at run time by its type name, with the place and size of the form's
// layout in twips (relative to its container), its Tag and its text or caption.
#include <QPlainTextEdit>
#include <QString>

class QWidget;

namespace forms {

// A text box of several lines with a vertical scroll bar and an optional length limit; Tab
// moves on to the next control.
class TextArea : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit TextArea(QWidget* parent = nullptr);
    // 0 for no limit; longer text is cut at the limit.
    void setMaxLength(int length);
    int maxLength() const { return m_maxLength; }

private:
    void enforceLimit();
    int m_maxLength = 0;
};

class Control {
public:
    // widget is null for a control without a window of its own (a timer).
    Control(QString name, QString typeName, QWidget* widget);

    const QString& Name() const { return m_name; }
    const QString& TypeName() const { return m_typeName; }
    // The element's index in its control array; -1 for a control that is in none.
    qint32 Index() const { return m_index; }
    QString Tag;
    QWidget* widget() const { return m_widget; }
    template <class W>
    W* as() const {
        return qobject_cast<W*>(m_widget);
    }

    // Twips. A control without a window has a place but no size: Width and Height
    // raise error 438 on it.
    double Left() const { return m_left; }
    double Top() const { return m_top; }
    double Width() const;
    double Height() const;
    void setLeft(double twips);
    void setTop(double twips);
    void setWidth(double twips);
    void setHeight(double twips);
    void setGeometry(double left, double top, double width, double height);

    // The text of a text box or combo box, the caption of a label, button, check box or
    // frame; error 438 on other controls.
    bool hasText() const;
    QString Text() const;
    void setText(const QString& text);

    // A text box whose characters show as this one (a password box); empty shows them.
    QString PasswordChar() const;
    void setPasswordChar(const QString& character);

    // 0 brings the control in front of its siblings, 1 behind them.
    void ZOrder(qint32 position = 0);

    // Colours as Colors.h writes them: the text's and the background's.
    qint64 ForeColor() const;
    void setForeColor(qint64 color);
    qint64 BackColor() const;
    void setBackColor(qint64 color);
    // A text box without a border (0) or with one (1); error 438 on other controls.
    qint32 BorderStyle() const;
    void setBorderStyle(qint32 style);
    // A locked text box or combo box keeps its text from the user; error 438 on others.
    bool Locked() const;
    void setLocked(bool locked);
    // A control that is no tab stop is passed over by the Tab key but still takes a click.
    bool TabStop() const;
    void setTabStop(bool stop);
    // A check box's caption right of the box (0) or left of it (1); error 438 on others.
    qint32 Alignment() const;
    void setAlignment(qint32 alignment);

private:
    friend class Form;
    void place();

    QString m_name, m_typeName;
    qint32 m_index = -1;
    QString m_passwordChar;
    QWidget* m_widget;
    double m_left = 0, m_top = 0, m_width = 0, m_height = 0;
};

}  // namespace forms
