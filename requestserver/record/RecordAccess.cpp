// Access to the record by element name, its text displays and the append helper.
#include "clsUtteranceObject.h"

#include "platform/runtime/Convert.h"
#include "platform/runtime/Format.h"
#include "shared/trace/Procedure.h"
#include "shared/trace/modAppTrace.h"

#include <utility>
#include <vector>

namespace ReqServer {

using trace::Procedure;

// Reads and writes record fields by element name, renders the record as text, and adds elements to
// its XML document. GetProperty takes the stored value and then swaps in a display form for three
// names, two of them through DocumentVersion and LocalDueDate. The display methods leave the
// record alone and work from its XML or from its getters. objfnAppendChild is the helper through
// which sub-documents and radiology orders get their nodes. VersionKeyOf finds a version marker in
// an error text, and WithoutVersionKey relies on it to cut that marker off.
std::pair<qsizetype, qsizetype> clsUtteranceObject::VersionKeyOf(const QString& error) {
    static const QString marker = QStringLiteral("documentversion=");
    const qsizetype at = error.indexOf(marker, 0, Qt::CaseInsensitive);
    if (at < 0) return {-1, -1};
    // The pair holds where to cut and where the version starts. "abc documentversion=5" has the
    // marker at 4 with a blank before it, so the result is {3, 20}: the cut takes the blank too,
    // and index 20 is the 5. The test at > 0 keeps error[at - 1] from reading before the start of
    // the text.
    return {at > 0 && error[at - 1] == QLatin1Char(' ') ? at - 1 : at, at + marker.size()};
}

QString clsUtteranceObject::WithoutVersionKey(const QString& error) {
    const qsizetype key = VersionKeyOf(error).first;
    // Everything from the key on is dropped, including text after the version number. A text that
    // begins with the marker comes back empty, one without it unchanged.
    return key < 0 ? error : error.left(key);
}

namespace {
// 75 gives 01:15 and 3725 gives 62:05; a text that is no number stays as it is.
QString sfnMinutesSecondsFromSeconds(const QString& text) {
    if (!rt::IsNumeric(text)) return text;
    const qint32 seconds = rt::CLng(text);
    // The division is done on integers before the cast. Casting first would pass 1.98 for 119
    // seconds, where the minutes part must be 1.
    return rt::Format(double(seconds / 60), QStringLiteral("00")) + QLatin1Char(':') +
           rt::Format(double(seconds % 60), QStringLiteral("00"));
}

QString shown(bool value) { return value ? QStringLiteral("True") : QStringLiteral("False"); }
}  // namespace

void clsUtteranceObject::SetProperty(const QString& sPropertyName, const QString& sValue) {
    Procedure proc(context(), QStringLiteral("clsUtteranceObject.SetProperty"));
    proc.inner([&] { AssignPropertyValue(sPropertyName, sValue); });
}

QString clsUtteranceObject::GetProperty(const QString& sPropertyName) const {
    Procedure proc(context(), QStringLiteral("clsUtteranceObject.GetProperty"));
    return proc.inner([&] {
        // The trace gets the property name here and not the value, which may be patient data.
        modAppTrace::GlobalTrace(proc.source(), QStringLiteral("sPropertyName =") + sPropertyName);
        QString value = sfnRetrievePropertyValue(sPropertyName);
        proc.step();
        // These names are matched with exact case. The caller gets the display form, 01:15 for a
        // stored 75, so the result must not be taken for the stored text.
        if (sPropertyName == QStringLiteral("duration")) value = sfnMinutesSecondsFromSeconds(value);
        // Replaces the value fetched above, so that an empty version reads as "0".
        if (sPropertyName == QStringLiteral("documentVersion")) value = DocumentVersion();
        // The name says GMT, but the caller receives the due date converted to local time.
        if (sPropertyName == QStringLiteral("GMTDueDate")) value = LocalDueDate();
        return value;
    });
}

QString clsUtteranceObject::CurrentXMLDisplay() const {
    Procedure proc(context(), QStringLiteral("clsUtteranceObject.CurrentXMLDisplay"));
    return proc.topLevel([&] { return m_objXMLDoc.xml(); });
}

QVariant clsUtteranceObject::CurrentPropertyDisplay() const {
    Procedure proc(context(), QStringLiteral("clsUtteranceObject.CurrentPropertyDisplay"));
    return proc.topLevel([&] {
        // The getters run while this list is built, inside the topLevel call, so an exception from
        // one of them is raised within it. The order here is the order of the displayed lines.
        const std::vector<std::pair<const char*, QString>> lines = {
            {"DictationTime = ", DictationTime()},
            {"DownloadPath = ", DownloadPath()},
            {"DownloadTime = ", DownloadTime()},
            {"Duration = ", Duration()},
            {"ErrorAction = ", ErrorAction().toString()},
            {"ErrorString = ", ErrorString()},
            {"ID = ", ID()},
            {"InitialStatusCode = ", QString::number(qint32(InitialStatusCode()))},
            {"Institution = ", Institution()},
            {"LastActionCompleted = ", QString::number(LastActionCompleted())},
            {"ListViewKey = ", ListViewKey()},
            {"LoadedDuringThisSession = ", shown(LoadedDuringThisSession())},
            {"locationID = ", QString::number(locationID())},
            {"Notes = ", Notes().toString()},
            {"OriginalStatus = ", OriginalStatus()},
            {"Patient = ", Patient()},
            {"Priority = ", Priority()},
            {"ScheduledForReload = ", shown(ScheduledForReload())},
            {"Speaker = ", Speaker()},
            {"SpeakerName = ", SpeakerName()},
            {"Specialty = ", Specialty()},
            {"Status = ", Status()},
            {"StatusCode = ", QString::number(qint32(StatusCode()))},
            {"UploadPending = ", shown(UploadPending())},
            {"UtteranceID = ", QString::number(UtteranceID())},
            {"UtteranceType = ", UtteranceType().toString()},
            {"Worktype = ", Worktype()},
            {"signatureDate = ", signatureDate()},
            {"patientName = ", PatientName()},
            {"patientID = ", patientID()},
            {"workStatusID = ", workStatusID()},
            {"statusStart = ", statusStart()},
            {"confirmationNumber = ", confirmationNumber()},
            {"workTypeID = ", workTypeID()},
            {"transcriptionistName = ", transcriptionistName()},
            {"transcriptionEnd = ", transcriptionEnd()},
            {"transcriptionistID = ", transcriptionistID()},
            {"InstitutionID = ", InstitutionID()},
            {"specialtyID = ", specialtyID()},
            {"specialtyName = ", specialtyName()},
            {"procedureDate = ", procedureDate()},
            {"DatabaseURL = ", DatabaseURL()},
            {"visitCode = ", visitCode()},
        };
        QStringList text;
        for (const auto& [label, value] : lines) text << QString::fromLatin1(label) + value;
        // CRLF stands between the lines only; the last line has none after it.
        return QVariant(text.join(QStringLiteral("\r\n")));
    });
}

xml::Node clsUtteranceObject::objfnAppendChild(xml::Node parent, const QString& name, const QString& text) {
    Procedure proc(context(), QStringLiteral("clsUtteranceObject.objfnAppendChild"));
    return proc.inner([&] {
        // A DOM node belongs to the document that creates it, so parent has to be a node of
        // m_objXMLDoc.
        xml::Node element = m_objXMLDoc.createElement(name);
        if (!element) {
            modAppTrace::GlobalErrorsLog(
                proc.source(), parent ? QStringLiteral("Unable to create <") + name +
                                            QStringLiteral("> to append to <") + parent.nodeName() + QLatin1Char('>')
                                      : QStringLiteral("Unable to create <") + name +
                                            QStringLiteral(">.  Parent node also unitialized."));
            // A null node tells the caller that nothing was added; SetRadiologyOrders tests for
            // it.
            return xml::Node();
        }
        if (!parent) {
            modAppTrace::GlobalErrorsLog(
                proc.source(),
                QStringLiteral("Parent node unitialized while trying to append <") + name + QLatin1Char('>'));
            // Without a parent the new element is returned outside the tree and without its text.
            // A non-null result therefore does not prove that the element was attached.
            return element;
        }
        parent.appendChild(element);
        // Containers such as SubDocument are created with empty text and filled afterwards. A text
        // node as first child would make writeNodes put the whole container on one line.
        if (!text.isEmpty()) element.setText(text);
        return element;
    });
}

}  // namespace ReqServer
