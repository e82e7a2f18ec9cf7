#pragma once
// Single requests about dictation records: the patient, HL7, on-line and dictation searches
// (417, 211, 221, 421), field and header updates (208, 222), split, link and clone (212,
// 223, 204), a new dictation (220) and sending one to a gateway (413). Each operation
// answers True when nothing was sent.
#include "ServerRequest.h"

#include "platform/runtime/VbArray.h"

namespace clientlib {

// The work status a cloned dictation starts in.
enum class WORKSTATUS_CLONE_ID : qint32 { READY_FOR_EDIT = 3, READY_FOR_LITERAL = 6, READY_FOR_NORMLINE = 8 };

class clsPatientSearch : public SmallFormRequest {
public:
    clsPatientSearch() : SmallFormRequest(QStringLiteral("clsPatientSearch")) {}
    // Nothing is sent when all three are empty.
    bool GetPatientInfo(const QString& sLastName, const QString& sMRN, const QString& sVisitCode);
    com::Event<> RequestTruncated;  // never raised
};

// The parameter texts of the searches come as "&name=value" pairs, values already encoded.
class clsHL7Search : public SmallFormRequest {
public:
    clsHL7Search() : SmallFormRequest(QStringLiteral("clsHL7Search")) {}
    bool Search(const QString& LocationID, const QString& sDynamicParameters);
    void SetErrorMessage(const QString& text) { m_sErrorMessage = text; }
    com::Event<> RequestTruncated;  // never raised
};

class clsOnlineSearch : public SmallFormRequest {
public:
    clsOnlineSearch() : SmallFormRequest(QStringLiteral("clsOnlineSearch")) {}
    void Init(const QString& servletURL, const QString& login, const http::MaskedSecret& password, const QString& sUtteranceID) {
        m_sUtteranceID = sUtteranceID;
        storeConnection(servletURL, login, password);
    }
    bool GetSearchValues(const QString& sParameterString);

private:
    QString m_sUtteranceID;
};

class clsDictationProps : public SmallFormRequest {
public:
    clsDictationProps() : SmallFormRequest(QStringLiteral("clsDictationProps")) {}
    bool Search(const QString& sSearchParameters);
    bool GetProperties(const QString& sUtteranceID);
};

// Kept for its interface: every member fails with error -1.
class clsDictationUpdate {
public:
    void Init(const QString& servletURL, const QString& login, const http::MaskedSecret& password);
    bool UpdateDictationProperties(const QString& sParameterString, const QString& sPendMsg);
    QString xmlResponse() const;
    QString errorMessage() const;
    void SetErrorMessage(const QString& text);
    com::Event<bool&> UpdateComplete;  // never raised
};

class clsUpdateField : public PropertyRequest {
public:
    clsUpdateField() : PropertyRequest(QStringLiteral("clsUpdateField")) {}
    // sPendMsg, its "Unsuccessfully attempted" made "Error occurred while attempting", leads a failure's text.
    bool UpdateField(const QString& LocationID, const QString& UtteranceID, const QString& sType, const QString& sValue,
                     const QString& sPendMsg);
    com::Event<bool&> UpdateComplete;

private:
    void raiseCompletion(bool errors) override { UpdateComplete.fire(errors); }
};

class clsUpdateDictFields : public SmallFormRequest {
public:
    clsUpdateDictFields() : SmallFormRequest(QStringLiteral("clsUpdateDictFields")) {}
    void Init(const QString& servletURL, const QString& login, const http::MaskedSecret& password, const QString& sUtteranceID) {
        m_sUtteranceID = sUtteranceID;
        storeConnection(servletURL, login, password);
    }
    bool UpdateDictFields(const QString& sHeaderData);

private:
    QString m_sUtteranceID;
};

class clsSplitDictation : public PropertyRequest {
public:
    clsSplitDictation() : PropertyRequest(QStringLiteral("clsSplitDictation")) {}
    void Init(const QString& servletURL, const QString& login, const http::MaskedSecret& password, const QString& sLocationID,
              const QString& sMachineID) {
        m_sLocationID = sLocationID;
        m_sMachineID = sMachineID;
        storeConnection(servletURL, login, password);
    }
    bool SplitDictation(const QString& sUtteranceID, const QString& sAudioStart, const QString& sAudioEnd);
    void SetErrorMessage(const QString& text) { m_sErrorMessage = text; }
    com::Event<bool&> ResponseComplete;

private:
    void raiseCompletion(bool errors) override { ResponseComplete.fire(errors); }
    QString m_sLocationID, m_sMachineID;
};

class clsLinkDictation : public SmallFormRequest {
public:
    clsLinkDictation() : SmallFormRequest(QStringLiteral("clsLinkDictation")) {}
    void Init(const QString& servletURL, const QString& login, const http::MaskedSecret& password, const QString& sLocationID) {
        m_sLocationID = sLocationID;
        storeConnection(servletURL, login, password);
    }
    bool Link(const QString& sUtteranceID, const QString& sParentID);

private:
    QString m_sLocationID;  // kept; the request does not carry it
};

class clsUttCloner : public ServerRequest {
public:
    clsUttCloner() : ServerRequest(QStringLiteral("clsUttCloner"), Shape::Small) {}
    void Init(const QString& servletURL, const QString& login, const http::MaskedSecret& password, const QString& sLocationID) {
        m_sLocationID = sLocationID;
        storeConnection(servletURL, login, password);
    }
    // False once the request is with the form; True when nothing was sent (arrays that do
    // not match), so the caller does not wait for a CloneComplete that cannot come.
    bool Clone(const rt::VbArray<QString>& sarrUtteranceID, const rt::VbArray<WORKSTATUS_CLONE_ID>& earrWorkStatusID,
               qint32 lNumUtterances);
    const QString& errorMessage() const { return m_sErrorMessage; }
    void SetErrorMessage(const QString& text) { m_sErrorMessage = text; }
    com::Event<bool&> CloneComplete;

private:
    void raiseCompletion(bool errors) override { CloneComplete.fire(errors); }
    QString m_sLocationID;
};

class clsCreateDictation : public SmallFormRequest {
public:
    clsCreateDictation() : SmallFormRequest(QStringLiteral("clsCreateDictation")) {}
    void Init(const QString& servletURL, const QString& login, const http::MaskedSecret& password, const QString& sLocationID) {
        m_sLocationID = sLocationID;
        storeConnection(servletURL, login, password);
    }
    bool CreateAudio();
    void SetMachineID(const QString& machineID) { m_sMachineID = machineID; }

private:
    QString m_sLocationID;  // kept; the request does not carry it
    QString m_sMachineID;
};

class clsGatewaySender : public PropertyRequest {
public:
    clsGatewaySender() : PropertyRequest(QStringLiteral("clsGatewaySender")) {}
    // The target and the distribution flag are sent only when given.
    bool Send(const QString& LocationID, const QString& UtteranceID, const QString& sClientTypeID,
              const QString& sTarget = {}, const QString& sDoDistribute = {});
    void SetErrorMessage(const QString& text) { m_sErrorMessage = text; }
    com::Event<bool&> SendComplete;

private:
    void raiseCompletion(bool errors) override { SendComplete.fire(errors); }
};

}  // namespace clientlib
