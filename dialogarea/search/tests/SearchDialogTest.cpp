// The search dialog: prefill on opening, the post on the right queue, cancel and the
// shared dialog requests.
#include "SearchFakes.h"

#include "dialogarea/header/tests/HeaderFakes.h"
#include "dialogarea/search/HeaderDialogSearch.h"
#include "dialogarea/search/clsSearchCriteria.h"
#include "platform/forms/Twips.h"
#include "tests/support/CaptionCheck.h"

#include <QCoreApplication>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace searchtest {
namespace {

// Exercises the search dialog through its control, with recording fakes in place of the state
// object, the header, the host and the shared dialog state. Show prefills one field, a click on
// the search button sends a post to the state, and the tests then read what the fakes recorded.
// Requests in the other direction start as events fired on the shared dialog implementation and
// must arrive at the control.
class SearchDialogTest : public SearchTest {
protected:
    SearchDialogTest() {
        auto made = std::make_unique<RecordingDialogImpl>();
        // The dialog takes ownership of the implementation, so the raw pointer is taken before the
        // move and is valid only while the dialog lives.
        impl = made.get();
        dialog.emplace(form, state, header, host, std::move(made));
    }
    // Destroys the dialog while the form, the fakes and the container registration of the base
    // fixture still exist.
    ~SearchDialogTest() override { dialog.reset(); }
    search::ctlSearchCriteria& control() { return dialog->Control(); }

    RecordingDialogImpl* impl = nullptr;
    std::optional<search::clsSearchCriteria> dialog;
};

TEST_F(SearchDialogTest, OpeningPrefillsAndResetsTheSharedState) {
    EXPECT_TRUE(control().isHidden());
    // The width is set before the first Show: the container's width less 100 twips, with one pixel
    // of tolerance for rounding.
    EXPECT_NEAR(control().width(), forms::toPixels(container.Width() - 100), 1);
    dialog->Show(1, 10, "DOE, JANE", true);
    EXPECT_FALSE(control().isHidden());
    EXPECT_EQ(control().txtPatientName()->text(), "DOE, JANE");
    EXPECT_EQ(dialog->Height(), 2145);
    EXPECT_EQ(impl->type, 2);
    // The fake starts with waiting true and the warning "old", so these values prove that the
    // dialog reset them.
    EXPECT_FALSE(impl->waiting);
    EXPECT_EQ(impl->warning, "");
    EXPECT_EQ(impl->extender, &control());
    EXPECT_TRUE(folder.trace().contains("Prefilling search dialog with field 10: DOE, JANE"));

    // A value with "unknown" in it, in either case, is not prefilled. The box stays empty and the
    // prefill ID keeps the 10 of the first Show, as it does below for field -1.
    for (const char* unknown : {"Smith (unknown)", "UNKNOWN"}) {
        dialog->Show(1, 11, unknown, true);
        EXPECT_EQ(control().txtMRN()->text(), "");
        EXPECT_EQ(control().CurrentPrefillID(), 10);
    }
    dialog->Show(1, -1, "x", true);
    EXPECT_EQ(control().CurrentPrefillID(), 10);
}

TEST_F(SearchDialogTest, APrefilledValueReachesTheTraceOnlyAtHeavyDebug) {
    // Lowered before Show, because the prefill line is traced while the dialog opens.
    trace::current().appTrace().traceLevel = 2;
    dialog->Show(1, 10, "DOE, JANE", true);
    EXPECT_EQ(control().txtPatientName()->text(), "DOE, JANE");
    EXPECT_FALSE(folder.trace().contains("DOE"));
}

TEST_F(SearchDialogTest, APostGoesOnTheUploadQueueWhenTheHeaderChanged) {
    for (bool changed : {false, true}) {
        header.changed = changed;
        dialog->Show(1, 10, "DOE, JANE", true);
        control().cmdSearch()->click();
        ASSERT_FALSE(state.posts.empty());
        EXPECT_EQ(state.posts.back().utteranceID, "4711");
        EXPECT_EQ(state.posts.back().uploadQueue, changed);
        // The first round leaves the dialog waiting, so the second round also shows that Show and
        // a new search work from that state.
        EXPECT_TRUE(dialog->WaitingOnSearchResults());
    }
    EXPECT_EQ(host.statuses.size(), 2);
    EXPECT_EQ(host.statuses[0], "Retrieving search results.  Please wait...");
    // The traces name the header's ID, 17, while the post carries the ID that the state object
    // reports, 4711.
    EXPECT_TRUE(folder.trace().contains("The header for 17 has changed.  Sending online search on upload queue."));
    EXPECT_TRUE(folder.trace().contains("Sending search for utterance 17 on high priority queue."));
    const QString log = productivity();
    EXPECT_TRUE(log.contains(",medicalRecordNumber=,age=,patientLastName=,birthDate=")) << log.toStdString();
    // The log lists the names of the criteria, but the prefilled patient name must not appear in
    // it.
    EXPECT_FALSE(log.contains("DOE"));
}

TEST_F(SearchDialogTest, AFailedPostShowsItsErrorAndSearchWorksAgain) {
    dialog->Show(1, 10, "DOE, JANE", true);
    // The fake throws before it records anything, so the single post counted at the end is the
    // retry's.
    state.failPost = true;
    control().cmdSearch()->click();
    ASSERT_EQ(prompts.shown().size(), 1u);
    EXPECT_TRUE(prompts.shown()[0].text.contains("The request server is gone."));
    EXPECT_FALSE(dialog->WaitingOnSearchResults());
    EXPECT_TRUE(host.statuses.isEmpty());
    state.failPost = false;
    control().cmdSearch()->click();
    EXPECT_EQ(state.posts.size(), 1u);
}

TEST_F(SearchDialogTest, CancelReturnsToTheHeaderAndSharedRequestsReachTheControl) {
    form.show();
    dialog->Show(2, 12, "V1", false);
    control().cmdCancel_Click();
    // Recorded as type, enabled and first text: dialog 1, enabled, with no text to insert.
    EXPECT_EQ(host.shown, QStringList{"1 1 ''"});
    EXPECT_FALSE(dialog->WaitingOnSearchResults());

    host.typed = "23";
    impl->Fire_SetFocus();
    // The typed "23" is added to the prefilled "V1", and the prefill ID drops to -1 because the
    // box no longer holds just the prefilled value.
    EXPECT_EQ(control().txtVisitCode(2)->text(), "V123");
    EXPECT_EQ(control().CurrentPrefillID(), -1);
    impl->Fire_SetFocus();  // nothing typed: nothing changes
    EXPECT_EQ(control().txtVisitCode(2)->text(), "V123");

    impl->Fire_Enabled(false);
    EXPECT_FALSE(control().isEnabled());
    impl->Fire_HideDialog();
    EXPECT_TRUE(control().isHidden());
}

// Each label of the search ("Medical Record Num" among them) and each button shows whole.
TEST_F(SearchDialogTest, EveryCaptionOfTheShownSearchIsWhole) {
    form.show();
    dialog->Show(2, 12, "V1", false);
    // Lets Qt deliver the pending show and layout events, so that the captions are measured at
    // their final sizes.
    QCoreApplication::processEvents();
    EXPECT_EQ(testsupport::captionsCut(control()), QStringList{});
    // An empty list of cut captions would also result if nothing had been measured, so the
    // captions looked at are checked too.
    const QStringList measured = testsupport::captionsMeasured(control());
    for (const char* caption : {"Patient Name", "Medical Record Number", "Account Number", "Search", "CanceL", "Help"})
        EXPECT_TRUE(measured.contains(QLatin1String(caption))) << caption << " in " << measured.join('|').toStdString();
    // And no label runs under the box it names.
    for (int number = 1; number <= 4; ++number)
        for (const QLabel* label : control().frame(number)->findChildren<QLabel*>())
            if (const QWidget* box = label->buddy()) {
                // Geometry is relative to the parent widget, so this comparison relies on a label
                // and its buddy sharing one parent.
                EXPECT_FALSE(label->geometry().intersects(box->geometry())) << label->text().toStdString();
            }
}

TEST_F(SearchDialogTest, TheHeaderDialogTellsWhetherTheHeaderChanged) {
    headertest::FakeHost headerHost;
    clsHeaderDialog headerDialog(headerHost);
    search::HeaderDialogSearch view(headerDialog);
    EXPECT_EQ(view.UtteranceID(), "");  // no dictation's header loaded
    // The view was built without a function to read fields, so asking for one raises an error; the
    // view with a function, below, answers.
    EXPECT_THROW(view.FieldDisplayValue(94), rt::Error);
    search::clsSearchCriteria viaHeader(form, state, view, host, std::make_unique<RecordingDialogImpl>());
    // This flag alone, without a recorded header change, must already send the post on the upload
    // queue.
    headerDialog.setRetrievingChangedHeader(true);
    viaHeader.Show(1, 11, "M7", false);
    viaHeader.Control().cmdSearch()->click();
    ASSERT_EQ(state.posts.size(), 1u);
    EXPECT_TRUE(state.posts[0].uploadQueue);

    search::HeaderDialogSearch withForm(headerDialog, [](qint16 field) { return field == 94 ? QString("DOE") : QString(); });
    EXPECT_EQ(withForm.FieldDisplayValue(94), "DOE");
}

}  // namespace
}  // namespace searchtest
