/*
 * Wraps QComboBox so that the chosen item, the edit text and the Click and Change signals follow
 * the rules in the header. Every change of the current index raises Click, so code that only drops
 * the choice because the text no longer matches blocks signals while it does so. Lock and length
 * limit are kept in members and pushed into the edit field by applyEditSettings, which must run
 * after each change of style or setting.
 */
#include "ComboBox.h"

#include "platform/runtime/Error.h"

#include <QKeyEvent>
#include <QLineEdit>

namespace forms {
namespace {

constexpr qint32 invalidArrayIndex = 381;
constexpr qint32 propertyReadOnly = 383;
constexpr int noLimit = 32767;

}  // namespace

ComboBox::ComboBox(QWidget* parent) : QComboBox(parent) {
    // Pressing Enter in the edit field must not add the typed text to the list.
    setInsertPolicy(QComboBox::NoInsert);
    setEditable(true);
    applyEditSettings();
    connect(this, &QComboBox::currentIndexChanged, this, [this] { emit Click(); });
}

void ComboBox::setStyle(qint32 style) {
    if (style != 0 && style != 2) rt::raise(rt::err::InvalidPropertyValue);
    setEditable(style == 0);
    applyEditSettings();
}

// A new edit field comes with each switch to Style 0; it takes the box's settings.
void ComboBox::applyEditSettings() {
    QLineEdit* edit = lineEdit();
    if (!edit) return;
    edit->setReadOnly(m_locked);
    edit->setMaxLength(m_maxLength > 0 ? m_maxLength : noLimit);
    // This runs again on the same edit field for each setting changed; without the disconnect, one
    // keystroke would raise Change several times.
    disconnect(edit, &QLineEdit::textEdited, this, nullptr);
    connect(edit, &QLineEdit::textEdited, this, [this](const QString& text) {
        // Typed text that is not the chosen item's leaves no item chosen.
        if (currentIndex() >= 0 && itemText(currentIndex()) != text) {
            // Setting the index to -1 also empties the edit field, so the typed text is put back
            // afterwards. Change is raised once the blocker is gone.
            const QSignalBlocker blocker(this);
            setCurrentIndex(-1);
            setEditText(text);
        }
        emit Change();
    });
}

void ComboBox::checkIndex(qint32 index) const {
    if (index < 0 || index >= count()) rt::raise(invalidArrayIndex, QStringLiteral("Invalid property array index"));
}

void ComboBox::AddItem(const QString& text, qint32 index) {
    if (index < -1 || index > count()) rt::raise(rt::err::InvalidProcedureCall);
    // QComboBox chooses the first item put into an empty list by itself, so text and choice are
    // noted before the insert to be restored after it.
    const QString typed = currentText();
    const bool noneChosen = currentIndex() < 0;
    insertItem(index < 0 ? count() : index, text);
    if (noneChosen && currentIndex() >= 0) {  // an item added chooses nothing and keeps what was typed
        const QSignalBlocker blocker(this);
        setCurrentIndex(-1);
        if (isEditable()) setEditText(typed);
    }
}

void ComboBox::RemoveItem(qint32 index) {
    if (index < 0 || index >= count()) rt::raise(rt::err::InvalidProcedureCall);
    removeItem(index);
}

void ComboBox::Clear() { clear(); }

QString ComboBox::List(qint32 index) const {
    checkIndex(index);
    return itemText(index);
}

void ComboBox::setList(qint32 index, const QString& text) {
    checkIndex(index);
    setItemText(index, text);
}

qint32 ComboBox::ItemData(qint32 index) const {
    checkIndex(index);
    // An item that was never given a number reads as 0.
    return itemData(index).toInt();
}

void ComboBox::setItemData(qint32 index, qint32 value) {
    checkIndex(index);
    // The qualified name is needed: an unqualified call would find this method again and recurse
    // without end.
    QComboBox::setItemData(index, value);
}

void ComboBox::setListIndex(qint32 index) {
    if (index < -1 || index >= count()) rt::raise(rt::err::InvalidPropertyValue);
    setCurrentIndex(index);
}

void ComboBox::setText(const QString& text) {
    if (!isEditable()) {
        // MatchFixedString ignores case, so "north" chooses an item "North". Click follows from
        // the index change, and Change is not raised on this path.
        const int match = findText(text, Qt::MatchFixedString);
        if (match < 0) rt::raise(propertyReadOnly, QStringLiteral("'Text' property is read-only"));
        setCurrentIndex(match);
        return;
    }
    // Setting the same text again raises no Change.
    if (text == currentText()) return;
    if (currentIndex() >= 0 && itemText(currentIndex()) != text) {
        const QSignalBlocker blocker(this);
        setCurrentIndex(-1);
    }
    setEditText(text);
    emit Change();
}

qint32 ComboBox::SelStart() const {
    const QLineEdit* edit = lineEdit();
    if (!edit) return 0;
    // selectionStart is -1 without a selection, so the cursor's place stands in for it.
    return edit->hasSelectedText() ? edit->selectionStart() : edit->cursorPosition();
}

void ComboBox::setSelStart(qint32 start) {
    // Moving the cursor drops any selection, so SelStart has to be set before SelLength.
    if (QLineEdit* edit = lineEdit()) edit->setCursorPosition(std::clamp(start, 0, qint32(edit->text().size())));
}

qint32 ComboBox::SelLength() const {
    const QLineEdit* edit = lineEdit();
    return edit ? qint32(edit->selectedText().size()) : 0;
}

void ComboBox::setSelLength(qint32 length) {
    QLineEdit* edit = lineEdit();
    if (!edit) return;
    const qint32 start = SelStart();
    // In a text of 10 characters with start 7, a length of 5 is cut to 3.
    edit->setSelection(start, std::clamp(length, 0, qint32(edit->text().size()) - start));
}

QString ComboBox::SelText() const { return lineEdit() ? lineEdit()->selectedText() : QString(); }

void ComboBox::setLocked(bool locked) {
    m_locked = locked;
    applyEditSettings();
}

void ComboBox::setMaxLength(qint32 length) {
    if (length < 0) rt::raise(rt::err::InvalidPropertyValue);
    m_maxLength = length;
    applyEditSettings();
}

void ComboBox::showPopup() {
    if (m_locked) return;
    emit DropDown();
    QComboBox::showPopup();
}

void ComboBox::keyPressEvent(QKeyEvent* event) {
    const bool changesChoice =
        event->key() == Qt::Key_Up || event->key() == Qt::Key_Down || event->key() == Qt::Key_PageUp || event->key() == Qt::Key_PageDown;
    // A locked box with an edit field still passes other keys on, so the cursor can move in the
    // read-only text; a locked drop-down list takes none.
    if (m_locked && (changesChoice || !isEditable())) return;
    QComboBox::keyPressEvent(event);
}

void ComboBox::wheelEvent(QWheelEvent* event) {
    if (!m_locked) QComboBox::wheelEvent(event);
}

}  // namespace forms
