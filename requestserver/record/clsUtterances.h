#pragma once
// The dictation records one request works on, in the order added, each keyed "U", its
// number, "." and its document version. It holds references: a record may sit in several
// collections and a change through one is seen through all.
#include "clsUtteranceObject.h"
#include "requestserver/process/Snapshot.h"

#include <memory>
#include <vector>

namespace ReqServer {

class clsUtterances : public InServer {
public:
    clsUtterances();
    ~clsUtterances();

    qint32 Count() const;
    // By key (sUtteranceID "." sDocumentVersion) or, with an empty version, by the position
    // sUtteranceID; none when there is no such record.
    std::shared_ptr<clsUtteranceObject> Item(const QString& sUtteranceID, const QString& sDocumentVersion) const;
    std::vector<std::shared_ptr<clsUtteranceObject>> NewEnum() const;
    // Sets the record's ID and ConfigFile and adds it; error 457 when its key is held.
    std::shared_ptr<clsUtteranceObject> AddCompleteObject(const std::shared_ptr<clsUtteranceObject>& objUtterance,
                                                          const QString& sConfigFile);

private:
    qint32 m_lInstance;
    rt::Collection<std::shared_ptr<clsUtteranceObject>> m_colUtterances;
};

}  // namespace ReqServer
