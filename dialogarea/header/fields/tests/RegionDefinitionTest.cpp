// A header field built from its definition node, its access key, its input width and the
// collection that keys fields by type.
#include "FieldFakes.h"
#include "dialogarea/header/fields/clsRegions.h"
#include "dialogarea/inputcontrols/clsICEFreeText.h"

namespace fieldtest {
namespace {

using RegionDefinitionTest = FieldTest;

// A definition with only the four basic elements shows what the rest falls back to. A field made
// by Init is visible and editable by default, although the members start out false.
TEST_F(RegionDefinitionTest, MinimalNodeTakesTheDefaults) {
    const auto r = region(def("Patient Name:", 10, 1));
    EXPECT_EQ(r->Label(), "Patient Name:");
    EXPECT_EQ(r->fieldTypeID(), 10);
    EXPECT_EQ(r->FieldValueObject().fieldTypeID(), 10);
    EXPECT_EQ(r->GuiType(), 1);
    EXPECT_TRUE(r->IsVisible());
    EXPECT_TRUE(r->IsEditable());
    EXPECT_FALSE(r->IsSummaryRegion());
    EXPECT_FALSE(r->IsRequiredForUpload());
    EXPECT_FALSE(r->IsRequired());
    EXPECT_EQ(r->DisplayWidthChars(), 20);
    EXPECT_EQ(r->MaxChars(), 80);
    EXPECT_EQ(r->InputControlImpl(), nullptr);
    EXPECT_EQ(r->FieldValueObject().DisplayValueType(), FieldValueType::Default);
    EXPECT_EQ(r->FieldValueObject().UploadValueType(), FieldValueType::Default);
    // Nothing in the node says so: field type 11 is required by its type alone, and type 10 isn't.
    EXPECT_TRUE(region(def("MRN", 11, 1))->IsRequired());
}

// The letter counts in either case, but longer words don't, not even "Yes" or "true". An empty
// element is treated like a missing one and keeps the default, which is true here.
TEST_F(RegionDefinitionTest, OnlyYMakesAFlagTrue) {
    const std::vector<std::pair<QString, bool>> cases{{"<isVisible>y</isVisible>", true},   {"<isVisible>Yes</isVisible>", false},
                                                      {"<isVisible>N</isVisible>", false},  {"<isVisible>1</isVisible>", false},
                                                      {"<isVisible>true</isVisible>", false}, {"<isVisible/>", true}};
    for (const auto& [child, visible] : cases) EXPECT_EQ(region(def("A", 10, 1, child))->IsVisible(), visible) << child.toStdString();
}

TEST_F(RegionDefinitionTest, BadWidthFallsBackAndIsLoggedOnce) {
    const auto r = region(def("A", 10, 1, "<displayWidthChars>abc</displayWidthChars><maxChars/>"));
    EXPECT_EQ(r->DisplayWidthChars(), 20);
    EXPECT_EQ(r->MaxChars(), 80);
    // Both children fall back, but only "abc" is logged; the empty maxChars is no error.
    EXPECT_EQ(errorsLogs().count("<member>IntField</member>"), 1);
}

TEST_F(RegionDefinitionTest, CCListIsHiddenWithAHubAtOnce) {
    // The node asks for a visible field, and the CC list's type overrules it.
    const auto r = region(def("CC:", 50, 14, "<isVisible>Y</isVisible>"));
    EXPECT_FALSE(r->IsVisible());
    EXPECT_TRUE(r->IsCCList());
    // No setInputControl has been called, so this hub comes from Init. Code that needs a CC list's
    // hub may rely on it right after the definition is read.
    EXPECT_NE(r->InputControlImpl(), nullptr);
    // A contact has several forms of its text: the field shows one and uploads another, where an
    // ordinary field uses Default for both.
    EXPECT_EQ(r->FieldValueObject().DisplayValueType(), FieldValueType::displayAs);
    EXPECT_EQ(r->FieldValueObject().UploadValueType(), FieldValueType::SaveAs);
}

TEST_F(RegionDefinitionTest, RowIdentifierIgnoresWhatOnlyFormFieldsRead) {
    const auto r = region(def("Visit", 121, 1, "<isRequiredForUpload>Y</isRequiredForUpload><maxChars>30</maxChars>"
                                               "<treeNodeName>Visits</treeNodeName><isVisible>Y</isVisible>"
                                               "<displayWidthChars>12</displayWidthChars>"),
                          true);
    EXPECT_TRUE(r->IsRowIdentifier());
    EXPECT_FALSE(r->IsRequiredForUpload());
    EXPECT_FALSE(r->IsRequired());
    // Not the default of 80 but the member's initial 0, because the element isn't read at all. The
    // visible flag stays false for the same reason, even with Y in the node.
    EXPECT_EQ(r->MaxChars(), 0);
    EXPECT_EQ(r->TreeNodeName(), "");
    EXPECT_FALSE(r->IsVisible());
    // The width is read for row identifiers too.
    EXPECT_EQ(r->DisplayWidthChars(), 12);
}

TEST_F(RegionDefinitionTest, MissingFieldTypeKeepsOnlyWhatCameBefore) {
    // The label and the shortcut key are read before the field type, whose absence stops Init. The
    // GUI type comes after it, so it stays 0 although the node has 5.
    const auto r = region("<label>Date: of Birth:</label><shortcutKey>b</shortcutKey><guiTypeID>5</guiTypeID>");
    EXPECT_EQ(r->Label(), "Date: of Birth:");
    // Each colon goes, not just the one at the end.
    EXPECT_EQ(r->description(), "Date of Birth");
    EXPECT_EQ(r->ShortCutKey(), "b");
    EXPECT_EQ(r->fieldTypeID(), 0);
    EXPECT_EQ(r->GuiType(), 0);
    EXPECT_FALSE(r->IsVisible());
    EXPECT_FALSE(r->IsEditable());
    EXPECT_EQ(errorsLogs().count("<member>Init</member>"), 1);
}

// The label, the key, the label marked, and the caption that shows the marked letter: an
// "&" of the label's own shows as written ("&&" in a caption).
TEST_F(RegionDefinitionTest, ShortCutMarksTheLabelByTheFirstRuleThatApplies) {
    // A word's first letter beats an earlier letter inside a word: with n the marker goes before
    // "Name", not before the n in "Patient". Case doesn't matter. If the letter starts no word it
    // is marked inside one, and if it isn't there at all it is added in brackets.
    const std::vector<std::array<QString, 4>> cases{{"Patient Name:", "P", "&Patient Name:", "&Patient Name:"},
                                                    {"Patient Name:", "n", "Patient &Name:", "Patient &Name:"},
                                                    {"MRN", "r", "M&RN", "M&RN"},
                                                    {"Account", "Z", "Account (&Z)", "Account (&Z)"},
                                                    {"Site & Room", "r", "Site & &Room", "Site && &Room"},
                                                    {"R&D", "d", "R&&D", "R&&&D"}};
    for (const auto& [label, key, marked, caption] : cases) {
        const auto r = region(def(label, 10, 1, "<shortcutKey>" + key + "</shortcutKey>"));
        // Before CreateShortCut no position is remembered, so asking for the access key changes
        // nothing.
        EXPECT_EQ(r->Caption(true), QString(label).replace("&", "&&")) << "no marker before the shortcut";
        r->CreateShortCut();
        EXPECT_EQ(r->Label(), marked);
        EXPECT_EQ(r->Caption(true), caption);
        EXPECT_EQ(r->Caption(false), QString(marked).replace("&", "&&")) << "a caption without its letter marked";
        // Taken from the label as it was defined, so the marker never gets into it.
        EXPECT_EQ(r->description(), QString(label).remove(':'));
    }
}

TEST_F(RegionDefinitionTest, InputWidthByGuiType) {
    const QString width = "<displayWidthChars>20</displayWidthChars>";
    // (20 + 2) characters at 120 make 2640; a combo box adds one scroll bar of 255 for its button.
    EXPECT_FLOAT_EQ(region(def("A", 10, 1, width))->InputControlWidth(), 2640);
    EXPECT_FLOAT_EQ(region(def("A", 10, 3, width))->InputControlWidth(), 2640 + 255);
    // "hh:mm tt" and "WWWW" at 100 a character, and two scroll bars.
    EXPECT_FLOAT_EQ(region(def("A", 10, 10, width))->InputControlWidth(), 800 + 2 * 255 + 400);
    // Date and time inputs are sized by their format text, so the 20 characters of the definition
    // play no part.
    EXPECT_FLOAT_EQ(region(def("A", 10, 5, width))->InputControlWidth(), 1000 + 2 * 255);
    auto wide = region(def("A", 10, 1, "<displayWidthChars>32766</displayWidthChars>"));
    // Two characters are added to the width in 16 bits: 32766 + 2 is 32768, one above the largest
    // value.
    EXPECT_THROW(wide->InputControlWidth(), rt::Error);
}

TEST_F(RegionDefinitionTest, SecondControlReplacesTheFirstHub) {
    const auto r = region(def("A", 10, 1, "<isRequiredForUpload>Y</isRequiredForUpload>"));
    auto first = std::make_shared<clsICEFreeText>();
    auto second = std::make_shared<clsICEFreeText>();
    first->Init(*r, headerDialog.form.screen, false, false);
    // Both controls are initialised first, as setInputControl takes the hub that the control
    // already has.
    second->Init(*r, headerDialog.form.screen, true, false);
    r->setInputControl(first);
    r->setInputControl(second);
    EXPECT_EQ(r->InputControlImpl(), second->Implementation().get());
    // The second hub must know the field's required flag as well, or replacing a control would
    // lose it.
    EXPECT_TRUE(second->Implementation()->ValueRequired());
    first->Implementation()->Fire_GotFocus();
    // -1 means that no field has the focus: the event of the replaced hub has gone nowhere, though
    // the test still holds that hub.
    EXPECT_EQ(headerDialog.form.focus.CurrentFocusRegion(), -1);
    second->Implementation()->Fire_GotFocus();
    EXPECT_EQ(headerDialog.form.focus.CurrentFocusRegion(), 10);
}

TEST_F(RegionDefinitionTest, RegionsAreKeyedByFieldType) {
    clsRegions regions;
    regions.Add(region(def("A", 10, 1)));
    // The second field of type 10 is refused and the first stays, which the count of 1 confirms.
    EXPECT_THROW(regions.Add(region(def("B", 10, 1))), rt::Error);
    EXPECT_EQ(regions.Count(), 1);
    regions.Add(region(def("B", 11, 1)));
    // There is a region at position 1 but none with field type 1, and the lookup goes by field
    // type.
    EXPECT_THROW(regions.item(1), rt::Error);
    EXPECT_EQ(regions.item(11), regions.item("11"));
    EXPECT_EQ(regions.item(11)->Label(), "B");
    // Text removes by key. A number would be taken as a position, so a field type must be passed
    // as text here.
    regions.Remove("10");
    EXPECT_EQ(regions.Count(), 1);
}

TEST_F(RegionDefinitionTest, EndingRegionStopsListeningAndTearsItsControlDown) {
    auto control = std::make_shared<clsICEFreeText>();
    // Held outside the block so that the hub outlives the region and can fire after it has gone.
    std::shared_ptr<IInputControlImpl> hub;
    {
        const auto r = region(def("A", 10, 1));
        control->Init(*r, headerDialog.form.screen, false, false);
        hub = control->Implementation();
        r->setInputControl(control);
    }
    hub->Fire_GotFocus();
    // The focus state outlives the region too, so a handler still connected would show up here as
    // field 10.
    EXPECT_EQ(headerDialog.form.focus.CurrentFocusRegion(), -1);
    // The test still owns the control, so its missing text box shows a teardown made by the region
    // and not the control's own end.
    EXPECT_EQ(control->TextBox(), nullptr);
    EXPECT_EQ(errorsLogs(), "");
}

TEST_F(RegionDefinitionTest, EndingWithoutAControlLogsNothing) {
    { auto r = region(def("CC", 50, 14)); }
    EXPECT_EQ(errorsLogs(), "");
}

}  // namespace
}  // namespace fieldtest
