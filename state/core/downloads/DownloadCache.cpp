// The download cache: the dictations downloaded and ready to edit, keyed "U<id>.<version>",
// with the failed downloads beside it and the work-queue window's rows kept in step.
#include "state/core/clsStateMain.h"
#include "state/core/downloads/DictationFolder.h"
#include "state/core/StateTrace.h"

#include "platform/xml/Dom.h"
#include "requestserver/record/KeptDictation.h"
#include "shared/clientutil/modQuillonClientUtils.h"
#include "shared/trace/Procedure.h"
#include "shared/trace/modAppTrace.h"

#include <QFile>
#include <QFileInfo>

namespace QNMTState {

using ReqServer::clsUtteranceObject;

namespace {

// Keeps three records of a dictation in agreement: its object in a collection, its config file in
// the download folder and its row in the work-queue window. A download that came goes through
// AddToDownloadedObjectList, which replaces an entry of the same version, brings the row up to
// date and writes the config file last. One that failed goes through AddToFailedDownloads, which
// first decides whether the files on disk belong to somebody else before it deletes them.
// HaveFilesNecessaryForTranscription looks at neither collection and judges by the files in the
// folder alone.
QString keyOf(const clsUtteranceObject& record) {
    return QStringLiteral("U%1.%2").arg(record.UtteranceID()).arg(record.DocumentVersion());
}

// A wave file of its header alone: a RIFF WAVE whose data chunk holds no sample.
bool IsSilentWave(const QString& path) {
    // 12 bytes of RIFF and WAVE tags, 24 of format chunk and 8 of data chunk header make 44.
    constexpr qint64 kWaveHeaderBytes = 44;
    QFile file(path);
    // The size is tested first, so a real recording is turned away without being opened or read. A
    // missing file has size 0 and is not silent either.
    if (file.size() != kWaveHeaderBytes || !file.open(QIODevice::ReadOnly)) return false;
    const QByteArray header = file.readAll();
    // Bytes 36 to 43 must be "data" and a length of zero. The explicit 8 is needed because the
    // literal holds zero bytes, at which a plain string comparison would end.
    return header.startsWith("RIFF") && header.mid(8, 4) == "WAVE" && header.mid(36, 8) == QByteArray("data\0\0\0\0", 8);
}

bool FileHasValidXML(const QString& path) {
    xml::Document document;
    if (document.load(path)) return true;
    // The reason goes to the trace alone; the caller learns only that the file did not parse. The
    // error number is fixed text, whatever the reason.
    trace2(QStringLiteral("clsStateMain.FileHasValidXML"),
           QStringLiteral("Error -1072896760: ") + document.parseError().reason);
    return false;
}

}  // namespace

// Builds the path without checking that the file exists; AddToFailedDownloads makes that check
// itself.
QString clsStateMain::ConfigFileOf(qint32 lUtteranceID) const {
    return m_sDownloadPath + QLatin1Char('/') + modQuillonClientUtils::sfnFileNameFromUtterance(QString::number(lUtteranceID)) +
           QStringLiteral(".cfg");
}

// Without a connection on the first server the address passed on is empty. Whatever record
// KeptDictationIn then returns counts as kept for another address.
bool clsStateMain::bfnKeptForAnotherAddress(qint32 lUtteranceID) const {
    const QString currentURL = m_servers[0].connection ? m_servers[0].connection->CurrentDatabaseURL() : QString();
    return ReqServer::KeptDictationIn(ConfigFileOf(lUtteranceID), currentURL).has_value();
}

void clsStateMain::AddToDownloadedObjectList(std::shared_ptr<clsUtteranceObject>& objUtterance) {
    trace::Procedure proc(*m_context, QStringLiteral("clsStateMain.AddToDownloadedObjectList"));
    proc.topLevel([&] {
        proc.step();
        const auto cache = CurrentDownloadCollection();
        if (!cache) rt::raise(91, QStringLiteral("Object variable or With block variable not set"));
        const QString id = QString::number(objUtterance->UtteranceID());
        // The collection takes the number and the version apart, while the window's row key joins
        // them. Dictation 512 in version 2 is "U512" with "2" here and "U512.2" in keyOf.
        const QString key = QStringLiteral("U") + id;
        // Only the same version is replaced; another version of the dictation keeps its entry.
        if (cache->UtterancePresent(key, objUtterance->DocumentVersion())) {
            cache->Remove(key, objUtterance->DocumentVersion());
            trace2(proc.source(), QStringLiteral("Replacing utterance object for utterance ") + id);
        } else {
            trace2(proc.source(), QStringLiteral("Adding new utterance to colDownloadedUtterances: ") + id);
        }
        proc.step();
        const QString configFile = ConfigFileOf(objUtterance->UtteranceID());
        cache->AddCompleteObject(objUtterance, configFile);
        trace2(proc.source(), QStringLiteral("Utterance: ") + id + QStringLiteral(". ConfigFile: ") + objUtterance->ConfigFile());
        objUtterance->SetWorkQueueMode(WorkQueueMode());
        QStringList ids;
        for (const auto& record : cache->NewEnum()) ids << QString::number(record->UtteranceID());
        trace2(proc.source(), QStringLiteral("Downloaded objects after add: ") + ids.join(QStringLiteral(", ")));
        proc.step();
        // The window is touched only once the GUI is loaded. Before that the dictation still
        // enters the collection, and FillListViewWithCurrentDownloads can add its row later.
        if (QNGuiLoaded()) {
            // A row already there has its status and time rewritten in place, so a repeated
            // download adds no second row.
            if (m_frmWorkQueueList->RowText(keyOf(*objUtterance))) {
                m_frmWorkQueueList->SetCellValue(id, QStringLiteral("queueStatus"), objUtterance->Status(),
                                                 objUtterance->DocumentVersion());
                m_frmWorkQueueList->SetCellValue(id, QStringLiteral("DownloadTime"), objUtterance->DownloadTime(),
                                                 objUtterance->DocumentVersion());
            } else {
                AddItemToListView(objUtterance);
            }
        }
        proc.step();
        // Comes last, so the queue mode set above is already on the object when it is written. The
        // path is the one given to AddCompleteObject.
        objUtterance->WriteObjectToConfigFile(configFile);
    });
}

// Takes out the one version the object names and leaves the files on disk alone; a caller that
// wants them gone deletes them itself. A missing collection or entry is logged and changes
// nothing.
void clsStateMain::RemoveFromDownloadedObjectList(const std::shared_ptr<clsUtteranceObject>& objUtterance) {
    trace::Procedure proc(*m_context, QStringLiteral("clsStateMain.RemoveFromDownloadedObjectList"));
    proc.logged([&] {
        const QString id = QString::number(objUtterance->UtteranceID());
        trace2(proc.source(), QStringLiteral("Removing ") + id);
        const QString key = QStringLiteral("U") + id;
        if (!m_colDownloadedUtterances || !m_colDownloadedUtterances->UtterancePresent(key, objUtterance->DocumentVersion())) {
            modAppTrace::GlobalErrorsLog(proc.source(),
                                         QStringLiteral("Failed removing utterance ") + id + QStringLiteral(" from Collection."), 4);
            return;
        }
        m_colDownloadedUtterances->Remove(key, objUtterance->DocumentVersion());
    });
}

QVariant clsStateMain::FillListViewWithCurrentDownloads() {
    trace::Procedure proc(*m_context, QStringLiteral("clsStateMain.FillListViewWithCurrentDownloads"));
    proc.topLevel([&] {
        if (!m_colDownloadedUtterances) {
            modAppTrace::GlobalErrorsLog(proc.source(), QStringLiteral("m_colDownloadedUtterances not initialized yet."), 4);
            return;
        }
        for (const auto& record : m_colDownloadedUtterances->NewEnum()) AddItemToListView(record);
    });
    // The result is an empty QVariant on both paths, so it tells the caller nothing.
    return {};
}

// Does not look for an existing row; AddToDownloadedObjectList does so before it calls.
void clsStateMain::AddItemToListView(const std::shared_ptr<clsUtteranceObject>& objUtterance) {
    trace::Procedure proc(QStringLiteral("clsStateMain.AddItemToListView"));
    proc.logged([&] {
        if (QNGuiLoaded()) m_frmWorkQueueList->AddRow(*objUtterance);
    });
}

void clsStateMain::AddToFailedDownloads(const std::shared_ptr<clsUtteranceObject>& objUtterance) {
    trace::Procedure proc(*m_context, QStringLiteral("clsStateMain.AddToFailedDownloads"));
    proc.topLevel([&] {
        if (!objUtterance) return;
        const QString id = QString::number(objUtterance->UtteranceID());
        trace2(proc.source(), QStringLiteral("Adding ") + id + QStringLiteral(" to FailedDownloads collection"));
        const QVariant version = objUtterance->DocumentVersion();
        // Number, location and version must all match. Returning here is what keeps a late failure
        // from deleting the files of a good copy.
        if (m_colDownloadedUtterances &&
            m_colDownloadedUtterances->bfnMatches(objUtterance->UtteranceID(), objUtterance->locationID(), version)) {
            trace2(proc.source(), QStringLiteral("Utterance ") + id + QStringLiteral(" is already successfully downloaded.  Leave it alone."));
            return;
        }
        // Without a collection to note the failure in, the method ends before any file is deleted.
        if (!m_colFailedDownloads) return;
        // Refused here before the server heard of it: nothing of this address's dictation
        // is in the folder, and nothing of it is locked to give back.
        if (bfnKeptForAnotherAddress(objUtterance->UtteranceID())) {
            trace2(proc.source(), QStringLiteral("The files of ") + id + QStringLiteral(" are another server address's dictation.  They stay."));
            return;
        }
        // From here nothing stops the rest. The files of another version (the part a split
        // made here, a download refused for it) are that version's, not this failure's; that
        // version's record file names it, while this download's audio lies there without one.
        // So are those another login keeps here (a check-out refused as hers).
        const QString recordFile = ConfigFileOf(objUtterance->UtteranceID());
        const bool recorded = QFileInfo::exists(recordFile);
        // With no record file this stays empty, both refusals below fall through and the files are
        // deleted. Logins are compared without regard to case, so "mt7" and "MT7" are one person,
        // and an empty login protects nothing.
        const auto kept = recorded ? ReqServer::KeptDictationIn(recordFile) : std::nullopt;
        if (recorded && modQuillonClientUtils::bfnOtherVersionDownloaded(m_sDownloadPath, id, version.toString()))
            trace2(proc.source(), QStringLiteral("Another version of ") + id + QStringLiteral(" is downloaded.  Its files stay."));
        else if (kept && !kept->login.isEmpty() && kept->login.compare(m_sTranscriptionist, Qt::CaseInsensitive) != 0)
            trace2(proc.source(), QStringLiteral("The files of ") + id + QStringLiteral(" hold the work of ") + kept->login +
                                      QStringLiteral(".  They stay."));
        else
            DeleteAllFilesForUtterance(id, false, false);
        // Tested after the files are dealt with: a second failure of the same version still clears
        // what it left on disk, but adds no second entry.
        if (m_colFailedDownloads->bfnMatches(objUtterance->UtteranceID(), objUtterance->locationID(), version)) return;
        try {
            objUtterance->SetLastActionCompleted(-1);
            m_colFailedDownloads->AddCompleteObject(objUtterance, objUtterance->ConfigFile());
        } catch (const rt::Error& error) {
            // A failure to add the entry is logged and ends here; the files have been dealt with
            // by then.
            modAppTrace::GlobalErrorsLog(proc.source(), QStringLiteral("Error %1: %2").arg(error.number()).arg(error.description()));
        }
    });
}

// A missing collection counts as no failure. The version must match too, so a failed version 1
// does not mark version 2.
bool clsStateMain::bfnInFailedDownloads(const QString& sUtteranceID, const QString& sDocumentVersion) {
    return m_colFailedDownloads && m_colFailedDownloads->UtterancePresent(QStringLiteral("U") + sUtteranceID, sDocumentVersion);
}

// A dictation the user created with nothing dictated has a wave file of its header alone and
// no word alignment or offsets to fetch: its record, header and audio are all it needs.
bool clsStateMain::HaveFilesNecessaryForTranscription(const QString& sUtteranceID, const QString&) {
    trace::Procedure proc(QStringLiteral("clsStateMain.HaveFilesNecessaryForTranscription"));
    return proc.inner([&] {
        qint32 found = 0, records = 0;
        bool silent = false;
        // A number that is not all decimal digits yields an empty list, and so the answer is
        // false.
        for (const QFileInfo& file : filesOfDictation(m_sDownloadPath, sUtteranceID)) {
            const QString kind = file.fileName().right(3).toUpper();
            if (kind == QLatin1String("WAV") || kind == QLatin1String("AUX") || kind == QLatin1String("OFF")) {
                ++found;
                if (kind == QLatin1String("WAV") && IsSilentWave(file.filePath())) silent = true;
            } else if (kind == QLatin1String("HD3") || kind == QLatin1String("CFG")) {
                // A record that does not parse counts as absent: with the other four files in
                // place found stays at 4 and the dictation is not ready.
                if (FileHasValidXML(file.filePath())) {
                    ++found;
                    ++records;
                } else {
                    modAppTrace::GlobalErrorsLog(proc.source(), file.fileName() + QStringLiteral(" has corrupted XML."));
                }
            }
        }
        // One each of WAV, AUX, OFF, HD3 and CFG makes 5. A silent dictation has only WAV, HD3 and
        // CFG, so found is 3, and both XML records must have parsed.
        return found >= 5 || (silent && records == 2);
    });
}

}  // namespace QNMTState
