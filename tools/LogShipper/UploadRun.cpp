#include "UploadRun.h"

#include "LaunchView.h"
#include "clsPriorityUpload.h"
#include "platform/win/KernelObjects.h"
#include "platform/win/PrivateFiles.h"
#include "platform/win/Processes.h"
#include "platform/win/Windows.h"
#include "shared/editorutil/EditorWindowUtils.h"
#include "shared/toolkit/clsDirectory.h"
#include "shared/toolkit/clsUploadParams.h"
#include "shared/trace/Procedure.h"
#include "shared/trace/modAppTrace.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace logshipper {
namespace {
const QString kLogsToIgnore = QStringLiteral("LogsToIgnore.lst");
constexpr qsizetype kLogRootLength = 10;

void traceLine(const trace::Procedure& proc, const QString& text) { modAppTrace::GlobalTrace(proc.source(), text); }

// One item of the runtime's list input: trimmed, a quoted item without its quotes.
QStringList listItems(const QString& line) {
    QStringList items;
    QString item;
    bool quoted = false;
    for (const QChar c : line) {
        if (c == QLatin1Char('"')) {
            quoted = !quoted;
        } else if (c == QLatin1Char(',') && !quoted) {
            items << item.trimmed();
            item.clear();
        } else {
            item += c;
        }
    }
    if (!item.trimmed().isEmpty() || !items.isEmpty()) items << item.trimmed();
    return items;
}
}  // namespace

QStringList sarrfnReadListIntoArray(const QString& sFile) {
    trace::Procedure proc("frmLaunch.sarrfnReadListIntoArray");
    return proc.inner([&] {
        QFile file(sFile);
        proc.step();
        if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) rt::raise(rt::err::FileNotFound, file.errorString());
        QStringList all;
        while (!file.atEnd())
            for (const QString& item : listItems(QString::fromUtf8(file.readLine()).trimmed())) {
                all << item;
                traceLine(proc, QStringLiteral("Added ") + item + QStringLiteral(" from ") + kLogsToIgnore);
            }
        return all;
    });
}

UploadRun::UploadRun(QString appPath, LaunchSettings settings, std::shared_ptr<toolkit::clsUploadParams> uploadParams,
                     std::shared_ptr<clsAppMachineInfo> machineInfo, LaunchView* view)
    : m_appPath(std::move(appPath)),
      m_settings(std::move(settings)),
      m_uploadParams(std::move(uploadParams)),
      m_machineInfo(std::move(machineInfo)),
      m_view(view) {}

void UploadRun::SignalNewPriorityUploads() {
    modAppTrace::GlobalSummaryLog(QStringLiteral("frmLaunch.SignalNewPriorityUploads"),
                                  QStringLiteral("Received message that more priority uploads have arrived."));
    m_newPriorityUploads = true;
}

void UploadRun::SignalWaitForPriorityUploads() {
    modAppTrace::GlobalSummaryLog(QStringLiteral("frmLaunch.SignalWaitForPriorityUploads"),
                                  QStringLiteral("Received message to wait for priority uploads before going on."));
    m_waitForPriorityUploads = true;
}

std::shared_ptr<clsUploadLog> UploadRun::AddUploadObject(const QString& sFile,
                                                         const std::shared_ptr<toolkit::clsUploadParams>& params,
                                                         bool bIsErrorLog) {
    trace::Procedure proc("frmLaunch.AddUploadObject");
    return proc.logged([&]() -> std::shared_ptr<clsUploadLog> {
        if (sFile.isEmpty() || InIgnoreList(sFile)) return nullptr;
        proc.step();
        auto item = m_list->Add();
        item->Init(sFile, params, m_machineInfo);
        item->setPostSessionUpload(m_settings.postSession);
        item->SetLoginParameters(m_settings.currentLogin, m_settings.currentPassword, m_settings.servletAddress,
                                 m_settings.url);
        item->setSecure(m_settings.secure);
        item->setAppPath(m_appPath);
        item->setIsErrorLog(bIsErrorLog);
        item->setView(m_view);
        return item;
    });
}

void UploadRun::AddNonPriorityUploadToQueue(const QString& sFile, const std::shared_ptr<toolkit::clsUploadParams>& params,
                                            bool bIsErrorLog) {
    trace::Procedure proc("frmLaunch.AddNonPriorityUploadToQueue");
    proc.logged([&] {
        traceLine(proc, QStringLiteral("Adding ") + sFile);
        AddUploadObject(sFile, params, bIsErrorLog);
    });
}

void UploadRun::QueuePriorityFiles(clsPriorityUploadNode& objNode, const std::shared_ptr<toolkit::clsUploadParams>& params,
                                   bool bKeepDetailLog) {
    trace::Procedure proc("frmLaunch.QueuePriorityFiles");
    proc.inner([&] {
        if (!bKeepDetailLog) objNode.DeleteDetailLog();
        traceLine(proc, QStringLiteral("Adding ") + objNode.ErrorLog());
        AddUploadObject(objNode.ErrorLog(), params, true);
        traceLine(proc, QStringLiteral("Adding ") + objNode.SummaryLog());
        if (const auto summary = AddUploadObject(objNode.SummaryLog(), params, false))
            summary->CheckAttachmentParameters(objNode);
        if (bKeepDetailLog) AddUploadObject(objNode.DetailLog(), params, false);
    });
}

void UploadRun::AddPriorityFilesToUploadList(const std::shared_ptr<toolkit::clsUploadParams>& params, bool bKeepDetailLog) {
    trace::Procedure proc("frmLaunch.AddPriorityFilesToUploadList");
    proc.inner([&] {
        for (const xml::Node& element : params->PriorityUploadNodes()) {
            clsPriorityUploadNode node;
            node.Init(element);
            proc.step();
            QueuePriorityFiles(node, params, bKeepDetailLog);
        }
    });
}

void UploadRun::RetrieveOutstandingPriorityUploads(const QString& sLogRoot, toolkit::clsUploadParams& objUploadParams) {
    trace::Procedure proc("frmLaunch.RetrieveOutstandingPriorityUploads");
    toolkit::clsDirectory listing;
    proc.logged([&] { listing.Dir(m_appPath + QStringLiteral("/PriorityUploads/") + sLogRoot + QStringLiteral("*.*")); });
    for (QString name = listing.FirstFile(); !name.isEmpty(); name = listing.NextFile()) {
        const QString path = m_appPath + QStringLiteral("/PriorityUploads/") + name;
        proc.logged([&] {
            clsPriorityUploadConfig config;
            config.Init(path);
            if (const xml::Node node = config.PriorityUploadNode()) objUploadParams.AddPriorityUploadNode(node);
        });
        QFile::remove(path);
    }
}

QStringList UploadRun::sarrfnParameterFiles() const {
    const QDir folder(m_uploadParams ? m_uploadParams->Path() : m_appPath + QStringLiteral("/Logs/UploadParamFiles"));
    QFileInfoList files = folder.entryInfoList(QDir::Files);
    std::stable_sort(files.begin(), files.end(), [](const QFileInfo& a, const QFileInfo& b) {
        if (a.lastModified() != b.lastModified()) return a.lastModified() > b.lastModified();
        return a.fileName() < b.fileName();
    });
    QStringList names;
    for (const QFileInfo& file : files) names << file.fileName();
    return names;
}

void UploadRun::CreateFileUploadList() {
    trace::Procedure proc("frmLaunch.CreateFileUploadList");
    proc.inner([&] {
        if (m_view) m_view->ShowCaption(QStringLiteral("Creating list of items to upload"));
        if (!m_list) m_list = std::make_unique<clsLogShipper>();
        proc.step();
        for (const QString& name : sarrfnParameterFiles()) AddUploadFiles(name);
        if (m_view)
            m_view->ShowCaption(QStringLiteral("Created list of ") + QString::number(m_list->Count()) +
                                QStringLiteral(" items to upload."));
    });
}

void UploadRun::AddUploadFiles(const QString& sFileName) {
    trace::Procedure proc("frmLaunch.AddUploadFiles");
    proc.logged([&] {
        const QString root = sFileName.left(kLogRootLength);
        auto params = std::make_shared<toolkit::clsUploadParams>();
        proc.step();
        params->Init(root);
        RetrieveOutstandingPriorityUploads(root, *params);
        proc.step();
        params->DeleteIrrelevantUploadFileNodes();
        if (params->ContainsNoRelevantFiles()) {
            QFile::remove(params->Path() + QLatin1Char('/') + sFileName);
            return;
        }
        proc.step();
        AddPriorityFilesToUploadList(params, false);
        for (const xml::Node& node : params->UploadErrorFileNodes()) AddNonPriorityUploadToQueue(node.text(), params, true);
        for (const xml::Node& node : params->UploadFileNodes()) AddNonPriorityUploadToQueue(node.text(), params, false);
    });
}

void UploadRun::SetupSinglePriorityUpload(const QString& sConfigFile) {
    trace::Procedure proc("frmLaunch.SetupSinglePriorityUpload");
    proc.logged([&] {
        if (!m_list) m_list = std::make_unique<clsLogShipper>();
        xml::Node element;
        {
            clsPriorityUploadConfig config;
            proc.step();
            config.Init(sConfigFile);
            element = config.PriorityUploadNode();
        }
        if (element) {
            clsPriorityUploadNode node;
            node.Init(element);
            proc.step();
            if (!m_uploadParams->NodeExists(QStringLiteral("UploadLogParameters/PriorityUpload/detailLog"), node.DetailLog())) {
                m_uploadParams->AddPriorityUploadNode(element);
                QueuePriorityFiles(node, m_uploadParams, true);
            }
        }
    });
    QFile::remove(sConfigFile);
}

void UploadRun::GetListOfLogsToIgnore(const QStringList& ownLogs) {
    trace::Procedure proc("frmLaunch.GetListOfLogsToIgnore");
    proc.logged([&] {
        const QString list = m_appPath + QLatin1Char('/') + kLogsToIgnore;
        if (QFile::exists(list)) {
            m_logsToIgnore = sarrfnReadListIntoArray(list);
            QFile::remove(list);
        }
        for (const QString& log : ownLogs) AddToIgnoreList(log);
    });
}

void UploadRun::AddToIgnoreList(const QString& sFile) {
    trace::Procedure proc("frmLaunch.AddToIgnoreList");
    traceLine(proc, QStringLiteral("Adding ") + sFile);
    m_logsToIgnore << sFile;
}

bool UploadRun::InIgnoreList(const QString& sFile) const {
    return m_logsToIgnore.contains(sFile, Qt::CaseInsensitive);
}

void UploadRun::AddToEraseList(const QString& sFile) {
    trace::Procedure proc("frmLaunch.AddToEraseList");
    proc.logged([&] {
        // Two runs may append at once: each line goes out in one write, so lines never mix.
        QFile list(eraseListPath());
        proc.step();
        // The list names the user's logs: the user's alone, as they are.
        if (!win::openPrivate(list, QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered))
            rt::raise(rt::err::PathFileAccessError, list.errorString());
        const QByteArray line = sFile.toUtf8() + '\n';
        if (list.write(line) != line.size()) rt::raise(rt::err::DeviceIOError, list.errorString());
    });
}

void UploadRun::WaitForPriorityUploads() {
    trace::Procedure proc("frmLaunch.WaitForPriorityUploads");
    proc.logged([&] {
        const win::HWND window = ModWindowUtils::hfnWindowWithSpecifiedCaption(QStringLiteral("Quillon Priority Log Uploader"), 0);
        if (!window) {
            modAppTrace::GlobalErrorsLog(proc.source(), QStringLiteral("Couldn't get window handle for Priority Upload Process."));
            return;
        }
        win::DWORD processId = 0;
        win::GetWindowThreadProcessId(window, &processId);
        const win::HANDLE process = win::OpenProcess(win::SYNCHRONIZE_PROCESS, false, processId);
        if (!process) {
            modAppTrace::GlobalErrorsLog(proc.source(), QStringLiteral("Unable to open handle for Priority Upload Process."));
            return;
        }
        if (m_view) m_view->ShowCaption(QStringLiteral("Waiting for priority process to finish"));
        win::WaitForSingleObject(process, win::INFINITE);
        win::CloseHandle(process);
        if (m_view) m_view->ShowCaption(QStringLiteral("Fell through wait on priority uploads"));
    });
}

bool UploadRun::UploadOne(clsUploadLog& item) {
    trace::Procedure proc("frmLaunch.UploadFiles");
    traceLine(proc, QStringLiteral("Processing ") + item.OriginalFileName());
    const QString file = item.OriginalFileName();
    if (item.IsErrorLog()) {
        if (!item.UploadErrors()) return false;
        AddToEraseList(file);
        if (m_settings.priorityRun()) AddToIgnoreList(file);
        return true;
    }
    if (!item.Compress() || !item.UploadLog()) return false;
    AddToEraseList(file);
    if (m_settings.priorityRun()) {
        AddToIgnoreList(file);
        if (file.contains(QStringLiteral("Summary"), Qt::CaseInsensitive)) {
            if (!item.PriorityConfigFile().isEmpty() && QFile::exists(item.PriorityConfigFile()))
                AddToEraseList(item.PriorityConfigFile());
            if (item.HasAttachments() && !item.ProblemDescriptionFile().isEmpty() &&
                QFile::exists(item.ProblemDescriptionFile()))
                AddToEraseList(item.ProblemDescriptionFile());
        }
    }
    AddToEraseList(item.ZipFileName());
    return true;
}

void UploadRun::UploadFiles() {
    trace::Procedure proc("frmLaunch.UploadFiles");
    proc.logged([&] {
        for (;;) {
            if (!m_list) {
                QString text = QStringLiteral("UploadFileList collection is uninitialized.  Can't upload any logs.");
                modAppTrace::ErrMsgBox(text);
            } else {
                for (const auto& item : *m_list) {
                    proc.step();
                    if (UploadOne(*item)) ++m_sent;
                    else m_failedUploads << item->OriginalFileName();
                    if (m_pump) m_pump();
                    if (m_waitForPriorityUploads) {
                        WaitForPriorityUploads();
                        m_waitForPriorityUploads = false;
                    }
                }
            }
            m_list.reset();
            if (!m_settings.priorityRun() || !m_newPriorityUploads) return;
            m_newPriorityUploads = false;
            m_list = std::make_unique<clsLogShipper>();
            m_uploadParams->DeleteIrrelevantUploadFileNodes();
            RetrieveOutstandingPriorityUploads(m_settings.logRoot, *m_uploadParams);
            AddPriorityFilesToUploadList(m_uploadParams, true);
        }
    });
}

}  // namespace logshipper
