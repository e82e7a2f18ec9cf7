// Embedding an empty document or a file in the framer, and saving and closing the
// dictation document again, with the zoom carried from one document to the next.
#include "addin/QuillonConnector.h"
#include "editor/document/DocumentTrace.h"
#include "editor/document/Framer.h"
#include "editor/document/StateManager.h"
#include "editor/document/clsDocument.h"
#include "requestserver/record/clsUtteranceObject.h"
#include "platform/word/Application.h"
#include "platform/word/DocumentFiles.h"
#include "shared/clientutil/modQuillonClientUtils.h"

#include <QFileInfo>

using trace::Procedure;

namespace editor {

namespace {
// One prog ID serves both ways into the framer: CreateNew makes an empty document of this type in
// EmbedNewDoc, and Open reads a file as this type in EmbedExistingDoc.
const QString kProgId = QStringLiteral("Word.Document");
const QString kDefaultTemplate = QStringLiteral("Normal.dot");
// Bounds for the zoom that RecordZoom stores. CheckWordZoom applies the stored value to later
// documents without checking it again.
constexpr qint16 kMinimumZoom = 25, kMaximumZoom = 500;

// Gives the application's FeatureInstall its value back when the scope ends, however.
class FeatureInstallHold {
public:
    // The old value is read in the initializer list, before the body writes 0. Reading it after
    // the write would save 0 and lose the user's setting.
    explicit FeatureInstallHold(word::Application& app) : m_app(app), m_saved(app.FeatureInstall) { app.FeatureInstall = 0; }
    ~FeatureInstallHold() {
        // Word may have died while the scope was open, for instance during a failed open. The
        // value is put back only into a live application, because an exception must not leave a
        // destructor.
        if (m_app.alive()) m_app.FeatureInstall = m_saved;
    }
    // A copy would write the saved value back a second time, at the end of its own scope, so
    // copying is ruled out.
    FeatureInstallHold(const FeatureInstallHold&) = delete;
    FeatureInstallHold& operator=(const FeatureInstallHold&) = delete;

private:
    // Held by reference, so the application object must outlive the hold.
    word::Application& m_app;
    qint32 m_saved;
};
}  // namespace

// Leaves a new empty document in the framer and returns true. It returns false when Word could not
// be restarted, when the second creation failed too, or when another Word instance held a Quillon
// document; other errors go to the caller. InitNewDoc passes false because the load hands the
// document to the add-in itself later; LoadEmptyDocIfNecessary and HandleFailedLoad pass true.
bool clsDocument::EmbedNewDoc(bool bAttachAddin) {
    Procedure proc(QStringLiteral("clsDocument.EmbedNewDoc"));
    return proc.inner([&] {
        proc.step();
        m_services.host.SetDummyTabStop(false);
        // The previous document has to leave the framer before another is created in it. With no
        // document held this does nothing.
        CloseDoc();
        traceLine(proc, "Entering sub. AttachAddin = " + QString(bAttachAddin ? "True" : "False"));
        try {
            m_oFramer->CreateNew(kProgId);
        } catch (const rt::Error& first) {
            logError(proc, QStringLiteral("Restarting Word.  Error %1: %2").arg(first.number()).arg(first.description()));
            // A first failure is met by ending the last Word process and trying exactly once more.
            // If that process cannot be ended, a second attempt is not made.
            if (!m_services.host.TerminateLastInstanceOfWord()) return false;
            traceLine(proc, QStringLiteral("Successfully terminated last instance of Word."));
            try {
                m_oFramer->CreateNew(kProgId);
            } catch (const rt::Error& second) {
                logError(proc, QStringLiteral("Unable to restart word.  Error %1: %2.  Now forcing display of warning")
                                   .arg(second.number())
                                   .arg(second.description()));
                return false;
            }
        }
        proc.step();
        traceLine(proc, QStringLiteral("After Calling CreateNew. Retrieving ActiveDocument"));
        // The doc() calls from here on work on this reference, so it is set before the trace below
        // asks for the document count.
        m_objCurrentDoc = m_oFramer->ActiveDocument();
        traceLine(proc, QStringLiteral("After retrieving activeDocument.  Doc.Count = %1")
                            .arg(doc().Application().Documents().Count()));
        // Runs just for the first document after Word's set-up is missing. loadSteps does the same
        // set-up before it gets here, so in a load this branch is normally skipped.
        if (!m_bWordAppInitialized) {
            InitWordApp();
            if (m_objWordApp->ExistingWordInstanceHoldsQNMTDoc()) {
                traceLine(proc, QStringLiteral("Terminating word process to release lock on existing Quillon doc."));
                m_services.host.UnlockWord();
                // The process is ended after Word has been unlocked, and the method gives up with
                // false instead of using the document it has just created.
                modQuillonClientUtils::KillProcess(m_objWordApp->WordProcessID());
                traceLine(proc, QStringLiteral("Previous dsoframer locked an existing Quillon document."));
                return false;
            }
        }
        proc.step();
        m_objWordApp->SetQuillonDocumentCount(m_objWordApp->QuillonDocumentCount() + 1);
        traceLine(proc, QStringLiteral("Incremented DocCount to %1").arg(m_objWordApp->QuillonDocumentCount()));
        if (bAttachAddin) {
            // The add-in receives the stored zoom, and CheckWordZoom then compares it with what
            // the window really shows and corrects a difference.
            m_objAddin->LoadShortCutAddin(m_objCurrentDoc, stateManager().WordZoom());
            CheckWordZoom();
            m_services.host.SetFocusOnDoc();
        }
        traceLine(proc, QStringLiteral("Exiting sub"));
        return true;
    });
}

// Works in three stages with different error handling: closing the old document and checking Word,
// opening the file, and setting up the new document. Only errors of the middle stage are meant to
// reach the caller, where OpenExistingFile turns them into false.
void clsDocument::EmbedExistingDoc(const QString& sFileName, bool bAttachAddin) {
    Procedure proc(editorContext(), QStringLiteral("clsDocument.EmbedExistingDoc"));
    bool opened = false;
    proc.topLevel([&] {
        proc.step();
        traceLine(proc, "Embedding: " + sFileName);
        m_services.host.SetDummyTabStop(false);
        CloseDoc();
        // Checked after the old document is closed and before the file is touched, as the later
        // stages use m_objWordApp without testing it.
        if (!m_objWordApp || !m_objWordApp->WordIsOkay()) rt::raise(-1, QStringLiteral("Microsoft Word is no longer active."));
        opened = true;
    });
    // The flag is set as the last act of the first stage, so an error anywhere in that stage ends
    // the method here and the file is not opened.
    if (!opened) return;
    // Opening the file: its failures go to the caller, which counts a failed open.
    proc.inner([&] {
        proc.step();
        {
            // The inner braces limit the hold to the template check and the open. Word's
            // FeatureInstall is back at its old value before the window is hidden and the document
            // fetched, also when Open throws.
            FeatureInstallHold noInstallOnDemand(*m_objWordApp->Application());
            // Has to come before the framer opens the file: a reset opens, saves and closes the
            // same file in a Word of its own.
            CheckForNonDefaultTemplate(sFileName);
            m_oFramer->Open(sFileName, kProgId);
        }
        m_objWordApp->HideIfJustEmbedded();
        m_objCurrentDoc = m_oFramer->ActiveDocument();
        // An open that yields no document is treated like one that threw, so the caller counts it
        // as a failed open as well.
        if (!m_objCurrentDoc) rt::raise(-1, QStringLiteral("Unable to open existing document"));
    });
    proc.topLevel([&] {
        proc.step();
        if (m_bWordAppInitialized) {
            traceLine(proc, QStringLiteral("Incrementing DocCount"));
            m_objWordApp->SetQuillonDocumentCount(m_objWordApp->QuillonDocumentCount() + 1);
        } else {
            InitWordApp();
        }
        if (bAttachAddin) {
            m_objAddin->LoadShortCutAddin(m_objCurrentDoc, stateManager().WordZoom());
            CheckWordZoom();
        }
        m_services.host.SetFocusOnDoc();
    });
}

// Reads the template name from the file itself, without opening it in the framer, and compares the
// bare file name. A file attached to "D:/forms/Normal.dot" passes, one attached to
// "D:/forms/Letter.dot" is reset. The comparison is case-sensitive, so "normal.dot" is reset too.
void clsDocument::CheckForNonDefaultTemplate(const QString& sFileName) {
    Procedure proc(QStringLiteral("clsDocument.CheckForNonDefaultTemplate"));
    proc.inner([&] {
        proc.step();
        traceLine(proc, "Checking " + sFileName + " for nondefault template");
        const QString attached = QFileInfo(word::readAttachedTemplate(sFileName)).fileName();
        if (attached != kDefaultTemplate) ResetTemplate(sFileName);
    });
}

void clsDocument::ResetTemplate(const QString& sFileName) {
    Procedure proc(QStringLiteral("clsDocument.ResetTemplate"));
    proc.inner([&] {
        proc.step();
        // A separate Word application does the change, so the embedded one never sees the file
        // with its old template.
        word::Application second;
        word::DocumentPtr doc = second.Documents().Open(sFileName);
        const auto normal = second.NormalTemplate();
        // The full path is built from this Word's own Normal template, so the file points to the
        // one on this machine.
        doc->SetAttachedTemplate(normal->Path() + "/" + normal->Name());
        doc->Save();
        // The file is saved and closed before Word quits, which leaves it free for the framer's
        // Open that follows.
        doc->Close();
        second.Quit(false);
    });
}

// What is attached is the shortcut add-in, with the stored zoom, to the document already embedded.
// Without a document nothing happens.
void clsDocument::AttachTemplate() {
    Procedure proc(QStringLiteral("clsDocument.AttachTemplate"));
    proc.inner([&] {
        proc.step();
        if (!m_objCurrentDoc) return;
        m_objAddin->LoadShortCutAddin(m_objCurrentDoc, stateManager().WordZoom());
        CheckWordZoom();
    });
}

void clsDocument::CheckWordZoom() {
    Procedure proc(editorContext(), QStringLiteral("clsDocument.CheckWordZoom"));
    proc.logged([&] {
        proc.step();
        const qint16 zoom = stateManager().WordZoom();
        word::View& view = doc().ActiveWindow()->View();
        // With the zoom already right, the window is spared a needless write and refresh.
        if (view.Zoom.Percentage == zoom) return;
        traceLine(proc, QStringLiteral("Setting zoom to %1").arg(zoom));
        view.Zoom.Percentage = zoom;
        doc().ActiveWindow()->refresh();
        traceLine(proc, QStringLiteral("Zoom is now: %1").arg(view.Zoom.Percentage));
    });
}

// Reads the zoom of the active window, so it must run while the document is still held.
// CloseEmbeddedDoc calls it just before it drops the reference, and the next document picks the
// value up through CheckWordZoom.
void clsDocument::RecordZoom() {
    Procedure proc(editorContext(), QStringLiteral("clsDocument.RecordZoom"));
    proc.logged([&] {
        proc.step();
        const qint32 zoom = doc().Application().ActiveWindow()->View().Zoom.Percentage;
        // Clamped as 32 bits first and narrowed afterwards. A zoom of 10 becomes 25, 120 stays,
        // and 600 becomes 500; narrowing first would turn 70000 into 4464 before the clamp saw it.
        const qint16 kept = qint16(std::clamp<qint32>(zoom, kMinimumZoom, kMaximumZoom));
        // The option is stored durably at once: a zoom already stored would cost a durable
        // replace of the login's options with nothing new in it.
        if (kept == stateManager().WordZoom()) return;
        traceLine(proc, QStringLiteral("Recording current zoom as %1").arg(kept));
        stateManager().SetWordZoom(kept);
    });
}

// Answers whether the document is still protected after an attempt to unprotect it without a
// password, so a false answer may mean that protection has just been removed. The two output
// arguments are written only when Unprotect fails, and InitNewDoc picks its message by that
// number.
bool clsDocument::bfnCurDocIsProtected(qint32& lErrNumber, QString& sErrDescription) {
    Procedure proc(editorContext(), QStringLiteral("clsDocument.bfnCurDocIsProtected"));
    return proc.topLevel([&] {
        proc.step();
        if (doc().ProtectionType() == -1) return false;
        try {
            doc().Unprotect();
        } catch (const rt::Error& e) {
            lErrNumber = e.number();
            sErrDescription = e.description();
            return true;
        }
        return false;
    });
}

void clsDocument::LoadEmptyDocIfNecessary() {
    Procedure proc(editorContext(), QStringLiteral("clsDocument.LoadEmptyDocIfNecessary"));
    proc.topLevel([&] {
        proc.step();
        if (!DocumentLoaded()) EmbedNewDoc(true);
    });
}

// Closes without saving or uploading. The add-in's session ends first, while the document still
// exists, and the framer's document goes after it. Clearing the loaded flag lets
// bfnCanOpenNextFile pass without a question.
void clsDocument::CloseDoc() {
    Procedure proc(QStringLiteral("clsDocument.CloseDoc"));
    proc.inner([&] {
        proc.step();
        if (!m_objCurrentDoc) {
            traceLine(proc, QStringLiteral("No doc to close"));
            return;
        }
        traceLine(proc, "Closing " + m_objCurrentDoc->Name());
        CloseQuillonDoc(false);
        CloseEmbeddedDoc();
        m_bQuillonDocumentLoaded = false;
    });
}

// Ends only the add-in's session; the document stays in the framer until CloseEmbeddedDoc. Without
// an add-in or a loaded session it returns before touching the dialogs.
void clsDocument::CloseQuillonDoc(bool bUploadRequested) {
    Procedure proc(editorContext(), QStringLiteral("clsDocument.CloseQuillonDoc"));
    proc.logged([&] {
        proc.step();
        if (!m_objAddin || !m_objAddin->QuillonDocLoaded()) return;
        traceLine(proc, QStringLiteral("Closing Quillon Document"));
        m_services.dialogs.ShowDialog(DialogController::Hidden, true, QString());
        m_objAddin->CloseQuillonDoc(bUploadRequested);
    });
}

// Releases the document in a fixed order: stop auto-save, record the zoom, lock Word, drop the
// reference, close the framer. SaveAndCloseQNMTDoc and CloseDoc call it after the add-in is
// finished with the document.
void clsDocument::CloseEmbeddedDoc() {
    Procedure proc(editorContext(), QStringLiteral("clsDocument.CloseEmbeddedDoc"));
    bool released = false;
    proc.topLevel([&] {
        proc.step();
        StopAutoSave();
        if (m_objCurrentDoc) {
            QString name;
            // The name serves the trace alone, so a document that no longer answers must not stop
            // the close.
            try {
                name = m_objCurrentDoc->Name();
            } catch (const rt::Error&) {
            }
            traceLine(proc, "Closing " + name);
            RecordZoom();
            m_services.host.LockWord();
            // Our own reference goes before the framer closes, so no pointer to a closed document
            // is left behind for the null checks elsewhere.
            m_objCurrentDoc.reset();
            released = true;
        }
    });
    // From here on nothing is reported: the document is gone from the framer either way.
    proc.ignoring([&] {
        if (released) m_oFramer->Close();
    });
    // Each remaining step has its own ignoring block, so a failure in the framer's Close does not
    // keep the later steps from running.
    proc.ignoring([&] {
        if (!m_objWordApp) return;
        traceLine(proc, QStringLiteral("Decrementing DocCount"));
        m_objWordApp->SetQuillonDocumentCount(m_objWordApp->QuillonDocumentCount() - 1);
    });
    proc.ignoring([&] { m_services.host.SetCaption(QStringLiteral("Quillon MT")); });
}

// Returns the name of the closed document, or an empty string when there was none. What is needed
// from the session and the document (name, volume, graphics, audio speed, grid data) is collected
// before the add-in closes them.
QString clsDocument::SaveAndCloseQNMTDoc(bool bUploadRequested, bool bSave) {
    Procedure proc(QStringLiteral("clsDocument.SaveAndCloseQNMTDoc"));
    return proc.inner([&]() -> QString {
        proc.step();
        traceLine(proc, QStringLiteral("Entering sub"));
        if (!m_objCurrentDoc) {
            logError(proc, QStringLiteral("No document initialized"));
            return QString();
        }
        modAppTrace::GlobalSummaryLog(proc.source(), "Closing " + m_sCurQuillonDocName);
        std::shared_ptr<ReqServer::clsUtteranceObject> reviewed;
        if (m_services.settings.WorkQueueMode() == WorkQueueModeType::RDR) reviewed = stateManager().CurrentUtteranceObject();
        // Taken now, because the document it comes from is gone by the time the name is returned.
        const QString name = DocName();
        proc.step();
        ResetNewContactList();
        CloseHeaderDialogs();
        RetrieveCurrentVolume();
        SetGraphicsFlag();
        RecordClose();
        proc.step();
        if (!m_objAddin) rt::raise(91, rt::standardErrorText(91));
        // An untouched draft takes the short way only for a save without upload. Save with upload
        // gives SaveAndCloseQuillonDoc(true), and no save gives CloseQuillonDoc, whether or not
        // the draft was changed.
        if (bSave && !bUploadRequested && bfnDraftUntouched())
            CloseUntouchedDraft();
        else if (bSave)
            m_objAddin->SaveAndCloseQuillonDoc(bUploadRequested);
        else
            m_objAddin->CloseQuillonDoc(bUploadRequested);
        m_untouchedDraft.reset();
        m_vTimeDocWasLoaded.reset();
        // For an upload the current utterance stays set in the state object; any other close
        // clears it here.
        if (!bUploadRequested) stateManager().ClearCurrentUtterance();
        CloseEmbeddedDoc();
        m_bQuillonDocumentLoaded = false;
        m_sCurQuillonDocName.clear();
        proc.step();
        // The record taken before the close tells: the session's current one is gone by now,
        // and a graded version (her revision) is not to be released with its files.
        if (reviewed && !reviewed->IsVersionGraded()) stateManager().RDREndView(reviewed);
        hideDialogs();
        return name;
    });
}

// Runs after the document has been closed, so a dialog error is ignored and the caller still gets
// its name back. It traces under the name of the method it belongs to.
void clsDocument::hideDialogs() {
    Procedure proc(QStringLiteral("clsDocument.SaveAndCloseQNMTDoc"));
    proc.ignoring([&] { m_services.dialogs.ShowDialog(DialogController::Hidden, true, QString()); });
}

// Does the recording part of SaveAndCloseQNMTDoc for a split, but leaves the document and the
// add-in's session open. Auto-save stops first.
void clsDocument::PrepareSplitDocClose() {
    Procedure proc(editorContext(), QStringLiteral("clsDocument.PrepareSplitDocClose"));
    proc.logged([&] {
        proc.step();
        StopAutoSave();
        RetrieveCurrentVolume();
        SetGraphicsFlag();
        RecordClose();
        CloseHeaderDialogs();
    });
}

// Writes the review grids to XML according to the work mode and the interface setting. In these
// settings 2 selects the V10 grids and 1 the V9 grid; a combination without a branch saves
// nothing.
void clsDocument::CloseHeaderDialogs() {
    Procedure proc(editorContext(), QStringLiteral("clsDocument.CloseHeaderDialogs"));
    proc.logged([&] {
        proc.step();
        m_services.host.TearDownAudioProgress();
        DialogController& dialogs = m_services.dialogs;
        const SessionSettings& s = m_services.settings;
        const bool v10PendingReasons = s.PendingReasonInterface() == 2;
        const bool v10Review = s.QAReviewInterface() == 2;
        // Takes the save as a pointer to member, so each case below states just its trace text and
        // the grid to save.
        auto saved = [&](const QString& what, void (DialogController::*save)()) {
            betweenTraces(proc, what, [&] { (dialogs.*save)(); });
        };
        switch (s.WorkQueueMode()) {
        case WorkQueueModeType::Normal:
            if (v10PendingReasons)
                saved(QStringLiteral("V10 Transcription mode, %1 Saving Pending Reason Grid Data to XML"),
                      &DialogController::SavePendingReasonXML);
            break;
        // The one mode that can save two grids: with both settings at 2 and MT review enabled, the
        // pending reasons are written first and the review grid second.
        case WorkQueueModeType::PendingListReview:
            if (v10PendingReasons)
                saved(QStringLiteral("V10 PLM mode, %1 Saving Pending Reason Grid Data to XML"),
                      &DialogController::SavePendingReasonXML);
            if (v10Review && stateManager().EnabledForMTReview())
                saved(QStringLiteral("V10 MT Review PLM mode, %1 Saving MT Review Grid Data to XML"),
                      &DialogController::SaveMTReviewXML);
            break;
        case WorkQueueModeType::MTReviewOriginal:
        case WorkQueueModeType::MTReviewCurrent:
            if (v10Review) {
                saved(QStringLiteral("V10 MT Review mode, %1 Saving MT Review Grid Data to XML"),
                      &DialogController::SaveMTReviewXML);
            } else if (s.QAReviewInterface() == 1) {
                traceLine(proc, QStringLiteral("In V9 QA Review mode, Saving Grid Data to XML"));
                dialogs.SaveQAReviewXML();
            }
            break;
        // The grid is saved only for a graded version; a version that was merely viewed leaves its
        // XML alone.
        case WorkQueueModeType::RDR:
            if (v10Review && stateManager().IsVersionGraded())
                saved(QStringLiteral("V10 RDR mode, %1 Saving MT Review Grid Data to XML"), &DialogController::SaveMTReviewXML);
            break;
        }
    });
}

void clsDocument::RetrieveCurrentVolume() {
    Procedure proc(QStringLiteral("clsDocument.RetrieveCurrentVolume"));
    proc.inner([&] {
        proc.step();
        stateManager().SetPreviousAudioVolume(m_objAddin->CurrentAudioVolume());
    });
}

void clsDocument::RecordClose() {
    Procedure proc(editorContext(), QStringLiteral("clsDocument.RecordClose"));
    proc.logged([&] {
        proc.step();
        stateManager().RecordClose(m_objAddin->CurrentAudioSpeed());
    });
}

void clsDocument::SetGraphicsFlag() {
    Procedure proc(QStringLiteral("clsDocument.SetGraphicsFlag"));
    proc.inner([&] {
        proc.step();
        stateManager().SetContainsGraphicsFlag(bfnDocumentContainsGraphics());
    });
}

// Word keeps floating shapes and inline pictures in separate collections, so both are counted. A
// document with one inline picture has no shapes but still gives true; no document gives false.
bool clsDocument::bfnDocumentContainsGraphics() {
    Procedure proc(editorContext(), QStringLiteral("clsDocument.bfnDocumentContainsGraphics"));
    return proc.logged([&] {
        proc.step();
        const bool graphics =
            m_objCurrentDoc && (m_objCurrentDoc->ShapesCount() > 0 || m_objCurrentDoc->InlineShapesCount() > 0);
        traceLine(proc, "Returning " + QString(graphics ? "True" : "False"));
        return graphics;
    });
}

// A missing contact list is a normal state here and is only traced.
void clsDocument::ResetNewContactList() {
    Procedure proc(editorContext(), QStringLiteral("clsDocument.ResetNewContactList"));
    proc.logged([&] {
        proc.step();
        if (!m_services.host.ClearNewContactForm())
            traceLine(proc, QStringLiteral("The frmContainer.InteropCCListCtrl was nothing so we did not clear out the "
                                           "newcontactfrm"));
    });
}

}  // namespace editor
