// A dictation's local files: deleted from the download or Originals folder (the edited
// document kept in WordDocSave on request), moved (an earlier set there kept aside) or
// copied between folders.
#include "state/core/clsStateMain.h"
#include "state/core/downloads/DictationFolder.h"
#include "state/core/StateTrace.h"

#include "platform/runtime/Clock.h"
#include "platform/win/PrivateFiles.h"
#include "shared/clientutil/modQuillonClientUtils.h"
#include "shared/trace/Procedure.h"
#include "shared/trace/modAppTrace.h"
#include "state/settings/clsSettings.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace QNMTState {

namespace {

// Deletes, moves and copies the set of files belonging to one dictation number. filesOfDictation
// supplies the list for each of these jobs, and a file that fails is logged while the others are
// still handled. DeleteAllFilesForUtterance also removes sub-documents and the AutoSave file, and
// may pass the edited document to SaveWordDoc. MoveDictationFiles first has setAsideEarlierFiles
// rename whatever the target folder holds under the same number, so that no earlier work is
// overwritten.
const QString kDelete = QStringLiteral("clsStateMain.DeleteAllFilesForUtterance");

void logFileError(const QString& source, const QString& text) { modAppTrace::GlobalErrorsLog(source, text, 2, true, true); }

// A file left where it was because a rename failed ("renaming", "setting aside").
void logRenameError(const QString& source, const QString& action, const QString& name) {
    logFileError(source, QStringLiteral("Error 75 ") + action + QLatin1Char(' ') + name + QStringLiteral(": \r\nPath/File access error"));
}

// A sub-document named in a record is a plain file name of the folder, never a path.
bool plainFileName(const QString& name) {
    // An empty name, "." or ".." would make the joined path point at a folder instead of a file in
    // it. Both kinds of slash are refused, since Windows accepts either as a separator.
    return !name.isEmpty() && !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\')) &&
           name != QLatin1String(".") && name != QLatin1String("..");
}

}  // namespace

// The saves folders are shared by every login and address of the machine, so a number's
// earlier files there may be anyone's work.
void setAsideEarlierFiles(const QString& source, const QString& folder, const QString& id, const QFileInfoList& earlier) {
    if (earlier.isEmpty()) return;
    // The mark goes in right after the number, so Local_123.doc becomes "Local_123 (saved
    // ...).doc". Only the length of the root is used, which keeps the letter case of the file's
    // own name.
    const qsizetype rootLength = QStringLiteral("Local_").size() + id.size();
    const auto asideName = [&](const QFileInfo& file, const QString& mark) {
        return file.fileName().left(rootLength) + mark + file.fileName().mid(rootLength);
    };
    // The time is written with dots because Windows allows no colon in a file name.
    const QString stamp = QStringLiteral(" (saved ") + rt::now().toString(QStringLiteral("yyyy-MM-dd hh.mm.ss"));
    QString mark = stamp + QLatin1Char(')');
    // Reads mark by reference, so each turn of the loop below tests the newest one. A single name
    // in use rules the mark out for the whole set, whose files thus share one mark.
    const auto taken = [&] {
        return std::any_of(earlier.begin(), earlier.end(), [&](const QFileInfo& file) {
            return QFileInfo::exists(folder + QLatin1Char('/') + asideName(file, mark));
        });
    };
    // Needed when the same number is set aside twice within a second: the second set gets ", 2"
    // after the time, the next ", 3".
    for (qint32 n = 2; taken(); ++n) mark = stamp + QStringLiteral(", %1)").arg(n);
    for (const QFileInfo& file : earlier) {
        const QString name = asideName(file, mark);
        if (QFile::rename(file.filePath(), folder + QLatin1Char('/') + name))
            trace2(source, QStringLiteral("Setting aside ") + file.fileName() + QStringLiteral(" as ") + name);
        else
            logRenameError(source, QStringLiteral("setting aside"), file.fileName());
    }
    modAppTrace::GlobalSummaryLog(source, QStringLiteral("Keeping the earlier files of dictation ") + id + QStringLiteral(" in ") +
                                              folder + QStringLiteral(" as Local_") + id + mark + QStringLiteral(".*"));
}

void clsStateMain::DeleteAllFilesForUtterance(const QString& sUtteranceID, bool bSaveRequest, bool bOriginals,
                                              bool bKeepDocument) {
    trace::Procedure proc(*m_context, kDelete);
    proc.topLevel([&] {
        proc.step();
        // Documents are kept only when deleting from the download folder. bKeepDocument is enough
        // by itself, while bSaveRequest also needs the user's SaveWordDocs option. SaveWordDoc
        // relies on this, since it takes its source from m_sDownloadPath.
        const bool save = !bOriginals && (bKeepDocument || (bSaveRequest && m_objOptions && m_objOptions->SaveWordDocs()));
        const QString folder = bOriginals ? m_sOriginalsDirectory : m_sDownloadPath;
        // The number becomes part of file names and of a name filter, so anything else is turned
        // away before a file is touched.
        if (!bfnIsDictationID(sUtteranceID)) {
            logFileError(kDelete, QStringLiteral("Unable to delete the files of dictation \"") + sUtteranceID +
                                      QStringLiteral("\": it is no dictation number."));
            return;
        }
        const QString root = QStringLiteral("Local_") + sUtteranceID;
        if (!bOriginals) {
            // Sub-documents are known only from the record in the .cfg file. It has to be read
            // now, because the main loop below deletes it with the rest of the set.
            const QString configFile = folder + QLatin1Char('/') + root + QStringLiteral(".cfg");
            const auto server = Server(DBRQUEUE::qNormal);
            if (QFileInfo::exists(configFile) && server) {
                auto record = server->NewUtteranceObject();
                try {
                    record->ReadConfigFileToObject(configFile);
                    qint16 count = 0;
                    const QStringList names = record->GetSubDocNames(count);
                    for (const QString& name : names) {
                        if (!plainFileName(name)) {
                            logFileError(kDelete, QStringLiteral("Sub-document \"") + name +
                                                      QStringLiteral("\" is no file name of the folder; left alone."));
                            continue;
                        }
                        trace2(kDelete, QStringLiteral("Removing ") + folder + QLatin1Char('/') + name);
                        const bool removed = QFile::remove(folder + QLatin1Char('/') + name);
                        trace2(kDelete, QStringLiteral("After attempt to remove.  Err.Num = ") +
                                            (removed ? QStringLiteral("0: ") : QStringLiteral("53: File not found")));
                        // Removes the text file next to the sub-document by swapping the last
                        // three letters: Local_5a.doc leads to Local_5a.TXT. The result is not
                        // looked at, as there need not be such a file.
                        QFile::remove(folder + QLatin1Char('/') + name.left(name.size() - 3) + QStringLiteral("TXT"));
                    }
                } catch (const rt::Error& error) {
                    // An unreadable record costs only the sub-document step; the files found by
                    // number are still deleted.
                    logFileError(kDelete, QStringLiteral("Error %1 reading config file: %2").arg(error.number()).arg(error.description()));
                }
            }
        }
        trace2(kDelete, QStringLiteral("Deleting ") + folder + QLatin1Char('/') + root + QStringLiteral(".*"));
        QString lastName;
        // The line is passed in by the caller, so the log tells which of the two loops failed. The
        // error number is fixed text, as QFile::remove only reports true or false.
        const auto failed = [&](const QString& name, qint32 line) {
            logFileError(kDelete, QStringLiteral("Unable to delete: ") + name + QStringLiteral(". Error 75 at line ") +
                                      QString::number(line) + QStringLiteral(": Path/File access error"));
            trace2(kDelete, QStringLiteral("Resuming after error"));
            trace2(kDelete, QStringLiteral("Continuing after error. Dir$ returned ") + name);
        };
        for (const QFileInfo& file : filesOfDictation(folder, sUtteranceID)) {
            proc.step();
            lastName = file.fileName();
            trace2(kDelete, QStringLiteral("Attempting to delete: ") + file.filePath());
            // Only names ending in .doc, in any letter case, are moved to the saves folder; every
            // other file of the set is deleted even when saving.
            if (save && lastName.endsWith(QStringLiteral(".doc"), Qt::CaseInsensitive))
                SaveWordDoc(lastName);
            else if (!QFile::remove(file.filePath()))
                failed(lastName, proc.line());
        }
        proc.step();
        const QString autoSave = folder + QStringLiteral("/local_") + sUtteranceID + QStringLiteral("AutoSave.doc");
        // QDir name filters ignore letter case by default, so the file is found whether it starts
        // with local_ or Local_. Listing it first also means that a missing AutoSave file is not
        // logged as a failure.
        for (const QFileInfo& file : QDir(folder).entryInfoList({QFileInfo(autoSave).fileName()}, QDir::Files | QDir::Hidden)) {
            trace2(kDelete, QStringLiteral("Attempting to delete AutoSaveFile: ") + file.filePath());
            if (!QFile::remove(file.filePath())) failed(QString(), proc.line());
        }
        trace2(kDelete, QStringLiteral("Exiting sub."));
    });
}

// Moved, never copied: the document is where the user's work is.
void clsStateMain::SaveWordDoc(const QString& sFileName) {
    const QString target = m_sWordDocSaveDir + QLatin1Char('/') + sFileName;
    // QFile::rename does not replace an existing file, so an earlier saved document of the same
    // name has to make way first.
    QFile::remove(target);
    QFile::rename(m_sDownloadPath + QLatin1Char('/') + sFileName, target);
}

void clsStateMain::RemoveOriginals() {
    trace::Procedure proc(QStringLiteral("clsStateMain.RemoveOriginals"));
    proc.inner([&] {
        const auto record = CurrentUtteranceObject();
        if (!record) {
            modAppTrace::GlobalErrorsLog(proc.source(), QStringLiteral("No current utterance object."), 2, true, true);
            return;
        }
        // Uses the original's number, not that of the current dictation. With the Originals flag
        // set no document is kept and no sub-documents are looked up.
        DeleteAllFilesForUtterance(record->OriginalID(), false, true);
    });
}

void clsStateMain::MoveDictationFiles(const QString& sDictationID, const QString& sSourceDir, const QString& sDestDir) {
    trace::Procedure proc(*m_context, QStringLiteral("clsStateMain.MoveDictationFiles"));
    proc.ignoring([&] {
        const QFileInfoList files = filesOfDictation(sSourceDir, sDictationID);
        // Done only when there is something to move; an empty source leaves the target folder as
        // it is. The target is listed before the first move, so the new files are not set aside
        // themselves.
        if (!files.isEmpty()) setAsideEarlierFiles(proc.source(), sDestDir, sDictationID, filesOfDictation(sDestDir, sDictationID));
        for (const QFileInfo& file : files) {
            // Never over a file of the name: one the earlier set could not give up stays whole.
            const QString target = sDestDir + QLatin1Char('/') + file.fileName();
            // QFile::rename fails when the target exists. This is what protects a file that
            // setAsideEarlierFiles could not rename.
            if (QFile::rename(file.filePath(), target))
                trace2(proc.source(), QStringLiteral("Moving ") + file.fileName());
            else
                // The file stays where it is: a later move or the next session's rebuild finds it.
                logRenameError(proc.source(), QStringLiteral("renaming"), file.fileName());
        }
        modAppTrace::GlobalSummaryLog(proc.source(), QStringLiteral("Moving dictation ") + sDictationID +
                                                         QStringLiteral(" from ") + sSourceDir + QStringLiteral(" to ") + sDestDir);
    });
}

// Leaves the source set in place and, unlike MoveDictationFiles, does not set aside earlier files
// in the target folder.
void clsStateMain::CopyDictationFiles(const QString& sDictationID, const QString& sSourceDir, const QString& sDestDir) {
    trace::Procedure proc(*m_context, QStringLiteral("clsStateMain.CopyDictationFiles"));
    proc.ignoring([&] {
        const QFileInfoList files = filesOfDictation(sSourceDir, sDictationID);
        std::vector<std::pair<QString, QString>> copies;
        // The pairs keep the order of files, because the results are matched to the names by index
        // below: copied[2] tells about files[2].
        for (const QFileInfo& file : files) copies.emplace_back(file.filePath(), sDestDir + QLatin1Char('/') + file.fileName());
        const std::vector<bool> copied = win::copyFilesDurably(copies);
        for (qsizetype i = 0; i < files.size(); ++i) {
            const QString name = files[i].fileName();
            if (copied[std::size_t(i)])
                trace2(proc.source(), QStringLiteral("Copy ") + name + QStringLiteral(" to ") + sDestDir);
            else
                logFileError(proc.source(), QStringLiteral("Error 75 copying ") + name + QStringLiteral("to ") + sDestDir +
                                                QStringLiteral("\r\nPath/File access error"));
        }
        // Written whatever became of the single files; the ones that failed are found in the error
        // log.
        modAppTrace::GlobalSummaryLog(proc.source(), QStringLiteral("Copied dictation ") + sDictationID +
                                                         QStringLiteral(" from ") + sSourceDir + QStringLiteral(" to ") + sDestDir);
    });
}

}  // namespace QNMTState
