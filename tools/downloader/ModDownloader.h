#pragma once
// ModDownloader: the release downloader's settings and its one download: the length file,
// then the package with its progress, then the flag "Download.flg" when all of it arrived.
#include <QString>
#include <QtGlobal>
#include <functional>
#include <memory>

namespace http {
class Session;
}

namespace ModDownloader {

struct Settings {
    QString downloadUrl;
    QString localDownloadDir;
    // A file readable by the user alone holding "login:password" for the download server.
    QString accountFile;
    bool downloadPatch = false;

    QString packageFileName;
    QString lengthFileName;
    qint32 totalBytesToDownload = 0;
    qint32 bytesDownloaded = 0;
    qint16 lastPercentShown = 0;
    bool showProgress = false;
    QString login, password;
    std::shared_ptr<http::Session> session;
};

// What a download shows and starts; the form fills these in, tests watch them.
struct View {
    std::function<void(qint16 percent)> showPercent;
    std::function<void(const QString& text)> appendStatus;
    std::function<void()> resetProgress;
    std::function<void()> hide;
    // Starts the verified package, minimized and without waiting; false when it did not start.
    std::function<bool(const QString& package)> startPackage;
};

// The downloader's settings and view, kept per component.
Settings& settings();
View& view();

// Called once per KEY=value pair of the command line; a name it does not know, or a value
// it cannot take, is logged and the pair is passed over.
void AssignCommandLineParm(const QString& name, const QString& value);

// Error -1 for a missing address or folder, an address that is not https or carries an
// account, or an account file that others may read.
void CheckParameters();
// The hand-started run's address, account and folder, from the user's settings.
void SetDefaults();

// The program's version with underscores: "10_2_5".
QString sfnVersionString();
void ResetByteCounts();
void SetDownloadFiles();
void InitInternetSession();
void GetTotalBytesToDownload();
void GetFile(const QString& fileName, bool showProgress);
// The whole download; the failures of the package step are shown, those before it raised.
// True when the whole package arrived.
bool DownloadDriver();

// Names of the hand-started run's settings in the user's private settings file.
inline constexpr const char* kDefaultUrlSetting = "DownloaderDefaultURL";
inline constexpr const char* kDefaultAccountSetting = "DownloaderDefaultAccount";

}  // namespace ModDownloader
