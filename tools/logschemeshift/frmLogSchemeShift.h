#pragma once
// frmLogSchemeShift: turns the per-session INI records of an older release (machine,
// login, institution and realm on their first four lines) into the upload parameter files
// the log uploader reads, lists each session's logs there, removes the old records and
// leaves a flag file in the application folder saying when it ran. It shows no window.
#include <QString>

namespace logschemeshift {

inline constexpr const char* kFlagFile = "UploadINIConversion.flg";
inline constexpr const char* kSettingsFile = "LogSchemeShift.ini";

class frmLogSchemeShift {
public:
    // programFolder is the converter's own folder, where its settings are read.
    explicit frmLogSchemeShift(QString programFolder);

    // The whole run.
    void Form_Load(const QString& commandLine);
    void InitializeLogs(const QString& logName);
    void LoopThroughINIFiles();
    void ConvertINIToXML(const QString& fileName, const QString& logsFolder);
    const QString& logsFolder() const { return m_logsFolder; }
    // The service's public host name that every converted file names: the setting
    // [Settings] PublicSiteHost of the converter's settings file.
    QString sfnPublicSiteHost() const;

private:
    // The old records, sorted by name as the Windows listing sorts them.
    QStringList CreateIniFileList() const;
    void RemoveOldFiles(const QString& root) const;

    QString m_programFolder;
    QString m_logsFolder;
};

}  // namespace logschemeshift
