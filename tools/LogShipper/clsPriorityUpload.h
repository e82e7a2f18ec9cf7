#pragma once
// One priority upload: the PriorityUpload element of a configuration file in
// "PriorityUploads" (clsPriorityUploadConfig) and the reader of its values
// (clsPriorityUploadNode).
#include "platform/xml/Dom.h"

#include <QString>
#include <memory>

class clsXMLDocument;

namespace logshipper {

class clsPriorityUploadConfig {
public:
    clsPriorityUploadConfig();
    ~clsPriorityUploadConfig();
    // Loads the file; a missing one is created holding an empty PriorityUpload root.
    void Init(const QString& sFileName);
    // A deep copy of the PriorityUpload root, or a null node.
    xml::Node PriorityUploadNode() const;

private:
    std::unique_ptr<clsXMLDocument> m_document;
};

class clsPriorityUploadNode {
public:
    void Init(const xml::Node& objNode);
    QString DetailLog() const;
    QString SummaryLog() const;
    QString ErrorLog() const;
    bool HasAttachments() const;
    QString UserNote() const;
    QString eMailAddress() const;
    QString ConfigFile() const;
    QString PhoneNumber() const;
    QString DictationID() const;
    QString PriorityTimeStamp() const;
    // Deletes the detail log file and its element; failures are ignored.
    void DeleteDetailLog();
    const xml::Node& node() const { return m_node; }

private:
    QString GetNodeValue(const QString& sChildName) const;
    xml::Node m_node;
};

}  // namespace logshipper
