#pragma once
// clsKeyBinding: one shortcut of the add-in's shortcut template as the editor reads it from
// KeyBindings.xml. clsKeyBindings: the bindings keyed by their key strings, without regard
// to letter case, in the order of adding.
#include <QList>
#include <QString>
#include <QVariant>
#include <QtGlobal>
#include <memory>

namespace editor::panels {

class clsKeyBinding {
public:
    QString KeyString() const { return m_keyString; }
    void setKeyString(const QString& value) { m_keyString = value; }
    // The word-processor command of the shortcut; kept, not used by the editor.
    QString Macro() const { return m_macro; }
    void setMacro(const QString& value) { m_macro = value; }
    qint32 Message() const { return m_message; }
    void setMessage(qint32 value) { m_message = value; }
    bool SetFocusOnWord() const { return m_setFocusOnWord; }
    void setSetFocusOnWord(bool value) { m_setFocusOnWord = value; }
    bool IsAddinMessage() const { return m_isAddinMessage; }
    void setIsAddinMessage(bool value) { m_isAddinMessage = value; }

private:
    QString m_keyString;
    QString m_macro;
    qint32 m_message = 0;
    bool m_setFocusOnWord = false;
    bool m_isAddinMessage = false;
};

class clsKeyBindings {
public:
    using Binding = std::shared_ptr<clsKeyBinding>;

    // Stores the binding under its key string; a key already present raises 457.
    Binding Add(const Binding& binding);
    qint32 Count() const { return qint32(m_bindings.size()); }
    // The argument is always taken as a key: the number 1 finds the key "1". A missing key
    // raises 5.
    Binding item(const QVariant& indexOrKey) const;
    // The bindings in the order of adding.
    const QList<Binding>& NewEnum() const { return m_bindings; }
    // A number removes the binding at that position (from 1), a text the one under that key;
    // a missing one raises 9 or 5.
    void Remove(const QVariant& indexOrKey);

private:
    qsizetype indexOfKey(const QString& key) const;
    QList<Binding> m_bindings;
};

}  // namespace editor::panels
