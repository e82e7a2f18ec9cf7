#pragma once
// The uploader's housekeeping around the upload: the installer logs taken into the log
// folder, files uploaded by earlier runs and old logs deleted, and after an ended session
// the diagnostics program started for the crash dumps.
#include <QString>

namespace toolkit {
class clsUploadParams;
}
namespace xml {
class Node;
}
class clsXMLDocument;

namespace logshipper {

struct LaunchSettings;

// The state program's local option tree (LocalOptions.xml), as far as the uploader reads it.
class clsLocalSettings {
public:
    clsLocalSettings();
    ~clsLocalSettings();
    QString Login() const;        // option 1
    QString Institution() const;  // option 58

private:
    QString GetOptionValue(qint32 lOptionID) const;
    struct Data;
    Data* m_data;
};

constexpr qint32 kOldLogDays = 28;

void EraseUploadedLogs(const QString& appPath);
void DestroyOldLogs(const QString& appPath);
void DestroyObsoleteFiles(const QString& appPath);
void GetMSILogs(const QString& appPath, toolkit::clsUploadParams& objUploadParams);
// Starts the diagnostics program, hidden, and waits for its end; the password goes on its
// standard input, never on its command line. Answers why not every dump went up (logged
// in the errors log), empty when they did.
QString UploadDumps(const LaunchSettings& settings, const QString& detailLog);
// The diagnostics program's arguments (without the password).
QStringList sarrfnDiagnosticsArguments(const LaunchSettings& settings, const QString& detailLog,
                                       const clsLocalSettings& local);
// The host the dumps go to: the servlet's. The dumps go over TLS, to the port the
// diagnostics program's settings name, so a plain ("http://") servlet address's port, which
// serves no TLS, is not handed on; a TLS address's is.
QString sfnDumpHost(const LaunchSettings& settings);

}  // namespace logshipper
