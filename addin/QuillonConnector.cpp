/*
 * Connects the editor to a dictation open in Word: it holds one clsQuillonDoc, passes calls on to
 * it and fires that document's events again as its own. InitLogs has to come first, since it sets
 * the folders and creates the document object; InitializeQuillonDoc then binds that object to a
 * Word document, and CloseQuillonDoc ends its use. The Word application pointer lies in the
 * globals, set by SetWordApp and cleared by DereferenceWord. Calls without a document differ: some
 * raise, some return a default, some do nothing.
 */
#include "addin/QuillonConnector.h"

#include "addin/AddinGlobals.h"
#include "addin/AddinWndProc.h"
#include "addin/Remarks.h"
#include "addin/ShortCutTemplate.h"
#include "components/QNMTDocState/clsQNMTDocStateVars.h"
#include "native/cbthook/CBTHook.h"
#include "platform/com/Factory.h"
#include "platform/win/Machine.h"
#include "platform/win/PrivateFiles.h"
#include "platform/win/Windows.h"
#include "platform/word/Application.h"
#include "platform/word/Document.h"
#include "shared/clientutil/ModWindowUtils.h"
#include "shared/editorutil/modProcMonMessages.h"
#include "shared/trace/Procedure.h"
#include "shared/trace/modAppTrace.h"


using trace::Procedure;

namespace addin {

// The class factory and the entry in Word's add-in list share one key, kProgId. The factory makes
// the connector with make_shared, which OnConnection needs for shared_from_this.
void RegisterAddIn() {
    com::registerClass(kProgId, QStringLiteral("{5A1E2D4C-7B3F-4E6A-9C2D-1F0B8A7E6D51}"),
                       [] { return std::make_shared<QuillonConnector>(); });
    word::registeredAddIns()[kProgId] = {QStringLiteral("Quillon MT Addin"),
                                         QStringLiteral("Addin used to control word behavior from Quillon MT."), 3};
}

void QuillonConnector::OnConnection(word::Application&, qint32, word::COMAddIn& addInInst) {
    Procedure proc(addinContext(), QStringLiteral("QuillonConnector.AddinInstance_OnConnection"));
    proc.topLevel([&] {
        win::OutputDebugString(QStringLiteral("AddinInstance_OnConnection\tQuillon MT Addin Connected."));
        m_addInInstance = std::make_shared<word::COMAddIn>(addInInst);
        // Publishes the connector as the add-in's object, so that code holding only Word's add-in
        // entry can reach it.
        addInInst.SetObject(shared_from_this());
        win::OutputDebugString(addInInst.Object() ? QStringLiteral("m_objAddInInstance.object Is Initialized")
                                                  : QStringLiteral("m_objAddInInstance.object Is Nothing"));
        // Makes the first document loaded after each connection write the key binding file again.
        m_keyBindingsWritten = false;
    });
}

QString QuillonConnector::Path() const { return modAppTrace::ModulePath(); }

// Only traces. The hook, the window and the Word pointer are released by DereferenceWord.
void QuillonConnector::OnDisconnection(qint32) {
    Procedure proc(addinContext(), QStringLiteral("QuillonConnector.AddinInstance_OnDisconnection"));
    modAppTrace::GlobalTrace(proc.source(), QStringLiteral("Quillon MT Addin: OnDisconnection"));
}

// Replaces the document object and connects its events to the connector's own, so listeners of the
// connector need not know that the document was exchanged.
void QuillonConnector::newDocument() {
    // Dropped before the old document object is replaced, so that its events are no longer passed
    // on.
    m_relays.clear();
    m_doc = std::make_shared<clsQuillonDoc>();
    // The version may have been set before this document existed, so the remembered one is handed
    // over.
    m_doc->SetQuillonVersion(m_version);
    // The argument is a reference all the way through: what the outer listener writes into url
    // reaches the document that asked. The relays below that take arguments work the same way.
    m_relays.push_back(m_doc->RetrieveTemplateURL.subscribe([this](QString& url) { RetrieveTemplateURL.fire(url); }));
    m_relays.push_back(m_doc->InsertTemplateEvent.subscribe([this] {
        const QString source = QStringLiteral("QuillonConnector.m_objQuillonDoc_InsertTemplate");
        modAppTrace::GlobalTrace(source, QStringLiteral("Entering sub"));
        InsertTemplate.fire();
        modAppTrace::GlobalTrace(source, QStringLiteral("Exiting sub"));
    }));
    m_relays.push_back(m_doc->CopySegment.subscribe([this](std::shared_ptr<clsSplitData>& data) { CopySegment.fire(data); }));
    m_relays.push_back(m_doc->ShowMessage.subscribe(
        [this](QString& text, qint32& prompt, qint32& rc, bool& warning) { ShowMessage.fire(text, prompt, rc, warning); }));
    m_relays.push_back(m_doc->MacroAction.subscribe([this](qint32& action) { MacroAction.fire(action); }));
    m_relays.push_back(m_doc->TableLineLengthPend.subscribe([this] {
        Procedure proc(addinContext(), QStringLiteral("QuillonConnector.m_objQuillonDoc_TableLineLengthPend"));
        proc.logged([&] { TableLineLengthPend.fire(); });
    }));
    m_relays.push_back(m_doc->HeaderFieldValue.subscribe([this](qint16& field, QString& value) {
        Procedure proc(addinContext(), QStringLiteral("QuillonConnector.m_objQuillonDoc_HeaderFieldValue"));
        proc.logged([&] { HeaderFieldValue.fire(field, value); });
    }));
}

// For calls that need just the document object. It does not test whether a Word document has been
// bound to it; readyDocument does.
clsQuillonDoc& QuillonConnector::requireDocument() const {
    if (!m_doc) rt::raise(91, rt::standardErrorText(91));
    return *m_doc;
}

// The caller's text becomes the error's description. DocObjectsInitialized may create a missing
// document object, but it still returns false that time, so m_doc is dereferenced only when it is
// bound.
clsQuillonDoc& QuillonConnector::readyDocument(const QString& refusal) {
    if (!DocObjectsInitialized()) rt::raise(-1, refusal);
    return *m_doc;
}

// Sets the paths in two places, the globals and the add-in's trace settings, which must agree. The
// download folder set here is the one that all saves and split files use.
void QuillonConnector::InitLogs(const QString& sGlobalLog, const QString& sGlobalSummaryLog, const QString& sAppPath,
                                TRACE_LEVEL eTraceLevel) {
    Procedure proc(addinContext(), QStringLiteral("QuillonConnector.InitLogs"));
    proc.inner([&] {
        proc.step();
        Globals& g = globals();
        g.globalLog = sGlobalLog;
        g.globalSummaryLog = sGlobalSummaryLog;
        g.appPath = sAppPath;
        g.logsFolder = sAppPath + "/Logs";
        g.downloadFolder = sAppPath + "/Downloads";
        g.traceLevel = eTraceLevel;
        auto& trace = addinContext().appTrace();
        trace.detailLogPath = sGlobalLog;
        trace.summaryLogPath = sGlobalSummaryLog;
        trace.appPath = sAppPath;
        trace.logFolder = g.logsFolder;
        // The errors log lies beside the logs: found again below the new folder.
        trace.errorsFolder.reset();
        // Emptied together with the folder above, so the old path is not used again.
        trace.errorsLogPath.clear();
        trace.traceLevel = qint32(eTraceLevel);
        // Comes last so that the new document object starts with the folders in place. Any earlier
        // document object is replaced by this call.
        newDocument();
    });
}

// The level is kept twice and both copies must change together.
void QuillonConnector::SetTraceLevel(TRACE_LEVEL level) {
    globals().traceLevel = level;
    addinContext().appTrace().traceLevel = qint32(level);
}

// Returns an empty string on success and the error text otherwise; rt errors are not thrown to the
// caller. m_docLoaded follows the result and decides whether sessionValue asks the session at all.
QString QuillonConnector::InitializeQuillonDoc(bool bNewDoc, const std::shared_ptr<word::Document>& objDoc,
                                               const QString& sDocName, qint32 hWndEditWindow,
                                               clsQNMTDocStateVars* objStateVars, const QString& sRequestedAt) {
    Procedure proc(addinContext(), QStringLiteral("QuillonConnector.InitializeQuillonDoc"));
    try {
        proc.step();
        modAppTrace::GlobalTrace(proc.source(), QStringLiteral("Document %1, new %2").arg(sDocName).arg(bNewDoc));
        if (!objStateVars) rt::raise(-1, QStringLiteral("objStateVars is nothing on entry to InitializeQuillonDoc"));
        if (!m_doc) rt::raise(91, rt::standardErrorText(91));
        proc.step();
        // Runs before the document is initialized and handles its own failures, so a dictation
        // still opens when its shortcuts cannot be loaded.
        LoadShortCutAddin(objDoc, objStateVars->WordZoom());
        proc.step();
        const QString error =
            m_doc->InitializeNewDoc(bNewDoc, objDoc, sDocName, hWndEditWindow, *objStateVars, sRequestedAt);
        m_docLoaded = error.isEmpty();
        return error;
    } catch (...) {
        // Cleared before anything else, so the flag is right even if the exception leaves this
        // method.
        m_docLoaded = false;
        try {
            // Throws the current exception again so that it can be caught as an rt::Error and
            // turned into the returned text.
            proc.reraise();
        } catch (const rt::Error& error) {
            return error.description();
        }
    }
}

void QuillonConnector::SetContainerHandle(qint32 hWndContainer) {
    Procedure proc(addinContext(), QStringLiteral("QuillonConnector.SetContainerHandle"));
    proc.inner([&] {
        if (!m_doc) rt::raise(91, rt::standardErrorText(91));
        m_doc->SethWndContainer(hWndContainer);
    });
}

void QuillonConnector::SaveQuillonDoc() {
    Procedure proc(addinContext(), QStringLiteral("QuillonConnector.SaveQuillonDoc"));
    proc.inner([&] {
        proc.step();
        if (!m_doc) rt::raise(91, rt::standardErrorText(91));
        // False asks for the ordinary file names, not the pending ones.
        m_doc->SaveQuillonDoc(false);
    });
}

void QuillonConnector::SaveAndCloseQuillonDoc(bool bUploadRequested) {
    Procedure proc(addinContext(), QStringLiteral("QuillonConnector.SaveAndCloseQuillonDoc"));
    proc.inner([&] {
        proc.step();
        // An error from the save leaves the method here, so a document whose save failed is not
        // closed.
        SaveQuillonDoc();
        proc.step();
        CloseQuillonDoc(bUploadRequested);
    });
}

void QuillonConnector::CloseQuillonDoc(bool bUploadRequested) {
    Procedure proc(addinContext(), QStringLiteral("QuillonConnector.CloseQuillonDoc"));
    proc.inner([&] {
        proc.step();
        if (!m_doc) rt::raise(91, rt::standardErrorText(91));
        m_doc->CloseDoc(bUploadRequested);
        // Cleared only after CloseDoc has returned. If that raises, the document still counts as
        // loaded.
        m_docLoaded = false;
    });
}

// Reads one number from the session through a member pointer, so volume and speed share the same
// checks. The answer is 100 when no document is loaded and also when the read fails, which is
// logged; a caller cannot tell these from a real 100.
qint16 QuillonConnector::sessionValue(qint16 (cQuillon::*member)() const, const char* name) const {
    Procedure proc(addinContext(), QStringLiteral("QuillonConnector.") + QLatin1String(name));
    qint16 value = 100;
    proc.logged([&] {
        // No loaded document is a normal state and leaves no log entry. A loaded one without a
        // session is an error.
        if (!m_docLoaded) return;
        if (!m_doc || !m_doc->CurrentTranscription()) rt::raise(91, rt::standardErrorText(91));
        value = (m_doc->CurrentTranscription().get()->*member)();
    });
    return value;
}

qint16 QuillonConnector::CurrentAudioVolume() const { return sessionValue(&cQuillon::AudioVolume, "CurrentAudioVolume"); }
qint16 QuillonConnector::CurrentAudioSpeed() const { return sessionValue(&cQuillon::AudioSpeed, "CurrentAudioSpeed"); }

// Kept for documents created later as well as given to the present one, so it may be called before
// InitLogs.
void QuillonConnector::SetQuillonVersion(const QString& version) {
    m_version = version;
    if (m_doc) m_doc->SetQuillonVersion(version);
}

// Without a document, or after a logged failure before the answer arrives, the result is true.
// With no document lPercent is left as the caller set it.
bool QuillonConnector::ListenedToAudio(qint32& lPercent) const {
    Procedure proc(addinContext(), QStringLiteral("QuillonConnector.ListenedToAudio"));
    bool listened = true;
    proc.logged([&] {
        if (m_doc) listened = m_doc->ListenedToAudio(lPercent);
    });
    return listened;
}

bool QuillonConnector::EditingEnabled() const { return m_doc && m_doc->EditingEnabled(); }

// Null when there is no document object, so callers have to test the result.
std::shared_ptr<clsSessionSettings> QuillonConnector::SessionSettings() const {
    return m_doc ? m_doc->SessionSettingsObject() : nullptr;
}

// Stores Word's address for the whole add-in and leaves its process number in two files. Null only
// clears the pointer: no message is posted and the files stay as they are.
void QuillonConnector::SetWordApp(word::Application* appWord) {
    Procedure proc(addinContext(), QStringLiteral("QuillonConnector.SetWordApp"));
    proc.inner([&] {
        proc.step();
        globals().wordApp = appWord;
        if (!appWord) return;
        proc.ignoring([] { modProcMonMessages::PostMessageToMonitor(win::WM_USER + 1); });
        const QByteArray pid = QByteArray::number(appWord->processId()) + "\r\n";
        // Each file is written in its own logged call, so a failure with the first does not keep
        // the second from being written.
        for (const char* name : {"WordPID.txt", "Winword.pid"})
            proc.logged([&] {
                const QString file = globals().appPath + "/" + QLatin1String(name);
                // Replaced in one step, so a program reading the file never finds half a number.
                if (!win::replaceFileAtomically(file, pid)) rt::raise(75, QStringLiteral("Path/File access error: ") + file);
            });
    });
}

void QuillonConnector::loadWarning(word::Document& document, const rt::Error& error) {
    // An unreadable version becomes 0 here instead of raising, so the warning is shown in that
    // case too.
    const qint16 version = sfnMajorApplicationVersion(document.Application().Version()).toShort();
    modAppTrace::GlobalTrace(QStringLiteral("QuillonConnector.LoadShortCutAddin"), QStringLiteral("Unable to load Word Add-In"));
    modAppTrace::MsgBox(AddinLoadWarning(version, error.number(), error.description()), 4096, QStringLiteral("Quillon MT"));
}

// Attaches the shortcut template, hands the document object to its binding macro, sets up the
// window and, once per connection, writes the key binding file. Failures end here and do not reach
// InitializeQuillonDoc.
void QuillonConnector::LoadShortCutAddin(const std::shared_ptr<word::Document>& objDoc, qint16 nZoom) {
    Procedure proc(addinContext(), QStringLiteral("QuillonConnector.LoadShortCutAddin"));
    proc.topLevel([&] {
        proc.step();
        const QString templatePath = modAppTrace::ModulePath() + "/QuillonShortCuts.dot";
        // The paths are compared without regard to case, as Windows file names are. A template
        // already attached is not set again.
        if (objDoc->AttachedTemplate().compare(templatePath, Qt::CaseInsensitive) != 0) {
            modAppTrace::GlobalTrace(proc.source(), "Attaching " + templatePath);
            objDoc->SetAttachedTemplate(templatePath);
        }
        // The macros get m_doc itself, so it has to exist before this point; InitializeQuillonDoc
        // checks that.
        const QVariantList documentObject{QVariant::fromValue(m_doc)};
        // Two ways to reach the binding macro: first as a method of the document, then through
        // Application.Run. The user is warned only when both fail.
        try {
            objDoc->CallByName(QStringLiteral("CallBindToQuillon"), documentObject);
        } catch (const rt::Error& direct) {
            modAppTrace::GlobalTrace(proc.source(), QStringLiteral("Error %1 calling CallBindToQuillon directly: %2")
                                                        .arg(direct.number()).arg(direct.description()));
            try {
                // Raised inside the inner try, so a missing Word application ends in the same
                // warning as a failed macro.
                if (!globals().wordApp) rt::raise(91, rt::standardErrorText(91));
                globals().wordApp->Run(QStringLiteral("BindToQuillon"), documentObject);
                modAppTrace::GlobalTrace(proc.source(), QStringLiteral("Successfully called BindToQuillon via Application.Run"));
            } catch (const rt::Error& error) {
                // Leaves the whole sequence: after a failed binding the view is not changed and no
                // key binding file is written.
                return loadWarning(*objDoc, error);
            }
        }
        modAppTrace::GlobalTrace(proc.source(), QStringLiteral("After calling bindkeys."));
        // Logged on its own, so trouble with the window's settings does not keep the key bindings
        // from being written.
        proc.logged([&] {
            auto window = objDoc->ActiveWindow();
            // Leaves only this inner block; the key bindings are still handled.
            if (!window) return;
            window->SetVerticalPercentScrolled(0);
            window->View().Zoom.Percentage = nZoom;
            window->SetDisplayHorizontalScrollBar(true);
            window->SetDisplayVerticalScrollBar(true);
            // View type 1 is Word's normal view.
            window->View().Type = 1;
            window->View().WrapToWindow = false;
        });
        if (!m_keyBindingsWritten) {
            // Set before the write, so a write that fails is not tried again until the next
            // OnConnection.
            m_keyBindingsWritten = true;
            WriteKeyBindingXML(templatePath);
        }
    });
}

void QuillonConnector::SetPreventedActions(std::set<QString> keys) {
    Procedure proc(addinContext(), QStringLiteral("QuillonConnector.PreventedActions"));
    proc.inner([&] {
        if (!m_doc) rt::raise(91, rt::standardErrorText(91));
        m_doc->SetPreventedActions(std::move(keys));
    });
}

std::shared_ptr<cQuillon> QuillonConnector::CurrentQNMTTranscriptionObject() const {
    return m_doc ? m_doc->CurrentTranscription() : nullptr;
}

// Does nothing without a document, and the value is not kept for a later one, unlike the version.
void QuillonConnector::SetPedalBounceBack(double seconds) {
    Procedure proc(addinContext(), QStringLiteral("QuillonConnector.PedalBounceBack"));
    if (!m_doc) return;
    modAppTrace::GlobalTrace(proc.source(), QStringLiteral("Setting bounceback to %1").arg(seconds));
    m_doc->SetPedalBounceBack(seconds);
}

void QuillonConnector::SetLogHooks(bool on) {
    if (m_doc) m_doc->SetLogHooks(on);
}

void QuillonConnector::AdjustBookmarksOnDocumentLoad(bool bEnabledForMTReview) {
    Procedure proc(addinContext(), QStringLiteral("QuillonConnector.AdjustBookmarksOnDocumentLoad"));
    proc.logged([&] {
        if (!m_doc) rt::raise(91, rt::standardErrorText(91));
        m_doc->AdjustBookmarksOnDocumentLoad(bEnabledForMTReview);
    });
}

qint16 QuillonConnector::NumNorvaneBookmarks(bool bCheckIfVisible) {
    Procedure proc(addinContext(), QStringLiteral("QuillonConnector.NumNorvaneBookmarks"));
    return proc.logged([&] {
        if (!m_doc) rt::raise(91, rt::standardErrorText(91));
        // Capped because the result has 16 bits: a count of 40000 is returned as 32767 and does
        // not turn negative.
        return qint16(qMin<qint32>(m_doc->NumNorvaneBookmarks(bCheckIfVisible), 32767));
    });
}

// Tells whether a document object exists and has a Word document bound to it, and logs which of
// the two is lacking.
bool QuillonConnector::DocObjectsInitialized() {
    const QString source = QStringLiteral("QuillonConnector.DocObjectsInitialized");
    if (!m_doc) {
        modAppTrace::GlobalErrorsLog(source, QStringLiteral("m_objQuillonDoc is uninitialized"), 2);
        // Creates the object for later calls but still reports false, because nothing is bound to
        // the new one yet. The next call gets past this test and is judged by the second.
        newDocument();
        return false;
    }
    if (!m_doc->QuillonDocIsInitialized()) {
        modAppTrace::GlobalErrorsLog(source, QStringLiteral("m_objQuillonDoc.QuillonDoc is uninitialized"), 2);
        return false;
    }
    return true;
}

// Finds the split point and returns it in a record, which is never null. Errors are put into the
// record as a message, so the caller looks there and does not have to catch them.
std::shared_ptr<clsSplitData> QuillonConnector::SplitDictationData(bool bQAMode) {
    Procedure proc(addinContext(), QStringLiteral("QuillonConnector.SplitDictationData"));
    std::shared_ptr<clsSplitData> record;
    try {
        proc.step();
        if (!DocObjectsInitialized()) rt::raise(-1, QStringLiteral("Unable to retrieve data necessary to split this dictation."));
        // Also proves that a session exists, as it raises without one. The calls below depend on
        // that.
        const bool recognized = m_doc->CurrentDocIsRecognized();
        // Choosing a split point by the cursor moves the audio there; a split not made leaves
        // the audio where the user was listening.
        const qint32 heard = recognized ? m_doc->CurrentTranscription()->MilliSecondsPlayed() : 0;
        if (m_doc->AudioPositionOkayForSplit(recognized)) {
            record = m_doc->SplitPositionData(recognized, bQAMode);
        } else {
            // The user has already been told why the position will not do, so the record only says
            // to try again.
            record = std::make_shared<clsSplitData>();
            record->Action = SplitAction::Retry;
        }
        record->DictationIsRecognized = recognized;
        // Puts the audio back for every Retry, be it a refused position or a No to the question.
        // For audio alone the cursor never moved it, so there is nothing to restore.
        if (recognized && record->Action == SplitAction::Retry) m_doc->CurrentTranscription()->SetAudioPosition(heard, true);
    } catch (const rt::Error& error) {
        // A record exists already if the failure came late; its positions are kept and only the
        // message is added.
        if (!record) record = std::make_shared<clsSplitData>();
        record->SetErrorMessage(record->ComposeErrorMessage(error.description(), error.number(), proc.line(), proc.location()));
    }
    return record;
}

// Cuts the document at the split point and then saves it with all its copies. Errors come back in
// objSplitData, so the caller must read its message before going on.
void QuillonConnector::SaveSegment(bool bQAMode, std::shared_ptr<clsSplitData>& objSplitData) {
    Procedure proc(addinContext(), QStringLiteral("QuillonConnector.SaveSegment"));
    try {
        proc.step();
        if (!DocObjectsInitialized())
            rt::raise(-1, QStringLiteral("Unable to retrieve data necessary to save the documents needed to split this dictation."));
        if (!objSplitData) rt::raise(91, rt::standardErrorText(91));
        m_doc->SaveSegment(bQAMode, *objSplitData);
        proc.step();
        // The segment is stored in the native format so far. This full save makes the RTF and text
        // copies from the shortened document.
        m_doc->SaveQuillonDoc(false);
    } catch (const rt::Error& error) {
        modAppTrace::GlobalErrorsLog(proc.source(), QStringLiteral("Error %1: %2.\r\nthe error occurred at line %3")
                                                        .arg(error.number()).arg(error.description()).arg(proc.line()), 2);
        // A caller that passed null still needs a place for the message, which is why the pointer
        // itself is taken by reference.
        if (!objSplitData) objSplitData = std::make_shared<clsSplitData>();
        objSplitData->SetErrorMessage(
            objSplitData->ComposeErrorMessage(error.description(), error.number(), proc.line(), proc.location()));
    }
}

// Failures are reported here and not passed on, while PositionAudio below lets them go up to its
// caller.
void QuillonConnector::InsertSplitPendingNode(clsSplitData& objSplitData, bool bPotentialPend) {
    Procedure proc(addinContext(), QStringLiteral("QuillonConnector.InsertSplitPendingNode"));
    proc.topLevel([&] {
        if (!DocObjectsInitialized())
            rt::raise(-1, QStringLiteral("Unable to retrieve data necessary to write pending note at the position where this document was split."));
        m_doc->InsertSplitPendingNode(objSplitData, bPotentialPend);
    });
}

void QuillonConnector::PositionAudio(qint32 lStartOffset, qint32 lEndOffset) {
    Procedure proc(addinContext(), QStringLiteral("QuillonConnector.PositionAudio"));
    proc.inner([&] {
        if (!DocObjectsInitialized()) rt::raise(-1, QStringLiteral("Unable to access data necessary to position the audio for this document."));
        m_doc->PositionAudio(lStartOffset, lEndOffset);
    });
}

// Creates the hidden window on first use. SetWndProc and SetCBTHook share it, and either may come
// first.
void QuillonConnector::loadFrmSubClass() {
    if (!m_subClassWindow)
        m_subClassWindow = win::CreateWindowEx(0, QStringLiteral("ThunderFormDC"), QStringLiteral("QuillonMT SubClass Window"),
                                               0, {}, 0, win::DefWindowProc);
}

// Connects the hidden window with the document object of this moment and returns the window's
// handle. A document object created later is not known to it until this is called again.
qint32 QuillonConnector::SetWndProc() {
    Procedure proc(addinContext(), QStringLiteral("QuillonConnector.SetWndProc"));
    return proc.logged([&] {
        proc.step();
        loadFrmSubClass();
        addin::SetWndProc(m_subClassWindow, m_doc);
        return qint32(m_subClassWindow);
    });
}

// The hook and the window procedure both depend on the hidden window, so they are given up before
// it is destroyed.
void QuillonConnector::DereferenceWord() {
    Procedure proc(addinContext(), QStringLiteral("QuillonConnector.DereferenceWord"));
    proc.inner([&] {
        ReleaseCBTHook();
        globals().wordApp = nullptr;
        ResetWindowProc();
        if (m_subClassWindow) win::DestroyWindow(m_subClassWindow);
        // With the handle back at 0, loadFrmSubClass can create a new window for the next Word
        // instance.
        m_subClassWindow = 0;
    });
}

// 0 means that no Word application is set.
qint32 QuillonConnector::WordProcessID() const {
    word::Application* app = globals().wordApp;
    return app ? qint32(app->processId()) : 0;
}

}  // namespace addin

namespace addin {

void QuillonConnector::SaveAsAmendedDocument(const QString& sAmendedDocumentID) {
    Procedure proc(addinContext(), QStringLiteral("QuillonConnector.SaveAsAmendedDocument"));
    proc.inner([&] {
        // The refusal text is raised as an error when no Word document is bound. The two methods
        // below use the same check.
        readyDocument(QStringLiteral("Unable to access data necessary to amend this document."))
            .SaveAsAmendedDocument(sAmendedDocumentID);
    });
}

void QuillonConnector::InsertFileAtCursor(const QString& sFileToInsert) {
    Procedure proc(addinContext(), QStringLiteral("QuillonConnector.InsertFileAtCursor"));
    // Reported here, at the top, while InsertAmendment passes its errors to the caller.
    proc.topLevel([&] {
        readyDocument(QStringLiteral("Unable to access data necessary to amend this document.")).InsertFileAtCursor(sFileToInsert);
    });
}

void QuillonConnector::InsertAmendment(const QString& sFileToInsert) {
    Procedure proc(addinContext(), QStringLiteral("QuillonConnector.InsertAmendment"));
    proc.inner([&] {
        readyDocument(QStringLiteral("Unable to access data necessary to amend this document.")).InsertAmendment(sFileToInsert);
    });
}

void QuillonConnector::SetTemplateRequestInfo(const QString& sTranscriptionist, const http::MaskedSecret& sPassword) {
    Procedure proc(addinContext(), QStringLiteral("QuillonConnector.SetTemplateRequestInfo"));
    proc.inner([&] {
        // A missing document is told in a message box and raises nothing, so the editor carries on
        // without template insertion.
        if (m_doc) return m_doc->SetTemplateRequestInfo(sTranscriptionist, sPassword);
        QString text = QStringLiteral("Unable to initialize data for inserting templates.  This feature will be "
                                      "disabled for the rest of this session.");
        modAppTrace::ErrMsgBox(text);
    });
}

// False while the current thread has a modal window open.
bool QuillonConnector::CanBePaused() const {
    Procedure proc(addinContext(), QStringLiteral("QuillonConnector.CanBePaused"));
    return proc.inner([] { return !ModWindowUtils::CurrentThreadContainsModalWindows(); });
}

void QuillonConnector::HideAllWindows(bool bHide) {
    Procedure proc(addinContext(), QStringLiteral("QuillonConnector.HideAllWindows"));
    proc.inner([&] { requireDocument().HideAllWindows(bHide); });
}

// Works on the Word document passed in, so it needs m_doc to exist but does not ask whether that
// object is bound to a document of its own.
void QuillonConnector::RemoveTextSegment(word::Document& objDoc, qint32 lSegmentRangeStart, qint32 lSegmentRangeEnd) {
    Procedure proc(addinContext(), QStringLiteral("QuillonConnector.RemoveTextSegment"));
    proc.inner([&] {
        if (!m_doc) rt::raise(-1, QStringLiteral("Unable to access data necessary to remove text from this document."));
        m_doc->RemoveTextSegment(objDoc, lSegmentRangeStart, lSegmentRangeEnd);
    });
}

bool QuillonConnector::HighlightStartToAudioPos(qint32 lAudioPos) {
    Procedure proc(addinContext(), QStringLiteral("QuillonConnector.HighlightStartToAudioPos"));
    return proc.logged([&] {
        if (DocObjectsInitialized()) return m_doc->HighlightStartToAudioPos(lAudioPos);
        // Not being ready is logged and answered with false; no error is raised.
        modAppTrace::GlobalErrorsLog(proc.source(), QStringLiteral("Unable to access objects necessary to remove split text"), 2);
        return false;
    });
}

void QuillonConnector::ToggleDisplayedBookmarks(const QStringList& bookmarks, bool Show) {
    Procedure proc(addinContext(), QStringLiteral("QuillonConnector.ToggleDisplayedBookmarks"));
    proc.logged([&] { requireDocument().ToggleDisplayedBookmarks(bookmarks, Show); });
}

void QuillonConnector::SelectBookmark(const QString& bookmarkName) {
    Procedure proc(addinContext(), QStringLiteral("QuillonConnector.SelectBookmark"));
    proc.logged([&] { requireDocument().SelectBookmark(bookmarkName); });
}

void QuillonConnector::AdjustBookmarkRange(word::Range& bkmkRange) {
    Procedure proc(addinContext(), QStringLiteral("QuillonConnector.AdjustBookmarkRange"));
    // Needs no document object, since the range given is all it works on.
    proc.logged([&] { addin::AdjustBookmarkRange(bkmkRange); });
}

QString QuillonConnector::GetSelectedBookmarkName() {
    Procedure proc(addinContext(), QStringLiteral("QuillonConnector.GetSelectedBookmarkName"));
    return proc.inner([&] { return requireDocument().GetSelectedBookmarkName(); });
}

void QuillonConnector::SetCBTHook(bool bExternalWordInstance) {
    Procedure proc(addinContext(), QStringLiteral("QuillonConnector.SetCBTHook"));
    proc.logged([&] {
        proc.step();
        // Gives up an earlier hook first, so repeated calls leave one hook in place.
        ReleaseCBTHook();
        m_cbtHook = std::make_shared<QNMTCBTHook::clsCBTHook>();
        // The hook watches modal windows with the add-in's hidden form as their parent.
        loadFrmSubClass();
        m_cbtHook->Init(modAppTrace::QuillonLogRoot(), bExternalWordInstance ? QStringLiteral("Winword Instance Outside of Quillon")
                                                                             : QStringLiteral("Winword"));
        proc.step();
        // Set only after Init has received the log folder and the name for this Word instance, and
        // with a window that loadFrmSubClass has made sure of.
        m_cbtHook->SetHook(m_subClassWindow);
    });
}

// Does nothing when no hook is set, so it can be called repeatedly, as SetCBTHook and
// DereferenceWord do. The hook is released before its object is dropped.
void QuillonConnector::ReleaseCBTHook() {
    if (!m_cbtHook) return;
    m_cbtHook->ReleaseHook();
    m_cbtHook.reset();
}

// The state is kept in the hook alone: set without a hook it is lost, and a hook made later does
// not learn of it.
void QuillonConnector::SetInSpecialAction(bool on) {
    if (m_cbtHook) m_cbtHook->setInSpecialAction(on);
}

}  // namespace addin
