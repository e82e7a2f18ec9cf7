// A split segment's audio range, kept in its record and in its offset file
// (Local_<id>.off: InfoResponse/audioStart and audioEnd); the first-load copy of a
// dictation's files in Originals, and the next segment built from that copy.
#include "state/core/clsStateMain.h"
#include "state/core/downloads/DictationFolder.h"
#include "state/core/StateTrace.h"

#include "platform/runtime/Clock.h"
#include "platform/runtime/Convert.h"
#include "platform/runtime/Format.h"
#include "platform/win/Files.h"
#include "shared/enums/HeaderFieldEnums.h"
#include "requestserver/record/clsUtteranceObject.h"
#include "requestserver/record/clsUtterances.h"
#include "shared/clientutil/modQuillonClientUtils.h"
#include "shared/editorutil/clsXMLDocument.h"
#include "shared/trace/Procedure.h"
#include "shared/trace/modAppTrace.h"
#include "state/settings/clsSettings.h"

#include <QFile>
#include <QFileInfo>

namespace QNMTState {

using ReqServer::clsUtteranceObject;

namespace {

const QString kOffsetRoot = QStringLiteral("InfoResponse");

qint32 offsetOf(const QString& text) { return text.trimmed().isEmpty() ? 0 : rt::CLng(text); }

}  // namespace

std::shared_ptr<clsUtteranceObject> clsStateMain::DownloadedRecord(const QString& sUtteranceID) const {
    if (!m_colDownloadedUtterances) return nullptr;
    const QString version = modQuillonClientUtils::GetDocVersionFromConfigFile(sUtteranceID);
    return m_colDownloadedUtterances->Item(QStringLiteral("U") + sUtteranceID, version.isEmpty() ? QStringLiteral("0") : version);
}

QString clsStateMain::sfnOffsetFile(const clsUtteranceObject& objUtterance) {
    trace::Procedure proc(*m_context, QStringLiteral("clsStateMain.sfnOffsetFile"));
    const QString configFile = objUtterance.ConfigFile();
    if (configFile.size() >= 3) return configFile.left(configFile.size() - 3) + QStringLiteral("off");
    return proc.logged([&] {
        modAppTrace::GlobalErrorsLog(proc.source(), QStringLiteral("Unexpected Utterance.ConfigFile raises error. ConfigFile = ") +
                                                        configFile);
        const QString id = QString::number(objUtterance.UtteranceID());
        trace2(proc.source(), QStringLiteral("Retrieving file root from utteranceID: ") + id);
        const QString root = sfnFileRootFromUtteranceID(id);
        trace2(proc.source(), QStringLiteral("sfnFileRootFromUtteranceID returns: ") + root);
        const QString path = root + QStringLiteral(".off");
        trace2(proc.source(), QStringLiteral("Returning ") + path);
        return path;
    });
}

void clsStateMain::InitAudioOffsets(clsUtteranceObject& objUtterance) {
    const QString path = sfnOffsetFile(objUtterance);
    if (path.isEmpty() || !QFileInfo::exists(path)) return;
    clsXMLDocument offsets;
    offsets.ReadConfigFileToObject(path);
    const auto required = [&](const QString& name) {
        const xml::Node node = offsets.RetrieveNode(kOffsetRoot + QLatin1Char('/') + name);
        if (!node) rt::raise(91, QStringLiteral("Object variable or With block variable not set"));
        return node.text();
    };
    objUtterance.SetStartingAudioOffset(required(QStringLiteral("audioStart")));
    objUtterance.SetEndingAudioOffset(required(QStringLiteral("audioEnd")));
}

void clsStateMain::SetAudioOffset(clsUtteranceObject& objUtterance, const QString& sElement, qint32 lOffset) {
    trace::Procedure proc(sElement == QLatin1String("audioStart") ? QStringLiteral("clsStateMain.SetAudioStart")
                                                                   : QStringLiteral("clsStateMain.SetAudioEnd"));
    proc.inner([&] {
        proc.step();
        const QString value = QString::number(lOffset);
        if (sElement == QLatin1String("audioStart")) objUtterance.SetStartingAudioOffset(value);
        else objUtterance.SetEndingAudioOffset(value);
        proc.step();
        const QString path = sfnOffsetFile(objUtterance);
        if (!path.isEmpty() && QFileInfo::exists(path)) {
            clsXMLDocument offsets;
            offsets.ReadConfigFileToObject(path);
            offsets.AssignPropertyValue(sElement, value);
            offsets.WriteObjectToConfigFile();
        }
        trace2(proc.source(), QStringLiteral("Set to ") + value);
    });
}

void clsStateMain::SetAudioStart(clsUtteranceObject& objUtterance, qint32 lOffset) {
    SetAudioOffset(objUtterance, QStringLiteral("audioStart"), lOffset);
}

void clsStateMain::SetAudioEnd(clsUtteranceObject& objUtterance, qint32 lOffset) {
    SetAudioOffset(objUtterance, QStringLiteral("audioEnd"), lOffset);
}

void clsStateMain::GetCurrentUtteranceAudioOffsets(qint32& lStartOffset, qint32& lEndOffset) {
    trace::Procedure proc(QStringLiteral("clsStateMain.CurrentUtteranceAudioOffsets"));
    proc.inner([&] {
        proc.step();
        const auto record = m_sCurrentlyEditedUtterance.isEmpty() ? nullptr : CurrentUtteranceObject();
        if (!record) {
            modAppTrace::GlobalErrorsLog(proc.source(), QStringLiteral("No current offset."), 4);
            return;
        }
        proc.step();
        lStartOffset = offsetOf(record->StartingAudioOffset());
        lEndOffset = offsetOf(record->EndingAudioOffset());
        trace2(proc.source(), QStringLiteral("StartOffset = %1.  EndOffset = %2").arg(lStartOffset).arg(lEndOffset));
    });
}

// Each argument is set once its offset converted: a failure leaves the one in hand.
QVariant clsStateMain::CurrentAudioOffsets(qint32& lStartOffset, qint32& lEndOffset) {
    trace::Procedure proc(*m_context, QStringLiteral("clsStateMain.CurrentAudioOffsets"));
    proc.logged([&] {
        const auto record = m_sCurrentlyEditedUtterance.isEmpty() ? nullptr : CurrentUtteranceObject();
        if (!record) return;
        proc.step();
        lStartOffset = offsetOf(record->StartingAudioOffset());
        proc.step();
        lEndOffset = offsetOf(record->EndingAudioOffset());
    });
    return {};
}

QString clsStateMain::OriginalIDOfCurrentUtterance() {
    const auto record = m_sCurrentlyEditedUtterance.isEmpty() ? nullptr : CurrentUtteranceObject();
    return record ? record->OriginalID() : QString();
}

void clsStateMain::SaveOriginalDictationSettings(clsUtteranceObject& objUtterance) {
    trace::Procedure proc(QStringLiteral("clsStateMain.SaveOriginalDictationSettings"));
    proc.inner([&] {
        proc.step();
        const QString id = QString::number(objUtterance.UtteranceID());
        bool copy = false;
        if (objUtterance.OriginalID().isEmpty()) {
            objUtterance.SetOriginalID(id);
            trace2(proc.source(), QStringLiteral("Saving dictation settings for utterance ") + id);
            copy = true;
        } else if (!bfnIsDictationID(objUtterance.OriginalID()) ||
                   win::findFileIgnoringCase(m_sOriginalsDirectory + QStringLiteral("/Local_") + objUtterance.OriginalID() +
                                             QStringLiteral(".cfg"))
                       .isEmpty()) {
            objUtterance.SetOriginalID(id);
            trace2(proc.source(), QStringLiteral("Resaving dictation settings for utterance ") + id);
            copy = true;
        }
        proc.step();
        objUtterance.WriteObjectToConfigFile(objUtterance.ConfigFile());
        proc.step();
        if (copy) CopyDictationFiles(id, m_sDownloadPath, m_sOriginalsDirectory);
    });
}

void clsStateMain::SetupSupportFilesForNextSegment(const QString& sOriginalID, const QString& sNewID, qint32 lAudioOffset) {
    trace::Procedure proc(QStringLiteral("clsStateMain.SetupSupportFilesForNextSegment"));
    proc.inner([&] {
        proc.step();
        trace2(proc.source(), QStringLiteral("Entering sub. OriginalID: ") + sOriginalID + QStringLiteral(". NewID: ") + sNewID +
                                  QStringLiteral(".  AudioStart: %1").arg(lAudioOffset));
        // Both ids name files: the server's and the record's are taken only as digits.
        if (!bfnIsDictationID(sOriginalID) || !bfnIsDictationID(sNewID))
            rt::raise(5, QStringLiteral("Invalid dictation number for a split segment: ") + sOriginalID + QStringLiteral(" / ") + sNewID);
        for (const QFileInfo& file : filesOfDictation(m_sOriginalsDirectory, sOriginalID)) {
            const QString name = file.fileName();
            if (name.contains(QStringLiteral(".hd3"), Qt::CaseInsensitive)) {
                trace2(proc.source(), QStringLiteral("DID NOT copy ") + name);
                continue;
            }
            const QString target = QString(name).replace(sOriginalID, sNewID, Qt::CaseInsensitive);
            const QString targetPath = m_sDownloadPath + QLatin1Char('/') + target;
            trace2(proc.source(), QStringLiteral("Copying ") + name + QStringLiteral(" to ") + targetPath);
            if (!win::CopyFile(file.filePath(), targetPath, false)) trace2(proc.source(), QStringLiteral("Error copying ") + name);
        }
        proc.step();
        if (m_objOptions) {
            const WorkQueueModeType mode = m_objOptions->WorkQueueMode();
            if ((mode == WorkQueueModeType::Normal || mode == WorkQueueModeType::PendingListReview) &&
                AppConsoleSettings()->PendingReasonInterface() == PendingReasonInterfaceType::v10Interface)
                win::CopyFile(m_sDownloadPath + QStringLiteral("/Local_") + sOriginalID + QStringLiteral(".pr"),
                              m_sDownloadPath + QStringLiteral("/Local_") + sNewID + QStringLiteral(".pr"), false);
        }
        proc.step();
        // A segment without its record file cannot be worked on: it is not registered.
        const QString configFile = win::findFileIgnoringCase(m_sDownloadPath + QStringLiteral("/Local_") + sNewID + QStringLiteral(".cfg"));
        if (configFile.isEmpty()) {
            for (const QFileInfo& copied : filesOfDictation(m_sDownloadPath, sNewID)) QFile::remove(copied.filePath());
            rt::raise(53, QStringLiteral("File not found: Local_") + sNewID + QStringLiteral(".cfg of the next segment"));
        }
        const auto server = Server(DBRQUEUE::qNormal);
        if (!server) rt::raise(91, QStringLiteral("Object variable or With block variable not set"));
        auto record = server->NewUtteranceObject();
        trace2(proc.source(), QStringLiteral("Before reading config."));
        record->ReadConfigFileToObject(configFile);
        record->SetConfigFile(configFile);
        trace2(proc.source(), QStringLiteral("After reading config."));
        proc.step();
        record->SetOriginalID(sOriginalID);
        record->SetUtteranceID(rt::CLng(sNewID));
        record->SetDocumentVersion(QStringLiteral("0"));
        record->SetDocumentUploadFullName(QString());
        record->SetDocumentUploadLogin(QString());
        record->SetGMTDueDate(QString());
        record->SetDueDate(QString());
        // The segment is this user's from now, not from the original's download: the exit's
        // warning names it by when it was made, in the format its servers write download times.
        record->SetDownloadTime(rt::Format(rt::now(), GetDateCustomFormat(qint32(GUITYPEID::DateTime), false)));
        proc.step();
        SetAudioStart(*record, lAudioOffset);
        proc.step();
        trace2(proc.source(), QNGuiLoaded() ? QStringLiteral("Adding row to grid for new split: ") + sNewID
                                            : QStringLiteral("Grid not loaded.  Not adding row for new split."));
        AddToDownloadedObjectList(record);
    });
}

}  // namespace QNMTState
