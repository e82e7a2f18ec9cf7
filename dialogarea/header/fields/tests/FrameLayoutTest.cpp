// Frames lay their visible fields out in lines of label and input rectangles. With the
// fixed measures a field is 340 high, lines are 415 apart and the gap is 400.
#include "FieldFakes.h"

#include <QRegularExpression>

namespace fieldtest {
namespace {

// The expected rectangles are left, top, right and bottom, worked out by hand from FixedMeasures.
// Inputs start 75 below the frame's top and labels 25 lower than their input.
class FrameLayoutTest : public FieldTest {
protected:
    std::shared_ptr<clsDialogFrame> frame(int layoutType) {
        auto made = std::make_shared<clsDialogFrame>(area, headerDialog);
        // The parent is set before LayoutFields runs, since the controls are put on its form.
        made->SetParent(&headerDialog.form);
        clsXMLDocument doc;
        doc.LoadXMLFromMemory(QStringLiteral("<frame><layoutTypeID>%1</layoutTypeID><isOutlineVisible>y</isOutlineVisible>"
                                             "<label>Patient</label></frame>")
                                  .arg(layoutType));
        made->Init(doc.RetrieveNode("/frame"));
        return made;
    }
    // "Name" and a blank measure 500; a Text input of 20 characters 2640.
    std::shared_ptr<clsRegion> field(int fieldType, const QString& extra = {}) {
        // The label measures five characters at 100, blank included. The input is two characters
        // wider than asked for: 22 at 120 is 2640.
        return region(def("Name", fieldType, 1, "<displayWidthChars>20</displayWidthChars>" + extra));
    }
    static QString rect(const modCaseHeader::RECT& r) { return QStringLiteral("%1 %2 %3 %4").arg(r.Left).arg(r.Top).arg(r.Right).arg(r.Bottom); }
};

TEST_F(FrameLayoutTest, ReadsItsNodeAndAnEmptyFrameStillTakesALine) {
    const auto f = frame(2);
    EXPECT_EQ(f->LayoutTypeID(), 2);
    EXPECT_TRUE(f->IsOutlineVisible());
    EXPECT_EQ(f->Label(), "Patient");
    f->LayoutFields(1000, 0, 10000);
    // One line of 415 and 150 of margins are added to the top even without a field, so the frame
    // below starts at 1565.
    EXPECT_FLOAT_EQ(f->Bottom(), 1000 + 150 + 415);
}

// The frame belongs to the header library, whose project its error names.
TEST_F(FrameLayoutTest, BadLayoutTypeFailsNamingTheHeaderLibrary) {
    auto f = std::make_shared<clsDialogFrame>(area, headerDialog);
    clsXMLDocument doc;
    doc.LoadXMLFromMemory("<frame><layoutTypeID>flow</layoutTypeID></frame>");
    try {
        // Unlike a region's Init, which logs, a frame's Init lets the error out. ADD_FAILURE is
        // reached only if it doesn't.
        f->Init(doc.RetrieveNode("/frame"));
        ADD_FAILURE() << "no error";
    } catch (const rt::Error& e) {
        EXPECT_EQ(e.number(), 13);
        // The line number is matched as digits only, so edits to the source don't break the test,
        // while the end of the text must name the method exactly.
        EXPECT_TRUE(e.description().contains(QRegularExpression("Raised at line \\d+ in CaseHeader\\.clsDialogFrame\\.Init$")))
            << e.description().toStdString();
    }
}

TEST_F(FrameLayoutTest, EdgeEqualToTheBandFitsAndOneWiderStartsLineTwo) {
    // Candidate right edge: 0 + 2 gaps + 500 + 2640 = 3940.
    const auto fits = frame(2);
    const auto a = field(10);
    fits->AddRegion(a);
    // The gap after the input counts too: it ends at 3540, and 400 more makes exactly the 3940
    // that still fits.
    fits->LayoutFields(0, 0, 3940);
    EXPECT_EQ(rect(a->LabelRect()), "400 100 900 440");
    EXPECT_EQ(rect(a->InputControlRect()), "900 75 3540 415");

    const auto wraps = frame(2);
    const auto b = field(11);
    wraps->AddRegion(b);
    // One less than needed, and the field moves down by 415, from 75 to 490. It does so even as
    // the first field of its line, which leaves line one empty.
    wraps->LayoutFields(0, 0, 3939);
    EXPECT_EQ(rect(b->InputControlRect()), "900 490 3540 830");
    // The second line's input ends at 830, and the frame ends 150 below that, at 980.
    EXPECT_FLOAT_EQ(wraps->Bottom(), 415 + 490 + 75);
}

TEST_F(FrameLayoutTest, FlowingFieldsFollowOneGapApartAndHiddenOnesTakeNoPlace) {
    const auto f = frame(2);
    const auto a = field(10), hidden = field(11, "<isVisible>N</isVisible>"), c = field(12);
    f->AddRegion(a);
    f->AddRegion(hidden);
    f->AddRegion(c);
    f->LayoutFields(0, 0, 8000);
    // The first input ends at 3540, and one gap on is 3940. Had the hidden field taken a place,
    // this one would start further right or on the next line.
    EXPECT_EQ(rect(c->LabelRect()), "3940 100 4440 440");
    EXPECT_EQ(rect(c->InputControlRect()), "4440 75 7080 415");
    // The layout passes the hidden field by, so its rectangle keeps its initial zeros and no
    // control is made.
    EXPECT_EQ(rect(hidden->InputControlRect()), "0 0 0 0");
    EXPECT_EQ(hidden->InputControl(), nullptr);
    EXPECT_EQ(f->Regions().Count(), 3);
}

TEST_F(FrameLayoutTest, EvenSpacedColumnsCountHiddenFields) {
    const auto f = frame(1);
    // The shortest label and a plain text box, so neither column width can come from this field.
    const auto a = region(def("A", 10, 1, "<displayWidthChars>20</displayWidthChars>"));
    // "Longer label" and "a": 1300; a combo box of 20 characters with the gap: 3295.
    const auto hidden = region(def("Longer label", 11, 3, "<displayWidthChars>20</displayWidthChars><isVisible>N</isVisible>"));
    const auto c = region(def("C", 12, 1, "<displayWidthChars>5</displayWidthChars>"));
    f->AddRegion(a);
    f->AddRegion(hidden);
    f->AddRegion(c);
    f->LayoutFields(0, 0, 20000);
    // Label and input take the widest measures of the frame, 1300 and 3295, and both come from the
    // hidden field: 400 + 1300 = 1700 and 1700 + 3295 = 4995.
    EXPECT_EQ(rect(a->LabelRect()), "400 100 1700 440");
    EXPECT_EQ(rect(a->InputControlRect()), "1700 75 4995 415");
    // The next column one gap further on, as wide as the first.
    EXPECT_EQ(rect(c->LabelRect()), "5395 100 6695 440");
    EXPECT_EQ(rect(c->InputControlRect()), "6695 75 9990 415");
}

TEST_F(FrameLayoutTest, SummarySizesByCharactersWhateverTheKind) {
    clsDialogFrame summary(area, headerDialog);
    summary.InitSummaryFrame();
    summary.SetParent(&headerDialog.form);
    EXPECT_EQ(summary.LayoutTypeID(), 2);
    const auto date = region(def("Name", 40, 5, "<displayWidthChars>10</displayWidthChars>"));
    summary.AddRegion(date);
    summary.LayoutFields(0, 0, 20000);
    // 10 characters plus two at 120 make 1440, so the input ends at 2340. Sized as a date on the
    // form it would be 1510 wide and end at 2410.
    EXPECT_EQ(rect(date->InputControlRect()), "900 75 2340 415");
}

TEST_F(FrameLayoutTest, TwoFramesInputsAre225Apart) {
    const auto upper = frame(2), lower = frame(2);
    const auto a = field(10), b = field(11);
    upper->AddRegion(a);
    lower->AddRegion(b);
    upper->LayoutFields(0, 0, 10000);
    // The upper frame's Bottom, 565, is the lower one's top; its input starts 75 further down at
    // 640, which is 225 below 415.
    lower->LayoutFields(upper->Bottom(), 0, 10000);
    EXPECT_EQ(b->InputControlRect().Top - a->InputControlRect().Bottom, 225);
}

TEST_F(FrameLayoutTest, DetachedFrameHasNoParent) {
    const auto f = frame(2);
    EXPECT_EQ(f->Parent(), &headerDialog.form);
    f->SetParent(nullptr);
    EXPECT_EQ(f->Parent(), nullptr);
    clsDialogFrames frames;
    frames.Add(f);
    // Frames are found by position, counted from 1, unlike regions, which are found by field type.
    EXPECT_EQ(frames.item(1), f);
    EXPECT_EQ(frames.Count(), 1);
}

}  // namespace
}  // namespace fieldtest
