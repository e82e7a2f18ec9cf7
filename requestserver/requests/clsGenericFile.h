#pragma once
// One file a generic request is to fetch, as the server names it.
#include <QString>

namespace ReqServer {

class clsGenericFile {
public:
    const QString& FileName() const { return m_FileName; }
    void SetFileName(const QString& value) { m_FileName = value; }
    const QString& FilePath() const { return m_FilePath; }
    void SetFilePath(const QString& value) { m_FilePath = value; }
    const QString& FileID() const { return m_FileID; }
    void SetFileID(const QString& value) { m_FileID = value; }

private:
    QString m_FileName;
    QString m_FilePath;
    QString m_FileID;
};

}  // namespace ReqServer
