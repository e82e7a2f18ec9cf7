// What the editor asks of all the fields of the current header form.
#include "HeaderFormSupport.h"

using namespace headertest;

namespace {

using HeaderRegionServices = HeaderFormFixture;

// The names one after the other, separated by a comma and a blank: the contact dialog's
// lines end in CR LF, and a short display rule leaves blanks where a field is empty.
TEST_F(HeaderRegionServices, TheContactListIsOneLine) {
    // The CR is written as a character reference because an XML parser turns a literal CR LF into
    // a plain LF. In the third case the empty line between the names vanishes and runs of blanks
    // shrink to one, which gives "Ruth Adler, Sam Brandt". A comma inside a name stays.
    const struct {
        const char* form;
        QByteArray pairs;
        const char* line;
    } cases[] = {
        {"21", pair("50", "Dr A\nDr B\nDr C"), "Dr A, Dr B, Dr C"},
        {"21", pair("50", "Adler, Ruth&#13;\nAda  Okafor "), "Adler, Ruth, Ada Okafor"},
        {"21", pair("50", "Ruth   Adler  &#13;\n&#13;\n Sam Brandt"), "Ruth Adler, Sam Brandt"},
        {"21", pair("50", "Adler, Ruth"), "Adler, Ruth"},
        {"22", pair("50", "   "), ""},
        {"23", pair("30", "K0"), ""},
    };
    for (const auto& c : cases) EXPECT_EQ(load(c.form, c.pairs).CurrentContactList(), c.line) << c.pairs.constData();
}

TEST_F(HeaderRegionServices, AServerChangeWithResetNeedsNoConfirm) {
    clsHeaderInstance& form = load("21", pair("10", "Smith"));
    clsXMLDocument doc;
    doc.LoadXMLFromMemory("<changes>" + QString::fromUtf8(pair("10", "Jones") + pair("99", "x")) +
                          "<fieldValuePair><value>y</value></fieldValuePair></changes>");
    const xml::NodeList nodes = doc.RetrieveNodeList("changes/fieldValuePair");
    // With true the new value also becomes the starting value: field 10 reads Jones but counts as
    // unchanged, so nothing is left to confirm.
    EXPECT_EQ(form.UpdateRegion(nodes.item(0), true), "Patient Name");
    EXPECT_EQ(region(10).UploadValue(), "Jones");
    EXPECT_FALSE(region(10).Changed());
    form.RecalculateConfirmState();
    EXPECT_FALSE(form.ConfirmEnabled());

    // Item 2 has no field type and is passed over silently; item 1 names field 99, which the form
    // lacks, and is logged. The silent one goes first, so the logged one can't upset the count of
    // 0.
    EXPECT_EQ(form.UpdateRegion(nodes.item(2), true), "");
    EXPECT_EQ(folder.errorCount("clsHeaderInstance.UpdateRegion"), 0);
    EXPECT_EQ(form.UpdateRegion(nodes.item(1), true), "");
    EXPECT_TRUE(folder.errors().contains("Unable to find field 99"));
}

TEST_F(HeaderRegionServices, AReplacedHeaderFlagsItsEditableFieldsAndWithASelectedRowItsHiddenOnes) {
    const QByteArray pairs = pair("10", "Smith") + pair("11", "M1") + pair("81", "O1");
    // Each pass loads the form anew, so flags don't carry over from the pass before. The hidden
    // field 81 is flagged just in the pass whose state has a selected row; field 11 is flagged in
    // neither.
    for (bool selected : {false, true}) {
        clsHeaderInstance& form =
            load("21", pairs, selected ? "<searchResults><resultRow><isSelected>Y</isSelected></resultRow></searchResults>" : "");
        host.session.grid->selectionRequired = true;
        form.FlagAllRegionsAsChanged();
        EXPECT_TRUE(region(10).Changed());
        EXPECT_FALSE(region(11).Changed());
        EXPECT_EQ(region(81).Changed(), selected);
    }
}

TEST_F(HeaderRegionServices, TheTemplateChooserTakesFieldValuesAndTheExamType) {
    clsHeaderInstance& form = load("21", pair("30", "C1"));
    // The pair gives field 30 a value alone, and both its ID and its display come out as C1. Field
    // 70 has no value here and yields an empty text, not an error.
    EXPECT_EQ(form.CurrentKeyRegionID(30), "C1");
    EXPECT_EQ(form.CurrentKeyRegionDisplay(30), "C1");
    EXPECT_EQ(form.CurrentKeyRegionID(70), "");
    EXPECT_EQ(form.ExamType(), "CT%9MR");
    EXPECT_EQ(load("22", pair("30", "K0")).ExamType(), "");
}

TEST_F(HeaderRegionServices, EnablingAnEnabledFormLeavesItsControlAlone) {
    clsHeaderInstance& form = load("21", "");
    // sets counts the writes to the control. The form must start out enabled, otherwise
    // setEnabled(true) would be a real change.
    ASSERT_TRUE(control(0, kControl).enabled);
    const qint32 before = control(0, kControl).sets;
    form.setEnabled(true);
    EXPECT_EQ(control(0, kControl).sets, before);
    form.setEnabled(false);
    EXPECT_FALSE(control(0, kControl).enabled);
}

}  // namespace

namespace {

TEST_F(HeaderRegionServices, FieldsAreSetUpWithTabIndexPickListAndShortcut) {
    load("21", pair("30", "C1"));
    // Visible fields take every other tab index; the hidden order field and the CC list none.
    EXPECT_EQ(region(10).TabIndex(), 1);
    EXPECT_EQ(region(11).TabIndex(), 3);
    EXPECT_EQ(region(81).TabIndex(), 0);
    EXPECT_EQ(region(50).TabIndex(), 0);
    // Compares addresses: the form hands out the very region it holds, not a copy.
    EXPECT_EQ(form().CCListRegion(), &region(50));
    // Both headers' work-type fields share one pick list.
    ASSERT_NE(dialog.SearchLists(), nullptr);
    EXPECT_EQ(dialog.SearchLists()->Count(), 1);
    EXPECT_EQ(form().procedureDate(), "");
}

TEST_F(HeaderRegionServices, OnlyKeysOtherThanETurnIntoLabelShortcuts) {
    load("21", "");
    // The ampersand marks the letter after it, here W, as the shortcut.
    EXPECT_EQ(region(30).Label(), "&Work Type");
    EXPECT_EQ(region(42).Label(), "Priority");
}

}  // namespace
