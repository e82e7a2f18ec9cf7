#pragma once
// The upload list and the run: which files a run sends and in which order (ordinary run:
// every session's parameter file, newest first; priority run: one priority upload and those
// announced later), the ignore list, the erase list of what was sent, and the upload loop.
#include "LaunchSettings.h"
#include "clsLogShipper.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class clsAppMachineInfo;
namespace toolkit {
class clsUploadParams;
}

namespace logshipper {

class LaunchView;
class clsPriorityUploadNode;

class UploadRun {
public:
    UploadRun(QString appPath, LaunchSettings settings, std::shared_ptr<toolkit::clsUploadParams> uploadParams,
              std::shared_ptr<clsAppMachineInfo> machineInfo, LaunchView* view);

    // Runs while the upload loop lets the window handle its messages (after each file).
    void setMessagePump(std::function<void()> pump) { m_pump = std::move(pump); }
    // WM_USER+2 and WM_USER+3.
    void SignalNewPriorityUploads();
    void SignalWaitForPriorityUploads();

    // Ordinary run: LogsToIgnore.lst (read once, then deleted) and the run's own logs.
    void GetListOfLogsToIgnore(const QStringList& ownLogs);
    void CreateFileUploadList();
    void SetupSinglePriorityUpload(const QString& sConfigFile);
    void UploadFiles();
    // The files the run could not send, by their paths; empty when all went up.
    const QStringList& failedUploads() const { return m_failedUploads; }
    qint32 sentCount() const { return m_sent; }

    // The list being built or uploaded; null once the run released it.
    const std::unique_ptr<clsLogShipper>& list() const { return m_list; }
    const QStringList& ignoreList() const { return m_logsToIgnore; }
    QString eraseListPath() const { return m_appPath + QStringLiteral("/EraseLog.lst"); }
    // Newest first by date, then by name: the bare names of the parameter folder.
    QStringList sarrfnParameterFiles() const;

    void AddToIgnoreList(const QString& sFile);
    bool InIgnoreList(const QString& sFile) const;
    void AddToEraseList(const QString& sFile);
    void AddUploadFiles(const QString& sFileName);
    void RetrieveOutstandingPriorityUploads(const QString& sLogRoot, toolkit::clsUploadParams& objUploadParams);

private:
    std::shared_ptr<clsUploadLog> AddUploadObject(const QString& sFile, const std::shared_ptr<toolkit::clsUploadParams>& params,
                                                  bool bIsErrorLog);
    void AddNonPriorityUploadToQueue(const QString& sFile, const std::shared_ptr<toolkit::clsUploadParams>& params,
                                     bool bIsErrorLog);
    void QueuePriorityFiles(clsPriorityUploadNode& objNode, const std::shared_ptr<toolkit::clsUploadParams>& params,
                            bool bKeepDetailLog);
    void AddPriorityFilesToUploadList(const std::shared_ptr<toolkit::clsUploadParams>& params, bool bKeepDetailLog);
    void WaitForPriorityUploads();
    bool UploadOne(clsUploadLog& item);

    QString m_appPath;
    LaunchSettings m_settings;
    std::shared_ptr<toolkit::clsUploadParams> m_uploadParams;
    std::shared_ptr<clsAppMachineInfo> m_machineInfo;
    LaunchView* m_view;
    std::unique_ptr<clsLogShipper> m_list;
    QStringList m_logsToIgnore;
    QStringList m_failedUploads;
    qint32 m_sent = 0;
    bool m_newPriorityUploads = false;
    bool m_waitForPriorityUploads = false;
    std::function<void()> m_pump;
};

// The items of a list file: separated by commas or line ends, a quoted item without its quotes.
QStringList sarrfnReadListIntoArray(const QString& sFile);

}  // namespace logshipper
