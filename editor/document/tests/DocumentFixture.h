/*
 * Builds the surroundings in which the document object runs in the tests and shows what it did
 * there. SetUp starts a word application, gives it a framer and embeds a blank document; editCall
 * then fires the state manager's event, on which the document prepares the record, opens the file
 * through the framer and sets up an add-in session. The fakes note calls as strings and answer
 * from plain fields, which a test changes before the load or close that reads them. Framer and
 * state reach the document as pointers, so they must stay alive while it uses them.
 */
#pragma once
// The document object on the word stand-in with the real add-in (its transcription
// sessions recording fakes), a framer over the stand-in, a scripted state manager and
// recording fakes of the main window, work flow, dialog controller and session settings.
#include "addin/QuillonConnector.h"
#include "addin/tests/FakeSession.h"
#include "editor/word/tests/WordFakes.h"
#include "components/QNMTDocState/clsQNMTDocStateVars.h"
#include "editor/document/Framer.h"
#include "editor/document/StateManager.h"
#include "editor/document/clsDocument.h"
#include "platform/prompt/Prompt.h"
#include "platform/win/Windows.h"
#include "platform/word/Application.h"
#include "platform/word/Macros.h"
#include "shared/trace/Context.h"
#include "shared/trace/modAppTrace.h"
#include "tests/support/TempFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

// A framer without a window of its own: it holds at most one document, opened or added in the
// application it was given.
struct TestFramer : editor::Framer {
    // A reference, so the framer cannot be pointed at another application later.
    word::Application& app;
    word::DocumentPtr active;
    bool visible = true;
    qint32 top = 0;
    // Number of CreateNew calls that will still fail: with 1 the first call raises an error and
    // the next adds a document.
    qint32 createFailures = 0;
    // Runs after the document has opened and become active. A test can change the document here,
    // such as protecting it, or raise an error to make the open fail late; active then still
    // points to the document.
    std::function<void(const word::DocumentPtr&)> onOpen;
    explicit TestFramer(word::Application& a) : app(a) {}

    void CreateNew(const QString&) override {
        if (createFailures > 0) {
            --createFailures;
            rt::raise(429, "ActiveX component can't create object");
        }
        active = app.Documents().Add();
    }
    void Open(const QString& document, const QString&) override {
        active = app.Documents().Open(document);
        if (onOpen) onOpen(active);
    }
    word::DocumentPtr ActiveDocument() const override { return active; }
    void Close() override {
        // active is emptied before the document closes, so a second Close finds null and does
        // nothing.
        if (auto doc = std::exchange(active, nullptr)) doc->Close();
    }
    void SetFocus() override {}
    void Activate() override {}
    bool Visible() const override { return visible; }
    void SetVisible(bool v) override { visible = v; }
    qint32 Top() const override { return top; }
    void SetTop(qint32 t) override { top = t; }
};

// Answers the document's questions from fields and notes calls as text, with booleans as 0 or 1:
// loading Local_124.doc with holdNote false leaves "Prepare 124 0".
struct ScriptedState : editor::StateManager {
    clsQNMTDocStateVars vars;
    QStringList calls;
    QString refusal;   // what PrepareUtteranceObjectForLoading answers, when not empty
    qint16 zoom = 100;
    // Counts the stores themselves, which reveals a needless store of the same value that zoom
    // alone would hide.
    int zoomStores = 0;
    QString downloads;
    // What IsVersionGraded answers. It is independent of the flag on record.
    bool graded = false;
    // The same object is returned whatever id is loaded, so a test that depends on the utterance
    // id sets it here.
    std::shared_ptr<ReqServer::clsUtteranceObject> record = std::make_shared<ReqServer::clsUtteranceObject>();
    qint32 startOffset = 0, endOffset = 0;

    clsQNMTDocStateVars* DocStateVars() override { return &vars; }
    bool PrepareUtteranceObjectForLoading(const QString& id, QString& details, bool holdNote) override {
        calls << QString("Prepare %1 %2").arg(id).arg(holdNote);
        // The id is noted for a refused dictation too, before the answer is given.
        vars.setCurrentlyEditedUtterance(id);
        details = refusal;
        return refusal.isEmpty();
    }
    void RefreshDocStateVars() override { calls << "RefreshDocStateVars"; }
    bool BatchSpellCheckBeforeUpload() const override { return true; }
    std::shared_ptr<ReqServer::clsUtteranceObject> CurrentUtteranceObject() override { return record; }
    bool isSplitDictationAllowed() const override { return true; }
    bool isLinkDictationAllowed() const override { return false; }
    bool mtReviewPermission = false;
    bool HasMTReviewSGPermission() const override { return mtReviewPermission; }
    bool EnabledForMTReview() const override { return false; }
    bool RetrievedOriginalWordOptions() const override { return false; }
    void SetRetrievedOriginalWordOptions(bool) override {}
    void SetWordWrapToWindow(bool) override {}
    bool WordSmartQuotes() const override { return false; }
    void SetWordSmartQuotes(bool) override {}
    qint16 WordAutoRecoverInterval() const override { return 0; }
    void SetWordAutoRecoverInterval(qint16) override {}
    bool StoreRSIDOnSave() const override { return false; }
    void SetStoreRSIDOnSave(bool) override {}
    QString Transcriptionist() const override { return "mt_lee"; }
    bool CheckSpellingAsYouType() const override { return false; }
    bool AllowAutoFormattedBulletLists() const override { return true; }
    bool AllowAutoFormattedNumberLists() const override { return true; }
    qint32 MaxTableLineLength() const override { return 80; }
    bool DoTableFormatting() const override { return false; }
    bool InsertOneSpaceAfterPeriod() const override { return false; }
    bool IsVersionGraded() const override { return graded; }
    QString reviewer = "qa_smith", uploader = "mt_jones", version = "1";
    QString CurrentDictationReviewerLogin() const override { return reviewer; }
    QString DocumentUploadLogin() const override { return uploader; }
    QString DocumentVersion() const override { return version; }
    void RDREndView(const std::shared_ptr<ReqServer::clsUtteranceObject>& r) override {
        // Compares pointers, so 1 means that this very record was passed and 0 that it was another
        // or none.
        calls << QString("RDREndView %1").arg(r == record);
    }
    QString location = "Main Street";
    WorkQueueModeType mode = WorkQueueModeType::Normal;
    QString institution = "12", locationId = "3";
    qint32 ownerType = 1;
    bool continueUpload = false;
    QString CurrentLocation() const override { return location; }
    WorkQueueModeType WorkQueueMode() const override { return mode; }
    QString InstitutionID() const override { return institution; }
    QString LocationID() const override { return locationId; }
    qint32 AssignPendedDictationOwnerType() const override { return ownerType; }
    void XPLMUploadPrompt(const QString& id, bool& go) override {
        calls << "XPLMUploadPrompt " + id;
        // The answer goes back through the reference, overwriting whatever the caller had put
        // there; by default it is false.
        go = continueUpload;
    }
    qint16 WordZoom() const override { return zoom; }
    void SetWordZoom(qint16 z) override {
        zoom = z;
        ++zoomStores;
    }
    QString DownloadPath() const override { return downloads; }
    // As the state object's: with no current dictation, no version is graded.
    void ClearCurrentUtterance() override {
        calls << "ClearCurrentUtterance";
        graded = false;
    }
    void SetPreviousAudioVolume(qint16 v) override { calls << QString("PreviousAudioVolume %1").arg(v); }
    void RecordClose(qint16 s) override { calls << QString("RecordClose %1").arg(s); }
    void SetContainsGraphicsFlag(bool g) override { calls << QString("ContainsGraphics %1").arg(g); }
    // Both offsets are 0 unless a test sets them. A start above 0 stands for a later segment of a
    // split dictation, whose earlier text may be cut at the load.
    void GetCurrentUtteranceAudioOffsets(qint32& s, qint32& e) override { s = startOffset; e = endOffset; }
    void ResetProductivityLog() override { calls << "ResetProductivityLog"; }
    void RecordOpen() override { calls << "RecordOpen"; }
};

// Stands for the main window. Calls that a test may look for go to the list; other methods do
// nothing or keep a value for a getter or a test to read.
struct FakeHost : editor::DocumentHost {
    QStringList calls;
    // Both StartProgressStatus and StopProgressStatus write status, so after a load it holds the
    // later text, such as "Loaded: Local_124.doc".
    QString caption, status;
    bool hideLabel = false;
    bool canTerminateWord = true;
    // Made and destroyed by the fixture; the document gets it through CommandWindow as a 32-bit
    // number.
    win::HWND commandWindow = 0;
    std::vector<win::UINT> posted;
    qint32 addinWindow = 0;

    void LockWord() override {}
    void UnlockWord() override { calls << "UnlockWord"; }
    void SetAddinMessageHwnd(qint32 h) override { addinWindow = h; }
    qint32 CommandWindow() const override { return qint32(commandWindow); }
    qint32 docFocus = 0;
    void SetFocusOnDoc() override { ++docFocus; }
    editor::WordOptionsState* stateMain = nullptr;
    editor::WordOptionsState* StateMain() override { return stateMain; }
    void PendCurrentDictation(const QString& m, bool) override { calls << "Pend " + m; }
    void ShowFormModally(forms::Form&) override {}
    bool HaveAccessToVBAProjects() override { return true; }
    void SetStopRecordingButtonVisible(bool) override {}
    void EnableButton(qint32, bool) override {}
    void ShowLongError(const QString&) override {}
    QMap<qint16, QString> fields;
    // An id without an entry gives an empty string and adds nothing to the map.
    QString CurrentFieldValue(qint16 id) override { return fields.value(id); }
    qint32 hWnd() const override { return 0; }
    qint32 Left() const override { return 0; }
    qint32 Top() const override { return 100; }
    qint32 Width() const override { return 12000; }
    qint32 Height() const override { return 9000; }
    void SetCaption(const QString& c) override { caption = c; }
    void Refresh() override {}
    void SuppressFramerActivationLogging(bool) override {}
    void StartProgressStatus(const QString& t) override { status = t; }
    void StopProgressStatus(const QString& t) override { status = t; }
    void SetDummyTabStop(bool) override {}
    bool HideLabelVisible() const override { return hideLabel; }
    void SetHideLabelVisible(bool v) override { hideLabel = v; }
    void SetToolbarVisible(bool) override {}
    void SetToolVisible(qint32 tool, bool v) override { calls << QString("Tool %1 %2").arg(tool).arg(v); }
    void ShowSplitLabel(bool show, qint32 s, qint32 e) override { calls << QString("SplitLabel %1 %2 %3").arg(show).arg(s).arg(e); }
    void SetJustLoadedDoc(bool) override {}
    void ResetAudioProgressDisplayed(bool) override {}
    void SetupAudioProgress(const std::shared_ptr<addin::cQuillon>&, qint16) override { calls << "SetupAudioProgress"; }
    void TearDownAudioProgress() override { calls << "TearDownAudioProgress"; }
    // Written by two of the Reset calls and read back by the Displayed getters, so the document
    // sees panel and form as it last set them.
    bool panel = false, form = false;
    void ResetMTInstructionsCtlDisplayed(bool v) override { panel = v; calls << QString("Panel %1").arg(v); }
    void ResetMTInstructionsIconDisplayed(bool v) override { calls << QString("Icon %1").arg(v); }
    void ResetMTInstructionsNewIconDisplayed(bool v) override { calls << QString("NewIcon %1").arg(v); }
    void ResetMTInstructionsFrmDisplayed(bool v) override { form = v; calls << QString("Form %1").arg(v); }
    bool MTInstructionCtlDisplayed() const override { return panel; }
    bool MTInstructionFrmDisplayed() const override { return form; }
    void SetPanelInstruction(bool isNew, const QString& text) override { calls << QString("Instruction %1 %2").arg(isNew).arg(text); }
    void ShowInstructionsForm(const QString& caption, const QString& text) override { calls << caption + ": " + text; }
    // Records the request and answers from canTerminateWord. The application is left running, so a
    // repeated CreateNew works in the same one.
    bool TerminateLastInstanceOfWord() override { calls << "TerminateLastInstanceOfWord"; return canTerminateWord; }
    bool ClearNewContactForm() override { return false; }
    // The folder is dropped here and in InitAutoSave, which keeps the temporary path out of the
    // expected strings.
    void InitializeHeaderInstance(const QString& f) override { calls << "Header " + QFileInfo(f).fileName(); }
    void InitAutoSave(const QString& f, qint32 m) override { calls << QString("InitAutoSave %1 %2").arg(QFileInfo(f).fileName()).arg(m); }
    void StopAutoSave() override {}
};

struct FakeQueue : editor::WorkFlow {
    QStringList calls;
    void SetBusy(bool b) override { calls << QString("Busy %1").arg(b); }
    // Loads nothing, so a test sees the request for the next dictation without a second load
    // mixing into its results.
    void GetNext(bool f) override { calls << QString("GetNext %1").arg(f); }
    QString DictationRequestedAt() const override { return "2026-12-19 06:00"; }
};

struct FakeDialogs : editor::DialogController {
    QStringList calls;
    void HideDuringLoad() override {}
    void ResetAfterLoad() override {}
    // The framer is placed by this height: after a load its top is 1200 as well.
    qint32 GetCurrentDialogHeight() override { return 1200; }
    void InitV10ReviewDisplay() override { calls << "InitV10ReviewDisplay"; }
    void InitV9ReviewDisplay() override { calls << "InitV9ReviewDisplay"; }
    // The third argument is left out of the entry, so "ShowDialog 0 1" says nothing about the text
    // passed.
    void ShowDialog(qint32 t, bool enabled, const QString&) override { calls << QString("ShowDialog %1 %2").arg(t).arg(enabled); }
    void LoadPendingReasonXML(bool split) override { calls << QString("LoadPendingReasonXML %1").arg(split); }
    void LoadMTReviewXML() override { calls << "LoadMTReviewXML"; }
    void LoadQAReviewXML() override { calls << "LoadQAReviewXML"; }
    void SavePendingReasonXML() override { calls << "SavePendingReasonXML"; }
    void SaveMTReviewXML() override { calls << "SaveMTReviewXML"; }
    void SaveQAReviewXML() override { calls << "SaveQAReviewXML"; }
};

// Members are destroyed in reverse order, so their order matters: the framer goes before the
// application it refers to, the document before the services and fakes, and the prompt override
// before the script it uses.
struct DocumentFixture : ::testing::Test {
    testsupport::TempFolder temp;
    prompt::Scripted prompts;
    prompt::ServiceOverride scripted{prompts};
    std::vector<std::shared_ptr<FakeSession>> sessions;
    // Given to a session when it is made, so it has to be set before the load whose add-in set-up
    // should fail.
    QString sessionError;
    std::unique_ptr<word::Application> app;
    std::unique_ptr<TestFramer> framer;
    ScriptedState state;
    FakeHost host;
    FakeQueue queue;
    FakeDialogs dialogs;
    FakeSettings settings;
    // Arguments of the restart callback in the order pid, user, restart, exit. The callback notes
    // them and ends nothing.
    std::vector<std::tuple<qint32, bool, bool, bool>> restarts;
    editor::DocumentServices services{host, queue, dialogs, settings};
    std::unique_ptr<editor::clsDocument> document;
    QString downloads;

    void SetUp() override {
        // Comes first, so that whatever the following steps trace goes to the temporary folder.
        useTestLogs(temp.path());
        word::registerMacro("BindToQuillon", [](const QVariantList&) { return QVariant(); });
        addin::RegisterAddIn();
        // The factory reads sessionError when it is called, not when it is installed. The list
        // shares ownership, so a test can still inspect a session after the add-in has let go of
        // it.
        addin::setSessionFactory([this] {
            sessions.push_back(std::make_shared<FakeSession>());
            sessions.back()->setupError = sessionError;
            return sessions.back();
        });
        downloads = temp.file("Downloads");
        QDir().mkpath(downloads);
        state.downloads = downloads;
        // The window procedure notes WM_USER + 1 and passes all messages on. Posted messages
        // arrive when the event loop runs, so a test calls processEvents before it reads posted.
        host.commandWindow = win::CreateWindowEx(0, "ThunderFormDC", "frmSubClass", 0, {}, 0,
                                                 [this](win::HWND h, win::UINT m, win::WPARAM w, win::LPARAM l) {
                                                     if (m == win::WM_USER + 1) posted.push_back(m);
                                                     return win::DefWindowProc(h, m, w, l);
                                                 });
        app = std::make_unique<word::Application>();
        app->Start();
        framer = std::make_unique<TestFramer>(*app);
        services.callTerminateQuillon = [this](qint32& pid, bool user, bool restart, bool exit) {
            restarts.emplace_back(pid, user, restart, exit);
        };
        document = std::make_unique<editor::clsDocument>(services);
        document->Init(framer.get(), &state, "Placeholder");
        // Tests start with a blank document in the framer and no dictation loaded. A failure here
        // skips the test body, but TearDown still runs.
        ASSERT_TRUE(document->EmbedNewDoc(false));
    }
    void TearDown() override {
        // A test may have torn the document down itself, which leaves no word object, so both
        // pointers are checked first.
        if (document->WordAppObject() && document->WordAppObject()->Addin())
            document->WordAppObject()->Addin()->DereferenceWord();
        // Goes while the command window, framer, application and fakes it works with are still
        // there.
        document.reset();
        win::DestroyWindow(host.commandWindow);
        // The lambda holds this fixture, so a factory left in place could be called by a later
        // test after the fixture is gone.
        addin::setSessionFactory({});
        word::unregisterMacro("BindToQuillon");
    }
    std::vector<win::UINT> posted;

    QString download(const QString& name) const { return downloads + "/" + name; }
    // A dictation document or template on disk with the text given.
    // The text as typed by `trackedBy` with its changes tracked, where one is named.
    void writeDocument(const QString& name, const QString& text, const QString& trackedBy = {}) {
        // A separate application writes the file and quits, so the one under test has not had the
        // document open.
        word::Application writer;
        auto doc = writer.Documents().Add();
        if (!trackedBy.isEmpty()) {
            writer.SetUserName(trackedBy);
            // Name and tracking must be in place before the insertion, or the text would not
            // become a revision of that user.
            doc->SetTrackRevisions(true);
        }
        doc->Range(0, 0)->InsertBefore(text);
        // RTF whatever the extension, for .tem templates too. Plain text stays readable in the
        // bytes of such a file.
        doc->SaveAs(download(name), word::SaveFormat::Rtf);
        doc->Close();
        writer.Quit();
    }
    // The flag is passed on as given and not checked against the disk: true with a missing file is
    // how the tests produce a failed open, and false starts a new dictation.
    void editCall(const QString& name, bool exists) {
        QString file = download(name);
        state.EditCall.fire(file, exists);
    }
    // Includes the closing paragraph mark, so an empty document gives "\r" and not an empty
    // string.
    QString text() const { return document->CurrentDoc()->Range()->Text(); }
    // Texts in the order shown; tests join them into failure messages, where an unexpected prompt
    // can then be read.
    QStringList shownTexts() const {
        QStringList texts;
        for (const auto& s : prompts.shown()) texts << s.text;
        return texts;
    }
};
