#include "clsAppMachineInfo.h"

#include "shared/trace/Procedure.h"

#include <QFileInfo>

using trace::Procedure;

QString clsAppMachineInfo::FilePath(const QString& sAppPath, const QString& sAppID) {
    return sAppPath + QStringLiteral("/MachineInfo_AppID") + sAppID + QStringLiteral(".xml");
}

void clsAppMachineInfo::Init(const QString& sAppPath, const QString& sAppID) {
    Procedure proc(QStringLiteral("clsAppMachineInfo.Init"));
    proc.inner([&] {
        proc.step();
        m_document = std::make_unique<clsXMLDocument>();
        m_document->setTraceFlushes(true);
        const QString path = FilePath(sAppPath, sAppID);
        if (QFileInfo::exists(path)) {
            proc.step();
            m_document->ReadConfigFileToObject(path);
            return;
        }
        proc.step();
        m_document->Init(path, QStringLiteral("MachineInfo"));
        m_document->AddNode(QStringLiteral("MachineInfo"), QStringLiteral("appID"), sAppID);
        m_document->WriteObjectToConfigFile();
    });
}

QString clsAppMachineInfo::GetNodeText(const QString& name) const {
    Procedure proc(QStringLiteral("clsAppMachineInfo.") + name);
    return proc.inner([&] {
        proc.step();
        if (!m_document) rt::raise(rt::err::ObjectNotSet);
        const xml::Node node = m_document->RetrieveNode(QStringLiteral("MachineInfo/") + name);
        return node.isNull() ? QString() : node.text();
    });
}

void clsAppMachineInfo::Assign(const QString& name, const QString& value) {
    Procedure proc(QStringLiteral("clsAppMachineInfo.") + name);
    proc.inner([&] {
        proc.step();
        if (!m_document) rt::raise(rt::err::ObjectNotSet);
        m_document->AssignPropertyValue(name, value);
    });
}
