// The header choice for a loaded dictation and the header changes that end in it: a new
// header from the server, an amendment, an addendum and the reset to the original.
#include "HeaderFiles.h"
#include "clsHeaderDialog.h"
#include "components/enums/InterfaceEnums.h"
#include "platform/runtime/Convert.h"
#include "shared/clientutil/modQuillonClientUtils.h"
#include "shared/trace/Procedure.h"
#include "shared/trace/modAppTrace.h"

#include <QFileInfo>

using modAppTrace::GlobalTrace;
using trace::Procedure;

namespace {
// A non-empty entry fixes one header for all dictations and puts the usage map out of use.
QString defaultHeader() { return modQuillonClientUtils::TestIniEntry(QStringLiteral("DefaultHeader")); }
}  // namespace

// Serves both a plain load and a header change. m_retrievingChangedHeader, set by the caller
// beforehand, decides whether the work ends with the filled values or goes on to
// FinishHeaderChange.
void clsHeaderDialog::InitializeHeaderInstance(const QString& sHeaderFile) {
    Procedure proc(QStringLiteral("clsHeaderDialog.InitializeHeaderInstance"));
    try {
        proc.step();
        // The member is replaced before Init reads the file, so after a failure it holds the new
        // object and not the previous dictation's state.
        m_headerState = std::make_shared<clsHeaderState>();
        m_headerState->Init(sHeaderFile);
        proc.step();
        const QString forced = defaultHeader();
        if (forced.isEmpty()) {
            if (!m_usageMap) rt::raise(rt::err::ObjectNotSet);
            // Kept as a member because NewHeaderRequired later compares the map's answer with it.
            m_currentHeaderID = m_usageMap->getHeaderID(*m_headerState);
            GlobalTrace(proc.source(), QStringLiteral("Using headerID %1").arg(m_currentHeaderID));
            proc.step();
            m_currentHeaderInstance = HeaderInstances().item(QString::number(m_currentHeaderID));
        } else {
            // The entry is used as key just as it is written and then converted, so it has to be a
            // number: "7" picks the instance "7" and gives the ID 7.
            m_currentHeaderInstance = HeaderInstances().item(forced);
            m_currentHeaderID = rt::CInt(forced);
        }
        proc.step();
        m_currentHeaderInstance->InitializeValues(*m_headerState);
        // A plain load ends here; dialog, focus and queue are left alone.
        if (!m_retrievingChangedHeader) {
            m_changedForThisDictation = false;
            return;
        }
        proc.step();
        FinishHeaderChange();
    } catch (...) {
        // A change that fails must not leave the queue busy or the flag set, or the next plain
        // load would be taken for a change. Releasing the queue is wrapped so that an error there
        // does not replace the first one, which is raised again below.
        if (m_retrievingChangedHeader) {
            proc.ignoring([&] { m_host.SetQueueBusy(false); });
            m_retrievingChangedHeader = false;
        }
        proc.reraise();
    }
}

void clsHeaderDialog::FinishHeaderChange() {
    // Cleared first: the change counts as arrived, and a later load is a plain one again.
    m_retrievingChangedHeader = false;
    m_changedForThisDictation = true;
    m_host.StopProgressStatus(QString());
    m_host.ShowDialog(dialogtype::Header, true, QString());
    m_host.SetQueueBusy(false);
    m_host.SetFocusOnCurrentDialog();
    m_currentHeaderInstance->FlagAllRegionsAsChanged();
    // Follows the filling of the values and the flagging of the regions, so the confirm state is
    // worked out for the new header.
    m_currentHeaderInstance->RecalculateConfirmState();
    m_currentHeaderInstance->EnableReset();
}

// Asks the map again with the values as they are now and changes nothing itself. If the header in
// use is 4 and the map now answers 7, the result is true. With a forced header the answer is
// false, whatever the values.
bool clsHeaderDialog::NewHeaderRequired() {
    if (!defaultHeader().isEmpty()) return false;
    if (!m_usageMap || !m_headerState) rt::raise(rt::err::ObjectNotSet);
    return m_usageMap->getHeaderID(*m_headerState) != m_currentHeaderID;
}

void clsHeaderDialog::ApplyAddendumHeader(const QString& sAddendumFile) {
    Procedure proc(QStringLiteral("clsHeaderDialog.ApplyAddendumHeader"));
    proc.logged([&] {
        proc.step();
        if (!m_headerState) rt::raise(rt::err::ObjectNotSet);
        // Taken now, because InitializeHeaderInstance replaces m_headerState and this file is what
        // it must load.
        const QString target = m_headerState->XMLDoc().ConfigFile();
        GlobalTrace(proc.source(), QStringLiteral("Loading ") + sAddendumFile + QStringLiteral(" into temporary headerstate class"));
        // This check and the one for the dictation node come before the write, so a refused
        // addendum leaves the loaded header file as it was.
        if (!QFileInfo::exists(sAddendumFile))
            rt::raise(rt::err::FileNotFound, QStringLiteral("The addendum header ") + sAddendumFile + QStringLiteral(" is not there."));
        // The earlier dictation's file is only read: its copy, with this dictation's id,
        // replaces the loaded file in one write.
        proc.step();
        clsXMLDocument copy;
        copy.Init(sAddendumFile, QStringLiteral("InfoResponse"));
        // A file of another kind would leave this dictation without its header.
        if (copy.RetrieveNode(QStringLiteral("InfoResponse/dictation")).isNull())
            rt::raise(rt::err::ObjectNotSet, QStringLiteral("The addendum header ") + sAddendumFile + QStringLiteral(" holds no dictation."));
        xml::Node id = copy.RetrieveNode(QStringLiteral("InfoResponse/dictation/utteranceID"));
        // The copy still carries the earlier dictation's id. If the element is missing, the file
        // is written without one.
        if (!id.isNull()) id.setText(m_headerState->UtteranceID());
        GlobalTrace(proc.source(), QStringLiteral("Copying addendum header file as header for current dictation."));
        proc.step();
        // The write takes a string it may change; the copy keeps target as it is for the reload
        // below.
        QString path = target;
        copy.WriteObjectToConfigFile(path);
        // Set after the write has succeeded and directly before the reload, which finishes the
        // change or, on failure, clears the flag again.
        m_retrievingChangedHeader = true;
        GlobalTrace(proc.source(), QStringLiteral("Reinitializing header"));
        proc.step();
        InitializeHeaderInstance(target);
    });
}

void clsHeaderDialog::RestoreOriginalHeaderFile() {
    Procedure proc(QStringLiteral("clsHeaderDialog.RestoreOriginalHeaderFile"));
    try {
        proc.step();
        if (!m_headerState) rt::raise(rt::err::ObjectNotSet);
        // The original is stored under the original id from the host, while the file to be
        // replaced goes by the loaded dictation's id.
        const QString original = modCaseHeader::OriginalHeaderFilePath(m_host.CurrentUtteranceOriginalID());
        // A missing original is an expected case: it is logged and the user is told, and the
        // method returns before file, flag or state is touched.
        if (!QFileInfo::exists(original)) {
            modAppTrace::GlobalErrorsLog(proc.source(),
                                         QStringLiteral("Original header (") + original + QStringLiteral(") is not longer there."),
                                         2, true, true);
            modAppTrace::MsgBox(QStringLiteral("Quillon cannot reset this header because the original header values for "
                                               "this dictation have been removed from the system."),
                                4096, QStringLiteral("Quillon MT"));
            return;
        }
        proc.step();
        const QString target = modCaseHeader::HeaderFilePath(m_headerState->UtteranceID());
        GlobalTrace(proc.source(), QStringLiteral("Copying ") + original + QStringLiteral(" to ") + target);
        // Overwrites the current header file. The copy brings the original's id with it, which is
        // put right before the file is loaded.
        modCaseHeader::CopyHeaderFile(original, target);
        m_retrievingChangedHeader = true;
        proc.step();
        ChangeOrginalUtteranceIDWithCurrentlyLoadedDictation(target);
        proc.step();
        // The flag is set, so this also shows the dialog and marks the regions as changed.
        InitializeHeaderInstance(target);
        proc.step();
        QString productivity, note;
        // Built from the values just reloaded, so the reset also goes out as an update and does
        // not stay in the local file. The two strings are handed from the first call to the
        // second.
        const QString update = m_currentHeaderInstance->UploadValuesXML(productivity, note);
        m_currentHeaderInstance->UpdateHeader(update, productivity, note);
        // The reload has already done this once through FinishHeaderChange; it is repeated because
        // the update has come in between.
        m_currentHeaderInstance->RecalculateConfirmState();
    } catch (...) {
        // An error may come before InitializeHeaderInstance, which would clear the flag itself, so
        // it is cleared here too. The error ends in a message box and is not raised again, so the
        // caller cannot tell that the reset failed.
        m_retrievingChangedHeader = false;
        QString text = proc.topLevelText();
        modAppTrace::ErrMsgBox(text);
    }
}

void clsHeaderDialog::ChangeOrginalUtteranceIDWithCurrentlyLoadedDictation(const QString& sFile) {
    Procedure proc(QStringLiteral("clsHeaderDialog.ChangeOrginalUtteranceIDWithCurrentlyLoadedDictation"));
    proc.inner([&] {
        proc.step();
        clsXMLDocument doc;
        doc.ReadConfigFileToObject(sFile);
        xml::Node id = doc.RetrieveNode(QStringLiteral("InfoResponse/dictation/utteranceID"));
        // m_headerState still belongs to the dictation loaded before the copy, so it gives the id
        // that the file must carry. The caller has checked that it is set.
        const QString newID = m_headerState->UtteranceID();
        // Nothing is written when the file has no id or already has the right one, as when a
        // dictation is its own original.
        if (id.isNull() || id.text() == newID) return;
        // Kept for the trace line, since setText overwrites it.
        const QString oldID = id.text();
        id.setText(newID);
        proc.step();
        QString path = sFile;
        doc.WriteObjectToConfigFile(path);
        GlobalTrace(proc.source(), QStringLiteral("Changed Utterance ID in hd3 file from ") + oldID + QStringLiteral(" to ") + newID);
    });
}
