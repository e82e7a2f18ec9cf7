#pragma once
// The work flow with recording neighbours: every call on the state object, the document, the
// main window and the dialog area lands in one ordered list of calls.
#include "editor/commands/modContainerWndProc.h"
#include "editor/tests/EditorTestContext.h"
#include "editor/workflow/clsQueue.h"
#include "platform/win/KernelObjects.h"
#include "platform/win/Windows.h"

#include <QCoreApplication>
#include <QDirIterator>
#include <QFileInfo>
#include <deque>

namespace queuetest {

using editor::QueueState;

// Recorded calls spell booleans as words, so an expected entry reads "UploadSplitFile
// Local_1234.doc true". Another spelling here would break the tests that compare such strings.
inline QString tf(bool value) { return value ? QStringLiteral("true") : QStringLiteral("false"); }

struct Calls {
    QStringList list;
    void add(const QString& call) { list << call; }
    bool has(const QString& call) const { return list.contains(call); }
    // Gives the first occurrence, or -1 for a call that was not made. As -1 sorts before every
    // real position, a check that one call precedes another also needs has() for the earlier one.
    qsizetype at(const QString& call) const { return list.indexOf(call); }
};

// Stands in for the state object. Methods that matter for order write an entry, and queries return
// the public fields below, which a test may change at any time, even from within a hook.
class FakeState : public QueueState {
public:
    // The record has id 4711, while CurrentlyEditedUtterance, OriginalIDOfCurrentUtterance and the
    // default document path use 1234. An entry therefore shows from which source the queue took an
    // id.
    explicit FakeState(Calls& calls) : calls(calls) {
        record = std::make_shared<ReqServer::clsUtteranceObject>();
        record->SetUtteranceID(4711);
        record->SetlocationID(12);
        record->SetisSplitDictationAllowed(true);
    }
    // Hands out the queued names from the front, one for each call. An exhausted list gives an
    // empty name, which is also the default, so a test that wants a next file must push one first.
    QString sfnNextFileToEdit() override {
        calls.add("sfnNextFileToEdit");
        if (nextFiles.empty()) return {};
        const QString next = nextFiles.front();
        nextFiles.pop_front();
        return next;
    }
    void RapidCacheRefreshRequest() override { calls.add("RapidCacheRefreshRequest"); }
    bool UserStoppedDownloads() const override { return stoppedDownloads; }
    bool NeedToConstructRDRWorkqueue(bool) override { return needRDRQueue; }
    // The two unnamed strings are left out of the entry, so a test cannot check them through the
    // list.
    void UnlockSingleDictation(const QString& id, qint32 location, const QString&, const QString&, bool getNext) override {
        calls.add(QStringLiteral("Unlock %1 %2 %3").arg(id).arg(location).arg(tf(getNext)));
    }
    // Queue and test share this one object: a change made through state.record, such as forbidding
    // the split, is seen at the queue's next look.
    std::shared_ptr<ReqServer::clsUtteranceObject> CurrentUtteranceObject() override { return record; }
    WorkQueueModeType WorkQueueMode() const override { return mode; }
    QString Transcriptionist() const override { return "jdoe"; }
    bool BatchSpellCheckBeforeUpload() const override { return false; }
    qint32 PromptViewHeaderOnUpload() const override { return promptViewHeader; }
    void HandlingUpload(bool handling) override { calls.add(QStringLiteral("HandlingUpload %1").arg(tf(handling))); }
    void PendCurrentDictation(const QString& message, bool potential) override {
        calls.add(QStringLiteral("Pend %1|%2").arg(message, tf(potential)));
    }
    void ClearAmendmentFlag() override { calls.add("ClearAmendmentFlag"); }
    void RemoveOriginals() override { calls.add("RemoveOriginals"); }
    void MarkCurrentDictationAsUploadPending(bool unmark) override {
        calls.add(QStringLiteral("MarkUploadPending %1").arg(tf(unmark)));
    }
    void ClearCurrentUtterance() override { calls.add("ClearCurrentUtterance"); }
    // The entry is written before the hook runs, so calls the hook causes come after the upload in
    // the list.
    void UploadSingleFile(const QString& file, bool refresh) override {
        calls.add(QStringLiteral("UploadSingleFile %1 %2").arg(file, tf(refresh)));
        // An empty std::function throws when called, hence the test before the call; a test
        // without a hook needs no setup.
        if (onUpload) onUpload(file);
    }
    void PostCreateDictation() override { calls.add("PostCreateDictation"); }
    qint32 ShowQueue(bool) override { return 0; }
    void SetRequestedHighPriorityDownload(bool value) override {
        calls.add(QStringLiteral("RequestedHighPriorityDownload %1").arg(tf(value)));
    }
    void TryToGetHighPriorityDictation() override { calls.add("TryToGetHighPriorityDictation"); }
    // Only the start can be chosen; the end is zero in all tests.
    void CurrentAudioOffsets(qint32& start, qint32& end) override {
        start = startOffset;
        end = 0;
    }
    QString OriginalIDOfCurrentUtterance() override { return "1234"; }
    QString CurrentlyEditedUtterance() const override { return "1234"; }
    // Zero until a test sets it. The split tests set 5678, which plays the part of the server's
    // reply with the id of the next segment.
    qint32 NextSegmentID() const override { return nextSegmentID; }
    // The hook runs before the return, so a test can have the reply arrive, or the split gate
    // taken, while the request is still being posted. The result is read after the hook, which may
    // therefore change postSplitAccepted too.
    bool PostSplitDictationRequest(qint32 end, qint32 begin, qint32 id, bool sync, bool upload) override {
        calls.add(QStringLiteral("PostSplit %1 %2 %3 %4 %5").arg(end).arg(begin).arg(id).arg(tf(sync), tf(upload)));
        if (onPostSplit) onPostSplit();
        return postSplitAccepted;
    }
    void CancelSplitRequest(const QString& name) override { calls.add("CancelSplitRequest " + name); }
    void UploadSplitFile(const QString& name, bool potential) override {
        calls.add(QStringLiteral("UploadSplitFile %1 %2").arg(name, tf(potential)));
    }
    // Lets the upload go on without a question, so no prompt is used up here.
    void XPLMUploadPrompt(const QString&, bool& go) override { go = true; }
    void UpdatePendForPendingReasons(bool open) override { calls.add(QStringLiteral("PendForPendingReasons %1").arg(tf(open))); }

    // Held by reference, so the list must be built before this object and outlive it.
    Calls& calls;
    std::shared_ptr<ReqServer::clsUtteranceObject> record;
    std::deque<QString> nextFiles;
    bool stoppedDownloads = false, needRDRQueue = false, postSplitAccepted = true;
    // FakeSettings has a mode of its own, and the two are not linked. A test of another mode sets
    // both if they are to agree.
    WorkQueueModeType mode = WorkQueueModeType::Normal;
    qint32 promptViewHeader = 0, startOffset = 0, nextSegmentID = 0;
    std::function<void(const QString&)> onUpload;
    std::function<void()> onPostSplit;
};

// Supplies the audio and split data that the queue fetches through the document's Addin().
class FakeConnector : public editor::QueueConnector {
public:
    explicit FakeConnector(Calls& calls) : calls(calls) {}
    // Reports the percentage and whether anything was heard at all: 100 gives true, 0 gives false.
    bool ListenedToAudio(qint32& percent) override {
        percent = percentListened;
        return percentListened > 0;
    }
    // Returns the same object at each call, so values a test writes into splitData beforehand are
    // the ones the queue works with.
    std::shared_ptr<clsSplitData> SplitDictationData(bool) override { return splitData; }
    // Records the call and leaves the split data as it is, so the offsets a test has set still
    // hold afterwards.
    void SaveSegment(bool, std::shared_ptr<clsSplitData>&) override { calls.add("SaveSegment"); }
    void InsertSplitPendingNode(clsSplitData&, bool potential) override {
        calls.add(QStringLiteral("InsertSplitPendingNode %1").arg(tf(potential)));
    }
    Calls& calls;
    qint32 percentListened = 100;
    std::shared_ptr<clsSplitData> splitData = std::make_shared<clsSplitData>();
};

// Keeps just enough state to act like an open document: loaded follows imports, retrievals and
// closes, and docPath feeds the name queries.
class FakeDocument : public editor::QueueDocument {
public:
    FakeDocument(Calls& calls, FakeConnector& connector) : calls(calls), connector(connector) {}
    bool QuillonDocumentLoaded() const override { return loaded; }
    void CloseHeadlinesFile() override {}
    void SetUnlockAndClose(bool value) override { calls.add(QStringLiteral("UnlockAndClose %1").arg(tf(value))); }
    // Takes over the path as well, so the name queries answer for the new segment from here on.
    void ImportNew(const QString& file, bool split) override {
        calls.add(QStringLiteral("ImportNew %1 %2").arg(file, tf(split)));
        loaded = true;
        docPath = file;
    }
    // Unlike ImportNew this leaves docPath alone, so the name queries still answer with the
    // earlier path.
    void RetrieveExisting(const QString& file, qint32 start, bool position, bool holdNote, bool split) override {
        calls.add(QStringLiteral("RetrieveExisting %1 %2 %3 %4 %5").arg(file).arg(start).arg(tf(position), tf(holdNote), tf(split)));
        loaded = true;
    }
    void LoadEmptyDocIfNecessary() override { calls.add("LoadEmptyDocIfNecessary"); }
    // The document counts as closed even when the save raises, because loaded is cleared first.
    // With saveFails set the caller gets the error in saveError and no name.
    QString SaveAndCloseQNMTDoc(bool upload, bool save) override {
        calls.add(QStringLiteral("SaveAndClose %1 %2").arg(tf(upload), tf(save)));
        loaded = false;
        if (saveFails) rt::raise(saveError.number(), saveError.description());
        return savedName;
    }
    bool EmbedNewDoc(bool) override {
        calls.add("EmbedNewDoc");
        return true;
    }
    bool CreatedWithoutSystemAudio() const override { return withoutAudio; }
    void SetCreatedWithoutSystemAudio(bool value) override { withoutAudio = value; }
    std::optional<QDateTime> TimeDocWasLoaded() const override { return loadedAt; }
    QString CurQuillonDocName() const override { return docPath; }
    bool ReviewPendingStatus(std::shared_ptr<ReqServer::clsUtteranceObject>&, bool) override { return true; }
    void DetectAndPromptSpellingErrors(bool) override {}
    void LogSpellingErrors(bool) override {}
    void HandleFailedLoad() override { calls.add("HandleFailedLoad"); }
    // The last part of the path: "/downloads/Local_1234.doc" gives "Local_1234.doc".
    QString DocName() const override { return QFileInfo(docPath).fileName(); }
    QString DocPathPlusName() const override { return docPath; }
    void PrepareSplitDocClose() override {}
    void CloseDoc() override {
        calls.add("CloseDoc");
        loaded = false;
    }
    void HideLoadProcess(bool) override {}
    void SetDisableHideLoad(bool) override {}
    void SetIsNewSplitSegmentContainingText(bool) override {}
    // Null until a test opens a Word document and assigns it; the bookmark tests must do so before
    // the queue looks for bookmarks.
    word::DocumentPtr ActiveDocument() const override { return active; }
    editor::QueueConnector* Addin() override { return &connector; }

    Calls& calls;
    FakeConnector& connector;
    bool loaded = false, withoutAudio = false, saveFails = false;
    rt::Error saveError{75, "Path/File access error"};
    // Differs from the name in docPath, so an upload entry shows whether the queue used the name
    // returned by the save or that of the open document.
    QString savedName = "Local_4711.doc";
    QString docPath = "/downloads/Local_1234.doc";
    std::optional<QDateTime> loadedAt;
    word::DocumentPtr active;
};

class FakeHost : public editor::QueueHost {
public:
    explicit FakeHost(Calls& calls) : calls(calls) {}
    qint32 hWnd() const override { return 0; }
    // The queue gets the window as a number. It is zero until the fixture's constructor has made
    // the window, so arrivals have no target before that.
    qint32 CommandWindow() const override { return qint32(window); }
    bool Paused() const override { return paused; }
    void StartProgressStatus(const QString& text) override { calls.add("Status " + text); }
    void StopProgressStatus(const QString& text) override { calls.add("StopStatus " + text); }
    void HideAlertAboutServerFieldUpdate() override {}
    void SetFocusOnDoc() override { calls.add("SetFocusOnDoc"); }
    void SetInstructionStatus(const QString&) override {}
    QString SaveAutoSaveCopy() override {
        calls.add("SaveAutoSaveCopy");
        return fullDiskFolder;
    }
    Calls& calls;
    win::HWND window = 0;
    bool paused = false;
    QString fullDiskFolder;
};

// Writes nothing to the call list; its effects are read from the fields, such as confirmed and
// headerUpdates, which count calls.
class FakeDialogs : public editor::QueueDialogs {
public:
    void SetCheckingUploadStatus(bool value) override { checking = value; }
    bool AskWhetherToUpload() const override { return askUpload; }
    void SetAskWhetherToUpload(bool value) override { askUpload = value; }
    bool AskWhetherToConfirm() const override { return askConfirm; }
    void SetAskWhetherToConfirm(bool value) override { askConfirm = value; }
    bool WaitingForConfirm() override { return waiting; }
    qint32 ShowWaitingForConfirmWarning(const QString&) override { return warningAnswer; }
    qint32 CurrentDialogType() const override { return dialogType; }
    void ShowHeaderDialog() override { dialogType = 1; }
    void ResetAfterCloseDoc() override {}
    bool NewHeaderRequired() override { return newHeader; }
    // Shares one flag with MTInstructionFieldChanged, so the two cannot be made to differ.
    bool ConfirmEnabled() const override { return instructionChanged; }
    bool MTInstructionFieldChanged() const override { return instructionChanged; }
    bool ConfirmValues() override {
        ++confirmed;
        return true;
    }
    bool AskForNewHeader(const QString&) override { return true; }
    QString UploadValuesXML(QString&, QString&, bool&, QString&) override { return "<update/>"; }
    void UpdateHeader(const QString&, const QString&, const QString&) override { ++headerUpdates; }
    bool HeaderWaitingForConfirm() override { return headerWaiting; }
    void SavePendingReasonXML() override {}
    void SaveMTReviewXML() override {}
    // Both review grids answer from gridEmpty, so they are empty or filled together.
    bool MTReviewGridIsEmpty() override { return gridEmpty; }
    bool QAReviewGridIsEmpty() override { return gridEmpty; }
    bool checking = false, askUpload = false, askConfirm = false, waiting = false, newHeader = false,
         headerWaiting = false, gridEmpty = false, instructionChanged = false;
    // Answer 7 is the Windows value for No, so the warning is declined unless a test says
    // otherwise; 6 would be Yes.
    qint32 warningAnswer = 7, dialogType = 0, confirmed = 0, headerUpdates = 0;
};

class FakeSettings : public editor::QueueSettings {
public:
    WorkQueueModeType WorkQueueMode() const override { return mode; }
    qint32 LoginPrivileges() const override { return 0; }
    qint32 QAReviewInterface() const override { return qaInterface; }
    qint32 PendingReasonInterface() const override { return prInterface; }
    bool HideButtonsWithShortCuts() const override { return false; }
    QString TemplateURL() const override { return {}; }
    bool DisplayAudioDialog() const override { return false; }
    bool DisplayInstructionsDialog() const override { return false; }
    bool AutoSave() const override { return false; }
    qint32 MinutesBetweenSaves() const override { return 0; }
    bool XPLMPromptOnUpload() const override { return xplmPrompt; }
    qint32 MtInstructionInterface() const override { return instructionInterface; }
    qint32 DaysInstructionNew() const override { return 0; }
    bool LimitAltNQueue() const override { return limitAltN; }
    bool WorkingOffline() const override { return offline; }
    bool PromptOnUpload() const override { return promptOnUpload; }
    qint16 SecondsToWaitForSplit() const override { return secondsToWait; }
    WorkQueueModeType mode = WorkQueueModeType::Normal;
    // The review files are divided in the split test that sets qaInterface and prInterface to 2;
    // the value 1 here is the starting point for the others.
    qint32 qaInterface = 1, prInterface = 1, instructionInterface = 2;
    bool limitAltN = false, offline = false, promptOnUpload = false, xplmPrompt = false;
    // Tests of the time-out set this to 0, so that the question comes without a real wait.
    qint16 secondsToWait = 5;
};

class QueueFixture : public editortest::EditorTest {
protected:
    // The window must exist before the queue is started, since the host hands out its handle. The
    // window procedure captures this, so the fixture must not move or die while the window lives.
    QueueFixture() {
        logToAppFolder();
        // The command window delivers the arrivals as the dispatcher's rows do.
        host.window = win::CreateWindowEx(0, "ThunderFormDC", "frmSubClass", 0, {}, 0,
                                          [this](win::HWND h, win::UINT m, win::WPARAM w, win::LPARAM l) {
                                              if (m == editor::QNMT_NEXTFILEDOWNLOADED || m == editor::QNMT_NEWDICTATIONCREATED) {
                                                  // Noted before the handler runs, so the arrival is
                                                  // on record even if handling it raises an error.
                                                  posted.push_back(m);
                                                  const QString file = modContainerWndProc::StringPassed(w);
                                                  if (m == editor::QNMT_NEXTFILEDOWNLOADED) queue.HandleNextFileDownloaded(file);
                                                  else queue.HandleNewDictationCreated(file);
                                              }
                                              // Handled messages go on to the default procedure as
                                              // well, and its result is the one returned.
                                              return win::DefWindowProc(h, m, w, l);
                                          });
        queue.Init(&state);
    }
    // The queue is shut down while its window and neighbours still exist. The window goes next,
    // before the members are destroyed, as its procedure uses queue and posted.
    ~QueueFixture() override {
        queue.TearDown();
        win::DestroyWindow(host.window);
    }
    // The posted arrivals delivered.
    void deliver() { QCoreApplication::processEvents(); }

    Calls calls;
    FakeState state{calls};
    FakeConnector connector{calls};
    FakeDocument document{calls, connector};
    FakeHost host{calls};
    FakeDialogs dialogs;
    FakeSettings settings;
    editor::clsQueue queue{editor::QueueServices{host, document, dialogs, settings}};
    std::vector<win::UINT> posted;
};

}  // namespace queuetest
