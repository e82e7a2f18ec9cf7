/*
 * Fills a combo box with owners, storing each ID as item data behind the name, and selects by that
 * ID.
 */
#include "ComboBoxExtension.h"

#include "OwnerList.h"

ComboBoxExtension::ComboBoxExtension(QWidget* parent) : QComboBox(parent) {
    // activated is emitted for user choices, not for setCurrentIndex.
    connect(this, &QComboBox::activated, this, [this] { emit SelectionChange(); });
}

void ComboBoxExtension::Clear() { clear(); }

void ComboBoxExtension::LoadItems(const clsOwnerList& owners) {
    for (const clsOwnerList::Owner& owner : owners.owners()) addItem(owner.name, owner.id);
    // Adding to an empty box selects its first item; this undoes it.
    setCurrentIndex(-1);
}

void ComboBoxExtension::ResetSelection() { setCurrentIndex(-1); }

QString ComboBoxExtension::SelectedValue() const { return currentIndex() < 0 ? QString() : currentData().toString(); }

void ComboBoxExtension::setSelectedValue(const QString& ownerID) { setCurrentIndex(findData(ownerID)); }

void ComboBoxExtension::focusInEvent(QFocusEvent* event) {
    QComboBox::focusInEvent(event);
    emit gotFocus();
}
