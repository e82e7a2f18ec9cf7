#include "clsUploadParams.h"

#include "platform/runtime/Error.h"
#include "platform/win/Files.h"
#include "platform/win/KernelObjects.h"
#include "platform/win/PrivateFiles.h"
#include "shared/editorutil/clsXMLDocument.h"
#include "shared/trace/Procedure.h"
#include "shared/trace/modAppTrace.h"

#include <QDir>
#include <QFileInfo>

using trace::Procedure;

namespace toolkit {

namespace {

const QString kRoot = QStringLiteral("UploadLogParameters");
const QString kUploadFiles = QStringLiteral("UploadLogParameters/UploadFile");
const QString kErrorFiles = QStringLiteral("UploadLogParameters/UploadErrorFile");
const QString kPriorityUploads = QStringLiteral("UploadLogParameters/PriorityUpload");
const QString kPriorityLogs[] = {QStringLiteral("UploadLogParameters/PriorityUpload/detailLog"),
                                 QStringLiteral("UploadLogParameters/PriorityUpload/summaryLog"),
                                 QStringLiteral("UploadLogParameters/PriorityUpload/errorLog")};

// A holder of the named lock of one parameter file, across the user's processes. A
// holder that dies releases it; the file is replaced whole, so it is never half-written.
class FileLock {
public:
    explicit FileLock(const QString& file) : m_mutex(win::CreateMutex(false, QStringLiteral("UploadParams:") + file)) {
        const win::DWORD result = m_mutex ? win::WaitForSingleObject(m_mutex, 30000) : win::WAIT_FAILED;
        if (result != win::WAIT_OBJECT_0 && result != win::WAIT_ABANDONED) {
            if (m_mutex) win::CloseHandle(m_mutex);
            rt::raise(rt::err::PathFileAccessError,
                      QStringLiteral("The upload parameter file ") + file + QStringLiteral(" is locked by another program."));
        }
    }
    ~FileLock() {
        win::ReleaseMutex(m_mutex);
        win::CloseHandle(m_mutex);
    }
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

private:
    win::HANDLE m_mutex;
};

// A plain file lookup: folders, hidden and system files count as missing.
bool fileExists(const QString& path) {
    if (path.isEmpty()) return false;
    const win::DWORD attributes = win::GetFileAttributes(path);
    return attributes != win::INVALID_FILE_ATTRIBUTES &&
           !(attributes & (win::FILE_ATTRIBUTE_DIRECTORY | win::FILE_ATTRIBUTE_HIDDEN | win::FILE_ATTRIBUTE_SYSTEM));
}

QString asStored(const QString& text) { return text; }

}  // namespace

clsUploadParams::clsUploadParams() = default;
clsUploadParams::~clsUploadParams() = default;

clsXMLDocument& clsUploadParams::document() const {
    if (!m_document) rt::raise(rt::err::ObjectNotSet);
    return *m_document;
}

QString clsUploadParams::Path() const {
    Procedure proc(QStringLiteral("clsUploadParams.Path"));
    return proc.inner([&] {
        proc.step();
        QString& logFolder = trace::current().appTrace().logFolder;
        if (logFolder.isEmpty()) {
            logFolder = modAppTrace::AppPath() + QStringLiteral("/Logs");
            win::makePrivateFolder(logFolder);
        }
        const QString path = logFolder + QStringLiteral("/UploadParamFiles");
        win::makePrivateFolder(path);
        return path;
    });
}

void clsUploadParams::Init(const QString& sLogRoot) {
    Procedure proc(QStringLiteral("clsUploadParams.Init"));
    proc.inner([&] {
        proc.step();
        m_document = std::make_unique<clsXMLDocument>();
        m_document->setTraceFlushes(true);
        m_fileName = Path() + QLatin1Char('/') + sLogRoot + QStringLiteral(".xml");
        proc.step();
        FileLock lock(m_fileName);
        if (QFileInfo::exists(m_fileName)) {
            m_document->ReadConfigFileToObject(m_fileName);
        } else {
            m_document->Init(m_fileName, kRoot);
            m_document->WriteObjectToConfigFile();
        }
    });
}

void clsUploadParams::Change(const std::function<void(clsXMLDocument&)>& change) {
    clsXMLDocument& doc = document();
    if (m_inSeries) return change(doc);
    FileLock lock(m_fileName);
    // The file as another program may have left it; when it is gone, this copy goes on.
    if (QFileInfo::exists(m_fileName)) doc.ReadConfigFileToObject(m_fileName);
    change(doc);
}

void clsUploadParams::Store(clsXMLDocument& doc) {
    if (!m_inSeries) doc.WriteObjectToConfigFile();
}

void clsUploadParams::InSeries(const std::function<void()>& steps) {
    Change([&](clsXMLDocument& doc) {
        // Without its file a property set changes the document alone.
        doc.setConfigFile(QString());
        m_inSeries = true;
        const auto end = [&] {
            m_inSeries = false;
            doc.setConfigFile(m_fileName);
            doc.WriteObjectToConfigFile();
        };
        try {
            steps();
        } catch (...) {
            try {
                end();
            } catch (...) {
            }
            throw;
        }
        end();
    });
}

QString clsUploadParams::GetNodeText(const QString& name) const {
    const xml::Node node = document().RetrieveNode(kRoot + QLatin1Char('/') + name);
    return node ? node.text() : QString();
}

QString clsUploadParams::GetProperty(const QString& name, const std::function<QString(const QString&)>& shown) const {
    Procedure proc(QStringLiteral("clsUploadParams.") + name);
    return proc.inner([&] {
        proc.step();
        return shown(GetNodeText(name));
    });
}

void clsUploadParams::SetProperty(const QString& name, const QString& value) {
    Procedure proc(QStringLiteral("clsUploadParams.") + name);
    proc.inner([&] {
        proc.step();
        Change([&](clsXMLDocument& doc) { doc.AssignPropertyValue(name, value); });
    });
}

QString clsUploadParams::URL() const { return GetProperty(QStringLiteral("URL"), asStored); }
void clsUploadParams::SetURL(const QString& sNewValue) { SetProperty(QStringLiteral("URL"), sNewValue); }
QString clsUploadParams::Login() const { return GetProperty(QStringLiteral("Login"), asStored); }
void clsUploadParams::SetLogin(const QString& sNewValue) { SetProperty(QStringLiteral("Login"), sNewValue); }
QString clsUploadParams::MachineID() const { return GetProperty(QStringLiteral("MachineID"), asStored); }
void clsUploadParams::SetMachineID(const QString& sNewValue) { SetProperty(QStringLiteral("MachineID"), sNewValue); }

QString clsUploadParams::Realm() const {
    return GetProperty(QStringLiteral("Realm"), [](const QString& realm) {
        const bool dev = realm.contains(QStringLiteral("play"), Qt::CaseInsensitive) ||
                         realm.contains(QStringLiteral("dev"), Qt::CaseInsensitive);
        return dev ? QStringLiteral("Dev") : QStringLiteral("Prod");
    });
}
void clsUploadParams::SetRealm(const QString& sNewValue) { SetProperty(QStringLiteral("Realm"), sNewValue); }

QString clsUploadParams::Institution() const {
    return GetProperty(QStringLiteral("Institution"), [](const QString& institution) {
        return institution.isEmpty() || institution == QStringLiteral("Unknown") ? QStringLiteral("Norvane") : institution;
    });
}
void clsUploadParams::SetInstitution(const QString& sNewValue) { SetProperty(QStringLiteral("Institution"), sNewValue); }

QString clsUploadParams::LocationID() const {
    return GetProperty(QStringLiteral("LocationID"), [](const QString& location) {
        return location.isEmpty() ? QStringLiteral("1") : location;
    });
}
void clsUploadParams::SetLocationID(const QString& sNewValue) { SetProperty(QStringLiteral("LocationID"), sNewValue); }

void clsUploadParams::AddUploadFile(const QString& sFilePath, bool bErrorFile) {
    Procedure proc(QStringLiteral("clsUploadParams.AddUploadFile"));
    proc.inner([&] {
        proc.step();
        Change([&](clsXMLDocument& doc) {
            const QString list = bErrorFile ? kErrorFiles : kUploadFiles;
            if (!doc.NodeWithThisValueExists(list, sFilePath)) {
                if (!bErrorFile)
                    modAppTrace::GlobalTrace(proc.source(), QStringLiteral("Adding ") + sFilePath +
                                                                QStringLiteral(" to upload nodes"));
                doc.AddNode(kRoot, bErrorFile ? QStringLiteral("UploadErrorFile") : QStringLiteral("UploadFile"),
                            sFilePath);
            }
            Store(doc);
        });
    });
}

void clsUploadParams::DeleteUploadFile(const QString& sFilePath) {
    Procedure proc(QStringLiteral("clsUploadParams.DeleteUploadFile"));
    proc.inner([&] {
        proc.step();
        Change([&](clsXMLDocument& doc) {
            xml::Node root = doc.RetrieveNode(kRoot);
            if (!root) return;
            const bool errorFile = sFilePath.contains(QStringLiteral("_Error"), Qt::CaseInsensitive);
            for (const xml::Node& entry : doc.RetrieveNodeList(errorFile ? kErrorFiles : kUploadFiles)) {
                if (entry.text() != sFilePath) continue;
                doc.RemoveNode(root, entry);
                Store(doc);
                return;
            }
        });
    });
}

void clsUploadParams::DeleteIrrelevantUploadFileNodes() {
    Procedure proc(QStringLiteral("clsUploadParams.DeleteIrrelevantUploadFileNodes"));
    proc.inner([&] {
        proc.step();
        Change([&](clsXMLDocument& doc) {
            DeleteIrrelevantNodes(kUploadFiles);
            DeleteIrrelevantNodes(kErrorFiles);
            for (const QString& xpath : kPriorityLogs) DeleteIrrelevantNodes(xpath);
            Store(doc);
        });
    });
}

// Failures are logged and end the pruning of this path only.
void clsUploadParams::DeleteIrrelevantNodes(const QString& xpath) {
    Procedure proc(QStringLiteral("clsUploadParams.DeleteIrrelevantNodes"));
    proc.logged([&] {
        proc.step();
        clsXMLDocument& doc = document();
        for (const xml::Node& entry : doc.RetrieveNodeList(xpath)) {
            proc.step();
            if (fileExists(entry.text())) continue;
            xml::Node parent = entry.parentNode();
            if (parent) doc.RemoveNode(parent, entry);
        }
    });
}

xml::NodeList clsUploadParams::UploadFileNodes() const {
    Procedure proc(QStringLiteral("clsUploadParams.UploadFileNodes"));
    return proc.inner([&] { return document().RetrieveNodeList(kUploadFiles); });
}

xml::NodeList clsUploadParams::UploadErrorFileNodes() const {
    Procedure proc(QStringLiteral("clsUploadParams.UploadErrorFileNodes"));
    return proc.inner([&] { return document().RetrieveNodeList(kErrorFiles); });
}

xml::NodeList clsUploadParams::PriorityUploadNodes() const {
    Procedure proc(QStringLiteral("clsUploadParams.PriorityUploadNodes"));
    return proc.inner([&] { return document().RetrieveNodeList(kPriorityUploads); });
}

bool clsUploadParams::ContainsNoRelevantFiles() const {
    Procedure proc(QStringLiteral("clsUploadParams.ContainsNoRelevantFiles"));
    return proc.inner([&] {
        proc.step();
        if (UploadErrorFileNodes().length() > 0) return false;
        if (UploadFileNodes().length() > 0) return false;
        return !ContainsRelevantPriorityFiles();
    });
}

bool clsUploadParams::ContainsRelevantPriorityFiles() const {
    for (const QString& xpath : kPriorityLogs)
        if (document().RetrieveNode(xpath)) return true;
    return false;
}

void clsUploadParams::AddPriorityUploadNode(const xml::Node& objNode) {
    Procedure proc(QStringLiteral("clsUploadParams.AddPriorityUploadNode"));
    proc.inner([&] {
        proc.step();
        Change([&](clsXMLDocument& doc) {
            xml::Node root = doc.RetrieveNode(kRoot);
            if (!root) rt::raise(rt::err::ObjectNotSet);
            // A copy, so the caller's document keeps its element.
            xml::Node copy = objNode.cloneNode(true);
            root.appendChild(copy);
            Store(doc);
        });
    });
}

bool clsUploadParams::NodeExists(const QString& sFullNodePath, const QString& sValue) const {
    Procedure proc(QStringLiteral("clsUploadParams.NodeExists"));
    return proc.inner([&] { return document().NodeWithThisValueExists(sFullNodePath, sValue); });
}

}  // namespace toolkit
