/*
 * Gathers file entries one at a time, then flattens them on request into string lists in which one
 * index addresses the same file. The lists are a snapshot: an entry added, removed or renamed
 * later shows in them only after CreateFileLists runs again.
 */
#include "clsGenericFiles.h"

#include "shared/trace/Procedure.h"
#include "shared/trace/modAppTrace.h"

namespace ReqServer {

using trace::Procedure;

std::shared_ptr<clsGenericFile> clsGenericFiles::Add() {
    auto file = std::make_shared<clsGenericFile>();
    m_colFiles.Add(file);
    return file;
}

qint32 clsGenericFiles::Count() const { return m_colFiles.Count(); }

std::shared_ptr<clsGenericFile> clsGenericFiles::Item(qint32 position) const {
    Procedure proc(context(), QStringLiteral("clsGenericFiles.Item"));
    return proc.topLevel([&] { return m_colFiles.Item(position); });
}

std::vector<std::shared_ptr<clsGenericFile>> clsGenericFiles::NewEnum() const { return Snapshot(m_colFiles); }

void clsGenericFiles::Remove(qint32 position) {
    Procedure proc(context(), QStringLiteral("clsGenericFiles.Remove"));
    proc.topLevel([&] { m_colFiles.Remove(position); });
}

void clsGenericFiles::CreateFileLists() {
    trace::ContextScope scope(context());
    // Another kind is refused before the lists are touched, so an earlier build survives the
    // error.
    if (m_eFileType != GenericRequestFileType::grftTemplate)
        rt::raise(-1, QStringLiteral("Unexpected clsGenericFiles.FileType: ") + QString::number(qint32(m_eFileType)));
    CreateTemplateFileLists();
}

void clsGenericFiles::CreateTemplateFileLists() {
    // With no entries the lists keep what they held: nothing on a new object, the earlier build
    // otherwise.
    if (m_colFiles.Count() <= 0) return;
    QStringList names, paths, ids;
    qint32 i = 0;
    for (const auto& file : m_colFiles) {
        names << file->FileName();
        modAppTrace::GlobalTrace(QStringLiteral("clsGenericFiles.CreateTemplateFileLists"),
                                 QStringLiteral("m_sarrFileNames(") + QString::number(i++) + QStringLiteral(")=") +
                                     file->FileName());
        paths << file->FilePath();
        ids << file->FileID();
    }
    // Stored together after the loop, so the three lists have the same length and order.
    m_sarrFileNames = names;
    m_sarrFilePaths = paths;
    m_sarrFileIDs = ids;
}

}  // namespace ReqServer
