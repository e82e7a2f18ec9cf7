/*
 * Keeps the process-wide tables behind keyboard commands and macros called by name. A key press
 * becomes a numeric code, commandForKey looks that code up through the contexts in order, and
 * runMacro calls a command by its name. Template procedures have a table of their own, keyed by
 * template and name. Keys of all tables are lower-cased, so every lookup must lower-case too.
 */
#include "KeyBindings.h"

#include "TemplateKeyFile.h"
#include "platform/win/Input.h"

#include <QFileInfo>

namespace word {
namespace {
// The word processor's modifier bits above the virtual-key code.
constexpr qint32 kControl = 512, kShift = 256, kAlt = 1024;

// Function-local, so the table exists as soon as anything first asks for it, even during static
// initialisation elsewhere.
std::map<QString, KeyBindings>& contexts() {
    static std::map<QString, KeyBindings> all;
    return all;
}
// Keeps the name as registered, since the map key has lost its case.
struct NamedMacro {
    QString name;
    Macro macro;
};
std::map<QString, NamedMacro>& macros() {
    static std::map<QString, NamedMacro> all;
    return all;
}
}  // namespace

QString KeyBinding::KeyString() const { return word::KeyString(KeyCode); }

// The modifiers come in a fixed order whatever way the code was built. 1656 is 1024 + 512 + 120,
// and 120 is 0x78, giving "Ctrl+Alt+F9".
QString KeyString(qint32 keyCode) {
    QStringList parts;
    if (keyCode & kControl) parts << QStringLiteral("Ctrl");
    if (keyCode & kShift) parts << QStringLiteral("Shift");
    if (keyCode & kAlt) parts << QStringLiteral("Alt");
    const qint32 key = keyCode & 0xFF;
    // Function keys run from F1 at 0x70 to F24 at 0x87. Digits and capitals equal their character
    // codes; any other key is shown as its number.
    if (key >= 0x70 && key <= 0x87) parts << QStringLiteral("F%1").arg(key - 0x6F);
    else if ((key >= '0' && key <= '9') || (key >= 'A' && key <= 'Z')) parts << QString(QChar(key));
    else parts << QString::number(key);
    return parts.join(QChar('+'));
}

// Ctrl+Shift with virtual key 75 gives 75 + 512 + 256 = 843. The Meta modifier has no bit and is
// left out.
qint32 KeyCodeOf(int qtKey, Qt::KeyboardModifiers modifiers) {
    if (qtKey == Qt::Key_Shift || qtKey == Qt::Key_Control || qtKey == Qt::Key_Alt || qtKey == Qt::Key_Meta ||
        qtKey == Qt::Key_AltGr)
        return 0;
    const qint32 key = win::virtualKeyFromQtKey(qtKey, modifiers);
    if (key == 0) return 0;
    return key | (modifiers & Qt::ControlModifier ? kControl : 0) | (modifiers & Qt::ShiftModifier ? kShift : 0) |
           (modifiers & Qt::AltModifier ? kAlt : 0);
}

std::shared_ptr<KeyBinding> KeyBindings::Item(qint32 index) const {
    if (index < 1 || index > Count()) rt::raise(err::RequestedMemberMissing, QStringLiteral("The requested member of the collection does not exist."));
    return m_bindings[size_t(index - 1)];
}

std::shared_ptr<KeyBinding> KeyBindings::Add(qint32 keyCategory, const QString& command, qint32 keyCode) {
    // Erasing first keeps one binding per code. The new one goes to the end, so indexes of later
    // bindings shift; a caller still holding the old object keeps it, unbound.
    std::erase_if(m_bindings, [&](const auto& b) { return b->KeyCode == keyCode; });
    auto binding = std::make_shared<KeyBinding>(keyCode, command);
    binding->KeyCategory = keyCategory;
    m_bindings.push_back(binding);
    return binding;
}

void KeyBindings::Remove(qint32 keyCode) {
    std::erase_if(m_bindings, [&](const auto& b) { return b->KeyCode == keyCode; });
}

QString KeyBindings::commandFor(qint32 keyCode) const {
    for (const auto& b : m_bindings)
        if (b->KeyCode == keyCode) return b->Command;
    return {};
}

KeyBindings& keyBindingsOf(const QString& context) {
    // The entry is inserted before loading, so a request for the same context during the load
    // finds it and does not load again. References into a std::map stay valid as other contexts
    // are added.
    const auto [at, added] = contexts().try_emplace(context.toLower());
    // The loader gets the context with its case intact, since file names may depend on it.
    if (added && IsTemplateFile(context)) LoadTemplateKeyBindings(context);
    return at->second;
}

QString commandForKey(const QStringList& contexts, qint32 keyCode) {
    if (keyCode == 0) return {};
    for (const QString& context : contexts) {
        // An empty command counts as unbound here, and the search moves on to the next context.
        if (QString command = keyBindingsOf(context).commandFor(keyCode); !command.isEmpty()) return command;
    }
    return {};
}

// Registering a name again, in any case, replaces both the macro and the spelling listed.
void registerMacro(const QString& name, Macro macro) { macros()[name.toLower()] = {name, std::move(macro)}; }
void unregisterMacro(const QString& name) { macros().erase(name.toLower()); }

QStringList registeredMacros() {
    QStringList names;
    for (const auto& [key, entry] : macros()) names << entry.name;
    return names;
}

QStringList templateMacros(const QString& templatePath) {
    // The dot ends the match at the whole template name: "Letter.dot" gives "Letter.", which
    // leaves out "Letters.Main.Run".
    const QString prefix = QFileInfo(templatePath).completeBaseName() + QLatin1Char('.');
    QStringList names;
    for (const QString& macro : registeredMacros())
        if (macro.startsWith(prefix, Qt::CaseInsensitive)) names << macro;
    return names;
}

namespace {
std::map<QString, Macro>& templateProcedures() {
    static std::map<QString, Macro> all;
    return all;
}
QString procedureKey(const QString& templatePath, const QString& name) {
    return templatePath.toLower() + QLatin1Char('|') + name.toLower();
}
}  // namespace

void registerTemplateProcedure(const QString& templatePath, const QString& name, Macro procedure) {
    templateProcedures()[procedureKey(templatePath, name)] = std::move(procedure);
}
void unregisterTemplateProcedure(const QString& templatePath, const QString& name) {
    templateProcedures().erase(procedureKey(templatePath, name));
}

QVariant callTemplateProcedure(const QString& templatePath, const QString& name, const QVariantList& arguments) {
    auto it = templateProcedures().find(procedureKey(templatePath, name));
    // A procedure registered under the full path wins; the bare file name is tried only after
    // that.
    if (it == templateProcedures().end()) it = templateProcedures().find(procedureKey(QFileInfo(templatePath).fileName(), name));
    if (it == templateProcedures().end()) rt::raise(438, QStringLiteral("Object doesn't support this property or method"));
    return it->second(arguments);
}

QVariant runMacro(const QString& name, const QVariantList& arguments) {
    const auto it = macros().find(name.toLower());
    if (it == macros().end())
        rt::raise(err::CommandNotAvailable, QStringLiteral("Unable to run the specified macro"));
    return it->second.macro(arguments);
}

}  // namespace word
