#pragma once
// Keyed lists of plain values that travel between the server and its client: the answer
// texts and file names of a generic request, and a list of numbers.
#include "requestserver/process/Snapshot.h"
#include "requestserver/process/ServerContext.h"

#include <QString>
#include <vector>

namespace ReqServer {

class clsCollectionOfStrings : public InServer {
public:
    // Returns sString; empty when the key is already in use.
    QString Add(const QString& sString, const QString& sID);
    qint32 Count() const;
    // Raises to the caller, naming where it came from.
    QString Item(qint32 position) const;
    QString Item(const QString& key) const;
    std::vector<QString> NewEnum() const;
    void Remove(qint32 position);
    void Remove(const QString& key);

private:
    template <class Index>
    QString itemAt(const Index& index) const;
    rt::Collection<QString> m_colString;
};

class clsCollectionOfLongs : public InServer {
public:
    qint32 Add(qint32 lLong, const QString& vID);
    qint32 Count() const;
    qint32 Item(qint32 position) const;
    qint32 Item(const QString& key) const;
    std::vector<qint32> NewEnum() const;
    void Remove(qint32 position);
    void Remove(const QString& key);

private:
    rt::Collection<qint32> m_colLong;
};

}  // namespace ReqServer
