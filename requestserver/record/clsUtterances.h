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

    // A new record of that number, location, status, file and version, added under its key;
    // error 457 when the key is held.
    std::shared_ptr<clsUtteranceObject> Add(qint32 lUtteranceID, qint32 lLocationID, const QString& sStatus,
                                            const QString& sConfigFile, const QString& sDocumentVersion);
    qint32 Count() const;
    // Addressed as Item addresses; the collection's error when there is no such record.
    void Remove(const QString& sUtteranceID, const QString& sDocumentVersion);
    // By key (sUtteranceID "." sDocumentVersion) or, with an empty version, by the position
    // sUtteranceID; none when there is no such record.
    std::shared_ptr<clsUtteranceObject> Item(const QString& sUtteranceID, const QString& sDocumentVersion) const;
    std::vector<std::shared_ptr<clsUtteranceObject>> NewEnum() const;
    // Sets the record's ID and ConfigFile and adds it; error 457 when its key is held.
    std::shared_ptr<clsUtteranceObject> AddCompleteObject(const std::shared_ptr<clsUtteranceObject>& objUtterance,
                                                          const QString& sConfigFile);
    void ReInitialize();
    // Whether a record is held under sUtteranceID "." sDocumentVersion (an empty version too).
    bool UtterancePresent(const QString& sUtteranceID, const QString& sDocumentVersion) const;
    // Whether a record has that number, location and version (the version compared as text).
    bool bfnMatches(qint32 lUtteranceID, qint32 lLocationID, const QVariant& sDocumentVersion) const;

private:
    // The key, or the position when the version is empty.
    static rt::CollectionIndex address(const QString& sUtteranceID, const QString& sDocumentVersion);
    qint32 m_lInstance;
    rt::Collection<std::shared_ptr<clsUtteranceObject>> m_colUtterances;
};

}  // namespace ReqServer
