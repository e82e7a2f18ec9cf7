#pragma once
// The header area with scripted neighbours: every call on a dialog, the main window, the
// state object and the work flow lands in one ordered list.
#include "dialogarea/clsDialogController.h"
#include "editor/tests/EditorTestContext.h"

#include <QStringList>

namespace dialogtest {

using namespace dialogarea;

inline QString tf(bool b) { return b ? QStringLiteral("true") : QStringLiteral("false"); }

struct Calls {
    QStringList list;
    void add(const QString& call) { list << call; }
    bool has(const QString& call) const { return list.contains(call); }
    qsizetype count(const QString& call) const { return list.count(call); }
};

class FakeImpl : public IDialogImpl {
public:
    FakeImpl(Calls& calls, QString name, qint32 type, float height) : calls(calls), name(std::move(name)), type(type), height(height) {}
    qint32 DialogType() const override { return type; }
    void setDialogType(qint32 eType) override { type = eType; }
    float Height() const override { return height; }
    void setTop(float fTop) override { top = fTop; }
    bool WaitingForConfirm() override { return waiting; }
    QString WaitingForConfirmWarning() override { return warning; }
    void Fire_HideDialog() override { calls.add(name + " hide"); }
    void Fire_SetFocus() override {
        if (failFocus) throw rt::Error(5, "focus refused");
        calls.add(name + " focus");
    }
    void Fire_Enabled(bool b) override { calls.add(name + " enabled " + tf(b)); }

    Calls& calls;
    QString name;
    qint32 type;
    float height;
    float top = 50;
    bool waiting = false;
    bool failFocus = false;
    QString warning;
};

template <class Base>
class FakeDialog : public Base {
public:
    FakeDialog(Calls& calls, const QString& name, qint32 type, float height) : impl(calls, name, type, height) {}
    IDialogImpl& Implementation() override { return impl; }
    FakeImpl impl;
};

class FakeSummary : public FakeDialog<IDialog> {
public:
    using FakeDialog::FakeDialog;
};

class FakeHeaderForm : public FakeDialog<HeaderInstance> {
public:
    FakeHeaderForm(Calls& calls, FakeImpl& headerImpl) : FakeDialog(calls, "header", 1, 1200), calls(calls), headerImpl(headerImpl),
        summary(calls, "summary", 6, 600) {}
    void Show(bool bEnabled) override { calls.add("header show " + tf(bEnabled)); }
    void Hide() override { calls.add("header form hide"); }
    void ShowSearch() override { calls.add("header ShowSearch"); }
    Region* CCListRegion() override { return nullptr; }
    bool HeaderHasSummary() override { return hasSummary; }
    void ShowSummary() override { calls.add("header ShowSummary"); }
    IDialog& HeaderSummary() override { return summary; }
    bool SetFocusOnGrid() override { return false; }
    void FocusHeaderGrid() override { calls.add("header grid focus"); }
    IInputControlImpl* CurrentInputControl() override { return nullptr; }
    bool ResetEnabled() const override { return resetEnabled; }
    void setResetEnabled(bool b) override { resetEnabled = b; }
    bool ConfirmEnabled() const override { return confirmEnabled; }
    void setConfirmEnabled(bool b) override { confirmEnabled = b; }
    void UpdateRegion(const xml::Node& pair, bool bClear) override {
        calls.add("UpdateRegion " + pair.text() + " " + tf(bClear));
        confirmEnabled = !confirmEnabled;  // a region's change moves the button; the apply puts it back
    }
    void ShowSearchResultsDialog(const QString&) override { calls.add("ShowSearchResultsDialog"); }
    void SearchRefused() override { calls.add("SearchRefused"); }
    void setMTInstructionFieldChanged(bool b) override { calls.add("MTInstructionFieldChanged " + tf(b)); }
    void HandleShortCut(qint16 key, qint16 shift) override { calls.add(QStringLiteral("HandleShortCut %1 %2").arg(key).arg(shift)); }
    qint32 ShortCutID(qint16 key, qint16 shift) override {
        calls.add(QStringLiteral("ShortCutID %1 %2").arg(key).arg(shift));
        return shortcutID;
    }
    void RecalculateConfirmState() override { calls.add("RecalculateConfirmState"); }

    Calls& calls;
    FakeImpl& headerImpl;
    FakeSummary summary;
    bool hasSummary = true;
    bool resetEnabled = true;
    bool confirmEnabled = false;
    qint32 shortcutID = 0;
};

class FakeHeaderDialog : public FakeDialog<HeaderDialogLink> {
public:
    explicit FakeHeaderDialog(Calls& calls) : FakeDialog(calls, "header", 1, 1200), calls(calls), form(calls, impl) {}
    void Init(const QString& sPath) override { calls.add("HeaderDialog.Init " + sPath); }
    void InitializeHeaderInstance(const QString& sFile) override { calls.add("InitializeHeaderInstance " + sFile); }
    HeaderInstance* CurrentHeader() override { return hasForm ? &form : nullptr; }
    QString CurrentUtteranceID() override { return utteranceID; }
    void setRetrievingChangedHeader(bool b) override { calls.add("RetrievingChangedHeader " + tf(b)); }
    void setChangedForThisDictation(bool b) override { calls.add("ChangedForThisDictation " + tf(b)); }
    void TearDown() override { calls.add("HeaderDialog.TearDown"); }

    Calls& calls;
    FakeHeaderForm form;
    bool hasForm = true;
    QString utteranceID = "42";
};

class FakeContactDialog : public FakeDialog<ContactDialogLink> {
public:
    FakeContactDialog(Calls& calls, const QString& name, qint32 type) : FakeDialog(calls, name, type, 900), calls(calls), name(name) {}
    void InitParent(void* form) override { calls.add(name + " InitParent " + tf(form != nullptr)); }
    void Show(Region*, const QString&, bool bEnabled, qint32 eType, IInputControlImpl*) override {
        impl.type = eType;
        calls.add(QStringLiteral("%1 show %2 %3").arg(name, tf(bEnabled)).arg(eType));
    }
    bool SetupCCList(bool bAfterRepost) override {
        calls.add(name + " SetupCCList " + tf(bAfterRepost));
        return setupResult;
    }
    void TearDown() override { calls.add(name + " TearDown"); }
    QString CurrentContactType() const override { return "CC"; }
    qint32 NumEntriesOnExit() const override { return 2; }
    Calls& calls;
    QString name;
    bool setupResult = true;
};

class FakeV9 : public FakeDialog<V9ReviewDialog> {
public:
    explicit FakeV9(Calls& calls) : FakeDialog(calls, "v9", 9, 2000), calls(calls) {}
    void Show() override { calls.add("v9 show"); }
    void Init(const QString& sFile) override { calls.add("v9 Init " + sFile); }
    void ShowSmartComboBox() override { calls.add("v9 ShowSmartComboBox"); }
    void SelectEmptyRow() override { calls.add("v9 SelectEmptyRow"); }
    void SelectLatestComment() override { calls.add("v9 SelectLatestComment"); }
    void MoveFromBookMarkCell() override { calls.add("v9 MoveFromBookMarkCell"); }
    void SaveXML() override { calls.add("v9 SaveXML"); }
    void LoadXML() override { calls.add("v9 LoadXML"); }
    bool GridIsEmpty() override { return true; }
    Calls& calls;
};

class FakeV10 : public FakeDialog<V10ReviewDialog> {
public:
    explicit FakeV10(Calls& calls) : FakeDialog(calls, "v10", 10, 2400), calls(calls) {}
    void Show(bool b) override {
        calls.add("v10 show " + tf(b));
        if (onShow) onShow();
    }
    void Init(const QString& sUser) override { calls.add("v10 Init " + sUser); }
    void InitMTReview(const QString& sFile) override { calls.add("v10 InitMTReview " + sFile); }
    void InitPendingReasons(const QString& sFile) override { calls.add("v10 InitPendingReasons " + sFile); }
    void ShowPendingReasonSmartComboBox() override { calls.add("v10 ShowPendingReasonSmartComboBox"); }
    void ShowMTReviewSmartComboBox() override { calls.add("v10 ShowMTReviewSmartComboBox"); }
    void SelectEmptyPendingReasonRow() override { calls.add("v10 SelectEmptyPendingReasonRow"); }
    void SelectEmptyMTReviewRow() override { calls.add("v10 SelectEmptyMTReviewRow"); }
    void SelectLatestPendingReasonComment() override { calls.add("v10 SelectLatestPendingReasonComment"); }
    void SelectLatestMTReviewComment() override { calls.add("v10 SelectLatestMTReviewComment"); }
    void ToggleMTReviewDisplay(bool b) override {
        mtVisible = !mtVisible;
        calls.add("v10 ToggleMTReviewDisplay " + tf(b));
    }
    void TogglePendingReasonDisplay(bool b) override {
        prVisible = !prVisible;
        calls.add("v10 TogglePendingReasonDisplay " + tf(b));
    }
    bool InRDRCorrectionMode() override { return false; }
    void Toggle100PercentGrade() override { calls.add("v10 Toggle100PercentGrade"); }
    bool MTReviewGridVisible() override { return mtVisible; }
    bool PendingReasonGridVisible() override { return prVisible; }
    void MoveFromBookMarkCell() override { calls.add("v10 MoveFromBookMarkCell"); }
    void SaveMTReviewXML() override { calls.add("v10 SaveMTReviewXML"); }
    void LoadMTReviewXML() override { calls.add("v10 LoadMTReviewXML"); }
    void SavePendingReasonXML() override { calls.add("v10 SavePendingReasonXML"); }
    void LoadPendingReasonXML(bool b) override { calls.add("v10 LoadPendingReasonXML " + tf(b)); }
    bool AllowRDRCorrection() override { return allowRDR; }
    void SetActiveGrid(qint32 g) override {
        activeGrid = g;
        calls.add(QStringLiteral("v10 SetActiveGrid %1").arg(g));
    }
    void SetActiveGridFocus(qint32 g) override {
        activeGrid = g;
        calls.add(QStringLiteral("v10 SetActiveGridFocus %1").arg(g));
    }
    qint32 GetActiveGrid() override { return activeGrid; }
    void SetPendingReasonXMLFile(const QString& f) override { calls.add("v10 SetPendingReasonXMLFile " + f); }
    void setIgnoreRowFocus(bool b) override { calls.add("v10 IgnoreRowFocus " + tf(b)); }
    bool MTReviewGridIsEmpty() override { return true; }
    bool PendingReasonGridIsEmpty() override { return true; }
    void ResolveSelectedPendingReason(const QString& b) override { calls.add("v10 ResolveSelectedPendingReason [" + b + "]"); }
    void ReviseGradingScore() override { calls.add("v10 ReviseGradingScore"); }
    void RemoveNewMTRCEntriesFromGridAndDoc() override { calls.add("v10 RemoveNewMTRCEntriesFromGridAndDoc"); }
    void DisableNewModificationsToMTRCGrid() override { calls.add("v10 DisableNewModificationsToMTRCGrid"); }
    Calls& calls;
    bool mtVisible = false, prVisible = false, allowRDR = false;
    qint32 activeGrid = 0;
    std::function<void()> onShow;
};

class FakeWindow : public DialogWindow {
public:
    explicit FakeWindow(Calls& calls) : calls(calls) {}
    bool ContainerHasFocus() override { return containerHasFocus; }
    void SetSuppressAsynchFocusMessage(bool b) override {
        suppress = b;
        calls.add("Suppress " + tf(b));
    }
    void ResetV9CCListDisplayed(bool b) override { calls.add("ResetV9CCListDisplayed " + tf(b)); }
    void ResetAudioProgressDisplayed(bool) override {}
    void ResetMTInstructionsCtlDisplayed(bool) override {}
    void ResetMTInstructionsFrmDisplayed(bool) override {}
    void ResetMTInstructionsIconDisplayed(bool) override {}
    void ResetMTInstructionsNewIconDisplayed(bool) override {}
    void SetMTInstructionControlVisible(bool) override {}
    void SetAudioProgressControlVisible(bool) override {}
    void ShowSplitLabel(bool b, qint32, qint32) override { calls.add("ShowSplitLabel " + tf(b)); }
    void SetFocusOnDoc() override { calls.add("SetFocusOnDoc"); }
    float Top() const override { return 300; }
    float Height() const override { return 9000; }
    bool Visible() const override { return true; }
    void Show() override {}
    void SetToolTip(const QString& s) override { calls.add("SetToolTip " + s); }
    QString StatusPanelText(qint32) const override { return panel2; }
    void SetInstructionStatus(const QString& s) override { calls.add("InstructionStatus [" + s + "]"); }
    bool HasInstructions() override { return false; }
    void StopProgressStatus(const QString& s) override { calls.add("StopProgressStatus [" + s + "]"); }
    void AlertAboutServerFieldUpdate(const QString&) override { calls.add("AlertAboutServerFieldUpdate"); }
    void ReLoadMTInstructions() override { calls.add("ReLoadMTInstructions"); }
    Calls& calls;
    bool containerHasFocus = false;
    bool suppress = false;
    QString panel2;
};

struct FakeSettingsStore : SettingsSource {
    bool CreateHasShortcut() const override { return true; }
    bool SplitHasShortcut() const override { return true; }
    bool LimitAltNQueue() const override { return true; }
    qint16 SecondsToWaitForSplit() const override { return 30; }
    bool DisplayAudioDialog() const override { return true; }
    bool DisplayInstructionDialog() const override { return true; }
    qint32 DayInstructionNew() const override { return 7; }
    bool HideButtonsWithShortCuts() const override { return true; }
};

struct FakeConsole : ConsoleSettingsSource {
    qint32 TemplateInterface() const override { return 2; }
    qint32 CCListInterface() const override { return ccList; }
    qint32 QAReviewInterface() const override { return qaReview; }
    qint32 PendingReasonInterface() const override { return 2; }
    qint32 MTInstruction() const override { return mtInstruction; }
    qint32 ccList = 1, qaReview = 2, mtInstruction = 2;
};

class FakeState : public DialogState {
public:
    explicit FakeState(Calls& calls) : calls(calls) {}
    bool WorkingOffline() const override { return offline; }
    WorkQueueModeType WorkQueueMode() const override { return mode; }
    QString LocationID() const override { return location; }
    QString InstitutionID() const override { return institution; }
    qint32 LoginPrivileges() const override { return 256; }
    bool AutoSave() const override { return true; }
    xml::Node InstitutionPrinterList() const override { return {}; }
    bool PendDocumentsWithNewContact() const override { return true; }
    qint16 MinutesBetweenAutoSaves() const override { return 5; }
    QString Realm() const override {
        if (failAtRealm) throw rt::Error(462, "The remote server machine does not exist or is unavailable");
        return realm;
    }
    bool PromptOnUpload() const override { return true; }
    bool XPLMPromptOnUpload() const override { return true; }
    QString Transcriptionist() const override { return "jdoe"; }
    SettingsSource* Settings() override { return hasSettings ? &store : nullptr; }
    ConsoleSettingsSource* AppConsoleSettings() override { return hasConsole ? &console : nullptr; }
    QString TemplateLocationRequest() override { return "https://templates.example/list"; }
    qint32 TraceLevel() const override { return 2; }
    std::shared_ptr<ReqServer::clsUtteranceObject> CurrentUtteranceObject() override { return record; }
    void AddNorvanistNote(const QString& id, const QString& note) override { calls.add("AddNorvanistNote " + id + " " + note); }
    QString TranscriptionistName() const override { return "Jane Doe"; }
    bool EnabledForMTReview() const override { return enabledForMTReview; }
    bool CanViewOtherMTReviews() const override { return canViewOthers; }
    QString GetDateCustomFormat(qint32, bool) override { return "MM/dd/yyyy"; }

    Calls& calls;
    bool offline = false, hasSettings = true, hasConsole = true, failAtRealm = false;
    bool enabledForMTReview = true, canViewOthers = true;
    std::shared_ptr<ReqServer::clsUtteranceObject> record = std::make_shared<ReqServer::clsUtteranceObject>();
    WorkQueueModeType mode = WorkQueueModeType::Normal;
    QString location = "12", institution = "7", realm = "east";
    FakeSettingsStore store;
    FakeConsole console;
};

class FakeSession : public DialogSession {
public:
    explicit FakeSession(Calls& calls) : calls(calls) {}
    bool QuillonDocumentLoaded() const override { return loaded; }
    bool LoadingDocument() const override { return false; }
    QString GetSelectedBookmarkName() override { return bookmark; }
    void SetQueueBusy(bool b) override { calls.add("Busy " + tf(b)); }
    void UploadAndGetNext(bool b) override { calls.add("UploadAndGetNext " + tf(b)); }
    qint32 CurrentUtteranceID() override { return 42; }
    void RecordMTInstructionChanges(qint32 id, const QString&) override { calls.add(QStringLiteral("RecordMTInstructionChanges %1").arg(id)); }
    Calls& calls;
    bool loaded = true;
    QString bookmark;
};

// The controller on an offscreen host form, with every dialog scripted; the detail log in
// the test's application folder.
class AreaTest : public editortest::EditorTest {
protected:
    AreaTest() : window(calls), state(calls), session(calls) {
        logToAppFolder();
        editor::editorContext().appTrace().detailLogPath = appFile("Logs/detail.log");
    }

    void start() {
        settings.InitSessionSettings(state);
        DialogSet set;
        auto header = std::make_unique<FakeHeaderDialog>(calls);
        auto contact = std::make_unique<FakeContactDialog>(calls, "cc", 3);
        auto contactNet = std::make_unique<FakeContactDialog>(calls, "ccnet", 8);
        auto search = std::make_unique<FakeDialog<IDialog>>(calls, "search", 2, 700);
        headerDialog = header.get();
        contactDialog = contact.get();
        contactNetDialog = contactNet.get();
        set.header = std::move(header);
        set.contact = std::move(contact);
        set.contactNet = std::move(contactNet);
        set.search = std::move(search);
        set.newV9Review = [this] {
            auto v = std::make_unique<FakeV9>(calls);
            v9 = v.get();
            return v;
        };
        set.newV10Review = [this] {
            auto v = std::make_unique<FakeV10>(calls);
            v10 = v.get();
            return v;
        };
        controller.Init(state, form, window, session, settings, std::move(set));
        heightSub = controller.CurrentDialogHeight.subscribe([this](float& h, bool& focus) {
            heights << h;
            calls.add(QStringLiteral("height %1 %2").arg(h).arg(tf(focus)));
        });
        calls.list.clear();
    }
    clsDialog& dialog() { return *controller.Dialog(); }
    void show(qint32 type, bool enabled = true) { dialog().Show(type, enabled, true, QString(), nullptr, nullptr); }

    Calls calls;
    FakeWindow window;
    FakeState state;
    FakeSession session;
    SessionSettingsHolder settings{[this]() -> SessionSource* { return &state; }};
    forms::Form form;
    clsDialogController controller;
    FakeHeaderDialog* headerDialog = nullptr;
    FakeContactDialog* contactDialog = nullptr;
    FakeContactDialog* contactNetDialog = nullptr;
    FakeV9* v9 = nullptr;
    FakeV10* v10 = nullptr;
    QList<float> heights;
    com::Subscription heightSub;
};

}  // namespace dialogtest
