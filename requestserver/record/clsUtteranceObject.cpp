#include "clsUtteranceObject.h"

#include "platform/runtime/Clock.h"
#include "platform/runtime/Convert.h"
#include "platform/runtime/Format.h"
#include "requestserver/process/modDBRUtils.h"
#include "shared/editorutil/ReplaceFile.h"
#include "shared/trace/Procedure.h"
#include "shared/trace/modAppTrace.h"

namespace ReqServer {

using trace::Procedure;

namespace {
struct Counter {
    qint32 next = 0;
};
}  // namespace

namespace {
const QString kTermInit = QStringLiteral("clsUtteranceObject.TermInit");
}  // namespace

clsUtteranceObject::clsUtteranceObject() {
    Procedure proc(context(), QStringLiteral("clsUtteranceObject.Class_Initialize"));
    m_lInstance = context().module<Counter>().next++;
    proc.topLevel([&] {
        modAppTrace::GlobalTrace(kTermInit, QStringLiteral("Initializing [") + QString::number(m_lInstance) +
                                                QLatin1Char(']'));
        m_sDownloadPath = modAppTrace::AppPath() + QStringLiteral("/Downloads");
    });
}

clsUtteranceObject::~clsUtteranceObject() {
    Procedure proc(context(), QStringLiteral("clsUtteranceObject.Class_Terminate"));
    proc.ignoring([&] {
        modAppTrace::GlobalTrace(kTermInit, QStringLiteral("Terminating [") + QString::number(m_lInstance) +
                                                QLatin1Char(']'));
        modAppTrace::GlobalTrace(proc.source(),
                                 QStringLiteral("Terminating utterance object: ") + QString::number(UtteranceID()),
                                 TRACE_LEVEL::tlHEAVYDEBUG);
    });
}

QString clsUtteranceObject::sfnRetrievePropertyValue(const QString& name) const {
    Procedure proc(context(), QStringLiteral("clsUtteranceObject.sfnRetrievePropertyValue"));
    return proc.logged([&] {
        QString value;
        if (m_objRowNode) {
            const xml::Node element = m_objRowNode.selectSingleNode(name);
            if (element) value = element.text();
            if (value == QStringLiteral("null")) value.clear();
        }
        // Record values may be patient data: heavy debug only.
        modAppTrace::GlobalTrace(proc.source(), name + QLatin1Char(':') + value, TRACE_LEVEL::tlHEAVYDEBUG);
        return value;
    });
}

void clsUtteranceObject::AssignPropertyValue(const QString& name, const QString& value) {
    Procedure proc(context(), QStringLiteral("clsUtteranceObject.AssignPropertyValue"));
    proc.topLevel([&] {
        if (!m_objRowNode) SetupRowNodeFromScratch();
        if (!m_objRowNode) return;
        proc.step();
        xml::Node element = m_objRowNode.selectSingleNode(name);
        if (element) {
            modAppTrace::GlobalTrace(proc.source(),
                                     QStringLiteral("Property = ") + name + QStringLiteral(". Value = ") + value,
                                     TRACE_LEVEL::tlHEAVYDEBUG);
            element.setText(value);
            return;
        }
        element = m_objXMLDoc.createElement(name);
        element.setText(value);
        m_objRowNode.appendChild(element);
    });
}

void clsUtteranceObject::SetupRowNodeFromScratch() {
    Procedure proc(context(), QStringLiteral("clsUtteranceObject.SetupRowNodeFromScratch"));
    proc.topLevel([&] {
        if (!m_objXMLDoc.loadXML(QStringLiteral("<Row></Row>")))
            rt::raise(-1, QStringLiteral("Bad xml in loadXML of SetupRowNodeFromScratch"));
        m_objRowNode = m_objXMLDoc.documentElement();
    });
}

void clsUtteranceObject::LoadRetrievedXML(const QString& sXML) {
    Procedure proc(context(), QStringLiteral("clsUtteranceObject.LoadRetrievedXML"));
    proc.inner([&] {
        const QString source = QStringLiteral("DBR.clsUtteranceObject.LoadXML");
        proc.step();
        m_objRowNode = {};
        if (!m_objXMLDoc.loadXML(sXML)) rt::raise(-1, m_objXMLDoc.parseError().reason, source);
        const xml::Node root = m_objXMLDoc.documentElement();
        if (root.nodeName() == QStringLiteral("Row"))
            m_objRowNode = root;
        else if (root.nodeName() == QStringLiteral("InfoResponse"))
            m_objRowNode = root.selectSingleNode(QStringLiteral("WorkQueueItem"));
        proc.step();
        if (!m_objRowNode) rt::raise(-1, QStringLiteral("No Row or WorkQueueItem Element in XML"), source);
        InitializeUnretrievedProperties();
    });
}

void clsUtteranceObject::InitializeUnretrievedProperties() {
    Procedure proc(context(), QStringLiteral("clsUtteranceObject.InitializeUnretrievedProperties"));
    proc.topLevel([&] {
        AssignPropertyValue(QStringLiteral("OriginalStatus"), Status());
        AssignPropertyValue(QStringLiteral("ListViewKey"), QStringLiteral("U") + QString::number(UtteranceID()) +
                                                               QLatin1Char('.') + DocumentVersion());
        if (Status().isEmpty())
            AssignPropertyValue(QStringLiteral("queueStatus"), sfnRetrievePropertyValue(QStringLiteral("status")));
    });
}

void clsUtteranceObject::WriteObjectToConfigFile(const QString& sConfigFile) {
    Procedure proc(context(), QStringLiteral("clsUtteranceObject.WriteObjectToConfigFile"));
    proc.inner([&] {
        modAppTrace::GlobalTrace(proc.source(), QStringLiteral("ConfigFile arg: ") + sConfigFile);
        if (sConfigFile.trimmed().isEmpty()) {
            modAppTrace::GlobalErrorsLog(proc.source(), QStringLiteral("No config file specified."), 2, true, true);
            return;
        }
        if (sfnRetrievePropertyValue(QStringLiteral("DownloadTime")).isEmpty()) {
            const QString now = rt::Format(rt::now(), modDBRUtils::DateAndTimeFormat());
            AssignPropertyValue(QStringLiteral("DownloadTime"), now);
            modAppTrace::GlobalTrace(proc.source(), QStringLiteral("Set download time to: ") + now);
        }
        QString file = QStringLiteral("<Row>\r\n");
        WriteNodeListToFile(file, m_objRowNode.childNodes(), 4);
        file += QStringLiteral("</Row>\r\n");
        proc.step();
        editorutil::replaceFile(sConfigFile, file.toUtf8());
        modAppTrace::GlobalTrace(proc.source(), QStringLiteral("Exiting sub."));
    });
}

void clsUtteranceObject::WriteNodeListToFile(QString& file, const xml::NodeList& nodes, qint32 indent) {
    Procedure proc(context(), QStringLiteral("clsUtteranceObject.WriteNodeListToFile"));
    proc.topLevel([&] {
        const QString spaces(indent, QLatin1Char(' '));
        for (const xml::Node& node : nodes) {
            proc.step();
            const xml::Node first = node.firstChild();
            if (!first || first.nodeTypeString() == QStringLiteral("text")) {
                file += spaces + node.xml() + QStringLiteral("\r\n");
                continue;
            }
            file += spaces + QLatin1Char('<') + node.nodeName() + QStringLiteral(">\r\n");
            WriteNodeListToFile(file, node.childNodes(), indent + 4);
            file += spaces + QStringLiteral("</") + node.nodeName() + QStringLiteral(">\r\n");
        }
    });
}

QString clsUtteranceObject::ErrorString() const { return sfnRetrievePropertyValue(QStringLiteral("ErrorString")); }
void clsUtteranceObject::SetErrorString(const QString& value) { AssignPropertyValue(QStringLiteral("ErrorString"), value); }
QString clsUtteranceObject::ListViewKey() const { return sfnRetrievePropertyValue(QStringLiteral("ListViewKey")); }
QString clsUtteranceObject::Status() const { return sfnRetrievePropertyValue(QStringLiteral("queueStatus")); }
QString clsUtteranceObject::OriginalStatus() const { return sfnRetrievePropertyValue(QStringLiteral("OriginalStatus")); }

qint32 clsUtteranceObject::UtteranceID() const {
    const QString text = sfnRetrievePropertyValue(QStringLiteral("utteranceID"));
    if (!rt::IsNumeric(text)) return 0;
    Procedure proc(context(), QStringLiteral("clsUtteranceObject.UtteranceID"));
    try {
        return rt::CLng(text);
    } catch (...) {
        modAppTrace::GlobalErrorsLog(proc.source(), QStringLiteral("Get property error.  Utterance returned: ") + text);
        return 0;
    }
}

void clsUtteranceObject::SetUtteranceID(qint32 value) {
    AssignPropertyValue(QStringLiteral("utteranceID"), QString::number(value));
}

void clsUtteranceObject::SetConfigFile(const QString& value) {
    m_sConfigFile = value;
    if (value.trimmed().isEmpty()) return;
    m_sHeaderFile = value.left(value.size() - 3) + QStringLiteral("hd3");
    m_sFooterFile = value.left(value.size() - 3) + QStringLiteral("ft3");
}

void clsUtteranceObject::SetDatabaseURL(const QString& value) { AssignPropertyValue(QStringLiteral("DatabaseURL"), value); }
QString clsUtteranceObject::DatabaseURL() const { return sfnRetrievePropertyValue(QStringLiteral("DatabaseURL")); }
QString clsUtteranceObject::MachineID() const { return sfnRetrievePropertyValue(QStringLiteral("MachineID")); }

void clsUtteranceObject::SetMachineID(const QString& value) {
    trace::ContextScope scope(context());
    modAppTrace::GlobalTrace(QStringLiteral("clsUtteranceObject.MachineID"),
                             QStringLiteral("Assigning machineID ") + value + QStringLiteral(" to Utterance ") +
                                 QString::number(UtteranceID()),
                             TRACE_LEVEL::tlHEAVYDEBUG);
    AssignPropertyValue(QStringLiteral("MachineID"), value);
}

void clsUtteranceObject::SetLogin(const QString& value) { AssignPropertyValue(QStringLiteral("Login"), value); }
QString clsUtteranceObject::Login() const { return sfnRetrievePropertyValue(QStringLiteral("Login")); }

QString clsUtteranceObject::DocumentVersion() const {
    const QString version = sfnRetrievePropertyValue(QStringLiteral("documentVersion"));
    return version.isEmpty() ? QStringLiteral("0") : version;
}

}  // namespace ReqServer
