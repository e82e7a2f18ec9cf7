#pragma once
// One server operation of a queued request: its type, the parameters the client gives,
// the answer that comes back, and three flags that record how far it has got (taken for
// sending, answered, taken back by the client). The flags are claimed through
// clsGenericRequests::NextAction.
#include "TypedCollections.h"
#include "clsGenericFiles.h"
#include "clsParameters.h"
#include "shared/enums/RequestEnums.h"

#include <QStringList>
#include <QVariant>
#include <memory>
#include <optional>

namespace ReqServer {

// The plain collections of a generic request: error texts and response codes, without keys.
using clsTextCollection = rt::Collection<QString>;
using clsValueCollection = rt::Collection<QVariant>;

class clsGenericRequest : public InServer {
public:
    bool Transmitted() const { return m_bTransmitted; }
    void SetTransmitted(bool value) { m_bTransmitted = value; }
    bool Completed() const { return m_bCompleted; }
    void SetCompleted(bool value) { m_bCompleted = value; }
    bool Retrieved() const { return m_bRetrieved; }
    void SetRetrieved(bool value) { m_bRetrieved = value; }
    // Each collection is made on its first read; later reads give the same one until Clear.
    std::shared_ptr<clsParameters> Parameters();
    std::shared_ptr<clsValueCollection> ResponseCodes();
    std::shared_ptr<clsTextCollection> ErrorMessages();
    std::shared_ptr<clsCollectionOfStrings> ResponseStrings();
    std::shared_ptr<clsCollectionOfStrings> FileNames();
    const QVariant& ID() const { return m_vID; }
    void SetID(const QVariant& value) { m_vID = value; }
    DBR_REQUEST_TYPE RequestType() const { return m_eRequestType; }
    void SetRequestType(DBR_REQUEST_TYPE value) { m_eRequestType = value; }
    // Drops the answer and clears the flags; parameters, type, tag and files stay, so a
    // repeated action takes the request again as it was posted.
    void Clear();
    const QString& Tag() const { return m_sTag; }
    void SetTag(const QString& value) { m_sTag = value; }
    std::shared_ptr<clsGenericFiles> GenericFiles() const { return m_objGenericFiles; }
    void SetGenericFiles(std::shared_ptr<clsGenericFiles> value) { m_objGenericFiles = std::move(value); }
    std::optional<QStringList> DictionaryFiles() const { return m_sarrDictionaryFiles; }
    void SetDictionaryFiles(const std::optional<QStringList>& value) { m_sarrDictionaryFiles = value; }

private:
    std::shared_ptr<clsCollectionOfStrings> m_colResponseStrings;
    std::shared_ptr<clsCollectionOfStrings> m_colFileNames;
    std::shared_ptr<clsValueCollection> m_colResponseCodes;
    std::shared_ptr<clsParameters> m_colParameters;
    std::shared_ptr<clsTextCollection> m_colErrorMessages;
    DBR_REQUEST_TYPE m_eRequestType = DBR_REQUEST_TYPE::DBR_UPLOAD;
    bool m_bTransmitted = false;
    bool m_bCompleted = false;
    bool m_bRetrieved = false;
    QVariant m_vID;
    QString m_sTag;
    std::shared_ptr<clsGenericFiles> m_objGenericFiles;
    std::optional<QStringList> m_sarrDictionaryFiles;
};

}  // namespace ReqServer
