// A header field's value over the header state's fieldValuePair nodes.
#include "FieldFakes.h"
#include "dialogarea/inputcontrols/clsICEFreeText.h"
#include "platform/forms/Control.h"

#include <QLineEdit>

namespace fieldtest {
namespace {

class RegionValueTest : public FieldTest {
protected:
    // A contact field (Attending, 64) and a free-text control on it.
    std::shared_ptr<clsRegion> contact() { return region(def("Attending:", 64, 13)); }
    std::shared_ptr<clsICEFreeText> attach(clsRegion& r) {
        auto control = std::make_shared<clsICEFreeText>();
        control->Init(r, area.form.screen, false, false);
        r.setInputControl(control);
        return control;
    }
    static QString shown(const clsICEFreeText& control) { return control.TextBox()->Text(); }
    static clsFieldValStrings strings(const std::vector<std::pair<FieldValueType, QString>>& values) {
        clsFieldValStrings out;
        for (const auto& [type, text] : values) out.Add(text, type);
        return out;
    }
};

TEST_F(RegionValueTest, PlainContactNodeBecomesTheLongFormAndAddsThreeNodes) {
    const auto r = contact();
    const auto control = attach(*r);
    xml::Node node = pair(64, "Dr A");
    r->InitValue(node);
    EXPECT_EQ(node.selectSingleNode("ccSubFieldType").text(), "2");
    EXPECT_EQ(statePairs(64), (QStringList{"1:D:Dr A", "3:S:Dr A", "2:Dr A"}));
    EXPECT_TRUE(calls.has("contacts list [Dr A] 0 Attending"));
    EXPECT_EQ(shown(*control), "D:Dr A");
    EXPECT_EQ(r->UploadValue(), "S:Dr A");
    EXPECT_EQ(area.flushes, 0);

    // Sent again (a server update): the held nodes are updated, one flush each, nothing added.
    area.consoleCC = 2;
    r->InitValue(pair(64, "Dr A"));
    EXPECT_TRUE(calls.has("contacts interop [Dr A] 0 Attending"));
    EXPECT_EQ(statePairs(64).size(), 3);
    EXPECT_EQ(area.flushes, 3);
    r->InitValue(pair(64, "Dr B"));
    // The held long form is the node that came in; the one added beside it keeps its text.
    EXPECT_EQ(statePairs(64), (QStringList{"1:D:Dr B", "3:S:Dr B", "2:Dr A"}));
    EXPECT_EQ(r->FieldValueObject().SpecifiedValue(FieldValueType::DisplayLongAs), "Dr B");
    EXPECT_EQ(shown(*control), "D:Dr B");

    // Only interface 2 picks the interop dialog.
    area.consoleCC = 0;
    r->InitValue(pair(64, "Dr C"));
    EXPECT_TRUE(calls.has("contacts list [Dr C] 0 Attending"));
}

TEST_F(RegionValueTest, ContactNodesOfHeldOrUnknownTypes) {
    const auto r = contact();
    r->InitValue(pair(64, "shown", "1"));
    r->InitValue(pair(64, "again", "1"));  // a type already held is skipped
    EXPECT_EQ(r->FieldValueObject().DisplayValue(), "shown");
    r->InitValue(pair(64, "seven", "7"));  // an unknown type is a default value, never shown
    EXPECT_EQ(r->FieldValueObject().SpecifiedValue(FieldValueType::Default), "seven");
    EXPECT_EQ(r->FieldValueObject().DisplayValue(), "shown");
    EXPECT_FALSE(calls.has("contacts list [again] 0 Attending"));
}

TEST_F(RegionValueTest, DateNodeKeepsTheFormatsLengthAndShowsTheWholeDate) {
    const auto r = region(def("Procedure Date:", 40, 1));
    const auto control = attach(*r);
    xml::Node node = pair(40, "01/15/2008 10:30:00.0");
    r->InitValue(node);
    EXPECT_EQ(node.selectSingleNode("value").text(), "01/15/2008");
    EXPECT_EQ(shown(*control), "01/15/2008 10:30:00");

    // The stored and the confirmed text differ, so a reset after a change stays changed.
    r->UpdateValue("02/01/2009", FieldValueType::Default);
    r->Reset();
    EXPECT_EQ(r->FieldValueObject().DisplayValue(), "01/15/2008");
    EXPECT_TRUE(r->Changed());
    // Once confirmed, a reset finds the value at the confirmed text and clears the marks.
    r->setChanged(false);
    r->setChanged(true);
    r->Reset();
    EXPECT_FALSE(r->Changed());
}

TEST_F(RegionValueTest, PickListKeys) {
    const auto r = region(def("Facility:", 1, 3, "<treeNodeName>Facilities</treeNodeName><isRequiredForUpload>Y</isRequiredForUpload>"));
    area.keys["North"] = "N1";
    r->InitValue(pair(1, ""));
    EXPECT_EQ(calls.list.filter("KeyNodeValue").size(), 0);
    EXPECT_EQ(r->FieldValueObject().UploadValueType(), FieldValueType::Key);
    EXPECT_EQ(r->UploadValue(), "");

    r->FieldValueObject().Clear();
    r->InitValue(pair(1, "North"));
    EXPECT_TRUE(calls.has("KeyNodeValue Facilities [North] 1"));
    EXPECT_EQ(r->UploadValue(), "N1");
    // A description the list lacks has no key, so the required field blocks the upload.
    r->UpdateFieldValues(strings({{FieldValueType::Default, "Nowhere"}}));
    EXPECT_TRUE(calls.has("KeyNodeValue Facilities [Nowhere] 0"));
    EXPECT_EQ(r->UploadValue(), "");
    EXPECT_TRUE(r->IsRequiredForUpload());
    // A grid value changes the text, not the key.
    r->UpdateValue("North", FieldValueType::Default);
    EXPECT_EQ(r->UploadValue(), "");
}

TEST_F(RegionValueTest, ChangedAppliesPendingTypingFirst) {
    const auto r = region(def("Name:", 10, 1));
    const auto control = attach(*r);
    r->InitValue(pair(10, "Old"));
    EXPECT_FALSE(r->Changed());
    control->TextBox()->as<QLineEdit>()->setText("Typed");
    EXPECT_TRUE(r->InputControlHub()->ChangeInProcess());
    EXPECT_TRUE(r->Changed());
    EXPECT_EQ(r->FieldValueObject().DisplayValue(), "Typed");
}

TEST_F(RegionValueTest, FillingPassWithFlushingOffWritesOnce) {
    const auto r = region(def("Name:", 10, 1));
    area.state.setDoFlush(false);
    r->InitValue(pair(10, "First"));
    r->InitValue(pair(10, "Second"));  // applied to the held node as an update
    r->Clear();
    area.state.setDoFlush(true);
    area.FlushCurrentHeaderState();
    EXPECT_EQ(area.flushes, 1);
    EXPECT_EQ(statePairs(10), QStringList{"0:"});
}

TEST_F(RegionValueTest, EachContactClearAppendsThreeNodes) {
    const auto r = contact();
    r->Clear();
    r->Clear();
    EXPECT_EQ(statePairs(64), (QStringList{"2:", "1:", "3:", "2:", "1:", "3:"}));
    EXPECT_EQ(area.flushes, 0);
}

TEST_F(RegionValueTest, CCListChangeUploadsAndEntersTheStateOnce) {
    const auto r = region(def("CC:", 50, 14));
    const auto values = strings({{FieldValueType::displayAs, "D"}, {FieldValueType::DisplayLongAs, "L"}, {FieldValueType::SaveAs, "S"}});
    r->InputControlHub()->Fire_ValueChanged(values, false);
    r->InputControlHub()->Fire_ValueChanged(values, false);
    EXPECT_EQ(calls.list.filter("UploadCCListXML").size(), 2);
    EXPECT_EQ(statePairs(50), QStringList{"2:L"});
    EXPECT_TRUE(calls.has("MarkChanged 1"));
}

TEST_F(RegionValueTest, ValueTextsReachTheTraceOnlyAtHeavyDebug) {
    const auto r = region(def("Name:", 10, 1));
    const auto values = strings({{FieldValueType::Default, "Secret Patient"}});
    editor::editorContext().appTrace().traceLevel = 2;
    r->UpdateFieldValues(values);
    r->InitValue(pair(10, "01/15/2008 10:30:00"));
    EXPECT_FALSE(detailLog().contains("Secret Patient"));
    EXPECT_FALSE(detailLog().contains("Assigning formatted date"));
    editor::editorContext().appTrace().traceLevel = 4;
    r->UpdateFieldValues(values);
    EXPECT_TRUE(detailLog().contains("Updating region 10 with value type 0: Secret Patient"));
}

}  // namespace
}  // namespace fieldtest
