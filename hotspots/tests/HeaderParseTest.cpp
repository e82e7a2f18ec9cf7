// The header parse, the GUI type assignment and the panel's text.
#include "HeaderXml.h"
#include "LibraryFixture.h"

#include "hotspots/clsGrid.h"
#include "hotspots/clsHotSpotPanel.h"

#include "platform/runtime/Error.h"

using namespace hotzone;
using namespace hotzone::testing;

namespace {

// One panel serves all the parses of a test. The hot spots are shared pointers, so those of an
// earlier parse can still be examined after the next one has replaced the collection.
struct HeaderParseTest : LibraryFixture {
    clsHotSpotPanel panel;

    // Each call writes the same file name, so the panel parses the same path again with new
    // content.
    std::shared_ptr<clsHotSpots> parse(const QByteArray& lines) {
        panel.Parse(writeFile("local_101.hd2", header(lines)));
        return panel.HotSpots();
    }
    // For headers that must give exactly one hot spot. Items count from 1. The check is an EXPECT
    // because a fatal googletest assertion cannot be used in a function that returns a value.
    std::shared_ptr<clsHotSpot> only(const QByteArray& lines) {
        const auto spots = parse(lines);
        EXPECT_EQ(spots->Count(), 1);
        return spots->Item(1);
    }
};

// The usual pair of regions: a label with guiType 0, then the value with its type. Together they
// make one hot spot, not two.
const QByteArray mrnLine =
    line(region({"type=0", "guiType=0", "text=MRN:"}) + region({"type=11", "text=A-17", "parameterName=mrn"}));

}  // namespace

TEST_F(HeaderParseTest, ALabelAndItsValueFillOneHotSpot) {
    const auto h = only(mrnLine);
    EXPECT_EQ(h->Description(), "MRN:");
    EXPECT_EQ(h->HotSpotType(), HOTSPOT_TYPE::MRN);
    EXPECT_EQ(h->HotSpotGroup(), HOTSPOT_GROUP::PatientInfo);
    EXPECT_EQ(h->GuiType(), HOTSPOT_GUI_TYPE::gtSearchableText);
    EXPECT_EQ(h->OriginalText(), "A-17");
    EXPECT_EQ(h->CurrentText(), "A-17");
    EXPECT_EQ(h->SearchParameterName(), "mrn");
    EXPECT_EQ(h->Index(), 1);
    EXPECT_TRUE(panel.HotSpots()->IsSearchable()) << "the search status is worked out";
    EXPECT_EQ(panel.NumGrids(), 0);
    EXPECT_FALSE(log().contains("A-17")) << "patient values reach the log only at the heavy-debug level";
    // The trace level is raised only after the check above, since from here on the patient value
    // is expected in the log.
    initLibrary(TRACE_LEVEL::tlHEAVYDEBUG);
    parse(mrnLine);
    EXPECT_TRUE(log().contains("clsHotSpotPanel.Parse: Processing fieldtype: 11. Text: A-17"));

    // A label with no value region after it still gives a hot spot, with the label as description,
    // no group and an empty text.
    const auto label = only(line(region({"type=0", "guiType=0", "text=Date:"})));
    EXPECT_EQ(label->Description(), "Date:");
    EXPECT_EQ(label->HotSpotType(), HOTSPOT_TYPE::Vanilla);
    EXPECT_EQ(label->HotSpotGroup(), HOTSPOT_GROUP::UndefinedGroup);
    EXPECT_TRUE(label->OriginalText().isEmpty());

    // A header without lines is no error: it gives an empty collection that is not searchable.
    EXPECT_EQ(parse("")->Count(), 0);
    EXPECT_FALSE(panel.HotSpots()->IsSearchable());
}

TEST_F(HeaderParseTest, ACopyListLineGivesNoHotSpot) {
    // The copy-list line comes first on purpose: it must not use up an index, so the MRN after it
    // still gets index 1.
    const auto spots = parse(line(region({"type=50", "text=cc"})) + mrnLine);
    ASSERT_EQ(spots->Count(), 1);
    EXPECT_EQ(spots->Item(1)->HotSpotType(), HOTSPOT_TYPE::MRN);
    EXPECT_EQ(spots->Item(1)->Index(), 1);
}

TEST_F(HeaderParseTest, FromAndToDatesArePaired) {
    // One line with two date regions gives two hot spots. Each stores the index of the other as
    // its partner, 1 with 2 and 2 with 1.
    const auto spots = parse(line("<isEditable>N</isEditable>" + region({"type=90", "guiType=5", "text=01/02/2005"}) +
                                  region({"type=91", "guiType=5", "text=01/09/2005"})));
    ASSERT_EQ(spots->Count(), 2);
    EXPECT_EQ(spots->Item(1)->Index(), 1);
    EXPECT_EQ(spots->Item(2)->Index(), 2);
    EXPECT_EQ(spots->Item(1)->PartnerDateIndex(), 2);
    EXPECT_EQ(spots->Item(2)->PartnerDateIndex(), 1);
    EXPECT_FALSE(spots->Item(1)->Editable()) << "isEditable applies to the line's first hot spot";
    EXPECT_TRUE(spots->Item(2)->Editable());

    // A "to" date alone gets the partner index -1 and a log entry. The "from" date of the parse
    // before must not be taken as its partner, although the panel is the same.
    const auto unpaired = only(line(region({"type=91", "guiType=5", "text=01/09/2005"})));
    EXPECT_EQ(unpaired->PartnerDateIndex(), -1);
    EXPECT_TRUE(log().contains("GlobalErrorsLog >>> clsHotSpotPanel.Parse\tNot FromDate hotspot initialized to pair with a 'to' date"));
}

TEST_F(HeaderParseTest, ALineEndingWithItsFromDateAddsItOnceAndTheNextKeepsItsEditability) {
    // The "from" date closes the first line and the "to" date opens the second. The "from" date
    // must be added once, giving two hot spots and not three, and must still be known when the
    // next line looks for its partner.
    const auto spots = parse(line(region({"type=90", "guiType=5", "text=01/02/2005"})) +
                             line("<isEditable>N</isEditable>" + region({"type=91", "guiType=5", "text=01/09/2005"})));
    ASSERT_EQ(spots->Count(), 2);
    EXPECT_EQ(spots->Item(1)->HotSpotType(), HOTSPOT_TYPE::FromDate);
    EXPECT_EQ(spots->Item(2)->HotSpotType(), HOTSPOT_TYPE::ToDate);
    // The flag belongs to the second line, whose first hot spot is the "to" date.
    EXPECT_FALSE(spots->Item(2)->Editable());
    EXPECT_EQ(spots->Item(1)->PartnerDateIndex(), 2);
    EXPECT_EQ(spots->Item(2)->PartnerDateIndex(), 1);
}

TEST_F(HeaderParseTest, EditableFlags) {
    // Only "Y" in either case makes a hot spot editable. An empty element counts as no, while a
    // hot spot to which no flag applies is editable, as the second of the paired dates shows.
    for (const auto& [text, editable] : {std::pair{"y", true}, {"N", false}, {"yes", false}, {"", false}})
        EXPECT_EQ(only(line("<isEditable>" + QByteArray(text) + "</isEditable>" + region({"type=21", "text=x"})))->Editable(),
                  editable)
            << text;
}

TEST_F(HeaderParseTest, DateTimeAndTimeParts) {
    // The guiType picks both the part that is kept and the default format: 5 keeps the date, 11
    // the date and time without the fraction, 10 the time. In "12/31/2004 .5" nothing stands
    // between the blank and the full stop, so the time is empty and not an error.
    struct Case {
        const char* gui;
        const char* text;
        const char* value;
        const char* format;
    } cases[] = {
        {"5", "12/31/2004 10:15:00.0", "12/31/2004", "MM/DD/YYYY"},
        {"11", "12/31/2004 10:15:00.0", "12/31/2004 10:15:00", "MM/DD/YYYY HH:NN:SS"},
        {"10", "12/31/2004 10:15:00.0", "10:15:00", "HH:NN:SS"},
        {"5", "12/31/2004", "12/31/2004", "MM/DD/YYYY"},
        {"10", "  09:30  ", "09:30", "HH:NN:SS"},
        {"10", "12/31/2004 .5", "", "HH:NN:SS"},
    };
    for (const Case& c : cases) {
        const auto h = only(line(region({"type=40", QStringLiteral("guiType=") + c.gui, QStringLiteral("text=") + c.text})));
        EXPECT_EQ(h->OriginalText(), c.value) << c.gui << " " << c.text;
        EXPECT_EQ(h->DateFormat(), c.format) << c.gui << " " << c.text;
    }
    // A format named by the region replaces the default of its guiType; the date text itself is
    // not converted.
    EXPECT_EQ(only(line(region({"type=40", "guiType=5", "text=1/2/2005", "dateFormat=DD.MM.YYYY"})))->DateFormat(),
              "DD.MM.YYYY");
}

TEST_F(HeaderParseTest, ItemTextsAreJoinedByTheDelimiter) {
    // Builds two items whose display text is the saved text with an "s" in front, so a mix-up of
    // the two joined lists would show.
    const auto items = [](const char* a, const char* b) {
        return QByteArray("<item><saveAs>") + a + "</saveAs><displayAs>s" + a + "</displayAs></item><item><saveAs>" + b +
               "</saveAs><displayAs>s" + b + "</displayAs></item>";
    };
    const auto withItems = [&](const char* a, const char* b) {
        return line("<region><type>21</type><text>x</text>" + items(a, b) + "</region>");
    };
    const auto h = only(withItems("A", "B"));
    // The loaded and the current texts start out equal.
    EXPECT_EQ(h->LoadedUpdateText(), "A\r\nB");
    EXPECT_EQ(h->CurrentUpdateText(), "A\r\nB");
    EXPECT_EQ(h->DisplayShortAs(), "sA\r\nsB");
    EXPECT_EQ(h->LoadedDisplayShortAs(), "sA\r\nsB");
    // The delimiter is set only once some text has been gathered. An empty first item therefore
    // leaves no trace and gives "B", while an empty second item leaves the delimiter at the end,
    // "A\r\n".
    EXPECT_EQ(only(withItems("", "B"))->LoadedUpdateText(), "B");
    EXPECT_EQ(only(withItems("A", ""))->LoadedUpdateText(), "A\r\n");

    // The delimiter is a setting of the panel and has to be set before the parse that is to use
    // it.
    panel.setListDelimiter("; ");
    EXPECT_EQ(only(withItems("A", "B"))->CurrentUpdateText(), "A; B");
}

TEST_F(HeaderParseTest, GridRegions) {
    const QByteArray grid = gridText(column("Drug", 1, true), row({"aspirin"}));
    // Two lines with a grid region each, the first with a gridText element and the second without
    // one.
    const auto spots = parse(line(region({"type=0", "guiType=0", "text=Medications"}) +
                                  "<region><type>80</type><guiType>6</guiType><gridText>" + grid + "</gridText></region>") +
                             line(region({"type=80", "guiType=6"})));
    // The count follows the regions marked as grids, so it is 2 although only the first hot spot
    // holds a grid.
    EXPECT_EQ(panel.NumGrids(), 2);
    ASSERT_TRUE(spots->Item(1)->Grid());
    EXPECT_EQ(spots->Item(1)->Grid()->NumVisibleColumns(), 1);
    EXPECT_EQ(spots->Item(1)->Description(), "Medications");
    // A missing gridText is logged and the parse goes on. The hot spot keeps its type and group
    // but has no grid, so code that walks the hot spots has to test Grid() before using it.
    const auto missing = spots->Item(2);
    EXPECT_FALSE(missing->Grid());
    EXPECT_EQ(missing->HotSpotType(), HOTSPOT_TYPE::RadiologyOrder);
    EXPECT_EQ(missing->HotSpotGroup(), HOTSPOT_GROUP::TextField);
    EXPECT_TRUE(missing->OriginalText().isEmpty());
    EXPECT_TRUE(log().contains(
        "Unable to retrieve gridText node for regions whose guiType indicated a grid.  HotspotType: 80"));

    // Here the gridText exists but its column width is not a number. This ends the parse with an
    // error that is given the field type in front and the parse as its source. The error is caught
    // by hand so that its text can be checked.
    try {
        parse(line("<region><type>80</type><guiType>6</guiType><gridText>" +
                   gridText(column("Drug", 1, true, "wide"), "") + "</gridText></region>"));
        ADD_FAILURE() << "no error";
    } catch (const rt::Error& e) {
        EXPECT_TRUE(e.description().startsWith("Error raised while initializing Grid: 80\r\n")) << e.description().toStdString();
        EXPECT_TRUE(e.description().contains("in HotZoneLib.clsHotSpotPanel.Parse"));
    }
}

TEST_F(HeaderParseTest, ABadFileIsRefusedAndLeavesTheCollection) {
    parse(mrnLine);
    // Keeps the collection itself, so that the comparison further down is one of identity and not
    // of equal content.
    const auto before = panel.HotSpots();
    // The line element is never closed, so the file is not well-formed and fails while it is
    // loaded, before any region is read.
    const QString path = writeFile("bad.hd2", "<Row><value><line></value></Row>");
    try {
        panel.Parse(path);
        ADD_FAILURE() << "no error";
    } catch (const rt::Error& e) {
        EXPECT_EQ(e.number(), -1);
        EXPECT_TRUE(e.description().startsWith("Error ")) << e.description().toStdString();
        EXPECT_TRUE(e.description().contains(" loading XML from " + path + ": "));
        EXPECT_TRUE(e.description().contains("\r\nLine: 1. Position: "));
    }
    // The failed load must leave the same collection object in place, so a caller still has the
    // hot spots of the last good file.
    EXPECT_EQ(panel.HotSpots(), before);
    EXPECT_EQ(panel.NumGrids(), 0);

    // These files are well-formed but a region lacks its type, has a type that is no number, or
    // has a type and no text. Each ends the parse with an error and is not skipped.
    EXPECT_THROW(parse(line(region({"text=no type"}))), rt::Error);
    EXPECT_THROW(parse(line(region({"type=eleven", "text=x"}))), rt::Error);
    EXPECT_THROW(parse(line(region({"type=11"}))), rt::Error) << "a value region needs its text";
}

TEST_F(HeaderParseTest, TheTemplateFetchesNoDocumentTypeOrEntity) {
    writeFile("secret.txt", "SECRET");
    writeFile("types.dtd", "<!ENTITY leak SYSTEM \"secret.txt\">");
    // The secret file can be reached in two ways: "ext" names it directly in the file's own
    // declarations, and "leak" is declared only in the external types.dtd, which would have to be
    // read first.
    const QString dtd = folder.file("types.dtd"), secret = folder.file("secret.txt");
    const QByteArray file = "<?xml version=\"1.0\"?>\n<!DOCTYPE Row SYSTEM \"" + dtd.toUtf8() +
                            "\" [<!ENTITY ext SYSTEM \"" + secret.toUtf8() + "\">]>\n<Row><value>" +
                            line(region({"type=21", "text=&ext;&leak;"})) + "</value></Row>";
    // The document is written out here because the document type has to stand before the root
    // element. The parse must still succeed and give its hot spot, only without the secret text.
    panel.Parse(writeFile("local_102.hd2", file));
    ASSERT_EQ(panel.HotSpots()->Count(), 1);
    EXPECT_FALSE(panel.HotSpots()->Item(1)->OriginalText().contains("SECRET"));
}

TEST_F(HeaderParseTest, GuiTypesNamedByTheRegion) {
    // The first region has guiType 8 and acts as the label: it sets the label's GUI type and the
    // description. The second names no guiType, so its type 21 decides and gives a text field.
    const auto grid8 = only(line(region({"type=21", "guiType=8", "text=Label:"}) + region({"type=21", "text=x"})));
    EXPECT_EQ(grid8->LabelGuiType(), HOTSPOT_GUI_TYPE::gtGridLabel);
    EXPECT_EQ(grid8->Description(), "Label:");
    EXPECT_EQ(grid8->GuiType(), HOTSPOT_GUI_TYPE::gtText) << "the value region's own type";

    const auto label0 = only(line(region({"type=10", "guiType=0", "text=Patient:"})));
    EXPECT_EQ(label0->Description(), "Patient:");
    EXPECT_EQ(label0->GuiType(), HOTSPOT_GUI_TYPE::gtUnknown) << "nothing of type 10 is applied";
    EXPECT_EQ(label0->CustomDialogType(), HOTSPOT_CUSTOM_DIALOG::cdNone);

    // The same type 0 as a label, but without guiType 0: its text becomes the value and not the
    // description.
    const auto vanilla = only(line(region({"type=0", "text=plain value"})));
    EXPECT_EQ(vanilla->GuiType(), HOTSPOT_GUI_TYPE::gtLabel);
    EXPECT_EQ(vanilla->OriginalText(), "plain value") << "a region without guiType is a value region";

    // The dialogCode is honoured for a searchable field; a plain text field without one gets no
    // dialog.
    const auto searched = only(line(region({"type=21", "guiType=2", "dialogCode=3", "text=x"})));
    EXPECT_EQ(searched->CustomDialogType(), HOTSPOT_CUSTOM_DIALOG::cdHL7Search);
    EXPECT_EQ(only(line(region({"type=21", "guiType=1", "text=x"})))->CustomDialogType(), HOTSPOT_CUSTOM_DIALOG::cdNone);
}

TEST_F(HeaderParseTest, ListSources) {
    // Type 20 has built-in source names. The second region spells the same names out with guiType
    // 4, and both must end up with identical paths.
    const auto builtIn = only(line(region({"type=20", "text=Dr A"})));
    const auto named = only(line(region({"type=20", "guiType=4", "treeNodeName=speaker", "rowNodeName=speakerRow",
                                         "keyFieldName=speakerID", "descriptionFieldName=speakerDescription", "text=Dr A"})));
    // The paths are built from the root InfoResponse, the tree node, the row node and, for key and
    // description, the field name: the key path is the row path plus "/speakerID".
    for (const auto& h : {builtIn, named}) {
        EXPECT_EQ(h->GuiType(), HOTSPOT_GUI_TYPE::gtListBox);
        EXPECT_EQ(h->XMLRowNode(), "InfoResponse/speaker/speakerRow");
        EXPECT_EQ(h->XMLKeyNode(), "InfoResponse/speaker/speakerRow/speakerID");
        EXPECT_EQ(h->XMLDescriptionNode(), "InfoResponse/speaker/speakerRow/speakerDescription");
        EXPECT_EQ(h->KeyFieldName(), "speakerID");
        EXPECT_EQ(h->DescriptionFieldName(), "speakerDescription");
        EXPECT_EQ(h->CustomDialogType(), HOTSPOT_CUSTOM_DIALOG::cdNone);
    }
    EXPECT_TRUE(prompts.shown().empty());

    // Without a tree node its step is left out of the paths. The gap is logged once for each of
    // the three paths, hence 3.
    const auto noTree = only(line(region({"type=33", "guiType=3", "rowNodeName=R", "keyFieldName=K",
                                          "descriptionFieldName=D", "text=x"})));
    EXPECT_EQ(noTree->XMLRowNode(), "InfoResponse/R");
    EXPECT_EQ(noTree->XMLKeyNode(), "InfoResponse/R/K");
    EXPECT_EQ(noTree->XMLDescriptionNode(), "InfoResponse/R/D");
    EXPECT_EQ(log().count("No tree node found in header xml for field 33"), 3);

    const auto noKey = only(line(region({"type=34", "guiType=4", "treeNodeName=T", "rowNodeName=R",
                                         "descriptionFieldName=D", "text=x"})));
    // This one box belongs to the missing key field; the missing tree node before it was logged
    // but showed none.
    ASSERT_EQ(prompts.shown().size(), 1u);
    EXPECT_TRUE(prompts.shown()[0].text.contains("Unable to retrieve keyFieldName from header XML."));
    EXPECT_TRUE(prompts.shown()[0].text.contains("in HotZoneLib.clsHotSpotPanel.sfnRetrieveLeafFieldName."));
    EXPECT_TRUE(noKey->KeyFieldName().isEmpty());
    // The key path stops at the row node, as there is no field name to add, and the parse still
    // delivers the hot spot.
    EXPECT_EQ(noKey->XMLKeyNode(), "InfoResponse/T/R");
    EXPECT_EQ(log().count("No leaf node found in header xml for field 34"), 1);
}

TEST_F(HeaderParseTest, PatientFieldsAndTheirInputMethod) {
    struct Case {
        // Method 1 turns the patient field into plain text, while 2 or no method leaves it
        // searchable. A missing method reads as 0. The patient dialog stays assigned in all three
        // cases.
        QStringList extra;
        HOTSPOT_GUI_TYPE gui;
        qint32 inputMethod;
    } cases[] = {
        {{"inputMethod=1"}, HOTSPOT_GUI_TYPE::gtText, 1},
        {{"inputMethod=2"}, HOTSPOT_GUI_TYPE::gtSearchableText, 2},
        {{}, HOTSPOT_GUI_TYPE::gtSearchableText, 0},
    };
    for (const Case& c : cases) {
        const auto h = only(line(region(QStringList{"type=11", "text=A-17"} + c.extra)));
        EXPECT_EQ(h->GuiType(), c.gui) << c.extra.join(",").toStdString();
        EXPECT_EQ(h->CustomDialogType(), HOTSPOT_CUSTOM_DIALOG::cdHL7_Patient);
        EXPECT_EQ(h->InputMethod(), c.inputMethod);
    }
    // Without a guiType the field type alone decides: 99 gives text, 64 a searchable field with
    // the contacts dialog and 63 a date.
    EXPECT_EQ(only(line(region({"type=99", "text=x"})))->GuiType(), HOTSPOT_GUI_TYPE::gtText);
    const auto physician = only(line(region({"type=64", "text=x"})));
    EXPECT_EQ(physician->GuiType(), HOTSPOT_GUI_TYPE::gtSearchableText);
    EXPECT_EQ(physician->CustomDialogType(), HOTSPOT_CUSTOM_DIALOG::cdContacts);
    EXPECT_EQ(only(line(region({"type=63", "text=1/2/2005"})))->GuiType(), HOTSPOT_GUI_TYPE::gtDate);
    // An input method that is not a number ends the parse with an error and does not fall back to
    // 0.
    EXPECT_THROW(parse(line(region({"type=11", "inputMethod=keyboard", "text=x"}))), rt::Error);
}

TEST_F(HeaderParseTest, TheHeaderAsText) {
    // Text does not throw before the first parse: it returns an empty string and reports through
    // the error box.
    EXPECT_EQ(panel.Text(), "");
    ASSERT_EQ(prompts.shown().size(), 1u) << "before a parse the error box is shown";
    EXPECT_TRUE(prompts.shown()[0].text.contains("in HotZoneLib.clsHotSpotPanel.Text."));

    // Four lines: a value, a grid, a second value and a label without a value. The grid line adds
    // nothing to the text.
    parse(mrnLine + line("<region><type>80</type><guiType>6</guiType><gridText>" +
                         gridText(column("Drug", 1, true), row({"aspirin"})) + "</gridText></region>") +
          line(region({"type=0", "guiType=0", "text=Work Type:"}) + region({"type=31", "text=Consult"})) +
          line(region({"type=0", "guiType=0", "text=Date:"})));
    // Each entry is the description, two blanks, the current text and a line break. The label
    // "Date:" has no text, so its line ends in the two blanks.
    EXPECT_EQ(panel.Text(), "MRN:  A-17\r\nWork Type:  Consult\r\nDate:  \r\n");
    // With the first argument set, a blank and the hot spot type in brackets follow the value. For
    // "Date:" the empty value leaves three blanks in a row before "(0)".
    EXPECT_EQ(panel.Text(true), "MRN:  A-17 (11)\r\nWork Type:  Consult (31)\r\nDate:   (0)\r\n");

    // The second argument chooses the long display text in place of the current text, which itself
    // stays "A-17".
    panel.HotSpots()->Item(1)->setDisplayLongAs("L");
    EXPECT_TRUE(panel.Text(false, true).startsWith("MRN:  L\r\n"));
    EXPECT_TRUE(panel.Text(false, false).startsWith("MRN:  A-17\r\n"));
}
