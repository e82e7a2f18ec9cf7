/*
 * Runs the life of the embedded document from the state manager's events: a call to edit starts a
 * load, a call to close saves and closes. Init connects the events, InitWordApp then builds the
 * word-processor wrapper and takes the add-in from it, and TearDown or HandleWordCrash lets them
 * go. The methods share the held document pointer and the loaded flag, which differ: a document
 * can be embedded without being a loaded dictation. Where a needed object is missing, most
 * accessors raise error 91 instead of following a null pointer.
 */
#include "editor/document/clsDocument.h"

#include "addin/QuillonConnector.h"
#include "editor/document/DocumentTrace.h"
#include "editor/document/Framer.h"
#include "editor/document/StateManager.h"
#include "platform/word/Application.h"
#include "shared/editorutil/EditorWindowUtils.h"
#include "shared/editorutil/modForeGroundUtils.h"
#include "platform/keyboard/KeysWhereAimed.h"

#include <QFile>

using trace::Procedure;

namespace editor {

clsDocument::clsDocument(DocumentServices services) : m_services(std::move(services)) {}

clsDocument::~clsDocument() = default;

// The framer and the state manager are kept as plain pointers and not owned, so both must stay
// alive until TearDown has dropped them. The dummy name is just stored here; InitWordApp hands it
// to the wrapper, so Init has to come first.
void clsDocument::Init(Framer* oFramer, StateManager* objQuillonState, const QString& sDummyDocName) {
    Procedure proc(QStringLiteral("clsDocument.Init"));
    proc.inner([&] {
        proc.step();
        m_oFramer = oFramer;
        connectState(objQuillonState);
        m_sDummyDocName = sDummyDocName;
    });
}

// The old subscriptions are let go before the pointer changes, so handlers of two state managers
// are not held side by side. A null state ends here with nothing subscribed, which is how TearDown
// disconnects. The handlers capture this object, so the subscriptions must not outlive it.
void clsDocument::connectState(StateManager* state) {
    m_stateEvents.clear();
    m_objQuillonState = state;
    if (!state) return;
    // The event passes both arguments by reference, but the handler takes a const name and a copy
    // of the flag, so this subscriber cannot change them for the sender.
    m_stateEvents.push_back(state->EditCall.subscribe(
        [this](QString& name, bool& exists) { m_objQuillonState_EditCall(name, exists); }));
    m_stateEvents.push_back(state->CloseCurrentDoc.subscribe([this] { m_objQuillonState_CloseCurrentDoc(); }));
    m_stateEvents.push_back(state->ActivateWord.subscribe([this] { ActivateWord(); }));
    m_stateEvents.push_back(state->PedalBouncebackChange.subscribe([this](double& setting) {
        Procedure proc(editorContext(), QStringLiteral("clsDocument.m_objQuillonState_PedalBouncebackChange"));
        proc.logged([&] {
            proc.step();
            // The event can come before InitWordApp or after a crash, when there is no wrapper;
            // both links are checked so that the error is raised inside the logged block.
            if (!m_objWordApp || !m_objWordApp->Addin()) rt::raise(91, rt::standardErrorText(91));
            m_objWordApp->Addin()->SetPedalBounceBack(setting);
        });
    }));
    m_stateEvents.push_back(state->PostedQAScore.subscribe([this] {
        Procedure proc(editorContext(), QStringLiteral("clsDocument.m_objQuillonState_PostedQAScore"));
        proc.logged([&] { m_services.host.StopProgressStatus(QStringLiteral("QA score has been sent to the database")); });
    }));
}

// An existing file is reopened from segment start 0 with its audio positioned; a file that does
// not exist yet is imported. Neither path counts as a hold note or a new split here, as those
// flags are passed as False.
void clsDocument::m_objQuillonState_EditCall(const QString& sFileName, bool bFileExists) {
    Procedure proc(editorContext(), QStringLiteral("clsDocument.m_objQuillonState_EditCall"));
    proc.topLevel([&] {
        proc.step();
        traceLine(proc, QStringLiteral("Entering sub. File: %1. Exists: %2").arg(sFileName, bFileExists ? "True" : "False"));
        if (bFileExists)
            RetrieveExisting(sFileName, 0, true, false, false);
        else
            ImportNew(sFileName, false);
        modAppTrace::SuppressMessageBoxes(false);
        traceLine(proc, QStringLiteral("Exiting sub."));
    });
}

// Closes without an upload but with a save. It has its own catch because logging is not enough
// here: after the error is logged, HandleFailedLoad must also run. With no dictation loaded the
// event is traced and nothing is closed.
void clsDocument::m_objQuillonState_CloseCurrentDoc() {
    Procedure proc(editorContext(), QStringLiteral("clsDocument.m_objQuillonState_CloseCurrentDoc"));
    try {
        proc.step();
        if (m_bQuillonDocumentLoaded)
            SaveAndCloseQNMTDoc(false, true);
        else
            traceLine(proc, QStringLiteral("No Quillon Document Loaded"));
    } catch (...) {
        logError(proc, proc.topLevelText());
        HandleFailedLoad();
    }
}

void clsDocument::ActivateWord() {
    Procedure proc(editorContext(), QStringLiteral("clsDocument.ActivateWord"));
    proc.logged([&] {
        proc.step();
        // The window comes forward before the focus is set, since keystrokes go to the foreground
        // window.
        modForeGroundUtils::ForceForegroundWindow(win::HWND(m_services.host.hWnd()), true);
        // A window closed over a header field gave the keyboard back to it: it stays there.
        if (!forms::keyboardGivenBack()) m_services.host.SetFocusOnDoc();
    });
}

void clsDocument::InitWordApp() {
    Procedure proc(QStringLiteral("clsDocument.InitWordApp"));
    proc.inner([&] {
        proc.step();
        traceLine(proc, QStringLiteral("Entering sub"));
        // A second call builds the new wrapper before the previous one is destroyed, as the
        // assignment replaces it afterwards.
        m_objWordApp = std::make_unique<clsWordApp>(m_services.host, m_services.settings);
        m_objWordApp->Init(m_objCurrentDoc);
        m_objWordApp->SetTempDocName(m_sDummyDocName);
        m_objWordApp->SetAllowTempDocClose(false);
        m_objWordApp->SetDocumentObjectAddress(this);
        // A shared hold on the add-in: it has to be reset beside the wrapper, as HandleWordCrash
        // and TearDown do, or it would keep the add-in alive after the wrapper is gone.
        m_objAddin = m_objWordApp->Addin();
        // Set last, so an error in an earlier step does not mark the wrapper as ready.
        m_bWordAppInitialized = true;
        traceLine(proc, QStringLiteral("Successfully initialized clsWordApp"));
    });
}

// The wrapper handles the crash first, while it still exists, and auto-save stops before the
// document is dropped. The lock on Word is released last, once the document, wrapper and add-in
// are gone. The state manager stays connected, unlike in TearDown, but the framer is cleared, so
// SetFramerFocus raises 91 until Init supplies one again.
void clsDocument::HandleWordCrash() {
    Procedure proc(editorContext(), QStringLiteral("clsDocument.HandleWordCrash"));
    proc.logged([&] {
        proc.step();
        if (m_objWordApp) m_objWordApp->HandleWordCrash();
        m_services.host.StopAutoSave();
        m_bQuillonDocumentLoaded = false;
        m_bWordAppInitialized = false;
        m_oFramer = nullptr;
        m_objCurrentDoc.reset();
        m_objWordApp.reset();
        m_objAddin.reset();
        m_services.host.UnlockWord();
    });
}

void clsDocument::TearDown() {
    Procedure proc(editorContext(), QStringLiteral("clsDocument.TearDown"));
    proc.logged([&] {
        proc.step();
        m_objDocStateVars = nullptr;
        traceLine(proc, QStringLiteral("Dereferencing m_objQuillonState"));
        // Disconnected before the parts below are released, so no event handler runs against a
        // half-dismantled object.
        connectState(nullptr);
        CleanupTemplateChooser();
        m_oFramer = nullptr;
        m_objAddin.reset();
        m_objWordApp.reset();
        if (m_colLinkDocsForCleanup)
            for (const QString& path : *m_colLinkDocsForCleanup) QFile::remove(path);
        // No list is different from an empty one: from here on MarkLinkDocForCleanup ignores new
        // paths, and a second TearDown has nothing to delete.
        m_colLinkDocsForCleanup.reset();
    });
}

void clsDocument::MarkLinkDocForCleanup(const QString& path) {
    if (m_colLinkDocsForCleanup) m_colLinkDocsForCleanup->append(path);
}

// Gives 0 when the search raises a runtime error, so callers must treat 0 as no window. Other
// exceptions still pass through.
qint32 clsDocument::EditWindowHandle() const {
    try {
        return qint32(ModWindowUtils::hfnWindowByClassAndCaption(QStringLiteral("_WwG"), QString(),
                                                                 win::HWND(m_services.host.hWnd()), 0));
    } catch (const rt::Error&) {
        return 0;
    }
}

void clsDocument::SetFramerFocus() {
    Procedure proc(editorContext(), QStringLiteral("clsDocument.SetFramerFocus"));
    proc.logged([&] {
        proc.step();
        if (!m_oFramer) rt::raise(91, rt::standardErrorText(91));
        m_oFramer->SetFocus();
    });
}

StateManager& clsDocument::stateManager() const {
    if (!m_objQuillonState) rt::raise(91, rt::standardErrorText(91));
    return *m_objQuillonState;
}

// The reference is good just as long as the document is held; do not keep it across a close or
// HandleWordCrash, which drops the pointer.
word::Document& clsDocument::doc() const {
    if (!m_objCurrentDoc) rt::raise(91, rt::standardErrorText(91));
    return *m_objCurrentDoc;
}

// ---- Properties

word::DocumentPtr clsDocument::CurrentDoc() const { return m_objCurrentDoc; }
bool clsDocument::UnlockAndClose() const { return m_bUnlockAndClose; }
void clsDocument::SetUnlockAndClose(bool value) { m_bUnlockAndClose = value; }
// Borrowed pointer: null before InitWordApp and again after HandleWordCrash or TearDown.
clsWordApp* clsDocument::WordAppObject() const { return m_objWordApp.get(); }
bool clsDocument::QuillonDocumentLoaded() const { return m_bQuillonDocumentLoaded; }
std::optional<QDateTime> clsDocument::TimeDocWasLoaded() const { return m_vTimeDocWasLoaded; }
void clsDocument::SetCreatedWithoutSystemAudio(bool value) { m_bCreatedWithoutSystemAudio = value; }
bool clsDocument::CreatedWithoutSystemAudio() const { return m_bCreatedWithoutSystemAudio; }
void clsDocument::SetDisableHideLoad(bool value) { m_bDisableHideLoad = value; }
bool clsDocument::DisableHideLoad() const { return m_bDisableHideLoad; }
bool clsDocument::LoadProcessHidden() const { return m_bLoadProcessHidden; }
QString clsDocument::CurQuillonDocName() const { return m_sCurQuillonDocName; }
// True for whatever document is embedded, also one that is not a dictation; QuillonDocumentLoaded
// answers that narrower question.
bool clsDocument::DocumentLoaded() const { return m_objCurrentDoc != nullptr; }
bool clsDocument::LoadingDocument() const { return m_bLoadingDocument; }
bool clsDocument::IsNewSplitSegmentContainingText() const { return m_bIsNewSplitSegmentContainingText; }
void clsDocument::SetIsNewSplitSegmentContainingText(bool value) { m_bIsNewSplitSegmentContainingText = value; }

// The count lives in the wrapper, not here, so without one there is no count to give and 91 is
// raised rather than 0 returned.
qint32 clsDocument::QuillonDocumentCount() const {
    Procedure proc(QStringLiteral("clsDocument.QuillonDocumentCount"));
    return proc.inner([&] {
        if (!m_objWordApp) rt::raise(91, rt::standardErrorText(91));
        return m_objWordApp->QuillonDocumentCount();
    });
}

void clsDocument::SetQuillonDocumentCount(qint32 count) {
    Procedure proc(QStringLiteral("clsDocument.QuillonDocumentCount"));
    proc.inner([&] {
        if (!m_objWordApp) rt::raise(91, rt::standardErrorText(91));
        m_objWordApp->SetQuillonDocumentCount(count);
    });
}

namespace {
// Does not check the document, so callers must have one; they go by the loaded flag, which must
// therefore not stay set once the document is dropped.
QString property(const word::DocumentPtr& doc, const QString& name) {
    return doc->CustomDocumentProperties().Item(name)->Value().toString();
}
}  // namespace

// A loaded dictation is named by the property stored in the document, not by its file name.
// Another embedded document gives its own name, and no document gives an empty string.
QString clsDocument::DocName() const {
    Procedure proc(editorContext(), QStringLiteral("clsDocument.DocName"));
    return proc.logged([&]() -> QString {
        proc.step();
        if (m_bQuillonDocumentLoaded) return property(m_objCurrentDoc, QStringLiteral("DictationName"));
        return m_objCurrentDoc ? m_objCurrentDoc->Name() : QString();
    });
}

// A loaded dictation with the path "/a/b" and the name "x" gives "/a/b/x", both read from its
// properties. Without a document the result is empty, not a lone separator.
QString clsDocument::DocPathPlusName() const {
    Procedure proc(editorContext(), QStringLiteral("clsDocument.DocPathPlusName"));
    return proc.logged([&]() -> QString {
        proc.step();
        // The one separator goes between, whatever the path ends with.
        if (m_bQuillonDocumentLoaded)
            return property(m_objCurrentDoc, QStringLiteral("DictationPath")) + QLatin1Char('/') +
                   property(m_objCurrentDoc, QStringLiteral("DictationName"));
        return m_objCurrentDoc ? m_objCurrentDoc->Path() + QLatin1Char('/') + m_objCurrentDoc->Name() : QString();
    });
}

}  // namespace editor
