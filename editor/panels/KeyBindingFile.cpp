// The panel's reading of KeyBindings.xml, which the add-in writes into the application
// folder, into its key-binding collection: at each Init, and again when the add-in has
// written the file since, as it does at the first dictation after a login.
#include "editor/panels/ctlAudioProgress.h"

#include "editor/session/EditorContext.h"
#include "platform/runtime/Convert.h"
#include "platform/win/Files.h"
#include "shared/editorutil/clsXMLDocument.h"
#include "shared/editorutil/modXMLUtilities.h"
#include "shared/trace/Procedure.h"
#include "shared/trace/modAppTrace.h"

#include <QFileInfo>

using trace::Procedure;

namespace editor::panels {

namespace {

// Names in the application folder compare without regard to case: the add-in's
// "Keybindings.xml" is this file.
QString keyBindingsFile() { return win::findFileIgnoringCase(modAppTrace::AppPath() + QStringLiteral("/KeyBindings.xml")); }

QString stampOf(const QString& file) {
    const QFileInfo info(file);
    if (file.isEmpty() || !info.exists()) return {};
    return file + QLatin1Char('|') + info.lastModified().toString(Qt::ISODateWithMs) + QLatin1Char('|') +
           QString::number(info.size());
}

}  // namespace

clsKeyBindings* ctlAudioProgress::CurrentKeyBindings() {
    if (m_colKeyBindings && stampOf(keyBindingsFile()) != m_keyBindingsStamp) InitKeyBindingCollection();
    return m_colKeyBindings.get();
}

void ctlAudioProgress::InitKeyBindingCollection() {
    Procedure proc(editorContext(), QStringLiteral("ctlAudioProgress.InitKeyBindingCollection"));
    proc.logged([&] {
        proc.step();
        clsXMLDocument document;
        const QString file = keyBindingsFile();
        m_keyBindingsStamp = stampOf(file);
        document.Init(file, QStringLiteral("KeyBindings"));
        proc.step();
        const xml::NodeList nodes = document.RetrieveNodeList(QStringLiteral("KeyBindings/Binding"));
        m_colKeyBindings = std::make_unique<clsKeyBindings>();
        for (const xml::Node& node : nodes) {
            const auto binding = BindingObject(node);
            // A key string already bound keeps its first binding; the rest of the file is
            // still read.
            Procedure add(editorContext(), QStringLiteral("ctlAudioProgress.InitKeyBindingCollection"));
            add.logged([&] {
                add.step();
                m_colKeyBindings->Add(binding);
            });
        }
    });
}

std::shared_ptr<clsKeyBinding> ctlAudioProgress::BindingObject(const xml::Node& node) {
    Procedure proc(editorContext(), QStringLiteral("ctlAudioProgress.BindingObject"));
    auto binding = std::make_shared<clsKeyBinding>();
    proc.logged([&] {
        proc.step();
        binding->setKeyString(modXMLUtilities::ChildNodeValue(node, QStringLiteral("ShortCut")));
        binding->setMacro(modXMLUtilities::ChildNodeValue(node, QStringLiteral("Command")));
        proc.step();
        binding->setMessage(rt::CLng(modXMLUtilities::ChildNodeValue(node, QStringLiteral("Message"))));
        proc.step();
        binding->setSetFocusOnWord(rt::CBool(modXMLUtilities::ChildNodeValue(node, QStringLiteral("SetFocusOnWord"))));
        proc.step();
        binding->setIsAddinMessage(rt::CBool(modXMLUtilities::ChildNodeValue(node, QStringLiteral("AddinMessage"))));
    });
    return binding;
}

}  // namespace editor::panels
