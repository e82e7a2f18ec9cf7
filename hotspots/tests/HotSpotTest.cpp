// The hot spot, its collection and texts, the grid columns and the library's log settings.
#include "LibraryFixture.h"

#include "hotspots/clsGridColumn.h"
#include "hotspots/clsHotSpotUtil.h"
#include "hotspots/clsHotSpots.h"
#include "hotspots/LibraryContext.h"

#include "platform/runtime/Error.h"

using namespace hotzone;
using hotzone::testing::LibraryFixture;

namespace {

// Checks results by three routes: values read back from the objects, text in the detail log in the
// fixture's temporary folder, and boxes caught by its scripted prompts. Each test gets a new
// LibraryFixture, whose constructor resets the tracing state and initialises the library at
// tlNORMALLOG; a test that needs a finer level or a separate log calls initLibrary again before
// the calls it watches. The helper spot() builds hot spots that differ in type, dialog and group.
// Collections hold shared pointers, so several checks compare object identity and not just
// content.
std::shared_ptr<clsHotSpot> spot(HOTSPOT_TYPE type, HOTSPOT_CUSTOM_DIALOG dialog = HOTSPOT_CUSTOM_DIALOG::cdNone,
                                 HOTSPOT_GROUP group = HOTSPOT_GROUP::UndefinedGroup) {
    auto h = std::make_shared<clsHotSpot>();
    h->setHotSpotType(type);
    h->setCustomDialogType(dialog);
    h->setHotSpotGroup(group);
    return h;
}

}  // namespace

using HotSpotTest = LibraryFixture;

TEST_F(HotSpotTest, ANewHotSpotHoldsItsDefaults) {
    const clsHotSpot h;
    EXPECT_EQ(h.HotSpotType(), HOTSPOT_TYPE::Vanilla);
    EXPECT_EQ(h.HotSpotGroup(), HOTSPOT_GROUP::UndefinedGroup);
    EXPECT_EQ(h.GuiType(), HOTSPOT_GUI_TYPE::gtUnknown);
    // The two GUI types have different defaults: the label starts as gtLabel while the field
    // itself starts as gtUnknown.
    EXPECT_EQ(h.LabelGuiType(), HOTSPOT_GUI_TYPE::gtLabel);
    EXPECT_EQ(h.CustomDialogType(), HOTSPOT_CUSTOM_DIALOG::cdNone);
    EXPECT_EQ(h.PartnerDateIndex(), -1);
    EXPECT_EQ(h.DateFormat(), "MM/DD/YYYY");
    EXPECT_TRUE(h.Editable());
    EXPECT_FALSE(h.Grid());
    EXPECT_FALSE(h.IsSearchableField());
    EXPECT_TRUE(h.HoldNote().isEmpty());
    EXPECT_TRUE(h.ResetTextForThisSession().isEmpty());
    EXPECT_EQ(h.Index(), 0);
    EXPECT_EQ(h.InputMethod(), 0);
}

TEST_F(HotSpotTest, HoldNoteTakesFourFormsAndComparesCase) {
    // An empty original text gives no note, even with B as the current text. Otherwise an empty
    // current text gives the "clear" wording, equal texts the short "to A" form and differing
    // texts the "from A to B" form. The abc/ABC row fails if the comparison ever ignores case.
    struct Case {
        const char* original;
        const char* current;
        const char* note;
    } cases[] = {
        {"A", "B", "Unsuccessfully attempted to change Speaker Code from A to B"},
        {"A", "A", "Unsuccessfully attempted to change Speaker Code to A"},
        {"A", "", "Unsuccessfully attempted to clear the value of Speaker Code"},
        {"", "B", ""},
        {"abc", "ABC", "Unsuccessfully attempted to change Speaker Code from abc to ABC"},
    };
    for (const Case& c : cases) {
        clsHotSpot h;
        h.setDescription("Speaker Code");
        h.setOriginalText(c.original);
        h.setCurrentText(c.current);
        EXPECT_EQ(h.HoldNote(), c.note) << c.original << "/" << c.current;
    }
}

TEST_F(HotSpotTest, TheResetTextKeepsTheFirstValueReplaced) {
    clsHotSpot h;
    h.setCurrentText("W");
    // Nothing has been captured yet, because the text before W was empty. The next change, W to X,
    // captures W; the changes to Y and Z find a reset text in place and leave it alone.
    h.setResetTextForThisSession("");
    for (const char* value : {"X", "Y", "Z"}) h.setCurrentText(value);
    EXPECT_EQ(h.ResetTextForThisSession(), "W");
    // Copies the reset text back into the current text, so Z gives way to W. The reset text
    // survives, which lets the same restore be repeated.
    h.ReassignOriginalTextForThisSession();
    EXPECT_EQ(h.CurrentText(), "W");
    EXPECT_EQ(h.ResetTextForThisSession(), "W");

    clsHotSpot empty;
    empty.setCurrentText("X");
    EXPECT_TRUE(empty.ResetTextForThisSession().isEmpty()) << "an empty previous value is not captured";
    empty.setCurrentText("Y");
    EXPECT_EQ(empty.ResetTextForThisSession(), "X");
}

TEST_F(HotSpotTest, SearchableDialogs) {
    // Dialog 2 is searchable although sfnCustomDialogDescription calls it unexpected, so being
    // searchable does not depend on having a description.
    for (qint32 dialog : {0, 2, 3, 7}) EXPECT_TRUE(spot(HOTSPOT_TYPE::Vanilla, HOTSPOT_CUSTOM_DIALOG(dialog))->IsSearchableField()) << dialog;
    for (qint32 dialog : {-1, 1}) EXPECT_FALSE(spot(HOTSPOT_TYPE::Vanilla, HOTSPOT_CUSTOM_DIALOG(dialog))->IsSearchableField()) << dialog;
}

TEST_F(HotSpotTest, TheCollectionKeysByCounterAndSubsetsShareObjects) {
    clsHotSpots all;
    const HOTSPOT_GROUP groups[] = {HOTSPOT_GROUP::PatientInfo, HOTSPOT_GROUP::DateInfo, HOTSPOT_GROUP::PatientInfo,
                                    HOTSPOT_GROUP::DateInfo};
    for (HOTSPOT_GROUP g : groups) all.Add(spot(HOTSPOT_TYPE::Vanilla, HOTSPOT_CUSTOM_DIALOG::cdNone, g));
    EXPECT_EQ(all.Count(), 4);
    // The number 2 is a position counted from 1, the string "2" is a key. They meet in the same
    // object here because the counter hands out keys in the order of addition.
    EXPECT_EQ(all.Item(2), all.Item("2"));
    EXPECT_NE(all.Item(1), all.Item(2));

    const auto dates = all.SubsetOfRelatedHotSpots(HOTSPOT_GROUP::DateInfo);
    ASSERT_EQ(dates->Count(), 2);
    // The subset numbers its members afresh: the objects with keys 2 and 4 in the full collection
    // become 1 and 2 here.
    EXPECT_EQ(dates->Item("1"), all.Item(2));
    EXPECT_EQ(dates->Item("2"), all.Item(4));
    dates->Item(1)->setDescription("changed through the subset");
    EXPECT_EQ(all.Item(2)->Description(), "changed through the subset");
    EXPECT_EQ(all.SubsetOfRelatedHotSpots(HOTSPOT_GROUP::CCListInfo)->Count(), 0);
    EXPECT_TRUE(log().contains("clshotspots.SubsetOfRelatedHotSpots: Entering sub"));

    // One bad position and one unknown key: positions start at 1, so 0 is out of range, and no
    // item was stored under "x".
    for (const rt::CollectionIndex& index : {rt::CollectionIndex(0), rt::CollectionIndex("x")}) {
        try {
            all.Item(index);
            ADD_FAILURE() << "no error";
        } catch (const rt::Error& e) {
            // An index carries either a key or a position, and the error text repeats whichever
            // was given, as in Item(x) or Item(0). The expected text ends before the line number,
            // so the check does not depend on it.
            const QString given = index.key() ? *index.key() : QString::number(*index.position());
            EXPECT_TRUE(e.description().contains("\r\n(Originally raised in HotZoneLib.clsHotSpots.Item(" + given + ") at line "))
                << e.description().toStdString();
        }
    }
}

TEST_F(HotSpotTest, LookupByFieldAndSearchStatus) {
    clsHotSpots fields;
    for (HOTSPOT_TYPE t : {HOTSPOT_TYPE::SpeakerName, HOTSPOT_TYPE::SpeakerCode, HOTSPOT_TYPE::SpeakerCode}) fields.Add(spot(t));
    // 21 selects SpeakerCode, which is held at positions 2 and 3; the first match is returned. A
    // field that no member has, such as 11 below, gives an empty pointer and not an error.
    EXPECT_EQ(fields.RetrieveBasedOnField(21), fields.Item(2));
    EXPECT_FALSE(fields.RetrieveBasedOnField(11));

    clsHotSpots searchable;
    for (qint32 dialog : {-1, 0, 3, 1, 0, 2}) searchable.Add(spot(HOTSPOT_TYPE::Vanilla, HOTSPOT_CUSTOM_DIALOG(dialog)));
    searchable.DetermineSearchStatus();
    EXPECT_TRUE(searchable.IsSearchable());
    // From -1, 0, 3, 1, 0, 2 the non-searchable -1 and 1 drop out and the second 0 is skipped,
    // leaving the rest in order of first appearance.
    EXPECT_EQ(searchable.SearchDialogs(), QList<qint32>({0, 3, 2}));

    clsHotSpots none;
    for (qint32 dialog : {-1, 1}) none.Add(spot(HOTSPOT_TYPE::Vanilla, HOTSPOT_CUSTOM_DIALOG(dialog)));
    none.DetermineSearchStatus();
    EXPECT_FALSE(none.IsSearchable());
    EXPECT_TRUE(none.SearchDialogs().isEmpty());

    fields.Item(1)->setResetTextForThisSession("kept");
    fields.ClearResetTextForThisSession();
    EXPECT_TRUE(fields.Item(1)->ResetTextForThisSession().isEmpty());
}

TEST_F(HotSpotTest, DescriptionsGroupsAndTheirFallbacks) {
    // The trace for unknown fields is written at heavy debug but not at the fixture's normal
    // level. Without this call the absence checked for 63 and 64 would prove nothing.
    initLibrary(TRACE_LEVEL::tlHEAVYDEBUG);
    const clsHotSpotUtil util;
    EXPECT_EQ(util.efnHotSpotGroup(63), HOTSPOT_GROUP::DateInfo);
    EXPECT_EQ(util.sfnHotSpotDescription(63), "Surgery Code");
    EXPECT_EQ(util.efnHotSpotGroup(64), HOTSPOT_GROUP::TextField);
    EXPECT_FALSE(log().contains("Unknown HotSpot Field")) << "a type of the table is not traced";
    // Type 64 also yields TextField, so the return value cannot tell a known text field from the
    // fallback; only the trace does.
    for (qint32 type : {90, 13}) {
        EXPECT_EQ(util.efnHotSpotGroup(type), HOTSPOT_GROUP::TextField);
        EXPECT_TRUE(log().contains("clsHotSpotUtil.efnHotSpotGroup: Unknown HotSpot Field. TypeNum = " + QString::number(type)));
    }
    EXPECT_EQ(util.sfnHotSpotDescription(80), "");
    EXPECT_TRUE(log().contains("GlobalErrorsLog >>> clsHotSpotUtil.sfnHotSpotDescription\tUndefined HotSpotCode: 80\tSeverity: 2"));
    EXPECT_EQ(util.sfnCustomDialogDescription(2).toString(), "Unexpected Custom Dialog Type: 2");
    EXPECT_EQ(util.sfnCustomDialogDescription(-1).toString(), "None");
    EXPECT_EQ(util.sfnGUIDescription(5).toString(), "DatePicker");
    for (qint32 gui : {6, -1}) EXPECT_FALSE(util.sfnGUIDescription(gui).isValid()) << "an empty variant, not an empty string";
}

TEST_F(HotSpotTest, ColumnsAreKeyedByTheirTrimmedCaption) {
    clsGridColumns columns;
    QString caption = "  Date  ";
    // Add takes the caption by reference and writes the trimmed text back, so the argument has to
    // be a variable. The trimmed text serves as both key and column caption.
    const auto date = columns.Add(std::make_shared<clsGridColumn>(), caption);
    EXPECT_EQ(caption, "Date") << "the caller's variable is trimmed";
    EXPECT_EQ(date->Caption(), "Date");
    EXPECT_EQ(columns.Item("Date"), date);

    auto blank = std::make_shared<clsGridColumn>();
    blank->setCaption("as it was");
    QString blanks = "   ";
    // Three blanks trim to nothing, so the column keeps the caption it had and is fetched by
    // position.
    columns.Add(blank, blanks);
    EXPECT_EQ(columns.Item(2), blank);
    EXPECT_EQ(blank->Caption(), "as it was");

    QString lower = "date";
    // Keys ignore case, so "date" collides with "Date"; the refused column leaves the count at 2.
    EXPECT_THROW(columns.Add(std::make_shared<clsGridColumn>(), lower), rt::Error);
    EXPECT_EQ(columns.Count(), 2);

    date->setFieldNumber(5);
    // This setter replaces the field number set just before, so lookup by 12 finds the column and
    // lookup by 5 no longer does.
    date->setccFieldMap(12);
    EXPECT_EQ(date->FieldNumber(), 12);
    EXPECT_EQ(columns.RetrieveColumnByField(12), date);
    EXPECT_FALSE(columns.RetrieveColumnByField(5));

    const clsGridColumn fresh;
    EXPECT_EQ(fresh.DataType(), HOTSPOT_DATATYPE::hsdtString);
    EXPECT_EQ(fresh.DateFormat(), "MM/DD/YYYY");
    EXPECT_FALSE(fresh.IsVisible());
    EXPECT_FALSE(fresh.Editable());
    EXPECT_EQ(fresh.Width(), 0);
}

TEST_F(HotSpotTest, InitHandsOverTheHostsLogSettingsAndTheLastWins) {
    // Created before either Init, yet its messages follow the settings of the latest one.
    const clsHotSpotUtil util;
    initLibrary(TRACE_LEVEL::tlNORMALLOG, "", "first.log");
    util.efnHotSpotGroup(90);
    clsHotSpots().SubsetOfRelatedHotSpots(HOTSPOT_GROUP::DateInfo);
    EXPECT_FALSE(log("first.log").contains("Unknown HotSpot Field")) << "level 4 is dropped at level 2";
    EXPECT_TRUE(log("first.log").contains("\t\tclshotspots.SubsetOfRelatedHotSpots: Entering sub"))
        << "an empty component name stays empty";

    initLibrary(TRACE_LEVEL::tlHEAVYDEBUG, "HostName", "second.log");
    util.efnHotSpotGroup(90);
    clsHotSpots().SubsetOfRelatedHotSpots(HOTSPOT_GROUP::DateInfo);
    EXPECT_TRUE(log("second.log").contains("HostName\tclsHotSpotUtil.efnHotSpotGroup: Unknown HotSpot Field. TypeNum = 90"));
    EXPECT_TRUE(log("second.log").contains("HostName\tclshotspots.SubsetOfRelatedHotSpots: Entering sub"));
    EXPECT_EQ(log("first.log").count("Entering sub"), 1) << "the second Init replaced the first log";

    clsGeneralLogInfo noFiles;
    // Called directly because initLibrary fills in the log paths each time. Code 80 is logged as
    // an error when paths are set, so it shows here that the previous paths are dropped and that
    // no box appears instead.
    clsInitLib().Init(noFiles, "HotZoneLib");
    util.sfnHotSpotDescription(80);
    EXPECT_TRUE(prompts.shown().empty());
    EXPECT_FALSE(log("second.log").contains("Undefined HotSpotCode")) << "without log paths nothing is written";
}

TEST_F(HotSpotTest, TheKeyCounterStopsAtItsLastKey) {
    clsHotSpots many;
    // Adds 32766 items under the keys 1 to 32766, which leaves 32767, the largest signed 16-bit
    // value, as the next key.
    for (qint32 i = 1; i < 32767; ++i) many.Add(std::make_shared<clsHotSpot>());
    EXPECT_TRUE(prompts.shown().empty());
    const auto last = std::make_shared<clsHotSpot>();
    // The item is stored before the counter is advanced, so the caller gets an empty pointer
    // although the collection has grown. Failures here show a box and do not throw.
    EXPECT_FALSE(many.Add(last)) << "stored under the last key, then the counter overflows";
    EXPECT_EQ(many.Item("32767"), last);
    EXPECT_FALSE(many.Add(std::make_shared<clsHotSpot>())) << "every further addition meets the used key";
    EXPECT_EQ(many.Count(), 32767);
    ASSERT_EQ(prompts.shown().size(), 2u);
    EXPECT_TRUE(prompts.shown()[0].text.contains("Error 6: Overflow"));
    EXPECT_TRUE(prompts.shown()[1].text.contains("Error 457: "));
}
