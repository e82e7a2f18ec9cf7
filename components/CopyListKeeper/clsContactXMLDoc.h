#pragma once
// One contact file opened as a master or a change file: its counts, rules and time stamp.
#include "platform/com/Object.h"
#include "shared/editorutil/clsXMLDocument.h"

#include <QString>

class clsContactXMLDoc : public com::Object {
public:
    void Init(const QString& sFileName, bool bDeltas);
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
    bool m_deltas = false;
};
