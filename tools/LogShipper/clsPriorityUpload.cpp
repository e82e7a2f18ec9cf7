#include "clsPriorityUpload.h"

#include "SafeErase.h"
#include "platform/runtime/Convert.h"
#include "platform/runtime/Error.h"
#include "shared/editorutil/clsXMLDocument.h"
#include "shared/trace/Procedure.h"

#include <QFile>
#include <QFileInfo>

namespace logshipper {
namespace {
const QString kRoot = QStringLiteral("PriorityUpload");
}

clsPriorityUploadConfig::clsPriorityUploadConfig() = default;
clsPriorityUploadConfig::~clsPriorityUploadConfig() = default;

void clsPriorityUploadConfig::Init(const QString& sFileName) {
    trace::Procedure proc("clsPriorityUploadConfig.Init");
    proc.inner([&] {
        m_document = std::make_unique<clsXMLDocument>();
        proc.step();
        if (QFileInfo::exists(sFileName)) {
            m_document->ReadConfigFileToObject(sFileName);
        } else {
            m_document->Init(sFileName, kRoot);
            proc.step();
            m_document->WriteObjectToConfigFile();
        }
    });
}

xml::Node clsPriorityUploadConfig::PriorityUploadNode() const {
    trace::Procedure proc("clsPriorityUploadConfig.PriorityUploadNode");
    return proc.inner([&] {
        proc.step();
        const xml::Node node = m_document ? m_document->RetrieveNode(kRoot) : xml::Node();
        return node ? node.cloneNode(true) : xml::Node();
    });
}

void clsPriorityUploadNode::Init(const xml::Node& objNode) { m_node = objNode; }

QString clsPriorityUploadNode::GetNodeValue(const QString& sChildName) const {
    trace::Procedure proc("clsPriorityUploadNode.GetNodeValue");
    return proc.inner([&] {
        proc.step();
        if (!m_node) rt::raise(rt::err::ObjectNotSet);
        const xml::Node child = m_node.selectSingleNode(sChildName);
        return child ? child.text() : QString();
    });
}

QString clsPriorityUploadNode::DetailLog() const { return GetNodeValue(QStringLiteral("detailLog")); }
QString clsPriorityUploadNode::SummaryLog() const { return GetNodeValue(QStringLiteral("summaryLog")); }
QString clsPriorityUploadNode::ErrorLog() const { return GetNodeValue(QStringLiteral("errorLog")); }
QString clsPriorityUploadNode::UserNote() const { return GetNodeValue(QStringLiteral("userNote")); }
QString clsPriorityUploadNode::eMailAddress() const { return GetNodeValue(QStringLiteral("eMailAddress")); }
QString clsPriorityUploadNode::ConfigFile() const { return GetNodeValue(QStringLiteral("configFile")); }
QString clsPriorityUploadNode::PhoneNumber() const { return GetNodeValue(QStringLiteral("phoneNumber")); }
QString clsPriorityUploadNode::DictationID() const { return GetNodeValue(QStringLiteral("dictationID")); }
QString clsPriorityUploadNode::PriorityTimeStamp() const { return GetNodeValue(QStringLiteral("priorityTimeStamp")); }

bool clsPriorityUploadNode::HasAttachments() const {
    const QString value = GetNodeValue(QStringLiteral("hasAttachments"));
    try {
        return rt::CBool(value);
    } catch (const rt::Error&) {
        return false;
    }
}

void clsPriorityUploadNode::DeleteDetailLog() {
    const QString detailLog = DetailLog();
    if (detailLog.isEmpty()) return;
    sfnEraseInsideAppFolder(detailLog);
    const xml::Node child = m_node.selectSingleNode(QStringLiteral("detailLog"));
    if (child) m_node.removeChild(child);
}

}  // namespace logshipper
