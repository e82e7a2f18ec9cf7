#pragma once
// clsAppMachineInfo: facts about the workstation and the installed client kept in
// "MachineInfo_AppID<id>.xml" in the application folder, shared by the programs that
// open it with the same id. Every property is read from and written straight to the
// file (each let rewrites it); nothing is cached. Properties fail before Init.
#include "clsXMLDocument.h"

#include <QString>
#include <memory>

class clsAppMachineInfo {
public:
    void Init(const QString& sAppPath, const QString& sAppID);

    QString macAddress() const { return GetNodeText(QStringLiteral("macAddress")); }
    void setMacAddress(const QString& value) { Assign(QStringLiteral("macAddress"), value); }
    QString machineName() const { return GetNodeText(QStringLiteral("machineName")); }
    void setMachineName(const QString& value) { Assign(QStringLiteral("machineName"), value); }
    QString majorVersion() const { return GetNodeText(QStringLiteral("majorVersion")); }
    void setMajorVersion(const QString& value) { Assign(QStringLiteral("majorVersion"), value); }
    QString minorVersion() const { return GetNodeText(QStringLiteral("minorVersion")); }
    void setMinorVersion(const QString& value) { Assign(QStringLiteral("minorVersion"), value); }
    QString patchNumber() const { return GetNodeText(QStringLiteral("patchNumber")); }
    void setPatchNumber(const QString& value) { Assign(QStringLiteral("patchNumber"), value); }
    QString auxiliaryAppVersion() const { return GetNodeText(QStringLiteral("auxiliaryAppVersion")); }
    void setAuxiliaryAppVersion(const QString& value) { Assign(QStringLiteral("auxiliaryAppVersion"), value); }
    QString PlatformInfo() const { return GetNodeText(QStringLiteral("PlatformInfo")); }
    void setPlatformInfo(const QString& value) { Assign(QStringLiteral("PlatformInfo"), value); }
    QString appID() const { return GetNodeText(QStringLiteral("appID")); }
    void setAppID(const QString& value) { Assign(QStringLiteral("appID"), value); }

    // The file of an application folder and id.
    static QString FilePath(const QString& sAppPath, const QString& sAppID);

private:
    QString GetNodeText(const QString& name) const;
    void Assign(const QString& name, const QString& value);

    std::unique_ptr<clsXMLDocument> m_document;
};
