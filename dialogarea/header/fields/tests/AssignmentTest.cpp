// Each visible field of a frame gets the input control of its GUI type.
#include "FieldFakes.h"
#include "dialogarea/inputcontrols/clsICEComboListbox.h"
#include "dialogarea/inputcontrols/clsICEContact.h"
#include "dialogarea/inputcontrols/clsICEDateTime.h"
#include "dialogarea/inputcontrols/clsICEFreeText.h"
#include "dialogarea/inputcontrols/clsICESearch.h"
#include "platform/forms/Control.h"

#include <string>
#include <typeinfo>
#include <utility>

namespace fieldtest {
namespace {

// Runs real frames over the fake area and header, then asks each field which control it ended up
// with. Reports to the user are checked through boxTexts, where an empty list means that nothing
// was reported.
class AssignmentTest : public FieldTest {
protected:
    // Lays the fields out in one flowing frame.
    void layOut(const std::vector<std::shared_ptr<clsRegion>>& regions, bool summary = false) {
        // A new frame is made on each call, so a test can lay the same field out first on the form
        // and then in the summary.
        auto f = std::make_shared<clsDialogFrame>(area, headerDialog);
        if (summary)
            f->InitSummaryFrame();
        else {
            // Layout type 2 is the flowing one. A summary frame needs no node, as InitSummaryFrame
            // sets its layout by itself.
            clsXMLDocument doc;
            doc.LoadXMLFromMemory("<frame><layoutTypeID>2</layoutTypeID></frame>");
            f->Init(doc.RetrieveNode("/frame"));
        }
        f->SetParent(&headerDialog.form);
        for (const auto& r : regions) f->AddRegion(r);
        // The frame is kept until the test ends, so that what it made is still there when the test
        // looks at the fields after layOut returns.
        frames.push_back(f);
        // The band is 100000 wide, so the place of a field plays little part here; only the kind
        // of control matters.
        f->LayoutFields(0, 0, 100000);
    }
    std::shared_ptr<clsRegion> field(int fieldType, int guiType, const QString& extra = {}) {
        // The tree node name is the one list that the fake header's SearchList knows. With another
        // name a field that needs a pick list would fail.
        return region(def("F", fieldType, guiType, "<treeNodeName>Facilities</treeNodeName>" + extra));
    }
    // The kind of input control the field was given, by its class itself (a class derived from
    // one of these is another kind): a new kind's class is a line here.
    static QString kind(const clsRegion& r) {
        auto* control = r.InputControl();
        // Must come before typeid, which throws std::bad_typeid for a dereferenced null pointer.
        if (!control) return "none";
        // The pairs hold references because a std::type_info can't be copied.
        const std::pair<const std::type_info&, const char*> kinds[] = {
            {typeid(clsICEFreeText), "FreeText"}, {typeid(clsICESearch), "Search"},
            {typeid(clsICEComboListbox), "ComboList"}, {typeid(clsICEDateTime), "DateTime"},
            {typeid(clsICEContact), "Contact"},
        };
        for (const auto& [type, name] : kinds)
            if (typeid(*control) == type) return name;
        return "other";
    }
    std::vector<std::shared_ptr<clsDialogFrame>> frames;
};

// Every GUI type of the table that is given an input control gets that control's class.
TEST_F(AssignmentTest, EditableFieldsByGuiType) {
    std::vector<const gui::GuiTypeRow*> rows;
    std::vector<std::shared_ptr<clsRegion>> regions;
    for (const gui::GuiTypeRow& row : gui::kGuiTypes) {
        // Such rows have no control to compare; EditableGridOrLabelIsReportedAndGetsNoControl
        // covers two of them.
        if (row.control == gui::InputControlKind::None) continue;
        rows.push_back(&row);
        // Adding the row's number to 100 gives each field a type of its own: GUI type 3 becomes
        // field type 103. Both vectors grow together, so index i means the same row in each.
        regions.push_back(field(100 + row.number, row.number));
    }
    layOut(regions);
    for (size_t i = 0; i < rows.size(); ++i) {
        const QString expected = QLatin1String(gui::kInputControlKindNames[size_t(rows[i]->control)]);
        const QString given = kind(*regions[i]);
        const std::string row = std::string(rows[i]->name) + " (" + std::to_string(rows[i]->number) +
                                ") of QUILLON_GUI_TYPES (shared/enums/HeaderFieldEnums.h)";
        // The message tells two causes apart: "other" means that kind() lacks the class, while
        // another known name means that the assignment chose differently from the table.
        EXPECT_EQ(given, expected) << row
                                   << (given == "other" ? " got a control whose class kind() in "
                                                          "dialogarea/header/fields/tests/AssignmentTest.cpp does not know"
                                                        : " got another control than its row names: see its kind's case in "
                                                          "dialogarea/header/fields/FrameAssignment.cpp");
        EXPECT_NE(regions[i]->InputControlImpl(), nullptr) << row << " has no control behind its input control";
    }
    EXPECT_EQ(boxTexts(), QStringList{});
}

TEST_F(AssignmentTest, ReadOnlyFieldsGetFreeText) {
    std::vector<std::shared_ptr<clsRegion>> regions;
    // GUI types 6 and 0 are in the list on purpose: editable they get no control and a report, but
    // read-only they are plain text like the rest.
    for (const int gui : {3, 5, 13, 6, 0}) regions.push_back(field(100 + gui, gui, "<isEditable>N</isEditable>"));
    layOut(regions);
    for (const auto& r : regions) EXPECT_EQ(kind(*r), "FreeText") << r->GuiType();
    EXPECT_EQ(boxTexts(), QStringList{});
}

TEST_F(AssignmentTest, EditableGridOrLabelIsReportedAndGetsNoControl) {
    const auto grid = field(106, 6), label = field(100, 0), after = field(101, 1);
    // The ordinary field comes last to show that the two reports before it don't stop the layout.
    layOut({grid, label, after});
    EXPECT_EQ(kind(*grid), "none");
    EXPECT_EQ(kind(*label), "none");
    EXPECT_EQ(kind(*after), "FreeText");
    const QString boxes = boxTexts().join("\n");
    EXPECT_TRUE(boxes.contains("GuiType not implemented: 6")) << boxes.toStdString();
    EXPECT_TRUE(boxes.contains("GuiType not implemented: 0"));
}

TEST_F(AssignmentTest, SummaryFieldsGetOnlyASummaryControl) {
    const auto combo = field(103, 3, "<isSummary>Y</isSummary>");
    layOut({combo});
    auto* formControl = combo->InputControl();
    layOut({combo}, true);
    // The second layout, as a summary, must leave the form's control in place and add its own
    // beside it.
    EXPECT_EQ(combo->InputControl(), formControl);
    ASSERT_NE(combo->SummaryICE(), nullptr);
    EXPECT_EQ(combo->SummaryTextBox()->Name(), "txtSummaryField103");
    // The display value is copied into the summary box.
    combo->UpdateValue("North", FieldValueType::Default);
    combo->UpdateSummaryControl();
    EXPECT_EQ(combo->SummaryTextBox()->Text(), "North");
}

TEST_F(AssignmentTest, MissingPickListFailsBeforeAnyControl) {
    // SearchList raises for "Nowhere", and the error has to come out of LayoutFields instead of
    // being swallowed.
    const auto combo = region(def("F", 103, 3, "<treeNodeName>Nowhere</treeNodeName>"));
    auto f = std::make_shared<clsDialogFrame>(area, headerDialog);
    f->InitSummaryFrame();
    clsXMLDocument doc;
    doc.LoadXMLFromMemory("<frame><layoutTypeID>2</layoutTypeID></frame>");
    f->Init(doc.RetrieveNode("/frame"));
    f->SetParent(&headerDialog.form);
    f->AddRegion(combo);
    EXPECT_THROW(f->LayoutFields(0, 0, 100000), rt::Error);
    // The count shows that the list is looked up before a control is put on the form, so a failure
    // leaves no half-made field behind.
    EXPECT_EQ(headerDialog.form.screen.dialog.controls().Count(), 0);
    EXPECT_EQ(kind(*combo), "none");
}

TEST_F(AssignmentTest, InvisibleFieldGetsNothing) {
    // GUI type 6 would be reported if the field were visible, so the empty box list shows that
    // hidden fields are skipped before their type is looked at.
    const auto hidden = field(106, 6, "<isVisible>N</isVisible>");
    layOut({hidden});
    EXPECT_EQ(kind(*hidden), "none");
    EXPECT_EQ(boxTexts(), QStringList{});
}

}  // namespace
}  // namespace fieldtest
