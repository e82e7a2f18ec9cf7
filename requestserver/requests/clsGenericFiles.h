#pragma once
// The files one generic request is to fetch, turned into the three parallel arrays of
// names, identifiers and paths that the client library's download takes.
#include "clsGenericFile.h"
#include "requestserver/process/Snapshot.h"
#include "requestserver/process/ServerContext.h"

#include <QStringList>
#include <memory>
#include <optional>
#include <vector>

namespace ReqServer {

enum class GenericRequestFileType : qint32 {
    grftTemplate = 0,
};

class clsGenericFiles : public InServer {
public:
    std::shared_ptr<clsGenericFile> Add();
    qint32 Count() const;
    std::shared_ptr<clsGenericFile> Item(qint32 position) const;
    std::vector<std::shared_ptr<clsGenericFile>> NewEnum() const;
    void Remove(qint32 position);
    GenericRequestFileType FileType() const { return m_eFileType; }
    void SetFileType(GenericRequestFileType value) { m_eFileType = value; }
    // Raises -1 for a kind of file it cannot list.
    void CreateFileLists();
    // Copies; none before the first build with files.
    std::optional<QStringList> FileNames() const { return m_sarrFileNames; }
    std::optional<QStringList> FileIDs() const { return m_sarrFileIDs; }
    std::optional<QStringList> FilePaths() const { return m_sarrFilePaths; }

private:
    void CreateTemplateFileLists();

    rt::Collection<std::shared_ptr<clsGenericFile>> m_colFiles;
    GenericRequestFileType m_eFileType = GenericRequestFileType::grftTemplate;
    std::optional<QStringList> m_sarrFileNames;
    std::optional<QStringList> m_sarrFilePaths;
    std::optional<QStringList> m_sarrFileIDs;
};

}  // namespace ReqServer
