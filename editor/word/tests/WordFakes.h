/*
 * Stands in for the parts of the editor that the word-processor object talks to, so that it can be
 * tested without a main window or a login. The settings and options answer from plain fields or
 * fixed values, and the host writes down the calls that reach it. Getters read their field at each
 * call, so a test can change an answer after the object has been built. The log helper comes first
 * in a test's setup, because it replaces the editor's log state as a whole.
 */
#pragma once
// Session settings as a test sets them, and the state manager's word-processor options
// kept in memory.
#include "editor/session/EditorContext.h"
#include "dialogarea/SessionSettings.h"
#include "editor/word/WordAppHost.h"
#include "editor/word/WordOptionsState.h"
#include "shared/trace/modAppTrace.h"

#include <QDir>
#include <QStringList>

// The editor's logs in the test's own folder, as the editor sets them up at its start.
inline void useTestLogs(const QString& appFolder) {
    // Held to the end of the function, so the logs are set up within the editor's context.
    const trace::ContextScope editor(editor::editorContext());
    auto& logs = editor::editorContext().appTrace();
    // Clears what an earlier test left; any other field a test needs, such as the module path, has
    // to be set after this call.
    logs = modAppTrace::ModuleState{};
    logs.appPath = appFolder;
    QDir(appFolder).mkpath("Errors");
    modAppTrace::DefaultInitLogs("QuillonMT");
}

// Values with a field can be set per test; the others are fixed, and the template address is
// compared word for word by the add-in event test.
struct FakeSettings : editor::SessionSettings {
    WorkQueueModeType mode = WorkQueueModeType::Normal;
    qint32 privileges = 0, qaInterface = 2, pendingInterface = 2;
    bool autoSave = true;
    WorkQueueModeType WorkQueueMode() const override { return mode; }
    qint32 LoginPrivileges() const override { return privileges; }
    qint32 QAReviewInterface() const override { return qaInterface; }
    qint32 PendingReasonInterface() const override { return pendingInterface; }
    bool HideButtonsWithShortCuts() const override { return true; }
    QString TemplateURL() const override { return "https://templates.example/list"; }
    bool DisplayAudioDialog() const override { return true; }
    bool DisplayInstructionsDialog() const override { return false; }
    bool AutoSave() const override { return autoSave; }
    qint32 MinutesBetweenSaves() const override { return 5; }
    bool xplmPrompt = true;
    bool XPLMPromptOnUpload() const override { return xplmPrompt; }
    qint32 instructionInterface = 1;
    qint32 MtInstructionInterface() const override { return instructionInterface; }
    qint32 DaysInstructionNew() const override { return 7; }
};

struct StoredOptions : editor::WordOptionsState {
    // Starts with the user's options marked as already retrieved; a test of the other case sets
    // retrieved to false first.
    bool retrieved = true, wrap = false, smartQuotes = false, rsid = false;
    qint16 autoRecover = 0;
    bool spellAsYouType = false, bulletLists = false, numberLists = true;
    bool RetrievedOriginalWordOptions() const override { return retrieved; }
    void SetRetrievedOriginalWordOptions(bool v) override { retrieved = v; }
    // There is no getter for this one here, so a test reads the wrap field itself.
    void SetWordWrapToWindow(bool v) override { wrap = v; }
    bool WordSmartQuotes() const override { return smartQuotes; }
    void SetWordSmartQuotes(bool v) override { smartQuotes = v; }
    qint16 WordAutoRecoverInterval() const override { return autoRecover; }
    void SetWordAutoRecoverInterval(qint16 v) override { autoRecover = v; }
    bool StoreRSIDOnSave() const override { return rsid; }
    void SetStoreRSIDOnSave(bool v) override { rsid = v; }
    QString Transcriptionist() const override { return "mt_jones"; }
    bool CheckSpellingAsYouType() const override { return spellAsYouType; }
    bool AllowAutoFormattedBulletLists() const override { return bulletLists; }
    bool AllowAutoFormattedNumberLists() const override { return numberLists; }
    bool EnabledForMTReview() const override { return true; }
    qint32 MaxTableLineLength() const override { return 80; }
    bool DoTableFormatting() const override { return true; }
    bool InsertOneSpaceAfterPeriod() const override { return true; }
};

// The main window's side, recording what reaches it.
struct RecordingHost : editor::WordAppHost {
    // Holds only some of the calls, in order, as text. The add-in's window, pended messages, forms
    // and long errors go to their own fields, so a comparison with the whole list does not see
    // them.
    QStringList calls;
    QStringList pended;
    // Starts at 0, so any other value shows that the add-in's window was handed over.
    qint32 addinWindow = 0;
    qint32 forms = 0;
    // Not owned and null until a test sets it; the options object must live as long as the host
    // may hand it out.
    editor::WordOptionsState* stateMain = nullptr;
    void LockWord() override { calls << "LockWord"; }
    void UnlockWord() override { calls << "UnlockWord"; }
    void SetAddinMessageHwnd(qint32 hWnd) override { addinWindow = hWnd; }
    qint32 CommandWindow() const override { return 0; }
    qint32 hWnd() const override { return 0; }
    qint32 Left() const override { return 1440; }
    qint32 Top() const override { return 720; }
    qint32 Width() const override { return 14400; }
    qint32 Height() const override { return 10800; }
    void Refresh() override {}
    void SetFocusOnDoc() override { calls << "SetFocusOnDoc"; }
    editor::WordOptionsState* StateMain() override { return stateMain; }
    void PendCurrentDictation(const QString& message, bool) override { pended << message; }
    // Counts the form and returns at once, so no test hangs on a dialog.
    void ShowFormModally(forms::Form&) override { ++forms; }
    bool vbaAccess = true;
    QStringList longErrors;
    bool HaveAccessToVBAProjects() override { return vbaAccess; }
    // The flag is written as a number: true gives "StopRecordingVisible 1" and false gives
    // "StopRecordingVisible 0". EnableButton does the same after the tool's number.
    void SetStopRecordingButtonVisible(bool visible) override { calls << QString("StopRecordingVisible %1").arg(visible); }
    void EnableButton(qint32 tool, bool enabled) override { calls << QString("EnableButton %1 %2").arg(tool).arg(enabled); }
    void ShowLongError(const QString& text) override { longErrors << text; }
    // Returns the field's own number as text, 12 as "12", so a result shows which field was asked
    // for.
    QString CurrentFieldValue(qint16 id) override { return QString::number(id); }
};
