/*
 * Lets a test script what the review code is told and read back what it did. The grid, the picker
 * and the host write to one shared list of calls, so the order can be checked across all three.
 * The host makes the grid and the picker, gives them to the caller and keeps plain pointers for
 * the test. A test usually sets the fields first, builds its control or dialog, clears the list,
 * acts, and then compares.
 */
#pragma once
// The version-9 review dialog over a recording (or the program's) grid, a recording picker,
// a scripted state object and editor, and a real word-processor document; the header area's
// host form offscreen.
#include "dialogarea/clsContainerForm.h"
#include "dialogarea/modCaseHeader.h"
#include "dialogarea/qareview/V9ReviewParts.h"
#include "dialogarea/qareview/V9ReviewLinks.h"
#include "editor/tests/EditorTestContext.h"
#include "platform/word/Application.h"
#include "platform/word/Document.h"
#include "platform/forms/Twips.h"
#include "platform/win/Windows.h"
#include "platform/word/StoryView.h"

namespace v9test {

using namespace qareview;

// The fakes hold this by reference, so it has to outlive them.
struct Calls {
    QStringList list;
    void add(const QString& call) { list << call; }
};

// Commands are recorded in the list, while the setters only keep their last value; a setter
// therefore never shows up in an expected list of calls. The fail flags make a command raise error
// 5.
struct RecordingGrid : V9GradeGrid {
    explicit RecordingGrid(Calls& calls) : calls(calls) {}
    void LoadCriteria(const QString& f) override { calls.add("LoadCriteria [" + f + "]"); }
    void ResetGrid() override { calls.add("ResetGrid"); }
    void AddRowFromSelection(const QString& d) override {
        calls.add("AddRowFromSelection " + d);
        // Raised after the call is noted, so a test can see that the attempt was made.
        if (failAdd) rt::raise(5, "row refused");
    }
    void FinishSave() override { calls.add("FinishSave"); }
    bool IsEmpty() override {
        if (failEmpty) rt::raise(5, "grid gone");
        return empty;
    }
    void LoadXml() override { calls.add("LoadXml"); }
    void LeaveBookmarkCell() override { calls.add("LeaveBookmarkCell"); }
    void SaveXml() override { calls.add("SaveXml"); }
    void SelectEmptyRow() override {
        calls.add("SelectEmptyRow");
        if (failSelect) rt::raise(5, "row gone");
    }
    void SelectLatestComment() override {
        calls.add("SelectLatestComment");
        if (failSelect) rt::raise(5, "comment gone");
    }
    void setLineCount(double d) override { lineCount = d; }
    void setTranscriptionistName(const QString& n) override { transcriptionist = n; }
    void setGradesXMLFile(const QString& f) override { gradesFile = f; }
    void setNotification(const QString& t) override { notification = t; }
    void setMode(qint32 m) override { mode = m; }
    void setReviewScore(double s) override { reviewScore = s; }
    void setNewRowStamp(const QString& r, const QString& v) override { stamp = r + " " + v; }
    void setWidth(double w) override { width = w; }
    void setVisible(bool v) override { visible = v; }
    void SetFocus() override { calls.add("grid SetFocus"); }

    Calls& calls;
    // The score and the mode start at -1, so a value of 0 that was passed in can be told from one
    // never set.
    double lineCount = 0, reviewScore = -1, width = 0;
    QString stamp;
    QString transcriptionist, gradesFile, notification;
    qint32 mode = -1;
    bool visible = false, empty = true, failAdd = false, failEmpty = false, failSelect = false;
};

// Owns a real window, so that a test can measure where the dialog puts it. It starts 300 wide
// while FormWidth says 320, which makes a resize visible.
struct RecordingPicker : CriteriaPicker {
    explicit RecordingPicker(Calls& calls)
        : calls(calls), window(win::CreateWindowEx(0, "", "SmartCombobox", 0, QRect(0, 0, 300, 200), 0, win::DefWindowProc)) {}
    ~RecordingPicker() override { win::DestroyWindow(window); }
    win::HWND WindowHandle() override { return window; }
    void ShowList() override { calls.add("ShowList"); }
    qint32 FormHeight() override { return 200; }
    qint32 FormWidth() override { return 320; }
    void SetFilterText(const QString& t) override { calls.add("SetFilterText [" + t + "]"); }
    void InitGradingCriteria(const QString& f) override { calls.add("InitGradingCriteria " + f); }
    void LoadCriteriaList() override { calls.add("LoadCriteriaList"); }
    void setEnhancedMode(bool b) override { calls.add(QStringLiteral("EnhancedMode %1").arg(b)); }
    Calls& calls;
    win::HWND window;
};

// The fields are read at each call, so a test can change them between two loads to play the next
// dictation. The score is text, as it need not be a number.
struct ScriptedState : V9ReviewState {
    bool HasCurrentUtteranceObject() override { return hasRecord; }
    QString CurrentlyEditedUtterance() override { return utteranceID; }
    qint32 CurrentDictationLineCount() override { return lineCount; }
    qint16 CurrentDictationDocVersions() override { return versions; }
    QString CurrentDictationReviewScore() override { return reviewScore; }
    QString Transcriptionist() override { return QStringLiteral("qa7"); }
    QString CurrentDocumentVersion() override { return QStringLiteral("3"); }
    bool hasRecord = true;
    QString utteranceID = "4711", reviewScore = "87.5";
    qint32 lineCount = 42;
    qint16 versions = 1;
};

// Answers from its fields. The default mode is a review mode, so a dialog gets a picker unless the
// test chooses another mode.
struct ScriptedHost : V9ReviewHost {
    explicit ScriptedHost(Calls& calls) : calls(calls) {}
    WorkQueueModeType WorkQueueMode() override { return mode; }
    std::shared_ptr<word::Document> CurrentDoc() override { return doc; }
    void SetFramerFocus() override { calls.add("SetFramerFocus"); }
    void setFramerGridSelection(bool b) override { calls.add(QStringLiteral("framer switch %1").arg(b)); }
    QString CurrentTranscriptionistName() override { return "Mary Typist"; }
    void SetToolVisible(qint32 tool, bool v) override { calls.add(QStringLiteral("tool %1 %2").arg(tool).arg(v)); }
    void ShowDialog(qint32 type, bool enabled, const QString& first) override {
        calls.add(QStringLiteral("ShowDialog %1 %2 [%3]").arg(type).arg(enabled).arg(first));
        // The dialog area gives the document the keyboard as the dialog shows.
        if (documentView) documentView->setFocus();
    }
    std::unique_ptr<V9GradeGrid> NewHeaderCtl(QWidget* parent) override {
        // The qualified name is needed: a plain NewHeaderCtl would mean this method and call
        // itself. On this path grid stays null, so a test has to reach the real grid through the
        // dialog.
        if (realGrid) return qareview::NewHeaderCtl(parent);
        auto made = std::make_unique<RecordingGrid>(calls);
        grid = made.get();
        return made;
    }
    std::unique_ptr<CriteriaPicker> NewSmartCombobox() override {
        auto made = std::make_unique<RecordingPicker>(calls);
        // Points to the picker made last. The caller owns it, so the pointer is good only while
        // the caller keeps that picker.
        picker = made.get();
        ++pickersMade;
        return made;
    }
    Calls& calls;
    WorkQueueModeType mode = WorkQueueModeType::MTReviewOriginal;
    std::shared_ptr<word::Document> doc;
    // The program's grid in place of the recording one.
    bool realGrid = false;
    RecordingGrid* grid = nullptr;
    RecordingPicker* picker = nullptr;
    int pickersMade = 0;
    QWidget* documentView = nullptr;
};

// Joins the fakes, the form and the document. The list is declared before the host, which takes a
// reference to it, and the form before the container set up on it.
class V9Test : public editortest::EditorTest {
protected:
    V9Test() : host(calls) {
        logToAppFolder();
        form.resize(800, 400);
        container.Init(form);
        modCaseHeader::SetRefToContainerForm(&container);
        doc = app.Documents().Add({}, true);
        // The host shares the document, so a test can take it from the host and still read it
        // through doc.
        host.doc = doc;
    }
    // The header module keeps a pointer to the container, a member that is destroyed right after
    // this body, so the pointer is cleared first.
    ~V9Test() override { modCaseHeader::SetRefToContainerForm(nullptr); }
    word::Selection& selection() { return app.Selection(); }
    // The text includes the document's closing paragraph mark, so "Hello world" is read back as
    // "Hello world\r".
    QString text() const { return doc->Range()->Text(); }
    QString bookmarkText(const QString& name) const { return doc->Bookmarks().Item(name)->Range()->Text(); }

    Calls calls;
    ScriptedState state;
    ScriptedHost host;
    forms::Form form;
    dialogarea::clsContainerForm container;
    word::Application app;
    word::DocumentPtr doc;
};

}  // namespace v9test
