/*
 * Keeps a dictation's properties as child elements of one XML node and turns them into text,
 * numbers and defaults. Reads pass through sfnRetrievePropertyValue and writes through
 * AssignPropertyValue, which share m_objRowNode and the document that holds it. LoadRetrievedXML
 * swaps in a server answer and then has InitializeUnretrievedProperties reset the local fields and
 * fill gaps. A record that was not loaded gets its node at the first write, and until then its
 * properties read as empty.
 */
#include "clsUtteranceObject.h"

#include "RecordTrace.h"
#include "clsStatusString.h"
#include "platform/runtime/Convert.h"
#include "shared/editorutil/TraceLevel.h"
#include "shared/trace/Procedure.h"
#include "shared/trace/modAppTrace.h"

namespace ReqServer {

using trace::Procedure;

namespace {
// Kept in the server context; it numbers the records so that the trace lines for creation and
// destruction can be paired.
struct Counter {
    qint32 next = 0;
};
const QString kTermInit = QStringLiteral("clsUtteranceObject.TermInit");

}  // namespace

// No XML is created here: m_objRowNode stays null until a property is assigned or an answer is
// loaded.
clsUtteranceObject::clsUtteranceObject() {
    Procedure proc(context(), QStringLiteral("clsUtteranceObject.Class_Initialize"));
    m_lInstance = context().module<Counter>().next++;
    proc.topLevel([&] {
        modAppTrace::GlobalTrace(kTermInit,
                                 QStringLiteral("Initializing [") + QString::number(m_lInstance) + QLatin1Char(']'));
        m_sDownloadPath = modAppTrace::AppPath() + QStringLiteral("/Downloads");
    });
}

// An exception that left a destructor would end the program, so the work runs under proc.ignoring.
// The store is still alive in this body, which is why UtteranceID can be read for the trace.
clsUtteranceObject::~clsUtteranceObject() {
    Procedure proc(context(), QStringLiteral("clsUtteranceObject.Class_Terminate"));
    proc.ignoring([&] {
        modAppTrace::GlobalTrace(kTermInit,
                                 QStringLiteral("Terminating [") + QString::number(m_lInstance) + QLatin1Char(']'));
        // Gives up only this record's share; orders that a caller still holds live on.
        m_colRadiologyOrders.reset();
        modAppTrace::GlobalTrace(proc.source(),
                                 QStringLiteral("Terminating utterance object: ") + QString::number(UtteranceID()),
                                 TRACE_LEVEL::tlHEAVYDEBUG);
    });
}

// No node, no such element and an empty element all read as empty text, so callers cannot tell
// them apart.
QString clsUtteranceObject::sfnRetrievePropertyValue(const QString& name) const {
    Procedure proc(context(), QStringLiteral("clsUtteranceObject.sfnRetrievePropertyValue"));
    return proc.logged([&] {
        QString value;
        if (m_objRowNode) {
            const xml::Node element = m_objRowNode.selectSingleNode(name);
            if (element) value = element.text();
            // The exact text "null" in an answer means no value; left in place, it would defeat
            // the isEmpty tests that choose defaults.
            if (value == QStringLiteral("null")) value.clear();
        }
        modAppTrace::GlobalTrace(QStringLiteral("ReqServerV10.clsUtteranceObject.sfnRetrievePropertyValue"),
                                 name + QLatin1Char(':') + loggablePropertyValue(name, value));
        return value;
    });
}

// Overwrites the element of that name or appends a new one, so repeated sets do not pile up
// duplicates.
void clsUtteranceObject::AssignPropertyValue(const QString& name, const QString& value) {
    Procedure proc(context(), QStringLiteral("clsUtteranceObject.AssignPropertyValue"));
    proc.topLevel([&] {
        if (!m_objRowNode) SetupRowNodeFromScratch();
        // SetupRowNodeFromScratch handles its own errors, so the node can still be null after it.
        if (!m_objRowNode) return;
        proc.step();
        xml::Node element = m_objRowNode.selectSingleNode(name);
        if (element) {
            modAppTrace::GlobalTrace(proc.source(), QStringLiteral("Property = ") + name +
                                                        QStringLiteral(". Value = ") +
                                                        loggablePropertyValue(name, value));
            element.setText(value);
            return;
        }
        element = m_objXMLDoc.createElement(name);
        // A null element means the name is not allowed in XML; it is refused before anything is
        // appended.
        if (!element) rt::raise(rt::err::InvalidProcedureCall, QStringLiteral("Not an element name: ") + name);
        element.setText(value);
        m_objRowNode.appendChild(element);
    });
}

void clsUtteranceObject::SetupRowNodeFromScratch() {
    Procedure proc(context(), QStringLiteral("clsUtteranceObject.SetupRowNodeFromScratch"));
    proc.topLevel([&] {
        m_objXMLDoc = xml::Document();
        if (!m_objXMLDoc.loadXML(QStringLiteral("<Row></Row>")))
            rt::raise(-1, QStringLiteral("Bad xml in loadXML of SetupRowNodeFromScratch"));
        m_objRowNode = m_objXMLDoc.documentElement();
    });
}

// On failure the record is left without a property node, not with its former contents, and the
// error goes on to the caller.
void clsUtteranceObject::LoadRetrievedXML(const QString& sXML) {
    Procedure proc(context(), QStringLiteral("clsUtteranceObject.LoadRetrievedXML"));
    proc.inner([&] {
        const QString source = QStringLiteral("DBR.clsUtteranceObject.LoadXML");
        proc.step();
        // Dropped before the document is replaced, so that a failed load cannot leave the record
        // reading from the old tree.
        m_objRowNode = {};
        m_objXMLDoc = xml::Document();
        if (!m_objXMLDoc.loadXML(sXML)) rt::raise(-1, m_objXMLDoc.parseError().reason, source);
        const xml::Node root = m_objXMLDoc.documentElement();
        if (root.nodeName() == QStringLiteral("Row"))
            m_objRowNode = root;
        else if (root.nodeName() == QStringLiteral("InfoResponse"))
            m_objRowNode = root.selectSingleNode(QStringLiteral("WorkQueueItem"));
        proc.step();
        // This must come before the initialization: its first assignment would find no node and
        // quietly start an empty Row.
        if (!m_objRowNode) rt::raise(-1, QStringLiteral("No Row or WorkQueueItem Element in XML"), source);
        InitializeUnretrievedProperties();
    });
}

// Resets what belongs to this machine's handling of the record, then derives or fills in the rest.
// It relies on the node LoadRetrievedXML has just set.
void clsUtteranceObject::InitializeUnretrievedProperties() {
    Procedure proc(context(), QStringLiteral("clsUtteranceObject.InitializeUnretrievedProperties"));
    proc.topLevel([&] {
        SetDownloadTime(QString());
        SetLastActionCompleted(-1);
        m_bScheduledForReload = false;
        SetOriginalStatus(Status());
        // Number 4711 in version 2 gives "U4711.2"; without a version, DocumentVersion supplies
        // "0" and the key is "U4711.0".
        SetListViewKey(QStringLiteral("U") + QString::number(UtteranceID()) + QLatin1Char('.') + DocumentVersion());
        SetNotes(QString());
        // Must precede the call to TypeFromStatus below, which would take an empty status for
        // standard work.
        if (Status().isEmpty()) SetStatus(text("status"));
        SetInitialStatusCode(StatusCode());
        proc.step();
        SetUtteranceType(clsStatusString().TypeFromStatus(Status()));
        if (Priority().isEmpty()) SetPriority(text("priority"));
        // The getters read specialtyName, institutionName and workType. Where one is empty, the
        // element with the shorter or lower-case name fills it; a value already there is kept.
        if (Specialty().isEmpty()) SetSpecialty(text("specialty"));
        if (Institution().isEmpty()) SetInstitution(text("institution"));
        if (Worktype().isEmpty()) SetWorktype(text("worktype"));
    });
}

// Swaps the last three characters, so "Local_12.cfg" gives "Local_12.hd3" and "Local_12.ft3"; the
// path must end in a three-letter extension. A blank path leaves the earlier two names in place.
void clsUtteranceObject::SetConfigFile(const QString& value) {
    m_sConfigFile = value;
    if (value.trimmed().isEmpty()) return;
    m_sHeaderFile = value.left(value.size() - 3) + QStringLiteral("hd3");
    m_sFooterFile = value.left(value.size() - 3) + QStringLiteral("ft3");
}

void clsUtteranceObject::StampDownloadOrigin(const QString& databaseURL, const QString& login,
                                             const QString& machineID) {
    SetDatabaseURL(databaseURL);
    // A blank login keeps the one already stored; the other two values are overwritten even when
    // empty.
    if (!login.trimmed().isEmpty()) SetLogin(login);
    SetMachineID(machineID);
}

void clsUtteranceObject::SetMachineID(const QString& value) {
    trace::ContextScope scope(context());
    // Tested first so that the message, with its read of UtteranceID, is built only at that trace
    // level.
    if (editorutil::traceLevel() >= qint32(TRACE_LEVEL::tlHEAVYDEBUG))
        modAppTrace::GlobalTrace(QStringLiteral("clsUtteranceObject.MachineID"),
                                 QStringLiteral("Assigning machineID ") + value + QStringLiteral(" to Utterance ") +
                                     QString::number(UtteranceID()));
    setText("MachineID", value);
}

// Text that is no number gives 0 without a log entry. A number that does not fit, such as
// 3000000000, passes IsNumeric but fails in rt::CLng, and is logged before 0 is returned.
qint32 clsUtteranceObject::UtteranceID() const {
    const QString stored = text("utteranceID");
    if (!rt::IsNumeric(stored)) return 0;
    Procedure proc(context(), QStringLiteral("clsUtteranceObject.UtteranceID"));
    try {
        return rt::CLng(stored);
    } catch (...) {
        modAppTrace::GlobalErrorsLog(proc.source(),
                                     QStringLiteral("Get property error.  Utterance returned: ") + text("utteranceID"));
        return 0;
    }
}

// Stricter than UtteranceID: an empty element is logged too, and so is text that is no number,
// through the failed conversion. The result is 0 in each case.
qint32 clsUtteranceObject::locationID() const {
    const QString stored = text("locationID");
    Procedure proc(context(), QStringLiteral("clsUtteranceObject.locationID"));
    if (stored.isEmpty()) {
        modAppTrace::GlobalErrorsLog(proc.source(), QStringLiteral("LocationID uninitialized."), 4);
        return 0;
    }
    try {
        return rt::CLng(stored);
    } catch (...) {
        modAppTrace::GlobalErrorsLog(QStringLiteral("clsUtteranceObject.LocationID"),
                                     QStringLiteral("Get property error.  Utterance returned: ") + text("locationID"));
        return 0;
    }
}

QVariant clsUtteranceObject::UtteranceType() const {
    Procedure proc(context(), QStringLiteral("clsUtteranceObject.UtteranceType"));
    return proc.topLevel([&] { return QVariant(rt::CLng(text("UtteranceType"))); });
}

void clsUtteranceObject::SetUtteranceType(const QVariant& value) {
    Procedure proc(context(), QStringLiteral("clsUtteranceObject.UtteranceType"));
    proc.topLevel([&] {
        // A value with no text form is refused before the store is touched, so the earlier type
        // stays.
        if (!value.canConvert<QString>()) rt::raise(rt::err::TypeMismatch);
        setText("UtteranceType", value.toString());
    });
}

}  // namespace ReqServer
