/*
 * Reads the application folder's LocalOptions.xml once, in the constructor, and answers three
 * settings from it. The constructor keeps the Options node, and each getter passes Option an
 * element name and a built-in value to fall back on. A file changed later is seen only by a new
 * object.
 */
#include "clsLocalSettings.h"

#include "editor/session/EditorContext.h"
#include "shared/editorutil/clsXMLDocument.h"
#include "shared/editorutil/modXMLUtilities.h"
#include "shared/trace/Procedure.h"
#include "shared/trace/modAppTrace.h"

#include <QFileInfo>

namespace editor {

clsLocalSettings::clsLocalSettings() {
    trace::Procedure proc(editorContext(), QStringLiteral("clsLocalSettings.Class_Initialize"));
    proc.logged([&] {
        const QString file = modAppTrace::AppPath() + QStringLiteral("/LocalOptions.xml");
        if (!QFileInfo::exists(file)) return;
        proc.step();
        auto document = std::make_unique<clsXMLDocument>();
        document->ReadConfigFileToObject(file);
        // Without the file this line is not reached and m_options stays null, which Option takes
        // as "use the built-in value".
        m_options = document->RetrieveNode(QStringLiteral("InfoResponse/Options"));
        m_document = std::move(document);
    });
}

// Defaulted here because the header only declares clsXMLDocument, and unique_ptr needs the
// complete type to delete it.
clsLocalSettings::~clsLocalSettings() = default;

QString clsLocalSettings::Option(const char* property, const QString& name, const QString& builtIn) const {
    trace::Procedure proc(editorContext(), QStringLiteral("clsLocalSettings.") + QLatin1String(property));
    QString value = builtIn;
    proc.logged([&] {
        if (m_options.isNull()) return;
        const xml::Node option = m_options.selectSingleNode(QStringLiteral("option[name='%1']").arg(name));
        // An option that is present without a value child gives empty text, not the built-in
        // value.
        if (!option.isNull()) value = modXMLUtilities::ChildNodeValue(option, QStringLiteral("value"));
    });
    return value;
}

QString clsLocalSettings::Location() const { return Option("Location", QStringLiteral("location"), QStringLiteral("Norvane")); }
QString clsLocalSettings::Login() const { return Option("Login", QStringLiteral("logidID"), QStringLiteral("Initialize")); }
QString clsLocalSettings::Realm() const { return Option("Realm", QStringLiteral("Realm"), QStringLiteral("prodURL")); }

}  // namespace editor
