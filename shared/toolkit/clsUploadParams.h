#pragma once
// clsUploadParams: the upload parameter file of one log root ("<log folder>/UploadParamFiles/
// <log root>.xml"): the session's identity and the files still to be uploaded. Several
// programs change the same file; each change is made under the file's named lock on the
// file as it is on disk at that moment and written whole by replacement, so two writers
// never lose each other's entries.
#include "platform/xml/Dom.h"

#include <QString>
#include <functional>
#include <memory>

class clsXMLDocument;

namespace toolkit {

class clsUploadParams {
public:
    clsUploadParams();
    ~clsUploadParams();

    // Binds the object to the log root's file, reading it, or creating it empty.
    void Init(const QString& sLogRoot);
    // The folder of the parameter files; sets the tracing module's log folder to the
    // application folder's "Logs" when it is still empty.
    QString Path() const;

    QString URL() const;
    void SetURL(const QString& sNewValue);
    QString Login() const;
    void SetLogin(const QString& sNewValue);
    QString MachineID() const;
    void SetMachineID(const QString& sNewValue);
    // "Dev" for a realm holding "play" or "dev" in any case, else "Prod".
    QString Realm() const;
    void SetRealm(const QString& sNewValue);
    // "Norvane" when empty, missing or exactly "Unknown".
    QString Institution() const;
    void SetInstitution(const QString& sNewValue);

    // Adds the path once to the error-file or the upload-file list.
    void AddUploadFile(const QString& sFilePath, bool bErrorFile);
    // Removes the first entry of exactly that path: from the error files when the path
    // holds "_Error" in any case, else from the upload files.
    void DeleteUploadFile(const QString& sFilePath);
    // Removes every entry whose file no longer exists.
    void DeleteIrrelevantUploadFileNodes();
    xml::NodeList UploadFileNodes() const;
    xml::NodeList UploadErrorFileNodes() const;
    // True when no entry is left (entries are counted, the disk is not looked at).
    bool ContainsNoRelevantFiles() const;
    // Appends a copy of the element under the root; the caller checks NodeExists first.
    void AddPriorityUploadNode(const xml::Node& objNode);
    xml::NodeList PriorityUploadNodes() const;
    // "1" when empty or missing.
    QString LocationID() const;
    void SetLocationID(const QString& sNewValue);
    // True when an element found by the path has exactly that text.
    bool NodeExists(const QString& sFullNodePath, const QString& sValue) const;

    // Runs the steps as one series of changes: the file's lock is held throughout and the
    // file is read once at the start and written once at the end, where each property set
    // and each file added would write it again. When a step fails, what the steps before it
    // changed is written all the same before the failure goes on to the caller.
    void InSeries(const std::function<void()>& steps);

private:
    clsXMLDocument& document() const;
    QString GetNodeText(const QString& name) const;
    // A property is the text of the root's child of its name, shown through `shown`.
    QString GetProperty(const QString& name, const std::function<QString(const QString&)>& shown) const;
    void SetProperty(const QString& name, const QString& value);
    // Runs a change under the file's lock, on the file as it is on disk now; within a
    // series, on the series' document under the series' lock.
    void Change(const std::function<void(clsXMLDocument&)>& change);
    // Writes the changed document, or leaves that to the end of the series.
    void Store(clsXMLDocument& doc);
    void DeleteIrrelevantNodes(const QString& xpath);
    bool ContainsRelevantPriorityFiles() const;

    std::unique_ptr<clsXMLDocument> m_document;
    QString m_fileName;
    bool m_inSeries = false;
};

}  // namespace toolkit
