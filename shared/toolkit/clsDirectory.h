#pragma once
// clsDirectory: collects the names found in a folder into a list that the caller walks
// with FirstFile and NextFile (an empty name ends the walk). Patterns use "*" and "?" and
// match names without regard to case; "*.*" matches every name.
#include <QString>
#include <QStringList>
#include <QtGlobal>

namespace toolkit {

class clsDirectory {
public:
    // Values of eDirType for DirEx2; DirEx only hands it on to its descent.
    static constexpr qint32 dirFiles = 0;
    static constexpr qint32 dirFolders = 1;
    static constexpr qint32 dirBoth = 2;  // any other value lists both as well

    // One folder's matching files and subfolder names (not "." or ".."). With a top-level
    // object it also descends into matching subfolders and passes every file found to that
    // object as a full path.
    void DirEx(const QString& sSearchPath, const QString& sFilter, qint32 eDirType,
               clsDirectory* objTopLevelDirectory = nullptr);
    // Adds one name; with a top-level object that object receives the full path.
    void AddToDirectoryList(const QString& sName, clsDirectory* objTopLevelDirectory = nullptr);
    QString FirstFile();
    QString NextFile();
    // The files that a complete pattern ("folder/*.cfg") matches.
    void Dir(const QString& sSearchPath);
    // As DirEx, with eDirType choosing files, folders or both.
    void DirEx2(const QString& sSearchPath, const QString& sFilter, qint32 eDirType,
                clsDirectory* objTopLevelDirectory = nullptr);

private:
    enum class Variant { DirEx, DirEx2 };
    void listFolder(Variant variant, const QString& sSearchPath, const QString& sFilter, qint32 eDirType,
                    clsDirectory* objTopLevelDirectory);
    void InitializeVars();

    QString m_sSearchPath;
    QString m_sCurDir;
    QStringList m_names;
    qint32 m_lCount = 0;
    qint32 m_lPosition = 0;
};

}  // namespace toolkit
