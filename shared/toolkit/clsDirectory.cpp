#include "clsDirectory.h"

#include "modDirectory.h"
#include "platform/win/Files.h"
#include "shared/trace/Procedure.h"
#include "shared/trace/modAppTrace.h"

namespace toolkit {

namespace {

void heavyTrace(const QString& source, const QString& message) {
    modAppTrace::GlobalTrace(source, message, TRACE_LEVEL::tlHEAVYDEBUG, true, false, LOG_ENTRY_TYPE::letDefault);
}

bool isDots(const QString& name) { return name == QStringLiteral(".") || name == QStringLiteral(".."); }

bool isFolder(const win::FindData& entry) { return entry.attributes & win::FILE_ATTRIBUTE_DIRECTORY; }

}  // namespace

void clsDirectory::InitializeVars() {
    m_lPosition = 0;
    m_lCount = 0;
    m_names.clear();
    m_sSearchPath.clear();
}

void clsDirectory::Dir(const QString& sSearchPath) {
    trace::Procedure proc(QStringLiteral("clsDirectory.Dir"));
    proc.topLevel([&] {
        proc.step();
        InitializeVars();
        m_sSearchPath = sSearchPath;
        for (const win::FindData& entry : win::findFiles(m_sSearchPath)) {
            if (isFolder(entry)) continue;
            const QString name = modDirectory::sfnStripString(entry.fileName);
            if (name.isEmpty()) continue;
            m_names.append(name);
            ++m_lCount;
        }
    });
}

void clsDirectory::DirEx(const QString& sSearchPath, const QString& sFilter, qint32 eDirType,
                         clsDirectory* objTopLevelDirectory) {
    trace::Procedure proc(QStringLiteral("clsDirectory.DirEx"));
    proc.topLevel([&] {
        proc.step();
        listFolder(Variant::DirEx, sSearchPath, sFilter, eDirType, objTopLevelDirectory);
    });
}

void clsDirectory::DirEx2(const QString& sSearchPath, const QString& sFilter, qint32 eDirType,
                          clsDirectory* objTopLevelDirectory) {
    trace::Procedure proc(QStringLiteral("clsDirectory.DirEx2"));
    proc.topLevel([&] {
        proc.step();
        listFolder(Variant::DirEx2, sSearchPath, sFilter, eDirType, objTopLevelDirectory);
    });
}

void clsDirectory::listFolder(Variant variant, const QString& sSearchPath, const QString& sFilter, qint32 eDirType,
                              clsDirectory* objTopLevelDirectory) {
    const QString source = variant == Variant::DirEx ? QStringLiteral("clsDirectory.DirEx")
                                                     : QStringLiteral("clsDirectory.DirEx2");
    InitializeVars();
    m_sSearchPath = sSearchPath + QLatin1Char('/') + sFilter;
    m_sCurDir = sSearchPath;
    heavyTrace(source, QStringLiteral("Entering sub. m_sCurDir = ") + m_sCurDir);

    bool foldersOnly = variant == Variant::DirEx2 && eDirType == dirFolders;
    QList<win::FindData> entries = win::findFiles(m_sSearchPath);
    // A descent must still reach the subfolders of a folder where no file matches the filter.
    if (entries.empty() && objTopLevelDirectory && !sFilter.isEmpty() && sFilter != QStringLiteral("*.*")) {
        entries = win::findFiles(m_sCurDir + QStringLiteral("/*.*"));
        foldersOnly = true;
    }

    for (const win::FindData& entry : entries) {
        if (!foldersOnly && !isFolder(entry)) {
            AddToDirectoryList(entry.fileName, objTopLevelDirectory);
            continue;
        }
        if (!isFolder(entry)) continue;
        const QString name = modDirectory::sfnStripString(entry.fileName);
        if (isDots(name)) continue;
        if (!objTopLevelDirectory) {
            const bool listFolderName = variant == Variant::DirEx ? !foldersOnly : eDirType != dirFiles;
            if (listFolderName) AddToDirectoryList(name, nullptr);
            continue;
        }
        const QString subFolder = m_sCurDir + QLatin1Char('/') + name;
        heavyTrace(source, QStringLiteral("CurDur = ") + m_sCurDir + QStringLiteral(". Recursing down to ") + subFolder);
        clsDirectory descent;
        if (variant == Variant::DirEx)
            descent.DirEx(subFolder, sFilter, eDirType, objTopLevelDirectory);
        else
            descent.DirEx2(subFolder, sFilter, eDirType, objTopLevelDirectory);
    }
}

void clsDirectory::AddToDirectoryList(const QString& sName, clsDirectory* objTopLevelDirectory) {
    trace::Procedure proc(QStringLiteral("clsDirectory.AddToDirectoryList"));
    proc.topLevel([&] {
        proc.step();
        const QString name = modDirectory::sfnStripString(sName);
        if (objTopLevelDirectory) objTopLevelDirectory->AddToDirectoryList(m_sCurDir + QLatin1Char('/') + name, nullptr);
        heavyTrace(proc.source(), QStringLiteral("m_sCurDir = ") + m_sCurDir + QStringLiteral(". Adding file ") +
                                      QString::number(m_lCount) + QStringLiteral(": ") + name);
        if (name.isEmpty()) return;
        m_names.append(name);
        ++m_lCount;
    });
}

QString clsDirectory::FirstFile() {
    m_lPosition = 0;
    return m_lCount >= 1 ? m_names.at(0) : QString();
}

QString clsDirectory::NextFile() {
    if (m_lPosition < m_lCount) ++m_lPosition;
    return m_lPosition < m_lCount ? m_names.at(m_lPosition) : QString();
}

}  // namespace toolkit
