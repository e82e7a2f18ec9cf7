#pragma once
// The users to whom a pended dictation can be sent, read from the institution's search-list
// file: every InfoResponse/pendedDictationOwners/owner element, its ownerID child the
// value stored in the record and its ownerName child the text shown.
#include <QString>
#include <vector>

class clsOwnerList {
public:
    struct Owner {
        QString id;
        QString name;
    };

    // A missing or unreadable file is an error; a file without owners gives none.
    void ReadOwners(const QString& sSearchListFilePath);
    const std::vector<Owner>& owners() const { return m_owners; }

private:
    std::vector<Owner> m_owners;
};
