#pragma once
// Key bindings of a customization context (a template): a key code bound to a command
// (a macro of the add-in), and the macros the application runs by name.
#include "Items.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <map>

namespace word {

class KeyBinding {
public:
    KeyBinding(qint32 keyCode, QString command) : KeyCode(keyCode), Command(std::move(command)) {}
    qint32 KeyCode;
    QString Command;
    qint32 KeyCategory = 2;   // 2 a macro
    // The keys in the word processor's notation ("Ctrl+Alt+F9").
    QString KeyString() const;
};

// A key code's keys in the word processor's notation ("Ctrl+Alt+F9").
QString KeyString(qint32 keyCode);
// The key code of a Qt key with its modifiers (the virtual-key code and the modifier
// bits); 0 for a modifier alone or a key without a virtual-key code.
qint32 KeyCodeOf(int qtKey, Qt::KeyboardModifiers modifiers);

class KeyBindings {
public:
    qint32 Count() const { return qint32(m_bindings.size()); }
    std::shared_ptr<KeyBinding> Item(qint32 index) const;
    // Binds the key code (which replaces a binding of that code).
    std::shared_ptr<KeyBinding> Add(qint32 keyCategory, const QString& command, qint32 keyCode);
    void ClearAll() { m_bindings.clear(); }
    // Unbinds the key code; nothing when it is not bound.
    void Remove(qint32 keyCode);
    // The command bound to a key code, or nothing.
    QString commandFor(qint32 keyCode) const;
    auto begin() const { return m_bindings.begin(); }
    auto end() const { return m_bindings.end(); }

private:
    std::vector<std::shared_ptr<KeyBinding>> m_bindings;
};

// The key bindings of a customization context, by its full name; they last with the template.
// A template's bindings are read from its key file the first time they are asked for, as
// attaching a template brings its keys (TemplateKeyFile.h).
KeyBindings& keyBindingsOf(const QString& context);

// The command a key runs: the first context (in the order given) that binds it decides;
// empty when none does.
QString commandForKey(const QStringList& contexts, qint32 keyCode);

using Macro = std::function<QVariant(const QVariantList&)>;
// Macros the running application knows, by name without regard to case.
void registerMacro(const QString& name, Macro macro);
void unregisterMacro(const QString& name);
// The names of the macros registered, as registered, in order without regard to case.
QStringList registeredMacros();
// The registered macros of a template's code: those named "<template>.<module>.<macro>".
QStringList templateMacros(const QString& templatePath);
// 4605 for a macro that does not exist.
QVariant runMacro(const QString& name, const QVariantList& arguments);

// Public procedures of a template's code, which a document the template is attached to
// answers late-bound; by the template's full name and the procedure's name, without
// regard to case. Code registered under a bare file name ("Shortcuts.dot") serves every
// template of that name: code shipped with the program, whose template file sits wherever
// the installation put it.
void registerTemplateProcedure(const QString& templatePath, const QString& name, Macro procedure);
void unregisterTemplateProcedure(const QString& templatePath, const QString& name);
// 438 when the template has no such procedure.
QVariant callTemplateProcedure(const QString& templatePath, const QString& name, const QVariantList& arguments);

}  // namespace word
