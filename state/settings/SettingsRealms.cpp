// The realms the login window offers, and a realm's URL. The typed location and the
// realm names are compared in code, never put into a path expression.
#include "SettingsInternal.h"
#include "clsSettings.h"

#include "platform/runtime/Error.h"

namespace QNMTState {

using settings::childElement;
using trace::Procedure;

namespace {
const QString kNoRealmTree = QStringLiteral("Unable to retrieve list of realms");

// A missing child reads as empty text, so an option without a category matches neither realm
// category below.
QString childText(const xml::Node& option, const char* name) {
    const xml::Node child = childElement(option, QString::fromLatin1(name));
    return child.isNull() ? QString() : child.text();
}
}  // namespace

// The index is written only when a listed name equals the last used realm exactly, so the caller
// must set its starting value. If two listed realms share that name, the later one gives the
// index.
void clsSettings::GetRealms(QStringList& Realms, const QString& sLastUsedRealm, qint32& lLastUsedRealmIndex) {
    Procedure proc(m_host.context(), QStringLiteral("clsSettings.GetRealms"));
    proc.inner([&] {
        proc.step();
        if (m_realmTree.isNull()) rt::raise(-1, kNoRealmTree);
        // A location "abc" gives "RealmABC", the form AddRealmOptions stores. Upper-casing on both
        // sides makes the location's letter case irrelevant.
        const QString locationCategory = QStringLiteral("Realm") + Location().toUpper();
        std::vector<xml::Node> listed;
        const xml::NodeList options = m_realmTree.selectNodes(QStringLiteral("option"));
        for (qint32 i = 0; i < options.length(); ++i) {
            const QString category = childText(options.item(i), "category");
            if (category == QStringLiteral("RealmNorvane") || category == locationCategory)
                listed.push_back(options.item(i));
        }
        // Raised before the caller's list is touched, so it keeps its old content.
        if (listed.empty()) rt::raise(-1, QStringLiteral("No realms are defined."));
        proc.step();
        Realms = QStringList(qsizetype(listed.size()), QString());
        qint32 next = 0;
        for (const xml::Node& option : listed) {
            const xml::Node name = childElement(option, QStringLiteral("name"));
            // A nameless option does not advance the position, so names stay contiguous and the
            // unused places stay empty at the end. Three listed options with the middle one
            // nameless give two names and one empty string.
            if (name.isNull()) continue;
            Realms[next] = name.text();
            if (name.text() == sLastUsedRealm) lLastUsedRealmIndex = next;
            ++next;
        }
    });
}

// The lookup goes by name alone, without the category. A missing tree, an unknown name and an
// option without a value element each raise their own error, but a value element that is empty is
// returned as empty text.
QString clsSettings::RealmURL(const QString& sRealmName) {
    trace::ContextScope scope(m_host.context());
    if (m_realmTree.isNull()) rt::raise(-1, kNoRealmTree);
    const xml::Node option = settings::firstOptionWhere(m_realmTree, QStringLiteral("name"), sRealmName);
    if (option.isNull())
        rt::raise(-1, QStringLiteral("Unable to find realm corresponding to the name: ") + sRealmName + QLatin1Char('.'));
    const xml::Node value = childElement(option, QStringLiteral("value"));
    if (value.isNull())
        rt::raise(-1, QStringLiteral("The ") + sRealmName + QStringLiteral(" realm does not have a corresponding URL."));
    return value.text();
}

}  // namespace QNMTState
