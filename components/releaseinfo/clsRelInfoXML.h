#pragma once
// clsRelInfoXML: the server's answer about the newest client release, "CurRelInfo.xml" in
// the application folder. Every let rewrites the file at once.
#include "shared/editorutil/clsXMLDocument.h"

#include <QString>

namespace QNMTState {

class clsRelInfoXML {
public:
    // Fails with the document's load error; the object stays uninitialised then.
    void RetrieveXML(const QString& sFileName);
    QString sfnFormattedDocument() const;

    // Each fails with -1 "XML Document Not Initialized" before RetrieveXML, and when its
    // node is missing.
    QString InstallURL() const { return node("installURL"); }
    void setInstallURL(const QString& sValue) { setNode("installURL", sValue); }
    QString majorVersion() const { return node("majorVersion"); }
    void setmajorVersion(const QString& sValue) { setNode("majorVersion", sValue); }
    QString minorVersion() const { return node("minorVersion"); }
    void setminorVersion(const QString& sValue) { setNode("minorVersion", sValue); }
    QString patchNumber() const { return node("patchNumber"); }
    void setpatchNumber(const QString& sValue) { setNode("patchNumber", sValue); }
    // The install package's SHA-256 in hexadecimal.
    QString PackageSHA256() const { return node("packageSHA256"); }
    // True exactly for "Y".
    bool DoManualInstall() const { return node("doManualInstall") == QLatin1String("Y"); }
    void setDoManualInstall(bool bValue) { setNode("doManualInstall", bValue ? QStringLiteral("Y") : QStringLiteral("N")); }
    // Negative: logins with the old version are not limited; 0: none left; n: n more.
    qint16 GracePeriods() const;
    void setGracePeriods(qint16 nValue) { setNode("gracePeriods", QString::number(nValue)); }

private:
    void checkInitialized() const;
    QString node(const char* name) const;
    void setNode(const char* name, const QString& sValue);

    clsXMLDocument m_objDocument;
    QString m_sFileName;
    bool m_bInitialized = false;
};

}  // namespace QNMTState
