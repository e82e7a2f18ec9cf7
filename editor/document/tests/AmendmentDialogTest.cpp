// The document's amendment dialog with a scripted addendum search: the refusals before the
// search, the guard, and each choice applied to the document, the record and the header.
#include "DocumentFixture.h"
#include "editor/document/AmendmentLinks.h"

#include <functional>

namespace {

using editor::AmendmentChoice;

// Stands in for the search and the server side. Apart from DisableAmendment, each call is written
// to one list as text, so a test can compare which steps ran, with what arguments and in what
// order.
struct ScriptedAmendment : editor::AmendmentLinks {
    bool disabled = false;
    AmendmentChoice choice;
    std::function<void()> whileShown;
    QStringList calls;
    bool DisableAmendment() override { return disabled; }
    AmendmentChoice ShowAddendumForm(const QString& version, const QString& mrn, const QString& id) override {
        calls << "form " + version + " " + mrn + " " + id;
        // Runs after the call is recorded and before the choice is returned, which lets a test act
        // while the dialog is still up.
        if (whileShown) whileShown();
        return choice;
    }
    void PrepareAmendedDictation(const AmendmentChoice& chosen) override {
        calls << "prepare " + chosen.selectedDictationID + " " + chosen.mrn + " " + chosen.documentVersion;
    }
    // The flag is written as a number: "linked 4711 1" is a link as an addendum, "linked 500 0" is
    // not.
    void SetLinkedDocumentID(const QString& id, bool addendum) override { calls << QString("linked %1 %2").arg(id).arg(addendum); }
    void InitializeChangedHeader(const QString& id) override { calls << "changed header " + id; }
    void ApplyAddendumHeader(const QString& id) override { calls << "addendum header " + id; }
};

struct AmendmentDialogTest : DocumentFixture {
    ScriptedAmendment links;
    void SetUp() override {
        // Set before the base set-up because the document takes its services by value when it is
        // constructed; a pointer put in later would not reach it. The values below let a request
        // pass each refusal, so a plain run records "form 3 M-1 500".
        services.amendments = &links;
        DocumentFixture::SetUp();
        state.record->SetUtteranceID(500);
        state.record->SetisLinkDictationAllowed(true);
        host.fields[11] = "M-1";
        state.version = "3";
    }
    // The chosen version is 2 while the current dictation has 3, so a mix-up of the two shows in
    // the recorded calls. The file to insert stays local_4711.doc even when another id is passed.
    void choose(qint32 action, const QString& id = "4711") {
        links.choice.action = action;
        links.choice.selectedDictationID = id;
        links.choice.fileToBeInserted = download("local_4711.doc");
        links.choice.mrn = "M-1";
        links.choice.documentVersion = "2";
    }
};

// Each case spoils one condition and expects one system-modal box and no recorded call, which
// shows that the form was not reached.
TEST_F(AmendmentDialogTest, TheRefusalsComeBeforeTheSearch) {
    const struct {
        const char* name;
        std::function<void(AmendmentDialogTest&)> arrange;
        const char* box;
    } cases[] = {
        {"institution", [](AmendmentDialogTest& t) { t.links.disabled = true; }, "Amendment is not avaliable for this Institution"},
        {"dictation", [](AmendmentDialogTest& t) { t.state.record->SetisLinkDictationAllowed(false); },
         "Amendment is not avaliable for this dictation"},
        {"no record", [](AmendmentDialogTest& t) { t.state.record = nullptr; }, "Amendment is not avaliable for this dictation"},
        {"unknown MRN", [](AmendmentDialogTest& t) { t.host.fields[11] = "UNKNOWN"; },
         "You must associate this dictation with a medical record number before linking it to another document.  To "
         "search for the correct medical record number, go to the header editor and type Alt-s."},
        {"no MRN", [](AmendmentDialogTest& t) { t.host.fields[11] = ""; }, "You must associate this dictation"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Kept aside because the "no record" case sets the state's record to null.
        const auto record = state.record;
        const QString mrn = host.fields[11];
        prompts.clear();
        c.arrange(*this);
        document->ShowAmendmentDialog();
        ASSERT_EQ(prompts.shown().size(), 1u);
        // Compares the start of the text, so a case may give just the opening words, as the last
        // one does.
        EXPECT_TRUE(prompts.shown()[0].text.startsWith(QString::fromLatin1(c.box)));
        EXPECT_TRUE(prompts.shown()[0].style & prompt::style::SystemModal);
        EXPECT_TRUE(links.calls.isEmpty());
        links.disabled = false;
        state.record = record;
        // Must follow the line that puts the record back, or it would go through the null left by
        // the "no record" case.
        state.record->SetisLinkDictationAllowed(true);
        host.fields[11] = mrn;
    }
    // The guard was cleared on each path: the search opens now.
    choose(0);
    document->ShowAmendmentDialog();
    EXPECT_EQ(links.calls, QStringList{"form 3 M-1 500"});
    // The count is 1 after five refusals and one opened search, so the focus went back to the
    // document for the search alone.
    EXPECT_EQ(host.docFocus, 1);
}

// The form's callback asks for the dialog again from inside the first request. Without the guard
// that would open the form again and again; with it, one form call is recorded and no box appears.
TEST_F(AmendmentDialogTest, ASecondRequestWhileTheSearchIsUpOnlyTraces) {
    choose(0);
    links.whileShown = [&] { document->ShowAmendmentDialog(); };
    document->ShowAmendmentDialog();
    EXPECT_EQ(links.calls, QStringList{"form 3 M-1 500"});
    EXPECT_TRUE(prompts.shown().empty());
}

// Actions 2 and 3 make the same calls, linking to the chosen 4711 as an addendum, but 3 also puts
// the earlier text in front. The order of the loop matters: after 3 the document starts with that
// text, and the check for 2 would fail.
TEST_F(AmendmentDialogTest, LinkingAppliesTheChosenHeaderAndLinksAsAnAddendum) {
    writeDocument("Local_500.doc", "New dictation.");
    editCall("Local_500.doc", true);
    writeDocument("local_4711.doc", "Earlier text.");
    for (const qint32 action : {2, 3}) {
        links.calls.clear();
        choose(action);
        document->ShowAmendmentDialog();
        EXPECT_EQ(links.calls, (QStringList{"form 3 M-1 500", "linked 4711 1", "addendum header 4711"}));
        EXPECT_EQ(text().startsWith("Earlier text."), action == 3);
    }
    EXPECT_TRUE(prompts.shown().empty());
}

// Here the link call carries the current dictation's own id, 500, with the flag at 0, while the
// header changes to 4711. The preparation must come before both. The caption and the file
// Local_4711.doc show that editing goes on in the earlier dictation.
TEST_F(AmendmentDialogTest, AmendingMakesTheEarlierDocumentTheOneEdited) {
    writeDocument("Local_500.doc", "New dictation.");
    editCall("Local_500.doc", true);
    writeDocument("local_4711.doc", "Earlier text.");
    choose(1);
    document->ShowAmendmentDialog();
    EXPECT_EQ(links.calls, (QStringList{"form 3 M-1 500", "prepare 4711 M-1 2", "linked 500 0", "changed header 4711"}));
    EXPECT_EQ(host.caption, "Quillon MT - Local_4711");
    EXPECT_EQ(host.status, "Amended dictation 4711 with dictation 500");
    EXPECT_TRUE(text().startsWith("Earlier text."));
    EXPECT_TRUE(QFile::exists(download("Local_4711.doc")));
    EXPECT_TRUE(prompts.shown().empty());
}

// An id becomes part of a file name, as in Local_4711.doc, so one with path characters is refused
// with a box before anything is prepared or linked.
TEST_F(AmendmentDialogTest, AChosenIdThatIsNotDigitsChangesNothingAndTheDialogOpensAgain) {
    writeDocument("Local_500.doc", "New dictation.");
    editCall("Local_500.doc", true);
    choose(1, "../4711");
    document->ShowAmendmentDialog();
    EXPECT_EQ(links.calls, QStringList{"form 3 M-1 500"});
    EXPECT_EQ(prompts.shown().size(), 1u);
    EXPECT_NE(host.caption, "Quillon MT - Local_../4711");
    choose(0);
    document->ShowAmendmentDialog();
    // One form call from each request: the refused id released the guard, so the second request
    // opened the search.
    EXPECT_EQ(links.calls.size(), 2);
}

}  // namespace
