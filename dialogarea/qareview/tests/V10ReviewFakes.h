/*
 * Lets the review code run without the real editor around it: questions to the host are answered
 * from plain fields, and most commands to it become strings in one ordered log. A test sets the
 * fields, starts the control or builds a dialog, and then compares the log, the tool tip or the
 * grids. The control's own focus event goes into the same log, so its place among the host calls
 * can be checked. The fields can be changed between calls, but the control or dialog must be
 * initialised or displayed again for its layout to follow.
 */
#pragma once
// The version-10 review control in a test: the editor's component, a scripted host with a
// real word-processor document, and the control set up for the session in a main window.
#include "dialogarea/qareview/clsV10QAReviewDialog.h"
#include "editor/tests/EditorTestContext.h"
#include "platform/forms/Control.h"
#include "platform/reviewgrid/v10MTReviewGridCtl.h"
#include "platform/reviewgrid/v10PendingReasonGridCtl.h"
#include "platform/word/Application.h"
#include "platform/word/Document.h"
#include "platform/word/Range.h"

#include <QMap>
#include <functional>

namespace qareview::test {

// Flags are logged as 1 or 0, so SetFramerSwitch(true) reads "switch 1". The tool tip is not
// logged; a new one replaces the last.
struct FakeHost : V10DialogHost {
    qint32 PendingReasonInterface() override { return prInterface; }
    qint32 WorkQueueMode() override { return mode; }
    // Both mode queries answer from the same field, so a test cannot make them differ.
    qint32 StateWorkQueueMode() override { return mode; }
    bool EnabledForMTReview() override { return enabledForMTReview; }
    bool CanViewOtherMTReviews() override { return canViewOthers; }
    QString CurrentlyEditedUtterance() override { return utterance; }
    QString CurrentDictationReviewerName() override { return "reviewer"; }
    QString TranscriptionistName() override { return "typist"; }
    qint32 CurrentDictationLineCount() override { return lineCount; }
    QString CurrentDictationReviewScore() override {
        // A query that leaves a trace, so that a test can tell whether the stored score was asked
        // for at all.
        calls << "score read";
        return reviewScore;
    }
    void UpdatePendForPendingReasons(bool b) override { calls << QString("pend %1").arg(b); }
    void UpdateIsVersionGraded(bool b) override { calls << QString("graded %1").arg(b); }
    std::optional<ReviewRecord> CurrentUtteranceInfo() override { return record; }
    void SetToolTip(const QString& s) override { toolTip = s; }
    void SetSuppressAsynchFocusMessage(bool b) override { calls << QString("suppress %1").arg(b); }
    void SetFramerSwitch(bool b) override { calls << QString("switch %1").arg(b); }
    void SetToolVisible(qint32 tool, bool b) override { calls << QString("tool %1 %2").arg(tool).arg(b); }
    void RefreshContainer() override { calls << "refresh"; }
    void Fire_CurrentDialogHeight(float h, bool f) override { calls << QString("height %1 %2").arg(h).arg(f); }
    std::shared_ptr<word::Document> CurrentDoc() override { return doc; }
    void SetFramerFocus() override { calls << "framer focus"; }
    // The add-in's selection: the bookmark with its brackets.
    void SelectBookmark(QString& name) override {
        // Logged before the bookmark is looked up, so a name the document lacks still shows in the
        // log, with the selection left as it was.
        calls << "select " + name;
        if (onSelect) onSelect();
        if (doc && doc->Bookmarks().Exists(name)) {
            auto range = doc->Bookmarks().Item(name)->Range();
            // Widens the range by one character at both ends to take in the brackets: a bookmark
            // over 5 to 9 selects 4 to 10.
            doc->Application().Selection().SetRange(range->Start() - 1, range->End() + 1);
        }
    }
    void ToggleDisplayedBookmarks(QStringList& names, bool& show) override {
        // An empty list of names leaves two spaces, as in "show  0".
        calls << QString("show %1 %2").arg(names.join(",")).arg(show);
        // Raised after the logging, so a failed call is in the log too.
        if (toggleFails) rt::raise(5, "the add-in is gone");
    }
    bool isShortCut(qint16 code, qint16 shift) override { return shortcuts.contains({code, shift}); }
    void HandleShortCut(qint16 code, qint16 shift) override { calls << QString("shortcut %1 %2").arg(code).arg(shift); }
    bool EnhancedInTextMTReviewInterface() override { return enhanced; }
    void ShowDialog(qint32 type, bool enabled, const QString& c) override {
        calls << QString("ShowDialog %1 %2 '%3'").arg(type).arg(enabled).arg(c);
        // In a review mode the dialog area gives the document the keyboard as it shows.
        if (documentView) documentView->setFocus();
    }
    // The form must be set before this is called; V10ReviewTest itself leaves it null.
    QWidget& HostForm() override { return *form; }
    double HostFormWidth() override { return 19000; }
    void SelectionRectangle(qint32& l, qint32& t, qint32& w, qint32& h) override {
        l = rect[0], t = rect[1], w = rect[2], h = rect[3];
    }
    qint32 ActiveWindowHeight() override { return 600; }

    bool enhanced = false;
    // While this is null, ShowDialog is logged and moves no focus.
    QWidget* documentView = nullptr;
    QWidget* form = nullptr;
    qint32 rect[4] = {100, 200, 30, 16};

    qint32 prInterface = 2, mode = 0, lineCount = 10;
    bool enabledForMTReview = true, canViewOthers = true, toggleFails = false;
    QString utterance = "12", reviewScore = "85";
    std::optional<ReviewRecord> record = ReviewRecord{"3", "mt1", true};
    QStringList calls;
    QString toolTip;
    std::shared_ptr<word::Document> doc;
    std::function<void()> onSelect;
    // The keys (virtual-key code, shift mask) the header area takes as its shortcuts.
    QList<std::pair<qint16, qint16>> shortcuts;
};

// Members are destroyed in reverse order, so the subscription, the extender and the window go
// before the host and the application they were used with. Keep that order when adding a member.
class V10ReviewTest : public editortest::EditorTest {
protected:
    V10ReviewTest() {
        logToAppFolder();
        host.doc = app.Documents().Add({}, false);
        control = new ctlV10QAReview(host, &window);
        extender.emplace("ctlV10QAReview", "UserControl", control);
        extender->setGeometry(50, 50, 18756, 3732);
        subscription = control->SetGridFocusEvent.subscribe([this] { host.calls << "grid focus"; });
    }
    ~V10ReviewTest() override {
        // The handler captures this fixture, so it is disconnected before any member is destroyed.
        subscription.reset();
        // From here CurrentDoc() returns null, so nothing torn down later can reach the document
        // through the host.
        host.doc.reset();
    }
    // The session's set-up in the host's modes, and the dictation's.
    void start(bool withGrids = true) {
        // Init comes first, then both criteria, and InitDisplay last, as it binds the grids to the
        // dictation. With withGrids false it stops after Init, which leaves the grids not set up.
        // Tests call it repeatedly on one control after changing host.mode.
        control->Init("mt1", &*extender);
        if (!withGrids) return;
        control->InitPendingReasonGrid("pr-criteria.xml");
        control->InitMTReviewGrid("mt-criteria.xml");
        control->InitDisplay();
    }
    QString text() const { return host.doc->Content()->Text(); }
    // Replaces the text first, so the positions count in the new text; equal positions give a bare
    // cursor.
    void setText(const QString& s, qint32 selStart, qint32 selEnd) {
        host.doc->Content()->SetText(s);
        app.Selection().SetRange(selStart, selEnd);
    }

    word::Application app;
    FakeHost host;
    QWidget window;
    ctlV10QAReview* control;
    std::optional<forms::Control> extender;
    com::Subscription subscription;
};

}  // namespace qareview::test
