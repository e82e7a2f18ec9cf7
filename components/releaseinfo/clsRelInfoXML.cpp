/*
 * Reads release details from an XML file and writes changes back. RetrieveXML must succeed first;
 * after that, getters go through node and setters through setNode, which saves the document on
 * each call.
 */
#include "clsRelInfoXML.h"

#include "platform/runtime/Convert.h"
#include "platform/runtime/Error.h"

namespace QNMTState {

void clsRelInfoXML::checkInitialized() const {
    if (!m_bInitialized) rt::raise(-1, QStringLiteral("XML Document Not Initialized"));
}

void clsRelInfoXML::RetrieveXML(const QString& sFileName) {
    m_sFileName = sFileName;
    m_objDocument.ReadConfigFileToObject(sFileName);
    // Set last, so a load that throws leaves a new object uninitialised.
    m_bInitialized = true;
}

QString clsRelInfoXML::sfnFormattedDocument() const {
    checkInitialized();
    return m_objDocument.sfnFormattedDocument(4, true, true);
}

QString clsRelInfoXML::node(const char* name) const {
    checkInitialized();
    const xml::Node found = m_objDocument.RetrieveNode(QStringLiteral("InfoResponse/InstallInformation/") + QLatin1String(name));
    // A loaded file that lacks the element ends here with error 91, unlike the -1 raised before
    // loading.
    if (found.isNull()) rt::raise(91, QStringLiteral("Object variable or With block variable not set"));
    return found.text();
}

void clsRelInfoXML::setNode(const char* name, const QString& sValue) {
    checkInitialized();
    m_objDocument.AssignPropertyValue(QStringLiteral("InstallInformation/") + QLatin1String(name), sValue);
    QString file = m_sFileName;
    m_objDocument.WriteObjectToConfigFile(file);
}

qint16 clsRelInfoXML::GracePeriods() const { return rt::CInt(node("gracePeriods")); }

}  // namespace QNMTState
