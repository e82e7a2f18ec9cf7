/*
 * Turns the properties the editor filled in for an earlier dictation into a new utterance record
 * and its config file. The registration object installs a factory for the class; each object made
 * borrows the trace context by reference and holds its own copy of the location callback.
 * UtteranceObject checks the ID first, because the ID becomes part of a file name, then fills the
 * record and writes it out.
 */
#include "clsAmendedDictation.h"
#include "state/core/downloads/DictationFolder.h"
#include "state/core/StateTrace.h"
#include "state/core/lifecycle/modDBR.h"

#include "platform/com/Factory.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/Format.h"
#include "requestserver/process/modDBRUtils.h"
#include "requestserver/record/clsUtteranceObject.h"
#include "shared/trace/Context.h"
#include "shared/trace/Procedure.h"

#include <limits>

namespace QNMTState {

namespace {

// Digits that fit the record's 32-bit id; anything else must not name a file.
bool readsAsDictationID(const QString& sID, qint32& id) {
    if (!bfnIsDictationID(sID)) return false;
    bool ok = false;
    const qint64 value = sID.toLongLong(&ok);
    // 2147483647 passes, while 2147483648 parses as a 64-bit number but is refused here. A string
    // too long even for 64 bits clears ok.
    if (!ok || value > std::numeric_limits<qint32>::max()) return false;
    id = qint32(value);
    return true;
}

}  // namespace

clsAmendedDictation::clsAmendedDictation(trace::Context& context, std::function<QString()> locationID)
    : m_context(context), m_locationID(std::move(locationID)) {
    trace::ContextScope scope(m_context);
    trace2(QStringLiteral("clsAmendedDictation.Class_Initialize"), QStringLiteral("Entering sub"));
}

// The editor may drop its reference after the session's state object is gone, so the last
// trace goes to whichever component is current.
clsAmendedDictation::~clsAmendedDictation() {
    trace2(QStringLiteral("clsAmendedDictation.Class_Terminate"), QStringLiteral("Entering sub"));
}

std::shared_ptr<ReqServer::clsUtteranceObject> clsAmendedDictation::UtteranceObject(const QString& sDownloadPath) {
    trace::Procedure proc(QStringLiteral("clsAmendedDictation.UtteranceObject"));
    // Makes this object's context current for the trace and the calls below, whichever component
    // called in.
    trace::ContextScope scope(m_context);
    return proc.inner([&] {
        qint32 id = 0;
        const bool numeric = readsAsDictationID(m_sDictationID, id);
        trace2(proc.source(), QStringLiteral("DictationID = ") + m_sDictationID + QStringLiteral(", IsNumeric = ") +
                                  (numeric ? QStringLiteral("True") : QStringLiteral("False")));
        if (!numeric) rt::raise(rt::err::TypeMismatch);
        proc.step();
        auto record = modDBR::NewUtteranceObject(DBRQUEUE::qNormal);
        if (!record) rt::raise(91, QStringLiteral("Object variable or With block variable not set"));
        // The file name takes the ID as text while the record takes the parsed number, so the two
        // agree only in value, not necessarily in spelling.
        const QString configFile = sDownloadPath + QStringLiteral("/Local_") + m_sDictationID + QStringLiteral(".cfg");
        proc.step();
        record->SetConfigFile(configFile);
        record->SetUtteranceID(id);
        record->SetSpeakerName(m_sSpeakerName);
        record->SetDownloadTime(rt::Format(rt::now(), ReqServer::modDBRUtils::DateAndTimeFormat()));
        record->SetvisitCode(m_sAccountNumber);
        // A missing callback, an empty location or text that is not a number all give location 0.
        record->SetlocationID(m_locationID ? m_locationID().toInt() : 0);
        record->SetmedicalRecordNumber(m_sMRN);
        // "Doe" and "Jane" become "Doe, Jane"; without a first name the result is plain "Doe" with
        // no comma.
        record->SetPatientName(m_sPatientFirstName.isEmpty() ? m_sPatientLastName
                                                             : m_sPatientLastName + QStringLiteral(", ") + m_sPatientFirstName);
        proc.step();
        // Written last, so that the file holds all the fields set above.
        record->WriteObjectToConfigFile(configFile);
        return record;
    });
}

AmendedDictationRegistration::AmendedDictationRegistration(trace::Context& context, std::function<QString()> locationID) {
    // The factory keeps a reference to the context, which must therefore outlive both this
    // registration and the objects made through it.
    com::registerClass(QLatin1String(kAmendedDictationProgId), {}, [&context, locationID = std::move(locationID)] {
        return std::make_shared<clsAmendedDictation>(context, locationID);
    });
}

AmendedDictationRegistration::~AmendedDictationRegistration() {
    com::unregisterClass(QLatin1String(kAmendedDictationProgId));
}

}  // namespace QNMTState
