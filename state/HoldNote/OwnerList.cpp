/*
 * Loads owners from an XML file into a vector, replacing the previous list.
 */
#include "OwnerList.h"

#include "platform/runtime/Error.h"
#include "platform/xml/Dom.h"

void clsOwnerList::ReadOwners(const QString& sSearchListFilePath) {
    xml::Document document;
    if (!document.load(sSearchListFilePath))
        rt::raise(-1, QStringLiteral("Unable to read the pending owners from ") + sSearchListFilePath);
    // Cleared only after a successful load, so a failed read keeps the old list.
    m_owners.clear();
    for (const xml::Node& owner : document.selectNodes(QStringLiteral("InfoResponse/pendedDictationOwners/owner"))) {
        const xml::Node id = owner.selectSingleNode(QStringLiteral("ownerID"));
        // An owner without an ID is skipped; one without a name element shows its ID.
        if (!id || id.text().trimmed().isEmpty()) continue;
        const xml::Node name = owner.selectSingleNode(QStringLiteral("ownerName"));
        m_owners.push_back({id.text().trimmed(), name ? name.text().trimmed() : id.text().trimmed()});
    }
}
