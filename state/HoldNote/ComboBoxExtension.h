#pragma once
// The owner combo box of the pending-note dialog: a list of owners shown by name and
// chosen by ID. Only a choice the user makes raises SelectionChange.
#include <QComboBox>

class clsOwnerList;

class ComboBoxExtension : public QComboBox {
    Q_OBJECT
public:
    explicit ComboBoxExtension(QWidget* parent = nullptr);

    void Clear();
    void LoadItems(const clsOwnerList& owners);
    qint32 ItemCount() const { return qint32(count()); }
    void ResetSelection();
    // The chosen owner's ID; "" when none is chosen. "-1" (or an unknown ID) chooses none.
    QString SelectedValue() const;
    void setSelectedValue(const QString& ownerID);

signals:
    void gotFocus();
    void SelectionChange();

protected:
    void focusInEvent(QFocusEvent* event) override;
};
