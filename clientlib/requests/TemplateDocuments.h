#pragma once
// The template documents of a list, one request 219 each, copied below the application
// folder into the folder each one names.
#include "FileWalk.h"

namespace clientlib {

class clsGetTemplateDocs : public FileWalk {
public:
    clsGetTemplateDocs() : FileWalk(QStringLiteral("clsGetTemplateDocs"), QStringLiteral("templates")) {}
    void Init(const QString& servletURL, const QString& login, const http::MaskedSecret& password, const QString& LocationID,
              const QString& sDownloadPath);
    // False once the run is under way; True when nothing was started (not initialised, or
    // lists whose bounds differ or that hold nothing). A file name that is not a plain name,
    // or a path with a ".." part, is not fetched.
    bool GetTemplatesAsync(const rt::VbArray<QString>& fileList, const rt::VbArray<QString>& IDList,
                           const rt::VbArray<QString>& pathList);

private:
    bool requestCurrent() override;

    QString m_sLocationID;
    rt::VbArray<QString> m_files, m_ids, m_paths;
};

}  // namespace clientlib
