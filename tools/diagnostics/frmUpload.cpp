/*
 * Sends the crash and hang dumps found under Dumps to the servlet, zipped, and clears away what is
 * done with. The button handler checks the two text boxes and hands over to ProcessFiles, which
 * writes the list file, reads it back and takes each path through judging, zipping and sending.
 * The steps share state: listing fills m_crashDumps, which the judging of logs reads, and zipping
 * sets m_dumpType, which the upload's comment reads, so their order matters. The outcome is left
 * in m_sent, m_unsent, m_reasons and m_stopped, from which the handler picks its message.
 */
#include "frmUpload.h"

#include "ZipOneFile.h"
#include "clsUploadDump.h"
#include "modDiagnostics.h"

#include "platform/prompt/Prompt.h"
#include "platform/runtime/Dates.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/Strings.h"
#include "platform/win/PrivateFiles.h"
#include "shared/toolkit/FailureNotice.h"
#include "shared/trace/Procedure.h"
#include "shared/trace/modAppTrace.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <QTextStream>

#include "platform/forms/StatusBar.h"

using modAppTrace::GlobalTrace;
using trace::Procedure;

namespace {

// Paths are joined with '/', which Qt uses on every platform; crashKey and CompressFile cut paths
// at the same character.
QString appFile(const QString& relative) { return modAppTrace::AppPath() + QLatin1Char('/') + relative; }
QString dumpsFolder() { return appFile(QStringLiteral("Dumps")); }
QString dumpList() { return dumpsFolder() + QStringLiteral("/Dumps.lst"); }
// Relative to the application folder. Zip names are passed around in this relative form, and
// appFile makes the full path where a file is touched.
const QString kZipFolder = QStringLiteral("DumpsToUpload");
// Counts the relative name with its folder, so "DumpsToUpload/" already takes 14 of the 130
// characters.
constexpr qint32 kLongestZipName = 130;

// Case is ignored, so "2nd_Chance" and "2nd_chance" find the same files.
bool contains(const QString& text, const char* sought) { return text.contains(QLatin1String(sought), Qt::CaseInsensitive); }

// The files under a folder whose names end in the suffix, a folder's own files before those
// of its subfolders, each in name order.
void listFiles(const QString& folder, const QString& suffix, QStringList& found) {
    const QDir dir(folder);
    for (const QFileInfo& file : dir.entryInfoList(QDir::Files | QDir::Hidden, QDir::Name | QDir::IgnoreCase))
        // A link could carry any of the user's files out with the dumps.
        if (!file.isSymLink() && file.fileName().endsWith(suffix, Qt::CaseInsensitive)) found << file.filePath();
    // A linked folder is not entered either: it could lead out of Dumps, or back to a parent and
    // into recursion without end.
    for (const QFileInfo& sub : dir.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name | QDir::IgnoreCase))
        if (!sub.isSymLink()) listFiles(sub.filePath(), suffix, found);
}

// Counts subfolders too, while CheckNDeleteCrashFiles deletes from the top level alone. A folder
// that does not exist has size 0.
qint64 folderSize(const QString& folder) {
    qint64 total = 0;
    QDirIterator files(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (files.hasNext()) total += QFileInfo(files.next()).size();
    return total;
}

// The time a zip file was made: it is written once, so its last change (Linux keeps no
// creation time every file system has, nor one a restore can set).
QDateTime creationTime(const QFileInfo& file) { return file.lastModified(); }

// The key of a dump or log: the first two "__"-separated parts of its file name.
QString crashKey(const QString& path) {
    // A.k.a. without its folders: ".../A__B__2nd_Chance_x.dmp" splits into "A", "B" and
    // "2nd_Chance_x.dmp" and gives "AB", the same key as a log named "A__B__x.log". Without a '/'
    // lastIndexOf gives -1, and the whole text is the name.
    const QString name = path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
    const QStringList parts = rt::Split(name, QStringLiteral("__"));
    // A name without "__" has no key. LogHasCrash tests for this first; AddCrashDumpToCol lets the
    // error rise.
    if (parts.size() < 2) rt::raise(rt::err::SubscriptOutOfRange);
    return parts[0] + parts[1];
}

}  // namespace

frmUpload::frmUpload(trace::Context& component, QWidget* parent)
    : forms::Form(parent),
      lblLogin(Add(QStringLiteral("Label"), QStringLiteral("lblLogin"))),
      txtLogin(Add(QStringLiteral("TextBox"), QStringLiteral("txtLogin"))),
      lblInstitution(Add(QStringLiteral("Label"), QStringLiteral("lblInstitution"))),
      txtInstitution(Add(QStringLiteral("TextBox"), QStringLiteral("txtInstitution"))),
      cmdUpload(Add(QStringLiteral("CommandButton"), QStringLiteral("cmdUpload"))),
      StatusBar1(Add(QStringLiteral("StatusBar"), QStringLiteral("StatusBar1"))),
      m_component(component) {
    setObjectName(QStringLiteral("frmUpload"));
    setWindowTitle(QStringLiteral("Form2"));
    setClientSize(4800, 3200);
    lblLogin.setGeometry(240, 300, 1200, 285);
    lblLogin.setText(QStringLiteral("Login:"));
    txtLogin.setGeometry(1500, 240, 2900, 345);
    lblInstitution.setGeometry(240, 840, 1200, 285);
    lblInstitution.setText(QStringLiteral("Institution:"));
    txtInstitution.setGeometry(1500, 780, 2900, 345);
    cmdUpload.setGeometry(1500, 1500, 1800, 420);
    cmdUpload.setText(QStringLiteral("Begin Upload"));
    StatusBar1.setGeometry(0, 2500, 4800, 300);
    auto* bar = StatusBar1.as<forms::StatusBar>();
    // The panel must exist before the first setStatus or StatusText, which both address panel 1.
    // Its width is read from the bar, so this follows the bar's setGeometry.
    bar->panels().Add().setWidth(StatusBar1.Width());
    connect(cmdUpload.as<QPushButton>(), &QPushButton::clicked, this, &frmUpload::cmdUpload_Click);
}

QString frmUpload::StatusText() const { return StatusBar1.as<forms::StatusBar>()->panels().Item(1).Text(); }

// Draws at once with repaint: the click handler does not return to the event loop until the pass
// is over, so the progress text could otherwise go unseen.
void frmUpload::setStatus(const QString& text) {
    StatusBar1.as<forms::StatusBar>()->panels().Item(1).setText(text);
    repaint();
}

void frmUpload::cmdUpload_Click() {
    Procedure proc(m_component, "frmUpload.cmdUpload_Click");
    proc.logged([&] {
        proc.step();
        const qint32 style = prompt::style::OKOnly | prompt::style::SystemModal;
        const QString title = QStringLiteral("Quillon MT Diagnostics");
        // Both boxes are checked before the handler gives up, so a user who left both empty is
        // told of both in one click.
        bool missing = false;
        if (txtLogin.Text().trimmed().isEmpty()) {
            modAppTrace::MsgBox(QStringLiteral("Please enter your login before proceeding."), style, title, 3);
            missing = true;
        } else {
            m_user = txtLogin.Text();
        }
        if (txtInstitution.Text().trimmed().isEmpty()) {
            modAppTrace::MsgBox(QStringLiteral("Please enter your current institution before proceeding."), style, title, 3);
            missing = true;
        } else {
            m_institution = txtInstitution.Text();
        }
        if (missing) return;
        ProcessFiles();
        QString failure;
        // Tested first, because a pass that stopped early may have counts for part of the list
        // only. An empty m_unsent with m_sent at 0 is then known to mean that nothing was worth
        // sending.
        if (m_stopped) {
            setStatus(QStringLiteral("Upload failed."));
            failure = QStringLiteral("The upload stopped on an error; see the errors log.");
        } else if (!m_unsent.isEmpty()) {
            // With 2 dumps refused and 3 taken this reads "2 of 5". Files deleted as not worth
            // sending are in neither number.
            setStatus(QStringLiteral("Uploads failed: %1 of %2 dumps were not sent.").arg(m_unsent.size()).arg(m_unsent.size() + m_sent));
            failure = QStringLiteral("These dumps were not uploaded:\r\n") + m_reasons.join(QStringLiteral("\r\n"));
        } else if (m_sent == 0) {
            setStatus(QStringLiteral("No dumps to upload."));
        } else {
            setStatus(QStringLiteral("Uploads completed."));
        }
        if (!failure.isEmpty()) modAppTrace::MsgBox(failure, style, title, 3);
    });
}

void frmUpload::ProcessFiles() {
    Procedure proc(m_component, "frmUpload.ProcessFiles");
    m_sent = 0;
    m_unsent.clear();
    m_reasons.clear();
    // Assumed stopped until the last statement of the pass clears it, so an error that leaves the
    // body early is reported without further code. An early return has to clear it too, as the one
    // for a missing folder does.
    m_stopped = true;
    proc.logged([&] {
        // No dumps folder: nothing was ever dumped here, and there is nothing to send.
        if (!QFileInfo(dumpsFolder()).isDir()) {
            GlobalTrace(proc.source(), QStringLiteral("No dumps folder: ") + dumpsFolder());
            m_stopped = false;
            return;
        }
        proc.step();
        WriteBatchFiles();
        // Must come before the loop: it writes the list read below and collects the crash keys by
        // which logs are judged.
        GetDumpList();
        m_fileCounter = 0;
        QFile list(dumpList());
        if (!list.open(QIODevice::ReadOnly | QIODevice::Text)) rt::raise(53, QStringLiteral("File not found: ") + dumpList());
        QTextStream lines(&list);
        while (!lines.atEnd()) {
            ++m_fileCounter;
            setStatus(QStringLiteral("Uploading file %1 of %2").arg(m_fileCounter).arg(m_numberOfFiles));
            const QString path = lines.readLine();
            proc.step();
            // A file not worth sending is deleted, not just passed over, so a change to
            // UploadableFile also changes what is lost from Dumps.
            if (!UploadableFile(path)) {
                QFile::remove(path);
                continue;
            }
            QString zipName;
            // When no zip comes of this, UploadFile finds it missing and supplies the reason for
            // the user.
            CompressFile(path, zipName);
            GlobalTrace(proc.source(), QStringLiteral("Uploading ") + zipName);
            QString why;
            if (UploadFile(zipName, why)) {
                GlobalTrace(proc.source(), QStringLiteral("Successful upload"));
                // Dump and zip go only once the servlet has the file. After a refusal both stay,
                // and the next pass lists the dump again.
                QFile::remove(path);
                QFile::remove(appFile(zipName));
                ++m_sent;
            } else {
                GlobalTrace(proc.source(), QStringLiteral("Upload was unsuccessful"));
                // The two lists grow together, so the same index means the same dump in both.
                m_unsent << path;
                m_reasons << path + QStringLiteral(": ") + why;
            }
        }
        list.close();
        // Removed after the loop, since UploadableFile looks for the flag again for each file.
        QFile::remove(appFile(QStringLiteral("WordExit.flg")));
        CheckNDeleteCrashFiles(appFile(kZipFolder));
        m_stopped = false;
    });
}

// Comes first in the pass, so a zip folder that cannot be made stops it before any dump has been
// deleted.
void frmUpload::WriteBatchFiles() {
    // The listing and the compression run in process, so only the zip folder is needed.
    Procedure proc("frmUpload.WriteBatchFiles");
    proc.inner([&] {
        proc.step();
        if (!win::makePrivateFolder(appFile(kZipFolder)))
            rt::raise(75, QStringLiteral("Path/File access error: ") + appFile(kZipFolder));
    });
}

void frmUpload::GetDumpList() {
    Procedure proc("frmUpload.GetDumpList");
    proc.inner([&] {
        proc.step();
        QStringList found;
        if (QFileInfo(dumpsFolder()).isDir()) {
            // Dumps are listed before logs. A log's judgement does not depend on that order,
            // because the keys are collected from the whole list before the first file is sent or
            // deleted.
            listFiles(dumpsFolder(), QStringLiteral(".dmp"), found);
            listFiles(dumpsFolder(), QStringLiteral(".log"), found);
        }
        QFile list(dumpList());
        if (!win::openPrivate(list, QIODevice::WriteOnly | QIODevice::Truncate))
            rt::raise(75, QStringLiteral("Path/File access error: ") + dumpList());
        for (const QString& path : found) list.write((path + QLatin1Char('\n')).toUtf8());
        // Closed here so that the buffered lines are on disk when CollectCrashDumps opens the file
        // by name.
        list.close();
        m_numberOfFiles = CollectCrashDumps();
        GlobalTrace(proc.source(), QStringLiteral("NumDumps: ") + QString::number(m_numberOfFiles));
    });
}

// Returns the number of lines, logs included, which becomes the total in "Uploading file 1 of 5";
// the keys go to m_crashDumps on the way.
qint32 frmUpload::CollectCrashDumps() {
    Procedure proc("frmUpload.CollectCrashDumps");
    return proc.inner([&] {
        proc.step();
        QFile list(dumpList());
        if (!list.open(QIODevice::ReadOnly | QIODevice::Text)) rt::raise(53, QStringLiteral("File not found: ") + dumpList());
        QTextStream lines(&list);
        qint32 count = 0;
        while (!lines.atEnd()) {
            const QString line = lines.readLine();
            ++count;
            if (IsCrashDump(line)) AddCrashDumpToCol(line);
        }
        return count;
    });
}

// Stricter than UploadableFile: a "_AV_" dump without the second-chance mark is sent itself, but
// gives no key, so it does not cause a log to be sent.
bool frmUpload::IsCrashDump(const QString& path) const {
    return path.right(3).compare(QLatin1String("dmp"), Qt::CaseInsensitive) == 0 && contains(path, "2nd_Chance");
}

void frmUpload::AddCrashDumpToCol(const QString& path) {
    Procedure proc("frmUpload.AddCrashDumpToCol");
    proc.logged([&] {
        proc.step();
        const QString name = path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
        // Traced before crashKey runs, so that when a name without "__" raises an error the trace
        // already names the file.
        GlobalTrace(proc.source(), QStringLiteral("FileName: ") + name);
        m_crashDumps.Add(name, crashKey(path));
    });
}

// True when a second-chance dump with the same first two name parts was listed. A log without "__"
// cannot be matched and counts as having no crash.
bool frmUpload::LogHasCrash(const QString& path) const {
    const QString name = path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
    if (rt::Split(name, QStringLiteral("__")).size() < 2) return false;
    return m_crashDumps.Contains(crashKey(path));
}

bool frmUpload::UploadableFile(const QString& path) {
    Procedure proc("frmUpload.UploadableFile");
    bool result = true;  // a file that cannot be judged is sent
    proc.logged([&] {
        proc.step();
        // Hang files, and everything while WordExit.flg exists, are sent without a look at the
        // rest of the name. The whole path is searched, so a folder name counts as well.
        if (contains(path, "Hang")) return;
        if (QFile::exists(appFile(QStringLiteral("WordExit.flg")))) return;
        if (path.right(3).compare(QLatin1String("log"), Qt::CaseInsensitive) == 0) {
            result = LogHasCrash(path);
        } else {
            // A dump such as Dumps/Crash/x.dmp passes by its folder alone. Logs never get here: a
            // log in that folder still needs a matching dump.
            result = contains(path, "Crash") || contains(path, "_AV_") || contains(path, "2nd_chance");
        }
        if (!result) GlobalTrace(proc.source(), QStringLiteral("Not uploading ") + path);
    });
    return result;
}

bool frmUpload::CompressFile(const QString& source, QString& zipName) {
    Procedure proc("frmUpload.CompressFile");
    return proc.logged([&] {
        proc.step();
        GlobalTrace(proc.source(), QStringLiteral("OriginalFileName=") + source);
        const QStringList parts = source.split(QLatin1Char('/'));
        const QString fileName = parts.last();
        if (fileName.isEmpty()) {
            GlobalTrace(proc.source(), QStringLiteral("Couldn't extract filename from source file"));
            return false;
        }
        // For a hang the type is the folder two levels above the file:
        // ".../Dumps/Hang/Winword/a.dmp" gives "Hang". With fewer than three parts there is no
        // such folder, and the type is "Crash".
        m_dumpType = contains(source, "hang") && parts.size() >= 3 ? parts[parts.size() - 3] : QStringLiteral("Crash");
        const QString shortName = kZipFolder + QLatin1Char('/') + fileName + QStringLiteral(".zip");
        zipName = kZipFolder + QLatin1Char('/') + m_institution + QLatin1Char('_') + m_user + QLatin1Char('_') + m_dumpType +
                  QLatin1Char('_') + fileName + QStringLiteral(".zip");
        // The login and institution come from outside: they may not lead the zip out of its folder.
        if (zipName.size() > kLongestZipName || !toolkit::isOneComponent(m_user) || !toolkit::isOneComponent(m_institution) ||
            !toolkit::isOneComponent(m_dumpType))
            zipName = shortName;
        // A zip left by an earlier pass must go first. UploadFile takes the zip's existence as the
        // sign that compression worked, and would otherwise send the old one for this dump.
        QFile::remove(appFile(zipName));
        GlobalTrace(proc.source(), QStringLiteral("Compressing ") + source + QStringLiteral(" into ") + appFile(zipName));
        return diagnostics::ZipOneFile(source, appFile(zipName));
    });
}

bool frmUpload::UploadFile(const QString& zipName, QString& why) {
    Procedure proc("frmUpload.UploadFile");
    // Set before the work starts, so an error that ends the body early still leaves a reason to
    // show. Each normal way out replaces it.
    why = QStringLiteral("the upload stopped on an error; see the errors log");
    return proc.logged([&] {
        proc.step();
        const QString path = appFile(zipName);
        if (!QFile::exists(path)) {
            modAppTrace::GlobalErrorsLog(proc.source(), QStringLiteral("Upload file ") + zipName + QStringLiteral(" does not exist"));
            why = QStringLiteral("it could not be compressed");
            return false;
        }
        // The servlet refuses a larger body: such a zip is not sent at all, rather than cut off.
        const qint64 size = QFileInfo(path).size();
        // The limit is 800,000,000 less 500,000, so 799,500,000 bytes; a zip of exactly that size
        // is still sent.
        if (size > kMostZipBytes) {
            why = QStringLiteral("it is %1 bytes zipped, over the %2 bytes an upload may carry").arg(size).arg(kMostZipBytes);
            modAppTrace::GlobalErrorsLog(proc.source(), QStringLiteral("Not uploading ") + zipName + QStringLiteral(": ") + why);
            return false;
        }
        clsUploadDump upload;
        upload.SetLoginParameters(modDiagnostics::Login(), modDiagnostics::Password(), modDiagnostics::ServletAddress(),
                                  modDiagnostics::URL());
        upload.setPort(modDiagnostics::ServerPort());
        // Reads m_dumpType, so CompressFile must have run for this same dump.
        upload.setComment(Comment());
        upload.seteMailAddress(modDiagnostics::SupportAddress());
        upload.setZipFileName(path);
        const bool sent = upload.UploadDump();
        why = upload.Failure();
        return sent;
    });
}

// The form's user and institution are named here, not the upload account: "Crash dump uploaded by
// login mt1 at General".
QString frmUpload::Comment() const {
    if (m_dumpType.compare(QLatin1String("Crash"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("Crash dump uploaded by login ") + m_user + QStringLiteral(" at ") + m_institution;
    return QStringLiteral("Hang dump (type = ") + m_dumpType + QStringLiteral(") uploaded by login ") + m_user +
           QStringLiteral(" at ") + m_institution;
}

void frmUpload::CheckNDeleteCrashFiles(const QString& folder) {
    Procedure proc("frmUpload.CheckNDeleteCrashFiles");
    proc.logged([&] {
        // The size is measured again after each deletion. Three zips of 300,000,000 bytes exceed
        // the cap, and one deletion brings them to 600,000,000. Each round deletes a file or
        // raises an error, so the loop ends.
        while (folderSize(folder) > kMostUploadBytes) {
            proc.step();
            GlobalTrace(proc.source(), QStringLiteral("Dumps Folder size exceeding 800 MB. Removing older files"));
            const QDateTime now = rt::Now();
            QString oldest;
            QDateTime oldestTime;
            for (const QFileInfo& file : QDir(folder).entryInfoList(QDir::Files | QDir::Hidden, QDir::NoSort)) {
                const QDateTime made = creationTime(file);
                // A file dated in the future is not a candidate, so a wrong clock cannot make it
                // the oldest. If such files are all that is left, oldest stays empty and the error
                // below ends the loop.
                if (made <= now && (oldest.isEmpty() || made < oldestTime)) {
                    oldest = file.filePath();
                    oldestTime = made;
                }
            }
            GlobalTrace(proc.source(), QStringLiteral("Deleting crash file") + oldest);
            // The size lies in subfolders only: nothing here can go.
            if (oldest.isEmpty() || !QFile::remove(oldest))
                rt::raise(53, QStringLiteral("Unable to delete the oldest file of ") + folder);
        }
    });
}
