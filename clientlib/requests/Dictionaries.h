#pragma once
// The spelling dictionaries: which files changed since a date (request 231) and the files
// themselves (232), copied into the Dictionaries folder beside the download folder. The
// server's date of the list goes into the caller's flag file only once every listed file
// has arrived, so a failed download is asked for again next time.
#include "FileWalk.h"
#include "ServerRequest.h"

#include <optional>

namespace clientlib {

class clsDictionariesList : public SmallFormRequest {
public:
    clsDictionariesList() : SmallFormRequest(QStringLiteral("clsDictionariesList")) {}
    void Init(const QString& servletURL, const QString& login, const http::MaskedSecret& password,
              const QString& lastModifiedFlagPath) {
        m_flagPath = lastModifiedFlagPath;
        storeConnection(servletURL, login, password);
    }
    // sLastUpdated is sent as it stands; True when nothing was sent.
    bool GetList(const QString& sLastUpdated);
    // The listed file names, zero-based; none when the answer lists none or is no XML. With
    // nothing to fetch the flag file is written at once, else once the download succeeded.
    rt::VbArray<QString> GetDictionariesFromXML();

private:
    QString m_flagPath;
};

class clsDownloadDictionaries : public FileWalk {
public:
    clsDownloadDictionaries() : FileWalk(QStringLiteral("clsDownloadDictionaries"), QStringLiteral("dictionaries")) {}
    void Init(const QString& servletURL, const QString& login, const http::MaskedSecret& password, const QString& sDownloadPath);
    // False once the run is under way, or already over for an empty list; True before Init.
    bool GetDictionariesAsync(const rt::VbArray<QString>& fileList);

private:
    bool requestCurrent() override;
    void finished(bool errorsEncountered) override;

    rt::VbArray<QString> m_files;
};

}  // namespace clientlib
