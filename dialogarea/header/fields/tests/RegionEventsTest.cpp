// What a header field does with its hub's events: focus and its key hint, reset, the
// contact and search dialogs, and new values.
#include "FieldFakes.h"
#include "dialogarea/inputcontrols/clsICEFreeText.h"

#include <QCoreApplication>

namespace fieldtest {
namespace {

const QString kGridText = "   F3 clears value. Esc retrieves original value. Alt-Shift-1..0 goes to grid cols 1-10.";
const QString kNoGridText = "   F3 clears value.   Esc retrieves original value.";
const QString kVisitHint = "Type desired value  (\"T\" = temp Visit Code).";

class RegionEventsTest : public FieldTest {
protected:
    // A field with a hub of its own, as the CC list has, to raise events on.
    std::shared_ptr<clsRegion> withHub(const QString& children) {
        auto r = region(children);
        auto control = std::make_shared<clsICEFreeText>();
        // Each on a form of its own, so that one field type can be made again.
        control->Init(*r, *screens.emplace_back(std::make_unique<FakeHeaderScreen>()), false, false);
        r->setInputControl(control);
        return r;
    }
    QString hintOnFocus(const QString& children) {
        area.tips.clear();
        withHub(children)->InputControlHub()->Fire_GotFocus();
        return area.tips.value(0, "(none)");
    }
    std::vector<std::unique_ptr<FakeHeaderScreen>> screens;
};

TEST_F(RegionEventsTest, FocusIsRecordedOnTheForm) {
    const auto r = withHub(def("Visit Code:", 12, 1));
    r->InputControlHub()->Fire_GotFocus();
    EXPECT_EQ(headerDialog.form.focus.CurrentFocusRegion(), 12);
    EXPECT_FALSE(headerDialog.form.focus.SetFocusOnGrid());
    EXPECT_EQ(headerDialog.form.focus.CurrentInputControl(), r->InputControlHub().get());
    // The focus loss is taken once the event that moved the focus is done: a key that opens
    // the search from the field still finds it focused, and a field focused meanwhile keeps it.
    r->InputControlHub()->Fire_LostFocus();
    EXPECT_EQ(headerDialog.form.focus.CurrentFocusRegion(), 12);
    QCoreApplication::processEvents();
    EXPECT_EQ(headerDialog.form.focus.CurrentFocusRegion(), -1);
    EXPECT_EQ(headerDialog.form.focus.CurrentInputControl(), r->InputControlHub().get());
    const auto other = withHub(def("MRN:", 11, 1));
    r->InputControlHub()->Fire_GotFocus();
    r->InputControlHub()->Fire_LostFocus();
    other->InputControlHub()->Fire_GotFocus();
    QCoreApplication::processEvents();
    EXPECT_EQ(headerDialog.form.focus.CurrentFocusRegion(), 11);
    // The same field focused again before its loss is taken (a window activated and left at
    // once) keeps it: the letter typed next still opens the search with it.
    other->InputControlHub()->Fire_LostFocus();
    other->InputControlHub()->Fire_GotFocus();
    QCoreApplication::processEvents();
    EXPECT_EQ(headerDialog.form.focus.CurrentFocusRegion(), 11);
}

TEST_F(RegionEventsTest, KeyHintsByGridAndTemporaryVisit) {
    headerDialog.form.grid.columns = true;
    headerDialog.form.grid.tempVisitRow = true;
    EXPECT_EQ(hintOnFocus(def("Visit Code:", 12, 1)), kVisitHint + kGridText + "  Ctrl-t creates temp visit.");
    headerDialog.form.grid.tempVisitRow = false;
    EXPECT_EQ(hintOnFocus(def("Visit Code:", 12, 1)), kVisitHint + kGridText);
    headerDialog.form.grid.columns = false;
    EXPECT_EQ(hintOnFocus(def("Visit Code:", 12, 1)), kVisitHint + kNoGridText);
    EXPECT_EQ(hintOnFocus(def("Name:", 10, 1)), "Type desired value ." + kNoGridText);
    EXPECT_EQ(hintOnFocus(def("Date:", 40, 5)), "Use cursor to change date fields. F3 clears value. Esc retrieves original value.");

    headerDialog.form.grid.tempVisitRow = true;
    EXPECT_EQ(hintOnFocus(def("Visit Code:", 12, 1, "<isEditable>N</isEditable>")), "Non-editable, informational field.");
    EXPECT_EQ(hintOnFocus(def("Either:", 10, 9)), "(none)");
    headerDialog.retrieving = true;
    EXPECT_EQ(hintOnFocus(def("Name:", 10, 1)), "(none)");
}

TEST_F(RegionEventsTest, ContactDialogFollowsTheSessionSetting) {
    const auto r = withHub(def("Attending:", 64, 13));
    r->InputControlHub()->Fire_ShowDialog(3, "k");
    area.sessionCC = 2;
    r->InputControlHub()->Fire_ShowDialog(8, "m");
    r->InputControlHub()->Fire_ShowDialog(7, "x");
    EXPECT_EQ(calls.list.filter("ShowDialog"), (QStringList{"ShowDialog 3 1 1 [k] 64 0", "ShowDialog 8 1 1 [m] 64 0"}));
}

TEST_F(RegionEventsTest, OneSearchAtATimeAndAFailedOneDoesNotBlockTheNext) {
    const auto r = withHub(def("Visit:", 12, 2));
    r->InputControlHub()->Fire_ShowDialog(2, "");
    r->InputControlHub()->Fire_ShowDialog(2, "");
    EXPECT_EQ(calls.list.filter("ShowDialog"), QStringList{"ShowDialog 2 1 1 [] -1 0"});
    EXPECT_TRUE(headerDialog.form.focus.SearchInProcess());

    headerDialog.form.focus.setSearchInProcess(false);
    area.failShow = true;
    EXPECT_THROW(r->m_objInputControlImplementation_ShowDialog(2, ""), rt::Error);
    EXPECT_FALSE(headerDialog.form.focus.SearchInProcess());
}

TEST_F(RegionEventsTest, ResetAndValueChangedReachTheValue) {
    const auto r = withHub(def("Name:", 10, 1));
    r->InitValue(pair(10, "Old"));
    clsFieldValStrings values;
    values.Add("New", FieldValueType::Default);
    r->InputControlHub()->Fire_ValueChanged(values, false);
    EXPECT_EQ(r->FieldValueObject().DisplayValue(), "New");
    EXPECT_TRUE(r->Changed());
    r->InputControlHub()->Fire_Reset();
    EXPECT_EQ(r->FieldValueObject().DisplayValue(), "Old");
    EXPECT_FALSE(r->Changed());
    r->InputControlHub()->Fire_MouseClick();
    EXPECT_EQ(r->FieldValueObject().DisplayValue(), "Old");
}

TEST_F(RegionEventsTest, FailedValueChangeIsLoggedNotRaised) {
    const auto r = region(def("CC:", 50, 14));
    headerDialog.form.failUpload = true;
    clsFieldValStrings values;
    values.Add("L", FieldValueType::DisplayLongAs);
    r->InputControlHub()->Fire_ValueChanged(values, false);
    EXPECT_EQ(errorsLogs().count("<member>m_objInputControlImplementation_ValueChanged</member>"), 1);
}

}  // namespace
}  // namespace fieldtest
