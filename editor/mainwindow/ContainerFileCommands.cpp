// The framer's file menu, the word processor outside the main window that serves the
// user's own File Open and File New (its documents closed at the exit), and the focus
// sink that passes the focus on.
#include "frmContainer.h"
#include "ctlDummy.h"

#include "addin/QuillonConnector.h"
#include "components/enums/InterfaceEnums.h"
#include "editor/framer/DSOFramer.h"
#include "editor/session/EditorContext.h"
#include "editor/session/modAutoSave.h"
#include "platform/forms/StatusBar.h"
#include "platform/word/AddIns.h"
#include "platform/word/Application.h"
#include "shared/trace/Procedure.h"
#include "shared/trace/modAppTrace.h"

using trace::Procedure;

namespace editor {

namespace {
void trace2(const QString& source, const QString& message) {
    modAppTrace::GlobalTrace(source, message, TRACE_LEVEL::tlNORMALLOG);
}
constexpr qint32 vbYesNo = 4, vbYes = 6, vbSystemModal = 4096;
constexpr qint32 wdDialogFileNew = 79, wdDialogFileOpen = 80;
}  // namespace

void frmContainer::oFramer_OnFileCommand(qint32 nItem, bool& bCancel) {
    Procedure proc(editorContext(), QStringLiteral("frmContainer.oFramer_OnFileCommand"));
    proc.topLevel([&] {
        switch (nItem) {
        case DSOFramer::fileNew: ShowWordFileNewDialog(); break;
        case DSOFramer::fileOpen: ShowWordOpenDialog(); break;
        case DSOFramer::fileClose: CloseDocumentFromFileMenu(); break;
        case DSOFramer::fileSave: SaveDocumentFromFileMenu(); break;
        case DSOFramer::fileSaveAs: FileSaveAs(); break;
        default: return;  // the framer carries out its own command
        }
        bCancel = true;
    });
}

void frmContainer::CloseDocumentFromFileMenu() {
    if (!m_objDocument) return;
    if (!m_objDocument->QuillonDocumentLoaded()) {
        modAppTrace::MsgBox(QStringLiteral("There is no Quillon document open right now, so File->Close has no effect."),
                            vbSystemModal, QStringLiteral("Quillon MT"), 3);
        return;
    }
    if (modAppTrace::MsgBox(QStringLiteral("You currently have an Quillon document loaded.  Are you sure you want to close it?"),
                            vbYesNo, QStringLiteral("Quillon MT"), 3) != vbYes)
        return;
    documentOf(m_targets).SaveAndCloseQNMTDoc(false, true);
    m_objDocument->EmbedNewDoc(true);
    m_statusBar->panels().Item(1).setText({});
}

// The dictation's document is saved when the dictation is uploaded or pended; before that
// Save writes the auto-save copy, the one a crash recovers, at once. The status line says
// what Save did.
void frmContainer::SaveDocumentFromFileMenu() {
    QString said;
    if (!m_objDocument || !m_objDocument->QuillonDocumentLoaded()) {
        said = QStringLiteral("There is no Quillon document open right now, so File->Save has no effect.");
    } else {
        switch (modAutoSave::SaveByHand()) {
        case modAutoSave::SavedByHand::Off:
            said = QStringLiteral("Auto-save is off: the dictation is saved when it is uploaded or pended.");
            break;
        case modAutoSave::SavedByHand::Saved:
            said = QStringLiteral("Saved the dictation's auto-save copy. The dictation is saved when it is uploaded or pended.");
            break;
        case modAutoSave::SavedByHand::DiskFull: said = QStringLiteral("Not saved: the disk is full."); break;
        }
    }
    m_statusBar->panels().Item(1).setText(said);
}

void frmContainer::ShowWordOpenDialog() { ShowOutsideWordDialog(wdDialogFileOpen, "ShowWordOpenDialog"); }
void frmContainer::ShowWordFileNewDialog() { ShowOutsideWordDialog(wdDialogFileNew, "ShowWordFileNewDialog"); }

void frmContainer::ShowOutsideWordDialog(qint32 nDialog, const char* sProcedure) {
    Procedure proc(editorContext(), QStringLiteral("frmContainer.") + QLatin1String(sProcedure));
    proc.topLevel([&] {
        word::Application& outside = WordAppOutsideContainer();
        outside.SetVisible(true);
        outside.Dialogs(nDialog).Show();
    });
}

bool frmContainer::CloseOutsideWordDocuments() {
    Procedure proc(editorContext(), QStringLiteral("frmContainer.CloseOutsideWordDocuments"));
    bool closed = true;
    proc.logged([&] {
        if (m_objOutsideWord && m_objOutsideWord->alive()) closed = m_objOutsideWord->closeChangedDocumentWindows();
    });
    return closed;
}

// Fails, logged, when the outside instance has not loaded the add-in; the instance is
// used all the same.
void frmContainer::SetCBTHookOnExternalWord(bool bRelease) {
    Procedure proc(editorContext(), QStringLiteral("frmContainer.SetCBTHookOnExternalWord"));
    proc.logged([&] {
        if (!m_objOutsideWord) return;
        word::COMAddIns& addIns = m_objOutsideWord->COMAddIns();
        addIns.Update();
        const auto connector =
            std::dynamic_pointer_cast<addin::QuillonConnector>(addIns.Item(QString::fromLatin1(addin::kProgId))->Object());
        if (!connector) return;
        proc.step();
        if (bRelease) {
            connector->ReleaseCBTHook();
            trace2(proc.source(), QStringLiteral("Released CBT hook on outside instance of Word"));
        } else {
            connector->SetCBTHook(true);
            trace2(proc.source(), QStringLiteral("Set CBT hook on outside instance of Word"));
        }
    });
}

// With its tab stop off the focus first goes to the document; then to where the user was:
// the document, or the first field of the header or the contact list shown.
void frmContainer::ctlDummy1_GotFocus() {
    Procedure proc(editorContext(), QStringLiteral("ctlDummy.UserControl_GotFocus"));
    proc.logged([&] {
        if (!m_ctlDummy1->TabStop()) SetFocusOnDoc();
        if (ContainerHasFocus()) {
            trace2(proc.source(), QStringLiteral("Container had focus.  Resetting focus to container."));
            SetFocusOnDoc();
            return;
        }
        trace2(proc.source(), QStringLiteral("ContainerHasFocus = False"));
        const qint32 type = currentDialogType ? currentDialogType() : 0;
        if ((type == dialogtype::Header || type == dialogtype::CCList) && cycleDialogToFirstTab) cycleDialogToFirstTab(type);
        else SetFocusOnDoc();
    });
}

}  // namespace editor
