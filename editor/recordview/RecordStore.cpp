// The record view's file and property store, its upload predicates and its two displays.
#include "clsUtteranceInfo.h"

#include "editor/session/EditorContext.h"
#include "platform/runtime/Convert.h"
#include "shared/trace/Procedure.h"
#include "shared/trace/modAppTrace.h"

#include <QStringList>

namespace editor {

using trace::Procedure;

namespace {

// Forms the name that each method here gives its Procedure, so that trace and error entries carry
// the class and the member they come from.
QString member(const char* name) { return QStringLiteral("clsUtteranceInfo.") + QLatin1String(name); }

void trace2(const Procedure& proc, const QString& message) {
    modAppTrace::GlobalTrace(proc.source(), message, TRACE_LEVEL::tlNORMALLOG);
}

}  // namespace

// The document exists from the start, so a read can load straight into it. The row stays empty
// until a read or the first let sets it, and until then gets find no element.
clsUtteranceInfo::clsUtteranceInfo() : m_objDocument(std::make_unique<xml::Document>()) {}

// The trace line reads the id through UtteranceID(), which needs the document and the row. That
// works here because members are destroyed only after the destructor body has run. A view that
// never got a row traces id 0.
clsUtteranceInfo::~clsUtteranceInfo() {
    Procedure proc(editorContext(), member("Class_Terminate"));
    proc.topLevel([&] {
        modAppTrace::GlobalTrace(proc.source(),
                                 QStringLiteral("Terminating utterance object: ") + QString::number(UtteranceID()),
                                 TRACE_LEVEL::tlHEAVYDEBUG);
    });
}

// Ends in one of three ways. A file that loads with a Row root sets the row and the path. A file
// that loads with another root raises and leaves both row and path as they stood after the reset
// below. A file that doesn't load is logged and replaced by an empty row that holds just the id
// taken from the file's name.
void clsUtteranceInfo::ReadConfigFileToObject(const QString& sPath) {
    Procedure proc(editorContext(), member("ReadConfigFileToObject"));
    proc.inner([&] {
        // Dropped before the load, so that if this read raises, no row from an earlier read is
        // left to answer for the new file.
        m_objRow = {};
        if (!sPath.isEmpty() && m_objDocument->load(sPath)) {
            const xml::Node top = m_objDocument->documentElement();
            proc.step();
            // At this point the document already holds the foreign content while the row is still
            // empty. Gets therefore read as empty, and the next let rebuilds the document around a
            // new Row.
            if (!top || top.nodeName() != QLatin1String("Row")) rt::raise(-1, QStringLiteral("No Row Element in XML"));
            m_objRow = top;
            m_sConfigFile = sPath;
            trace2(proc, QStringLiteral("Successfully loaded XML version of cfg. Utterance: ") +
                             QString::number(UtteranceID()));
            return;
        }
        // The error may live inside the document, so it has to be logged before the document is
        // replaced further down.
        const xml::ParseError& error = m_objDocument->parseError();
        modAppTrace::GlobalErrorsLog(proc.source(),
                                     QStringLiteral("Error parsing ") + sPath + QStringLiteral(": \r\nError: ") +
                                         QString::number(error.errorCode) + QStringLiteral("\r\nReason: ") + error.reason +
                                         QStringLiteral("\r\nLine: ") + QString::number(error.line) +
                                         QStringLiteral("\r\nLinePos: ") + QString::number(error.linepos) +
                                         QStringLiteral("\r\nText: ") + error.srcText,
                                     2);
        // Starts from a new document rather than the one whose load failed, then gives it an empty
        // Row so that the id below has a place to go.
        m_objDocument = std::make_unique<xml::Document>();
        SetupRowNodeFromScratch();
        // The id from the file's name, after the folder.
        const qsizetype slash = sPath.lastIndexOf(QLatin1Char('/'));
        // Without a slash the index is -1, so mid(0) takes the whole path as the name. That case
        // is logged, but the id is still tried.
        QString name = sPath.mid(slash + 1);
        if (slash < 0)
            modAppTrace::GlobalErrorsLog(proc.source(),
                                         QStringLiteral("Couldn't retrieve standard utteranceID. File: ") + sPath, 2);
        // Case is ignored, so "LOCAL_815.CFG" and "Local_815.cfg" both leave "815".
        name.remove(QStringLiteral("Local_"), Qt::CaseInsensitive).remove(QStringLiteral(".cfg"), Qt::CaseInsensitive);
        trace2(proc, QStringLiteral("Assigning utteranceID: ") + name);
        proc.step();
        // The conversion raises on a name such as "Local_abc.cfg", which leaves "abc". The path is
        // assigned only after this line, so a view that got no id from the name doesn't take on
        // the path either.
        SetUtteranceID(rt::CLng(name));
        m_sConfigFile = sPath;
        trace2(proc, QStringLiteral("After error, constructed basic utterance object, with only ID and configfile"));
    });
}

// Replaces whatever the document held, so elements loaded earlier are gone. The row must be
// fetched again afterwards, because the old node belonged to the old content.
void clsUtteranceInfo::SetupRowNodeFromScratch() {
    Procedure proc(editorContext(), member("SetupRowNodeFromScratch"));
    proc.topLevel([&] {
        m_objDocument->loadXML(QStringLiteral("<Row></Row>"));
        m_objRow = m_objDocument->documentElement();
    });
}

// A missing row, a missing element and the text "null" all come back as an empty string, so
// callers can't tell them apart. The comparison is exact: "NULL" is returned as it stands. When a
// name occurs more than once, the first element is the one read.
QString clsUtteranceInfo::sfnRetrievePropertyValue(const QString& sName) {
    Procedure proc(editorContext(), member("sfnRetrievePropertyValue"));
    return proc.topLevel([&]() -> QString {
        if (!m_objRow) return {};
        const xml::Node element = m_objRow.selectSingleNode(sName);
        if (!element) return {};
        const QString text = element.text();
        return text == QLatin1String("null") ? QString() : text;
    });
}

// Updates the first element of that name or, if there is none, appends a new one at the end of the
// row. Only the document in memory changes.
void clsUtteranceInfo::AssignPropertyValue(const QString& sName, const QString& sValue) {
    Procedure proc(editorContext(), member("AssignPropertyValue"));
    proc.topLevel([&] {
        // Covers a let on a view that was never read or whose read found no Row. It discards any
        // other content the document held: after a file with a Record root, the document is just a
        // Row with the new element.
        if (!m_objRow) SetupRowNodeFromScratch();
        // The setup handles its own failures and returns normally, so the row has to be checked
        // again before it is used.
        if (!m_objRow) return;
        xml::Node element = m_objRow.selectSingleNode(sName);
        if (element) {
            trace2(proc, QStringLiteral("Property = ") + sName + QStringLiteral(". Value = ") + sValue);
            // Later elements of the same name keep their text. Gets also take the first one, so
            // they see the new value.
            element.setText(sValue);
            return;
        }
        proc.step();
        xml::Node created = m_objDocument->createElement(sName);
        // Stops here so that an empty node is neither written to nor appended.
        if (!created) rt::raise(5, QStringLiteral("Invalid procedure call or argument"));
        created.setText(sValue);
        m_objRow.appendChild(created);
    });
}

// Only the exact name "duration" is turned into minutes and seconds, so 7265 comes back as
// "121:05". Other names return the stored text, and "Duration" with a capital looks for a
// different element.
QString clsUtteranceInfo::GetProperty(const QString& sName) {
    Procedure proc(editorContext(), member("GetProperty"));
    return proc.inner([&] {
        const QString value = sfnRetrievePropertyValue(sName);
        return sName == QLatin1String("duration") ? sfnMinutesSecondsFromSeconds(value) : value;
    });
}

void clsUtteranceInfo::SetProperty(const QString& sName, const QString& sValue) {
    Procedure proc(editorContext(), member("SetProperty"));
    proc.inner([&] { AssignPropertyValue(sName, sValue); });
}

// The first argument names the procedure in the logs and the second is the XML element. The two
// can differ in case, as with UtteranceID and utteranceID, and only the second decides what is
// read.
QString clsUtteranceInfo::textGet(const char* name, const char* element) {
    Procedure proc(editorContext(), member(name));
    return proc.topLevel([&] { return sfnRetrievePropertyValue(QLatin1String(element)); });
}

void clsUtteranceInfo::textLet(const char* name, const char* element, const QString& value) {
    Procedure proc(editorContext(), member(name));
    proc.topLevel([&] { AssignPropertyValue(QLatin1String(element), value); });
}

QString clsUtteranceInfo::loggedGet(const char* name, const char* element) {
    Procedure proc(editorContext(), member(name));
    return proc.logged([&] { return sfnRetrievePropertyValue(QLatin1String(element)); });
}

void clsUtteranceInfo::loggedLet(const char* name, const char* element, const QString& value) {
    Procedure proc(editorContext(), member(name));
    proc.logged([&] { AssignPropertyValue(QLatin1String(element), value); });
}

// The element name also serves as the procedure name, so this suits fields where both are spelled
// the same.
bool clsUtteranceInfo::silentFlag(const char* element) {
    Procedure proc(editorContext(), member(element));
    return proc.ignoring([&] { return rt::CBool(sfnRetrievePropertyValue(QLatin1String(element))); });
}

// Text that isn't numeric, including that of a missing element, gives 0 without a log line.
// Numeric text that fails to convert gives 0 as well but is logged, so a bad value in the file can
// be told from an absent one.
qint32 clsUtteranceInfo::numberOrZero(const char* name, const char* element) {
    Procedure proc(editorContext(), member(name));
    const QString text = sfnRetrievePropertyValue(QLatin1String(element));
    if (!rt::IsNumeric(text)) return 0;
    try {
        // IsNumeric doesn't check the size. 99999999999 passes it but is above 2147483647, so the
        // conversion raises and the handler below returns 0.
        return rt::CLng(text);
    } catch (...) {
        modAppTrace::GlobalErrorsLog(proc.source(),
                                     QStringLiteral("Get property error.  Utterance returned: ") +
                                         sfnRetrievePropertyValue(QLatin1String(element)),
                                     2);
        return 0;
    }
}

QString clsUtteranceInfo::ErrorString() { return textGet("ErrorString", "ErrorString"); }
void clsUtteranceInfo::SetErrorString(const QString& value) { textLet("ErrorString", "ErrorString", value); }

// Element names are case-sensitive, and this one starts with a small u. The get and the let must
// use the same spelling, or the let would add a second element that the get never reads.
qint32 clsUtteranceInfo::UtteranceID() { return numberOrZero("UtteranceID", "utteranceID"); }
void clsUtteranceInfo::SetUtteranceID(qint32 value) { textLet("UtteranceID", "utteranceID", QString::number(value)); }

// A missing or unreadable code becomes 0 with no box and no log line. The upload predicates rely
// on this, since 0 is not one of their pending codes.
qint32 clsUtteranceInfo::StatusCode() {
    Procedure proc(editorContext(), member("StatusCode"));
    return proc.ignoring([&] { return rt::CLng(sfnRetrievePropertyValue(QStringLiteral("StatusCode"))); });
}

void clsUtteranceInfo::SetStatusCode(qint32 value) {
    Procedure proc(editorContext(), member("StatusCode"));
    proc.ignoring([&] { AssignPropertyValue(QStringLiteral("StatusCode"), QString::number(value)); });
}

qint32 clsUtteranceInfo::InitialStatusCode() {
    Procedure proc(editorContext(), member("InitialStatusCode"));
    return proc.ignoring([&] { return rt::CLng(sfnRetrievePropertyValue(QStringLiteral("InitialStatusCode"))); });
}

// Unlike the let for StatusCode, which drops a failure silently, this one reports it through
// textLet.
void clsUtteranceInfo::SetInitialStatusCode(qint32 value) {
    textLet("InitialStatusCode", "InitialStatusCode", QString::number(value));
}

// Code 6 is left out on purpose of the name: it is the one code that UploadPending adds to this
// set. A new pending code belongs in this list if it should count for both predicates.
bool clsUtteranceInfo::UploadPendingWithNoError() {
    Procedure proc(editorContext(), member("UploadPendingWithNoError"));
    return proc.logged([&] {
        switch (StatusCode()) {
        case 1: case 2: case 3: case 4: case 5: case 7: case 8: return true;
        default: return false;
        }
    });
}

bool clsUtteranceInfo::UploadPending() {
    Procedure proc(editorContext(), member("UploadPending"));
    // Code 6 settles the answer at once. Other codes are read again and checked against the list,
    // so 8 gives true, while 9 and 0 give false.
    return proc.topLevel([&] { return StatusCode() == 6 || UploadPendingWithNoError(); });
}

// The value is 16 bits wide, so a stored 40000 is above 32767 and fails to convert. That, a
// missing element and unreadable text all give -1.
qint16 clsUtteranceInfo::LastActionCompleted() {
    Procedure proc(editorContext(), member("LastActionCompleted"));
    // Caught here rather than through proc.ignoring, which would give 0 as it does for StatusCode,
    // and 0 could be mistaken for a stored action number.
    try {
        return rt::CInt(sfnRetrievePropertyValue(QStringLiteral("LastActionCompleted")));
    } catch (...) {
        return -1;
    }
}

void clsUtteranceInfo::SetLastActionCompleted(qint16 value) {
    textLet("LastActionCompleted", "LastActionCompleted", QString::number(value));
}

// Writes the same values that a row without these elements would give: -1 for the last action and
// an empty error text. StatusCode is left alone, so a record at code 6 still counts as pending.
void clsUtteranceInfo::ClearErrors() {
    Procedure proc(editorContext(), member("ClearErrors"));
    proc.topLevel([&] {
        SetLastActionCompleted(-1);
        SetErrorString(QString());
    });
}

QString clsUtteranceInfo::sfnMinutesSecondsFromSeconds(const QString& sSeconds) {
    if (!rt::IsNumeric(sSeconds)) return sSeconds;
    // The conversion rounds: "90.6" becomes 91 and gives "01:31".
    const qint32 n = rt::CLng(sSeconds);
    // Minutes are not carried into hours, so 3600 gives "60:00" and 7265 gives "121:05".
    const qint32 minutes = n / 60, seconds = n % 60;
    const auto twoDigits = [](qint32 value) {
        // Padding works on the absolute value because the sign would otherwise use up one of the
        // two places.
        const QString digits = QString::number(qAbs(value)).rightJustified(2, QLatin1Char('0'));
        return value < 0 ? QLatin1Char('-') + digits : digits;
    };
    return twoDigits(minutes) + QLatin1Char(':') + twoDigits(seconds);
}

// Shows the document in memory, with lets included, so it can differ from the file on disk.
QString clsUtteranceInfo::CurrentXMLDisplay() {
    Procedure proc(editorContext(), member("CurrentXMLDisplay"));
    return proc.topLevel([&] { return m_objDocument ? m_objDocument->xml() : QString(); });
}

// Joins 43 "name = value" lines. Most values come from the XML elements, but some, such as
// DownloadPath, ID and ErrorAction, are plain members that a read of the file doesn't fill.
// Building the text calls every listed get, so any log line or box that a get produces appears
// here too. The order is fixed, and RecordViewTest checks lines by their index.
QVariant clsUtteranceInfo::CurrentPropertyDisplay() {
    Procedure proc(editorContext(), member("CurrentPropertyDisplay"));
    return proc.topLevel([&]() -> QVariant {
        const auto flag = [](bool value) { return value ? QStringLiteral("True") : QStringLiteral("False"); };
        const QStringList lines = {
            QStringLiteral("DictationTime = ") + DictationTime(),
            QStringLiteral("DownloadPath = ") + DownloadPath(),
            QStringLiteral("DownloadTime = ") + DownloadTime(),
            QStringLiteral("Duration = ") + Duration(),
            QStringLiteral("ErrorAction = ") + ErrorAction().toString(),
            QStringLiteral("ErrorString = ") + ErrorString(),
            QStringLiteral("ID = ") + ID(),
            QStringLiteral("InitialStatusCode = ") + QString::number(InitialStatusCode()),
            QStringLiteral("Institution = ") + Institution(),
            QStringLiteral("LastActionCompleted = ") + QString::number(LastActionCompleted()),
            QStringLiteral("ListViewKey = ") + ListViewKey(),
            QStringLiteral("LoadedDuringThisSession = ") + flag(LoadedDuringThisSession()),
            QStringLiteral("locationID = ") + QString::number(LocationID()),
            QStringLiteral("Notes = ") + Notes().toString(),
            QStringLiteral("OriginalStatus = ") + OriginalStatus(),
            QStringLiteral("Patient = ") + Patient(),
            QStringLiteral("Priority = ") + Priority(),
            QStringLiteral("ScheduledForReload = ") + flag(ScheduledForReload()),
            QStringLiteral("Speaker = ") + Speaker(),
            QStringLiteral("SpeakerName = ") + SpeakerName(),
            QStringLiteral("Specialty = ") + Specialty(),
            QStringLiteral("Status = ") + Status(),
            QStringLiteral("StatusCode = ") + QString::number(StatusCode()),
            QStringLiteral("UploadPending = ") + flag(UploadPending()),
            QStringLiteral("UtteranceID = ") + QString::number(UtteranceID()),
            QStringLiteral("UtteranceType = ") + UtteranceType().toString(),
            QStringLiteral("Worktype = ") + WorkType(),
            QStringLiteral("signatureDate = ") + signatureDate(),
            QStringLiteral("patientName = ") + PatientName(),
            QStringLiteral("patientID = ") + patientID(),
            QStringLiteral("workStatusID = ") + workStatusID(),
            QStringLiteral("statusStart = ") + statusStart(),
            QStringLiteral("confirmationNumber = ") + confirmationNumber(),
            QStringLiteral("workTypeID = ") + workTypeID(),
            QStringLiteral("transcriptionistName = ") + transcriptionistName(),
            QStringLiteral("transcriptionEnd = ") + transcriptionEnd(),
            QStringLiteral("transcriptionistID = ") + transcriptionistID(),
            QStringLiteral("InstitutionID = ") + InstitutionID(),
            QStringLiteral("specialtyID = ") + specialtyID(),
            QStringLiteral("specialtyName = ") + specialtyName(),
            QStringLiteral("procedureDate = ") + procedureDate(),
            QStringLiteral("DatabaseURL = ") + DatabaseURL(),
            QStringLiteral("visitCode = ") + VisitCode(),
        };
        return lines.join(QStringLiteral("\r\n"));
    });
}

// The view is created outside the guarded read, so a read that raises still leaves an object to
// return. The result is never null, and the caller owns it. Each call reads the file again, so
// lets made on one view don't show in the next.
std::unique_ptr<clsUtteranceInfo> CurrentUtteranceInfo(const QString& sConfigFile) {
    Procedure proc(editorContext(), QStringLiteral("modQuillonMT.CurrentUtteranceInfo"));
    auto view = std::make_unique<clsUtteranceInfo>();
    proc.logged([&] { view->ReadConfigFileToObject(sConfigFile); });
    return view;
}

}  // namespace editor
