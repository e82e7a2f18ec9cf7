#pragma once
// One contact file opened as a master or a change file: its counts, rules and time stamp.
#include "platform/com/Object.h"
#include "shared/editorutil/clsXMLDocument.h"

#include <QString>
#include <map>
#include <optional>

// What a streaming pass over a contact file found under its root: the text of the first
// element of each name among the root's children, and how many elements each path of
// three names ("InfoResponse/Additions/ARow") names.
struct ContactFileHeads {
    std::map<QString, QString> texts;
    std::map<QString, qint32> counts;
};

class clsContactXMLDoc : public com::Object {
public:
    void Init(const QString& sFileName, bool bDeltas);
    // The same from a pass that has read the file already: it is not parsed again.
    void Init(const QString& sFileName, bool bDeltas, ContactFileHeads heads);
    // Raises qnErr_MissingContactXML unless the contact file is there.
    static void RequireFile(const QString& sFileName);
    qint32 NumRowsInMaster() const;
    qint32 NumAdds() const;
    qint32 NumDeletes() const;
    QString DatabaseUpdateRule() const;
    QString LongDisplayRule() const;
    QString ShortDisplayRule() const;
    QString TimeStamp() const;

private:
    QString NodeText(const QString& path) const;
    qint32 count(const QString& path) const;

    clsXMLDocument m_document;
    std::optional<ContactFileHeads> m_heads;
    bool m_deltas = false;
};
