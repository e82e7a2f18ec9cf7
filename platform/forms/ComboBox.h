#pragma once
// The combo box: an edit field over a list (Style 0), or a drop-down list whose text is
// always one of its items (Style 2). List indexes count from 0; ListIndex −1 is no item.
// ItemData keeps a 32-bit number with each item. Click is raised when the chosen item
// changes, by the user or by code; Change when the edit field's text changes; DropDown
// just before the list opens. A locked box keeps its text and list from the user.
//
// Errors: 380 for a ListIndex or Style outside the list, 381 for a List or ItemData index
// outside it, 383 for a Text a drop-down list does not hold.
#include <QComboBox>

namespace forms {

class ComboBox : public QComboBox {
    Q_OBJECT
public:
    explicit ComboBox(QWidget* parent = nullptr);

    qint32 Style() const { return isEditable() ? 0 : 2; }
    void setStyle(qint32 style);

    void AddItem(const QString& text, qint32 index = -1);
    void RemoveItem(qint32 index);
    void Clear();
    qint32 ListCount() const { return count(); }
    QString List(qint32 index) const;
    void setList(qint32 index, const QString& text);
    qint32 ItemData(qint32 index) const;
    void setItemData(qint32 index, qint32 value);
    qint32 ListIndex() const { return currentIndex(); }
    void setListIndex(qint32 index);

    QString Text() const { return currentText(); }
    void setText(const QString& text);
    qint32 SelStart() const;
    void setSelStart(qint32 start);
    qint32 SelLength() const;
    void setSelLength(qint32 length);
    QString SelText() const;

    bool Locked() const { return m_locked; }
    void setLocked(bool locked);
    // 0 for no limit.
    qint32 MaxLength() const { return m_maxLength; }
    void setMaxLength(qint32 length);

    void showPopup() override;

signals:
    void Click();
    void Change();
    void DropDown();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    void checkIndex(qint32 index) const;
    void applyEditSettings();

    bool m_locked = false;
    qint32 m_maxLength = 0;
};

}  // namespace forms
