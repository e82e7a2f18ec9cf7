// The header summary on an offscreen main window with real header fields and frame: its
// control and shared state, its height, the values it shows and where it stands.
#include "dialogarea/header/fields/tests/FieldFakes.h"
#include "dialogarea/qareview/clsHeaderSummary.h"
#include "dialogarea/qareview/ctlHeaderSummary.h"
#include "dialogarea/search/tests/SearchFakes.h"
#include "platform/forms/Twips.h"

namespace {

using namespace qareview;

// The header form whose summary fields are made on the summary's own control.
struct SummaryScreen : inputtest::FakeHeaderScreen {
    // The pointer is dereferenced unchecked, and it stays null until summary() has filled it, so a
    // test must call summary() before it lays out fields.
    forms::Form& SummaryControls() override { return *control; }
    forms::Form* control = nullptr;
};
struct SummaryHeaderForm : fieldtest::RecordingForm {
    using RecordingForm::RecordingForm;
    inputcontrols::InputHeaderForm& InputForm() override { return summaryScreen; }
    SummaryScreen summaryScreen;
};

// All summaries of a test share one headerForm, whose screen holds a single control pointer. The
// summary made last owns it, so a test that lays out fields should make just one.
class HeaderSummaryTest : public fieldtest::FieldTest {
protected:
    HeaderSummaryTest() : headerForm(calls) {
        registerHeaderSummaryControl();
        form.resize(forms::toPixels(12000), forms::toPixels(6000));
    }
    // The raw impl pointer is taken before ownership moves into the summary, so it is valid only
    // as long as the returned summary lives. The control pointer is set after Init, when the
    // summary's own control can be asked for.
    std::unique_ptr<clsHeaderSummary> summary(const QString& headerID, searchtest::RecordingDialogImpl** impl = nullptr) {
        auto made = std::make_unique<searchtest::RecordingDialogImpl>();
        if (impl) *impl = made.get();
        auto s = std::make_unique<clsHeaderSummary>(area, headerDialog, std::move(made));
        s->Init(headerID, &headerForm);
        headerForm.summaryScreen.control = &s->SummaryControl();
        return s;
    }
    // The isSummary flag in the definition marks the field for the summary. The field type ends up
    // in the control names: type 10 gives lblSummaryField10 and txtSummaryField10.
    std::shared_ptr<clsRegion> summaryField(int fieldType, const QString& label) {
        return region(def(label, fieldType, 1, "<displayWidthChars>12</displayWidthChars><isSummary>y</isSummary>"));
    }

    SummaryHeaderForm headerForm;
};

TEST_F(HeaderSummaryTest, EachHeaderGetsItsOwnControlAndAStateThatNeverWaits) {
    searchtest::RecordingDialogImpl* impl = nullptr;
    const auto first = summary("H1", &impl);
    const auto second = summary("H2");
    EXPECT_NO_THROW(form.controls().Item(QStringLiteral("ctlHeaderSummaryH1")));
    EXPECT_NO_THROW(form.controls().Item(QStringLiteral("ctlHeaderSummaryH2")));
    EXPECT_NE(&first->SummaryControl(), &second->SummaryControl());
    // The summary must work on the very object it was handed, since the later tests fire their
    // events through this pointer.
    EXPECT_EQ(&first->Implementation(), impl);
    EXPECT_EQ(impl->type, 6);
    EXPECT_FALSE(impl->waiting);
    EXPECT_EQ(impl->warning, QString());
    EXPECT_EQ(impl->extender, first->Extender()->widget());
    EXPECT_EQ(first->Extender()->Left(), 50);
    EXPECT_EQ(first->Extender()->Top(), 50);
    EXPECT_TRUE(first->Extender()->widget()->isHidden()) << "hidden until the dialog manager shows it";
}

TEST_F(HeaderSummaryTest, LayoutMakesTheFieldsAndSetsTheHeightOnce) {
    const auto s = summary("H1");
    const auto name = summaryField(10, "Patient:"), mrn = summaryField(11, "MRN:");
    s->AddRegion(name);
    s->AddRegion(mrn);
    s->LayoutFields();
    forms::Controls& controls = s->SummaryControl().Controls();
    for (const char* n : {"lblSummaryField10", "txtSummaryField10", "lblSummaryField11", "txtSummaryField11"})
        EXPECT_NO_THROW(controls.Item(QString::fromLatin1(n))) << n;
    EXPECT_TRUE(controls.Item(QStringLiteral("txtSummaryField10")).Locked());

    // A second frame lays out equal fields at the form's width and gives the expected height
    // independently of the summary. The summary adds 100 twips below the frame's bottom.
    clsDialogFrame same(area, headerDialog);
    same.InitSummaryFrame();
    same.SetParent(&headerDialog.form);
    same.AddRegion(summaryField(10, "Patient:"));
    same.AddRegion(summaryField(11, "MRN:"));
    same.LayoutFields(0, 0, float(form.Width()));
    const double height = s->Extender()->Height();
    // A pixel at 96 dpi is 15 twips, so the tolerance covers a height rounded to whole pixels.
    EXPECT_NEAR(height, same.Bottom() + 100, 15);

    // A value that arrives after the layout must not resize the control: Show refreshes the text
    // and keeps the height exactly.
    name->InitValue(pair(10, "Smith, John"));
    s->Show();
    EXPECT_EQ(s->Extender()->Height(), height);
}

TEST_F(HeaderSummaryTest, ShowWritesTheCurrentValuesAndEveryMoveEndsAtTop50) {
    searchtest::RecordingDialogImpl* impl = nullptr;
    const auto s = summary("H1", &impl);
    const auto name = summaryField(10, "Patient:");
    s->AddRegion(name);
    s->LayoutFields();
    name->InitValue(pair(10, "Smith, John"));
    forms::Control& box = s->SummaryControl().Controls().Item(QStringLiteral("txtSummaryField10"));
    // The text is spoiled directly in the box, past the field, so the check below passes only if
    // Show writes the field's value again.
    box.setText(QStringLiteral("stale"));

    // The control is pushed out of the visible area first; otherwise a Show that never sets the
    // top would pass too.
    s->Extender()->setTop(-5000);
    s->Show();
    EXPECT_EQ(box.Text(), QStringLiteral("Smith, John"));
    EXPECT_EQ(s->Extender()->Top(), 50);
    EXPECT_FALSE(s->Extender()->widget()->isHidden());
    EXPECT_FALSE(box.widget()->isHidden());

    // Hiding also puts the control back at 50, and the field's box is hidden itself, not just
    // covered by its hidden parent.
    s->Extender()->setTop(-5000);
    impl->Fire_HideDialog();
    EXPECT_EQ(s->Extender()->Top(), 50);
    EXPECT_TRUE(s->Extender()->widget()->isHidden());
    EXPECT_TRUE(box.widget()->isHidden());

    impl->Fire_Enabled(false);
    EXPECT_FALSE(s->Extender()->widget()->isEnabled());
    impl->Fire_Enabled(true);
    EXPECT_TRUE(s->Extender()->widget()->isEnabled());
}

}  // namespace
