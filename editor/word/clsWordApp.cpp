/*
 * Ties one running Word to the editor that embeds a document in it. Init takes the application
 * from the document, counts the documents that the host's lock opens, finds the window and brings
 * up the add-in, whose events are answered from the host and the settings. m_appWord and
 * m_objAddin are the shared state; connectWord and connectAddin change them together with their
 * subscriptions, and null disconnects. TearDown hands a living Word back to the user, while
 * HandleWordCrash just drops the references.
 */
#include "editor/word/clsWordApp.h"

#include "addin/QuillonConnector.h"
#include "editor/session/EditorContext.h"
#include "editor/word/AddinWait.h"
#include "dialogarea/SessionSettings.h"
#include "editor/word/WordAppHost.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/Error.h"
#include "platform/win/Machine.h"
#include "platform/word/Application.h"
#include "shared/trace/Procedure.h"
#include "shared/trace/modAppTrace.h"

using trace::Procedure;

namespace editor {

namespace {
void trace(const Procedure& proc, const QString& text) { modAppTrace::GlobalTrace(proc.source(), text); }
}  // namespace

// The construction time, to the millisecond, sets this caption apart from that of another
// instance, which GetWordWindowHandle relies on. Word itself is not connected until Init.
clsWordApp::clsWordApp(WordAppHost& host, SessionSettings& settings)
    : m_host(host),
      m_settings(settings),
      m_lCaptionHeight(win::GetSystemMetrics(win::SM_CYCAPTION)),
      m_sUniqueCaption("Quillon MT " + rt::now().toString(Qt::ISODateWithMs)) {}

// Does not call TearDown, so the user's options, ribbon and window have to be put back by calling
// it beforehand.
clsWordApp::~clsWordApp() = default;

void clsWordApp::Init(const word::DocumentPtr& doc) {
    Procedure proc(editorContext(), QStringLiteral("clsWordApp.Init"));
    proc.logged([&] {
        proc.step();
        trace(proc, QStringLiteral("Entering sub"));
        // No document when none could be embedded (the word processor is gone).
        if (!doc) rt::raise(91, rt::standardErrorText(91));
        connectWord(&doc->Application());
        // Documents that appear during LockWord are counted as the editor's: 1 before and 2 after
        // adds 1. A document opened by something else between the two reads would be counted too
        // and mislead OnlyEmbeddedDocIsOpen.
        const qint32 before = m_appWord->Documents().Count();
        trace(proc, QStringLiteral("Doc.Count prior to lock: %1").arg(before));
        m_host.LockWord();
        m_lQuillonDocumentCount += m_appWord->Documents().Count() - before;
        trace(proc, QStringLiteral("QuillonDocumentCount = %1").arg(m_lQuillonDocumentCount));
        proc.step();
        InitializeWordWindows();
        trace(proc, QStringLiteral("Doc.Count = %1").arg(m_appWord->Documents().Count()));
        proc.step();
        InitializeAddin();
        trace(proc, QStringLiteral("Doc.Count = %1").arg(m_appWord->Documents().Count()));
        proc.step();
        CaptureToolBarButtons();
        proc.step();
        m_appWord->Options().ConfirmConversions = false;
        trace(proc, QStringLiteral("Doc.Count = %1").arg(m_appWord->Documents().Count()));
    });
}

// The old subscriptions are dropped before the pointer changes, so they do not outlast the
// application they belong to. The pointer is not owned.
void clsWordApp::connectWord(word::Application* app) {
    m_wordEvents.clear();
    m_appWord = app;
    if (!app) return;
    // Quit is traced and nothing else: m_appWord keeps its value, so WordIsAlive still says true
    // afterwards.
    m_wordEvents.push_back(app->QuitEvent.subscribe([] {
        Procedure proc(editorContext(), QStringLiteral("clsWordApp.m_appWord_Quit"));
        proc.logged([&] { trace(proc, QStringLiteral("Entered sub")); });
    }));
    m_wordEvents.push_back(app->DocumentBeforeClose.subscribe(
        [this](word::DocumentPtr doc, bool& cancel) { m_appWord_DocumentBeforeClose(doc, cancel); }));
}

// m_addinEvents also holds the two document subscriptions that InitializeAddin adds, so clearing
// it here drops those too. The handlers answer the add-in through their reference parameters.
void clsWordApp::connectAddin(std::shared_ptr<addin::QuillonConnector> connector) {
    m_addinEvents.clear();
    m_objAddin = std::move(connector);
    if (!m_objAddin) return;
    m_addinEvents.push_back(m_objAddin->RetrieveTemplateURL.subscribe([this](QString& url) {
        Procedure proc(editorContext(), QStringLiteral("clsWordApp.m_objAddin_RetrieveTemplateURL"));
        proc.logged([&] { url = m_settings.TemplateURL(); });
    }));
    m_addinEvents.push_back(m_objAddin->ShowMessage.subscribe(
        [this](QString& text, qint32& prompt, qint32& rc, bool& warning) {
            m_objAddin_ShowMessage(text, prompt, rc, warning);
        }));
    m_addinEvents.push_back(m_objAddin->TableLineLengthPend.subscribe([this] { m_objAddin_TableLineLengthPend(); }));
}

// Refuses to close the temporary document until SetAllowTempDocClose(true); for other documents
// cancel is left as it came.
void clsWordApp::m_appWord_DocumentBeforeClose(const word::DocumentPtr& doc, bool& cancel) {
    Procedure proc(editorContext(), QStringLiteral("clsWordApp.m_appWord_DocumentBeforeClose"));
    proc.logged([&] {
        proc.step();
        if (m_bAllowTempDocClose) return;
        if (doc->Name() == m_sTempDocName) cancel = true;
    });
}

void clsWordApp::m_objAddin_ShowMessage(const QString& sMsg, qint32 prompt, qint32& rc, bool bIsWarning) {
    Procedure proc(editorContext(), QStringLiteral("clsWordApp.m_objAddin_ShowMessage"));
    proc.logged([&] {
        proc.step();
        rc = modAppTrace::MsgBox(sMsg, prompt, QString(), 3);
        if (bIsWarning) m_host.SetFocusOnDoc();
    });
}

void clsWordApp::m_objAddin_TableLineLengthPend() {
    Procedure proc(editorContext(), QStringLiteral("clsWordApp.m_objAddin_TableLineLengthPend"));
    proc.logged([&] {
        proc.step();
        m_host.PendCurrentDictation(
            QStringLiteral("This document is pended because it contains tables with lines longer than %1 characters.")
                .arg(m_lTableLineLengthLimit),
            false);
    });
}

// Returns the connector, or null when the add-in does not hand it over in time. A missing list
// entry is registered and looked up once more; an error from that second lookup is not caught
// here.
std::shared_ptr<addin::QuillonConnector> clsWordApp::QuillonAddinObject() {
    Procedure proc(QStringLiteral("clsWordApp.QuillonAddinObject"));
    return proc.inner([&]() -> std::shared_ptr<addin::QuillonConnector> {
        proc.step();
        word::COMAddIns& addIns = m_appWord->COMAddIns();
        addIns.Update();
        trace(proc, QStringLiteral("Retrieving addin object"));
        std::shared_ptr<word::COMAddIn> entry;
        try {
            entry = addIns.Item(QString::fromLatin1(addin::kProgId));
        } catch (const rt::Error&) {
        }
        const bool registeredAgain = !entry;
        if (registeredAgain) {
            // The Windows rule registers the library again with regsvr32; here the add-in
            // registers itself for the user once more.
            proc.step();
            addin::RegisterAddIn();
            addIns.Update();
            entry = addIns.Item(QString::fromLatin1(addin::kProgId));
        }
        auto objectOf = [&] { return std::dynamic_pointer_cast<addin::QuillonConnector>(entry->Object()); };
        std::shared_ptr<addin::QuillonConnector> connector;
        auto connectAndTake = [&] {
            entry->SetConnect(true);
            connector = objectOf();
            // One try is made before the loop, then a wait and another try for i from 0 to 10.
            // That is eleven waits and twelve tries before it gives up at 11 with connector still
            // null.
            for (qint32 i = 0; !connector; ++i) {
                if (i > 10) {
                    trace(proc, QStringLiteral("Couldn't retrieve reference to object"));
                    return;
                }
                trace(proc, QStringLiteral("QuillonAddinObject is nothing. Sleep %1").arg(i));
                waitForAddin(1000);
                connector = objectOf();
            }
        };
        proc.step();
        // After a fresh registration an error in connecting is passed on. With an entry that was
        // there already it is swallowed, and the null connector makes InitializeAddin raise error
        // 91.
        if (registeredAgain) {
            connectAndTake();
        } else {
            try {
                connectAndTake();
            } catch (const rt::Error&) {
            }
        }
        return connector;
    });
}

// The order matters: the connector comes first, then InitLogs, which creates the document object
// whose events are subscribed next, then the window procedure, whose handle the host is given, and
// the links to Word and to the host's command window.
void clsWordApp::InitializeAddin() {
    Procedure proc(QStringLiteral("clsWordApp.InitializeAddin"));
    proc.inner([&] {
        proc.step();
        connectAddin(QuillonAddinObject());
        if (!m_objAddin) rt::raise(91, rt::standardErrorText(91));
        const auto& logs = editorContext().appTrace();
        m_objAddin->InitLogs(logs.detailLogPath, logs.summaryLogPath, modAppTrace::AppPath(), TRACE_LEVEL(3));
        // The document object's own events; InitLogs made it.
        m_addinEvents.push_back(m_objAddin->document()->MacroAction.subscribe([this](qint32& action) {
            Procedure handler(editorContext(), QStringLiteral("clsWordApp.m_objAddin_MacroAction"));
            handler.logged([&] { DoSpecialAction(action); });
        }));
        m_addinEvents.push_back(m_objAddin->document()->HeaderFieldValue.subscribe([this](qint16& id, QString& value) {
            Procedure handler(editorContext(), QStringLiteral("clsWordApp.m_objAddin_HeaderFieldValue"));
            handler.logged([&] { value = m_host.CurrentFieldValue(id); });
        }));
        trace(proc, QStringLiteral("Calling SetWndProc"));
        proc.step();
        m_host.SetAddinMessageHwnd(m_objAddin->SetWndProc());
        m_objAddin->SetCBTHook(false);
        m_objAddin->SetWordApp(m_appWord);
        m_objAddin->SetContainerHandle(m_host.CommandWindow());
        FixV6Macros();
    });
}

word::Application* clsWordApp::Application() const { return m_appWord; }

std::shared_ptr<addin::QuillonConnector> clsWordApp::Addin() const { return m_objAddin; }

qint32 clsWordApp::QuillonDocumentCount() const { return m_lQuillonDocumentCount; }

void clsWordApp::SetQuillonDocumentCount(qint32 count) { m_lQuillonDocumentCount = count; }

void clsWordApp::SetTempDocName(const QString& name) { m_sTempDocName = name; }

void clsWordApp::SetAllowTempDocClose(bool allow) { m_bAllowTempDocClose = allow; }

// The pointer is kept as given and CurrentDocument calls through it, so the owner has to stay
// alive until it is replaced, by null or by another.
void clsWordApp::SetDocumentObjectAddress(WordDocumentOwner* owner) { m_lDocObjectAddress = owner; }

void clsWordApp::RecordCurrentDocuments(const QString& sProc) {
    Procedure proc(editorContext(), QStringLiteral("clsWordApp.RecordCurrentDocuments"));
    proc.logged([&] {
        if (!m_appWord) return;
        proc.step();
        word::Documents& documents = m_appWord->Documents();
        modAppTrace::GlobalTrace(sProc, QStringLiteral("Documents open: %1").arg(documents.Count()));
        for (qint32 i = 1; i <= documents.Count(); ++i) modAppTrace::GlobalTrace(sProc, documents.Item(i)->Name());
    });
}

bool clsWordApp::WordIsAlive() const { return m_appWord != nullptr; }

// Makes a real call to Word. The count is thrown away; whether the call raises is what tells a
// Word that answers from one that has gone.
bool clsWordApp::WordIsOkay() const {
    if (!m_appWord) return false;
    try {
        m_appWord->COMAddIns().Count();
        return true;
    } catch (const rt::Error&) {
        return false;
    }
}

qint32 clsWordApp::WordProcessID() const {
    Procedure proc(editorContext(), QStringLiteral("clsWordApp.WordProcessID"));
    return proc.logged([&] {
        proc.step();
        if (!m_objAddin) rt::raise(91, rt::standardErrorText(91));
        return m_objAddin->WordProcessID();
    });
}

// Answers true unless the whole list was read without a match, so an error, or no Word at all,
// counts as holding a document. The match is on part of the name, in upper or lower case:
// "local_7.doc" counts.
bool clsWordApp::ExistingWordInstanceHoldsQNMTDoc() const {
    Procedure proc(editorContext(), QStringLiteral("clsWordApp.ExistingWordInstanceHoldsQNMTDoc"));
    bool holds = true;   // what a list that cannot be read gives
    proc.logged([&] {
        proc.step();
        if (!m_appWord) rt::raise(91, rt::standardErrorText(91));
        word::Documents& documents = m_appWord->Documents();
        for (qint32 i = 1; i <= documents.Count(); ++i) {
            const QString name = documents.Item(i)->Name();
            if (name.contains(QStringLiteral("Local_"), Qt::CaseInsensitive)) {
                trace(proc, "Existing word app holds lock on " + name);
                return;
            }
        }
        holds = false;
    });
    return holds;
}

// The order follows from what is still needed: options, ribbon and window are put back through
// m_appWord, so that is cleared last, and the add-in drops its own reference to Word before it is
// let go.
void clsWordApp::TearDown() {
    Procedure proc(QStringLiteral("clsWordApp.TearDown"));
    proc.inner([&] {
        proc.step();
        if (WordOptionsState* state = m_host.StateMain()) RestoreWordOptions(*state);
        if (m_bRibbonToggled) m_appWord->ActiveWindow()->ToggleRibbon();
        proc.step();
        if (m_objAddin) {
            m_objAddin->DereferenceWord();
            connectAddin(nullptr);
        }
        RestoreOriginalWindowState(true);
        m_stopRecordClick.reset();
        m_objStopRecordButton.reset();
        if (m_appWord) {
            try {
                // Word is closed just when no document is left, so the user's own stay open. An
                // error here is swallowed so that connectWord still runs.
                if (m_appWord->Documents().Count() == 0) m_appWord->Quit();
            } catch (const rt::Error&) {
            }
        }
        connectWord(nullptr);
    });
}

// Makes no call into Word, which can no longer answer. The options are not restored, so
// RetrievedOriginalWordOptions stays as it was; if it is false, the next session does not record
// the editor's values as the user's.
void clsWordApp::HandleWordCrash() {
    m_docFocus.reset();
    connectAddin(nullptr);
    connectWord(nullptr);
    m_lQuillonDocumentCount = 0;
}

}  // namespace editor
