#pragma once
// The named string parameters of a generic request, in the order added (the order they go
// on the wire). A name may repeat only when numbered: the second "orderItemID" is keyed
// "orderItemID2", the third "orderItemID3", each item keeping the bare name.
#include "clsParameter.h"
#include "requestserver/process/Snapshot.h"
#include "requestserver/process/ServerContext.h"

#include <memory>
#include <vector>

namespace ReqServer {

enum class INDEX_INCREMENT_TYPE : qint32 {
    iitNone = 0,
    iitInc = 1,
};

class clsParameters : public InServer {
public:
    // The new parameter, or none when the name is already there (unnumbered) or its key
    // is taken (logged).
    std::shared_ptr<clsParameter> Add(const QString& sParmValue, const QString& sParmName,
                                      INDEX_INCREMENT_TYPE eIncrement = INDEX_INCREMENT_TYPE::iitNone);
    // Compares the bare names exactly; numbered keys are not names.
    bool Exists(const QString& sParmName) const;
    qint32 Count() const;
    // By position (error 9 outside 1 to Count) or by key, any case (error 5 when absent).
    std::shared_ptr<clsParameter> Item(qint32 position) const;
    std::shared_ptr<clsParameter> Item(const QString& key) const;
    std::vector<std::shared_ptr<clsParameter>> NewEnum() const;

private:
    qint16 countNamed(const QString& sParmName) const;
    rt::Collection<std::shared_ptr<clsParameter>> m_colParameters;
};

}  // namespace ReqServer
