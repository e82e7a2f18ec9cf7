#pragma once
// The earlier dictation an amendment opens, as the editor's amendment dialog fills it in
// property by property. Made by identifier ("QNMTStateExeV10.clsAmendedDictation") once
// the state object's host registers it, and handed to the state object directly.
#include "platform/com/Object.h"
#include "state/core/editing/AmendedDictation.h"

#include <functional>

namespace trace {
class Context;
}

namespace QNMTState {

class clsAmendedDictation : public com::Object, public AmendedDictation {
public:
    // Runs in the state object's component; each record is stamped with its current location.
    clsAmendedDictation(trace::Context& context, std::function<QString()> locationID);
    ~clsAmendedDictation() override;

    QString DictationID() const override { return m_sDictationID; }
    void setDictationID(const QString& value) { m_sDictationID = value; }
    QString BusinessEntity() const { return m_sBusinessEntity; }
    void setBusinessEntity(const QString& value) { m_sBusinessEntity = value; }
    QString WorkType() const { return m_sWorkType; }
    void setWorkType(const QString& value) { m_sWorkType = value; }
    QString PatientFirstName() const { return m_sPatientFirstName; }
    void setPatientFirstName(const QString& value) { m_sPatientFirstName = value; }
    QString PatientLastName() const { return m_sPatientLastName; }
    void setPatientLastName(const QString& value) { m_sPatientLastName = value; }
    QString MRN() const { return m_sMRN; }
    void setMRN(const QString& value) { m_sMRN = value; }
    QString SpeakerName() const { return m_sSpeakerName; }
    void setSpeakerName(const QString& value) { m_sSpeakerName = value; }
    QString AccountNumber() const { return m_sAccountNumber; }
    void setAccountNumber(const QString& value) { m_sAccountNumber = value; }
    QString DocumentVersion() const override { return m_sDocumentVersion; }
    void setDocumentVersion(const QString& value) { m_sDocumentVersion = value; }

    // A new record written to sDownloadPath/Local_<DictationID>.cfg. An id that is not
    // decimal digits within 32 bits raises type mismatch (13) before anything is written.
    std::shared_ptr<ReqServer::clsUtteranceObject> UtteranceObject(const QString& sDownloadPath) override;

private:
    trace::Context& m_context;
    std::function<QString()> m_locationID;
    QString m_sDictationID, m_sBusinessEntity, m_sWorkType, m_sPatientFirstName, m_sPatientLastName, m_sMRN,
        m_sSpeakerName, m_sAccountNumber, m_sDocumentVersion;
};

// Makes clsAmendedDictation creatable by identifier for as long as it lives.
class AmendedDictationRegistration {
public:
    AmendedDictationRegistration(trace::Context& context, std::function<QString()> locationID);
    ~AmendedDictationRegistration();
    AmendedDictationRegistration(const AmendedDictationRegistration&) = delete;
    AmendedDictationRegistration& operator=(const AmendedDictationRegistration&) = delete;
};

inline constexpr const char* kAmendedDictationProgId = "QNMTStateExeV10.clsAmendedDictation";

}  // namespace QNMTState
