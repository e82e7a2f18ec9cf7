#pragma once
// The date and time picker: a date shown in one of the Windows formats (0 long date,
// 1 short date, 2 time, 3 the custom pattern of CustomFormat), with a check box when
// CheckBox is set; an unchecked box means the picker holds no date (Value is empty) and
// the date behind it is shown greyed. Change is raised when the user edits the date or
// ticks the box, not when code sets them. A date typed over the shown one is taken whole
// when typing ends (Enter, or the focus leaving): the date typed, or, when the text gives
// none, a message and the date shown before; the arrow keys step a part of it, and Tab and
// Shift+Tab leave the picker.
//
// Errors: 380 for an empty Value without the check box, or a Format it does not know.
#include <QDateTime>
#include <QWidget>
#include <optional>
#include <utility>

class QCheckBox;
class QDateTimeEdit;

namespace forms {

class DatePicker : public QWidget {
    Q_OBJECT
    // Reached by name where a caller sets the format of any picker it is handed.
    Q_PROPERTY(qint32 Format READ Format WRITE setFormat)
    Q_PROPERTY(QString CustomFormat READ CustomFormat WRITE setCustomFormat)
public:
    explicit DatePicker(QWidget* parent = nullptr);

    std::optional<QDateTime> Value() const;
    void setValue(const std::optional<QDateTime>& value);
    bool CheckBox() const { return m_checkBoxShown; }
    void setCheckBox(bool on);
    qint32 Format() const { return m_format; }
    void setFormat(qint32 format);
    QString CustomFormat() const { return m_customFormat; }
    void setCustomFormat(const QString& windowsPattern);
    // The date as the picker shows it; empty while it holds none.
    QString Text() const;
    // The key now being typed was answered by code (a key that gives the date, as T gives
    // today's): it types nothing over the date given.
    void keyAnswered() { m_keyAnswered = true; }

    QDateTimeEdit* editor() const { return m_edit; }
    // Wide enough to show every date of its range whole in its format, beside its check box.
    QSize sizeHint() const override;
    QCheckBox* checkBox() const { return m_check; }

signals:
    void Change();

private:
    QString windowsPattern() const;
    void applyPattern();
    void takeUsersEdit();
    void layOut();
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Typing: the characters typed so far, shown as typed, and on Enter or when the focus
    // leaves, the date they give or a message that they give none.
    bool typeKey(const QString& text, int key);
    void endTyping();
    void typeIntoThePart(const QString& typed);
    // The keyboard to the control before or after the picker.
    void leave(bool forward);

    QCheckBox* m_check;
    QDateTimeEdit* m_edit;
    bool m_checkBoxShown = false;
    qint32 m_format = 1;
    QString m_customFormat;
    // The whole date and time; the editor holds only the parts its pattern shows.
    QDateTime m_value;
    std::optional<QString> m_typed;
    std::pair<int, int> m_typingFrom;   // where the typing began: position and selected length
    bool m_replaying = false;
    bool m_keyAnswered = false;
};

}  // namespace forms
