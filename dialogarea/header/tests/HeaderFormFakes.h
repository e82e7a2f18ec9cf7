/*
 * FormHost gives the dialog manager real clsHeaderInstance forms, each bound to its own five
 * switches and all sharing one FakeSession. The session supplies what a form asks for, such as the
 * grid, search results, shortcuts and field area, and passes them its one log, so their calls
 * appear there in the order made. The log inherited from FakeHost is a separate list, so the order
 * between calls in the two is not kept. The host's owner pointer must be set before a form asks
 * the session for its field header.
 */
#pragma once
// Recording stand-ins for what a header form needs of classes built elsewhere: the header
// area around its real fields, the visit and order grid, the form's buttons and the
// session around it. A host builds real header forms with them, so the header
// dialog manager loads definitions and dictations as it does in the editor.
#include "HeaderFakes.h"
#include "dialogarea/header/clsFieldValue.h"
#include "dialogarea/header/clsHeaderInstance.h"
#include "dialogarea/header/clsHeaderState.h"
#include "dialogarea/header/fields/RegionLinks.h"
#include "dialogarea/header/fields/clsRegion.h"
#include "dialogarea/inputcontrols/IInputControlImpl.h"
#include "platform/runtime/Error.h"
#include "platform/win/Windows.h"
#include "shared/editorutil/modXMLUtilities.h"

#include <functional>

namespace headertest {

// What an input control would hear of a field's real hub.
struct HubRecorder {
    // The subscriptions capture this recorder's address, so it has to stay where it was built;
    // HeaderFormFixture keeps each one behind a unique_ptr for that reason. They are declared
    // after impl and the counters because members are initialised in that order.
    explicit HubRecorder(inputcontrols::IInputControlImpl& impl) : impl(impl) {}
    inputcontrols::IInputControlImpl& impl;
    QStringList fonts;
    qint32 focused = 0, shown = 0, appliedToSearch = 0;
    com::Subscription fontSub = impl.ChangeFontEvent.subscribe(
        [this](bool bold, qint32 colour) { fonts << QStringLiteral("%1 %2").arg(bold).arg(colour); });
    com::Subscription appliedSub = impl.AppliedInputToSearch.subscribe([this] { ++appliedToSearch; });
    com::Subscription focusSub = impl.SetFocus.subscribe([this] { ++focused; });
    // Counts only the times the field is shown; hiding it leaves the count as it was.
    com::Subscription visibleSub = impl.Visible.subscribe([this](bool visible) { shown += visible ? 1 : 0; });
};

// An input control that is only its hub: these forms lay out no controls.
struct HubOnlyControl : inputcontrols::IInputControl {
    // Shared ownership keeps the hub alive for anyone who still holds it after the control is
    // gone.
    std::shared_ptr<inputcontrols::IInputControlImpl> hub = std::make_shared<inputcontrols::IInputControlImpl>();
    std::shared_ptr<inputcontrols::IInputControlImpl> Implementation() override { return hub; }
    void TearDown() override {}
};

// 120 twips a character, 100 a character of any measured text.
struct FixedFieldMeasures : header::FieldMeasures {
    float HeightOfChar() override { return 240; }
    float WidthOfChar() override { return 120; }
    // Depends only on the length, so expected widths can be worked out by hand: "MRN" measures
    // 300, while three times WidthOfChar is 360.
    float TextWidth(const QString& s) override { return 100.0f * float(s.size()); }
    qint32 VerticalScrollBarWidth() override { return 255; }
    // GUI type 10 gets the time format; any other type gets the date format.
    QString DateFormat(qint32 eGuiType) override { return eGuiType == 10 ? "hh:mm tt" : "MM/dd/yyyy"; }
};

// The header area around the fields, the dialogs only recorded; the fields see the real
// header dialog manager.
struct FormArea : header::RegionArea {
    explicit FormArea(QStringList& log) : log(log) {}
    header::FieldMeasures& Measures() override { return measures; }
    // The institution's format keeps the whole date and time.
    QString FormattedDate(QString& text) override { return modCaseHeader::ValidDate(text) ? text : QString(); }
    qint32 ConsoleCCListInterface() override { return 1; }
    qint32 SessionCCListInterface() override { return 1; }
    // All three outputs become the search text itself, so a lookup succeeds with any input and the
    // flags and last argument have no effect.
    void GetCorrespondingContactFields(bool, const QString& search, QString& longAs, QString& displayAs, QString& saveAs,
                                       bool, const QString&) override {
        longAs = displayAs = saveAs = search;
    }
    void ShowDialog(qint32 type, bool, bool, const QString&, dialogarea::Region* source,
                    dialogarea::IInputControlImpl*) override {
        // A dialog opened without a source field is logged with -1, as in "FieldDialog 3 -1".
        log << QStringLiteral("FieldDialog %1 %2").arg(type).arg(source ? source->fieldTypeID() : -1);
    }
    void SetToolTip(const QString&) override {}

    QStringList& log;
    FixedFieldMeasures measures;
};

// The answers about rows and selection come from the public flags below, which a test can change
// at any time through FakeSession::grid.
struct FakeGrid : header::HeaderGrid {
    explicit FakeGrid(QStringList& log) : log(log) {}
    bool HasTempVisitRow() const override { return tempVisitRow; }
    xml::Node TemporaryVisitRow() override {
        // The row is kept in a member document so that it outlives this call. It holds one pair,
        // field 12 with value T, and is marked as not selected; tempVisitRowSelected does not
        // alter that mark.
        rowDoc.LoadXMLFromMemory(QStringLiteral("<resultRow><isSelected>N</isSelected><fieldValuePair><fieldTypeID>12"
                                                "</fieldTypeID><value>T</value></fieldValuePair></resultRow>"));
        return rowDoc.RetrieveNode(QStringLiteral("resultRow"));
    }
    bool TemporaryVisitRowSelected() override { return tempVisitRowSelected; }
    void Populate(clsHeaderState&, bool recalc, bool applying) override {
        log << QStringLiteral("Populate %1 %2").arg(recalc).arg(applying);
    }
    bool SelectionIsRequired() const override { return selectionRequired; }
    bool SelectionIsRequiredForUpload() const override { return selectionRequiredForUpload; }
    QString RequiredSelectionDescription() override { return QStringLiteral("Visit"); }
    void Reset() override { log << QStringLiteral("Grid Reset"); }
    // %9 has the form of a QString::arg place marker. If this text is put into a template and
    // arg() is called again when no lower marker is left, the %9 is replaced and the exam type
    // comes out changed.
    QString ExamType() override { return QStringLiteral("CT%9MR"); }
    QString SearchPrefillValue() override { return QStringLiteral("V77"); }
    void SortByColumn(qint32 c) override { log << QStringLiteral("Sort %1").arg(c); }
    void SetFocusOnColumn(qint32 c) override { log << QStringLiteral("FocusColumn %1").arg(c); }
    void SelectTemporaryVisitRow() override { log << "SelectTemporaryVisitRow"; }
    void SetFocus() override { log << "GridFocus"; }
    bool HasVisibleColumns() const override { return visibleColumns; }

    QStringList& log;
    clsXMLDocument rowDoc;
    bool tempVisitRow = false, tempVisitRowSelected = false, selectionRequired = false, selectionRequiredForUpload = false,
         visibleColumns = true;
};

struct FakeSearchDialog : header::SearchDialog {
    explicit FakeSearchDialog(QStringList& log) : log(log) {}
    void Show(qint16 type, qint16 field, const QString& value, bool select) override {
        // The brackets show where the value starts and ends, so an empty search value still
        // appears as [].
        log << QStringLiteral("Search %1 %2 [%3] %4").arg(type).arg(field).arg(value).arg(select);
    }
    bool WaitingOnSearchResults() override { return waiting; }
    void setWaitingOnSearchResults(bool b) override { waiting = b; }
    void ToggleToHeader() override { log << "ToggleToHeader"; }
    void setWaitingForConfirm(bool b) override { waitingForConfirm = b; }
    void setWaitingForConfirmWarning(const QString& s) override { warning = s; }
    void Fire_SetFocus() override { log << "SearchFocus"; }
    QStringList& log;
    // Plain storage for what the form sets; neither flag changes by itself, so a test has to clear
    // waiting to act out the arrival of results.
    bool waiting = false, waitingForConfirm = false;
    QString warning;
};

// Offers the rows; the user takes the first `choose` of them, or cancels with none.
struct FakeSearchResults : header::SearchResultsDialog {
    explicit FakeSearchResults(QStringList& log) : log(log) {}
    void Init(const xml::Node& columns, bool embedded) override {
        log << QStringLiteral("ResultsInit %1 %2").arg(columns.nodeName()).arg(embedded);
    }
    // Only the number of rows is kept. With loaded starting at -1, a test can tell that no rows
    // were ever offered from an offer of zero rows.
    void LoadResults(const xml::NodeList& rows) override { loaded = rows.length(); }
    void Show() override {
        // Returns at once with the user's answer already built. With choose at 2, the document
        // holds two resultRow elements, each with isSelected Y and nothing else; the offered rows
        // are not copied into it.
        doc.LoadXMLFromMemory(QStringLiteral("<searchResults/>"));
        const xml::Node results = doc.RetrieveNode(QStringLiteral("searchResults"));
        for (qint32 i = 0; i < choose; ++i)
            doc.AppendChildFromParent(doc.AppendChildFromParent(results, QStringLiteral("resultRow")),
                                      QStringLiteral("isSelected"), QStringLiteral("Y"));
    }
    // Follows choose rather than the document, so it gives the same answer before and after Show.
    bool SelectedVisits() const override { return choose > 0; }
    xml::Node SearchResults() const override { return doc.RetrieveNode(QStringLiteral("searchResults")); }
    QStringList& log;
    clsXMLDocument doc;
    // The default of 0 acts out a cancel. A test that wants a selection sets choose after the
    // dialog is made and before Show is called.
    qint32 loaded = -1, choose = 0;
};

struct FakeShortcuts : header::ShortcutSession {
    explicit FakeShortcuts(QStringList& log) : log(log) {}
    bool InShowDialogFromShortCut() override { return inShowDialog; }
    void ShowDialogFromShortCut(qint32 type, const QString& action, bool enabled) override {
        log << QStringLiteral("ShowDialogFromShortCut %1 %2 %3").arg(type).arg(action).arg(enabled);
    }
    qint32 CurrentDialogType() override { return currentDialog; }
    void ShowDialogForRegion(qint32 type, bool enabled, header::Region* region) override {
        // A null region is logged as 0, unlike FormArea::ShowDialog, which logs -1 for a missing
        // source.
        log << QStringLiteral("ShowDialogForRegion %1 %2 %3").arg(type).arg(enabled).arg(region ? region->fieldTypeID() : 0);
    }
    bool ContainerHasFocus() override { return containerHasFocus; }
    qint32 CCListInterface() override { return 2; }
    qint32 QAReviewInterface() override { return 2; }
    qint32 PendingReasonInterface() override { return 2; }
    bool EnabledForMTReview() override { return false; }
    void SwitchQAHeaderFocus(qint32 g) override { log << QStringLiteral("SwitchQAHeaderFocus %1").arg(g); }
    void SetActiveGrid(qint32 g) override { log << QStringLiteral("SetActiveGrid %1").arg(g); }
    void DisplayMTReviewGrid() override { log << "DisplayMTReviewGrid"; }
    void DisplayPendingReasonGrid() override { log << "DisplayPendingReasonGrid"; }
    void ResolveSelectedPendingReason() override { log << "ResolveSelectedPendingReason"; }
    void ReviseGradingScore() override { log << "ReviseGradingScore"; }
    // Logged as the offset from WM_USER that the key tables write.
    void PostCommand(win::UINT command) override { log << QStringLiteral("PostCommand %1").arg(command - win::WM_USER); }
    void HighlightNextMTRC() override { log << "NextMTRC"; }
    void HighlightPreviousMTRC() override { log << "PreviousMTRC"; }
    void HighlightNextPR() override { log << "NextPR"; }
    void HighlightPreviousPR() override { log << "PreviousPR"; }
    void HighlightNextQARevision() override { log << "NextQARevision"; }
    void HighlightPrevQARevision() override { log << "PrevQARevision"; }
    void ToggleTrackChanges() override { log << "ToggleTrackChanges"; }
    QStringList& log;
    qint32 currentDialog = 0;
    // The container starts with the focus, so a test of keys pressed elsewhere has to turn this
    // off.
    bool inShowDialog = false, containerHasFocus = true;
};

// sets counts each setEnabled call, even one that repeats the current value, so a test can tell a
// switch that was left alone from one set to the same state again.
struct FakeSwitch : header::Switch {
    bool enabled = true;
    qint32 sets = 0;
    bool Enabled() const override { return enabled; }
    void setEnabled(bool b) override {
        enabled = b;
        ++sets;
    }
};

struct FakeSession : header::FormSession {
    // Takes the owner as a reference to the host's pointer, not as a copy. The host is built
    // before the manager, when that pointer is still null, and the later assignment is seen here
    // through the reference.
    FakeSession(clsHeaderDialog*& owner, QStringList& log) : owner(owner), log(log) {}
    header::RegionArea& FieldArea() override { return area; }
    // Dereferences the owner, so the host's owner must have been assigned by now.
    header::RegionHeader& FieldHeader() override { return *owner; }
    std::unique_ptr<header::HeaderGrid> NewHeaderGrid(clsHeaderInstance&, const xml::Node&) override {
        auto made = std::make_unique<FakeGrid>(log);
        // Remembers the newest grid without owning it. With several forms this is the grid made
        // last, and it is valid only as long as the form that received it keeps it.
        grid = made.get();
        // The flag is copied once, when the grid is made. Set gridHasTempVisitRow before the form
        // asks for its grid; after that, change grid->tempVisitRow instead.
        grid->tempVisitRow = gridHasTempVisitRow;
        return made;
    }
    std::unique_ptr<header::ControlWrapper> NewControlWrapper(clsHeaderInstance&, bool) override { return nullptr; }
    std::unique_ptr<header::SearchResultsDialog> NewSearchResults() override {
        auto made = std::make_unique<FakeSearchResults>(log);
        // Non-owning like grid, and replaced each time new results are requested.
        results = made.get();
        return made;
    }
    // Where laid-out fields make their input controls; none unless a test gives one.
    inputcontrols::InputHeaderForm& InputForm(clsHeaderInstance&) override {
        // Raises a runtime error rather than dereferencing null, so a test that lays out fields
        // without giving an input form fails at this point.
        if (!inputForm) rt::raise(rt::err::ObjectNotSet);
        return *inputForm;
    }
    header::SearchDialog& OnlineSearchDialog() override { return searchDialog; }
    void SetMainWindowTopMost(bool b) override { log << QStringLiteral("TopMost %1").arg(b); }
    void ForceMainWindowToForeground() override { log << "Foreground"; }
    void SetDefaultMousePointer() override {}
    qint32 WorkQueueMode() override { return mode; }
    bool WorkingOffline() override { return offline; }
    void SetQueueBusy(bool b) override { log << QStringLiteral("Busy %1").arg(b); }
    qint32 MtInstructionInterface() override { return mtInstructionInterface; }
    bool CheckingUploadStatus() override { return checkingUploadStatus; }
    void setAskWhetherToConfirm(bool b) override { askWhetherToConfirm = b; }
    void setAskWhetherToUpload(bool b) override { askWhetherToUpload = b; }
    void PostUpdateDictFields(const QString& id, const QString& data, bool high, const QString& note, bool forNew) override {
        // The log order differs from the parameter order: forNew comes before the note, which is
        // last and in brackets. An update for ID 12 with data D, high priority, note N and not for
        // a new header reads "Post 12 D 1 0 [N]".
        log << QStringLiteral("Post %1 %2 %3 %4 [%5]").arg(id, data).arg(high).arg(forNew).arg(note);
    }
    void RetrieveNewHeader() override {
        log << "RetrieveNewHeader";
        // The request is logged first, so whatever the callback logs comes after it. The callback
        // runs inside the form's own call, which lets a test act out a header that arrives before
        // the request returns.
        if (onRetrieveNewHeader) onRetrieveNewHeader();
    }
    QString CurrentlyEditedUtterancePriority() override { return priority; }
    qint16 HighPriorityLevel() override { return highPriorityLevel; }
    bool PendForPendingReasons() override { return pend; }
    bool CurrentUtteranceHasHoldNote() override { return holdNote; }
    // Knows a single time, which it moves forward by one hour; any other input gives an empty
    // string, as a failed conversion would.
    QString GMTToLocalTime(const QString& s) override { return s == "2026-01-02 10:00" ? QStringLiteral("1/2/2026 11:00") : QString(); }
    void StartProgressStatus(const QString& s) override { log << "StartProgress " + s; }
    void StopProgressStatus() override { log << "StopProgress"; }
    void SetFocusOnDoc() override { log << "FocusOnDoc"; }
    bool AudioProgressHasFocus() override { return audioHasFocus; }
    void Fire_UpdateXML(const QString&) override { log << "Fire_UpdateXML"; }
    void ShowDialog(qint32 type, bool enabled, const QString&) override {
        log << QStringLiteral("ShowDialog %1 %2").arg(type).arg(enabled);
    }
    void Fire_CurrentHeight(bool f) override { log << QStringLiteral("CurrentHeight %1").arg(f); }
    void ShowHelp(qint32 topic) override { log << QStringLiteral("Help %1").arg(topic); }
    void RefreshContactList() override { log << "RefreshContactList"; }
    header::ShortcutSession& Shortcuts() override { return shortcuts; }

    clsHeaderDialog*& owner;
    QStringList& log;
    // Built from log, which must therefore be declared above it; the same holds for searchDialog
    // and shortcuts.
    FormArea area{log};
    inputcontrols::InputHeaderForm* inputForm = nullptr;
    FakeGrid* grid = nullptr;
    FakeSearchResults* results = nullptr;
    FakeSearchDialog searchDialog{log};
    FakeShortcuts shortcuts{log};
    std::function<void()> onRetrieveNewHeader;
    qint32 mode = 0, mtInstructionInterface = 0;
    bool checkingUploadStatus = false, askWhetherToConfirm = false, askWhetherToUpload = false;
    bool offline = false, pend = false, holdNote = false, audioHasFocus = false, gridHasTempVisitRow = false;
    QString priority;
    qint16 highPriorityLevel = 1;
};

// Builds real header forms, each with its own buttons, on the fake session.
struct FormHost : FakeHost {
    // Replaces FakeHost's version, so the manager gets real forms while list boxes and the
    // remaining host calls still go to the inherited fakes.
    std::unique_ptr<header::HeaderForm> NewHeaderInstance(clsHeaderDialog& owner) override {
        auto form = std::make_unique<clsHeaderInstance>(owner, session);
        // The form is given the addresses of these switches. Each array has its own allocation, so
        // those addresses stay valid when the vector grows for the next form.
        auto& c = controls.emplace_back(std::make_unique<std::array<FakeSwitch, 5>>());
        // The positions match kControl, kConfirm, kReset, kSearch and kHelp in HeaderFormFixture,
        // so the two orders must be changed together.
        form->BindControls({&(*c)[0], &(*c)[1], &(*c)[2], &(*c)[3], &(*c)[4]});
        return form;
    }
    // Null until the fixture assigns it, which must happen before dialog.Init starts building
    // forms.
    clsHeaderDialog* owner = nullptr;
    QStringList log;
    // Holds references to owner and log, so both are declared above it and outlive it.
    FakeSession session{owner, log};
    // One entry for each form, in the order the forms were made, and none is removed;
    // HeaderFormFixture::control relies on this to find a header's switches by its place in the
    // definitions.
    std::vector<std::unique_ptr<std::array<FakeSwitch, 5>>> controls;
};

}  // namespace headertest
