/*
 * Sets up a header dialog from small definition files and follows loaded dictations through it.
 * The set-up reads headers, usage rules, pick lists and date formats; a load then turns the work
 * type's description into its key, lets the rules pick the header and fills that header's form.
 * Later tests replace the loaded state through a change, a restored original or an addendum. They
 * compare the file on disk, the state in memory and the order of calls on the fake host. A dialog
 * has to be set up before a load, and loaded before its current state is used.
 */
#include "HeaderFakes.h"
#include "HeaderTestSupport.h"
#include "dialogarea/header/HeaderDefinitions.h"
#include "dialogarea/header/HeaderFiles.h"
#include "dialogarea/header/clsHeaderDialog.h"
#include "platform/prompt/Prompt.h"

#include <gtest/gtest.h>

using headertest::FakeHost;
using headertest::HeaderFolder;

namespace {

// One field of a header. The tree name is what ties it to a pick list: it must match the element
// that holds the list's rows, where code is the key and desc the text shown.
QByteArray region(const char* field, const char* tree) {
    return QByteArray("<region><fieldTypeID>") + field + "</fieldTypeID><treeNodeName>" + tree +
           "</treeNodeName><rowNodeName>WorkType</rowNodeName><keyFieldName>code</keyFieldName>"
           "<descriptionFieldName>desc</descriptionFieldName></region>";
}
// With the default region, two headers name the same tree, which the set-up test relies on.
QByteArray headerDefinition(const char* id, const QByteArray& regions = region("30", "WorkTypes")) {
    return QByteArray("<header><institutionHeaderID>") + id + "</institutionHeaderID><frame>" + regions + "</frame></header>";
}
// Header 7 is for the key K0; header 5 has no test and so takes whatever else comes. The list puts
// Consult ahead of Alpha, which lets a test see that the dialog sorts it.
const QByteArray kRulesAndLists =
    "<usageElement><institutionHeaderID>7</institutionHeaderID><usageTest><fieldTypeID>30</fieldTypeID><operator>1</operator>"
    "<fieldValue>K0</fieldValue></usageTest></usageElement>"
    "<usageElement><institutionHeaderID>5</institutionHeaderID></usageElement>"
    "<WorkTypes><WorkType><code>C1</code><desc>Consult</desc></WorkType><WorkType><code>K0</code><desc>Alpha</desc></WorkType>"
    "</WorkTypes>";
// The types stand here in another order than the one in which the host receives their patterns:
// date, date with time, then the fallback.
const QByteArray kDates =
    "<dateTypes><dateTypeRow><dateTypeName>DATE_WITH_TIME</dateTypeName><viewFormat><windowsPattern>M/d/yyyy h:mm</windowsPattern>"
    "</viewFormat></dateTypeRow><dateTypeRow><dateTypeName>DATE_WITHOUT_TIME</dateTypeName><viewFormat><windowsPattern>M/d/yyyy"
    "</windowsPattern></viewFormat></dateTypeRow><dateTypeRow><dateTypeName>FALLBACK_DATE_TYPE</dateTypeName><viewFormat>"
    "<windowsPattern>yyyy-MM-dd</windowsPattern></viewFormat></dateTypeRow></dateTypes>";

// The state holds the description and not the key. Alpha must therefore be looked up as K0 before
// a rule can match it.
QByteArray headerState(const char* id, const char* workType) {
    return QByteArray("<InfoResponse><dictation><utteranceID>") + id + "</utteranceID><fieldValuePair><fieldTypeID>30</fieldTypeID>"
           "<value>" + workType + "</value></fieldValuePair></dictation><changed>n</changed></InfoResponse>";
}

// The dialog keeps to the host it is given, so host is declared before it. The boxes are likewise
// declared before the override that uses them.
struct HeaderDialog : ::testing::Test {
    void init(const QByteArray& body) {
        folder.write("SearchLists_1_2.xml", "<InfoResponse>" + body + "</InfoResponse>");
        dialog.Init(folder.path("SearchLists_1_2.xml"));
    }
    void initStandard() { init(headerDefinition("5") + headerDefinition("7") + kRulesAndLists + kDates); }
    // Writes the state file, loads it and returns the id of the header that was chosen, so a test
    // can compare it directly: Alpha gives 7 and Consult gives 5.
    QString load(const char* id, const char* workType) {
        const QString file = QStringLiteral("Downloads/Local_%1.hd3").arg(id);
        folder.write(file, headerState(id, workType));
        dialog.InitializeHeaderInstance(folder.path(file));
        return dialog.CurrentHeaderInstance()->HeaderID();
    }
    // Reading the log empties it, so each check sees only the calls since the one before; a bare
    // call drops what the set-up left.
    QStringList calls() {
        QStringList taken = host.calls.log;
        host.calls.log.clear();
        return taken;
    }

    HeaderFolder folder;
    FakeHost host;
    clsHeaderDialog dialog{host};
    prompt::Scripted boxes;
    prompt::ServiceOverride useBoxes{boxes};
};

TEST(HeaderDefinitions, ValuesFollowTheFilesRules) {
    HeaderFolder folder;
    xml::Document doc;
    ASSERT_TRUE(doc.loadXML("<region><a>y</a><b>N</b><c>no</c><d>true</d><e/><width>abc</width><max/><id>7</id><big>40000</big>"
                            "<w>12</w></region>"));
    const xml::Node node = doc.documentElement();
    EXPECT_TRUE(modHeaderDefinitions::Flag(node, "a", false));
    // Only y counts as yes among these: even true reads as no, although the default passed in is
    // yes. An empty or missing element gives the default.
    for (const char* no : {"b", "c", "d"}) EXPECT_FALSE(modHeaderDefinitions::Flag(node, no, true)) << no;
    EXPECT_TRUE(modHeaderDefinitions::Flag(node, "e", true));
    EXPECT_TRUE(modHeaderDefinitions::Flag(node, "absent", true));
    // Text that is no number falls back to the default and logs one error, while the empty width
    // below simply takes its default.
    EXPECT_EQ(modHeaderDefinitions::Width(node, "width", 20), 20);
    EXPECT_EQ(folder.errorCount("modHeaderDefinitions.Width"), 1);
    EXPECT_EQ(modHeaderDefinitions::Width(node, "max", 80), 80);
    EXPECT_EQ(modHeaderDefinitions::Width(node, "w", 20), 12);
    EXPECT_EQ(modHeaderDefinitions::Integer(node, "id"), 7);
    // Unlike the width, an integer has no default and raises. 40000 lies above 32767, the most a
    // signed 16-bit number holds, and gives an overflow; a missing or wordy value is a type
    // mismatch.
    for (const auto& [child, error] : {std::pair{"big", rt::err::Overflow}, std::pair{"absent", rt::err::TypeMismatch},
                                       std::pair{"width", rt::err::TypeMismatch}}) {
        try {
            modHeaderDefinitions::Integer(node, child);
            // Reached only if nothing was raised. It marks the test as failed but lets the loop go
            // on to the other values.
            ADD_FAILURE() << child;
        } catch (const rt::Error& e) {
            EXPECT_EQ(e.number(), error) << child;
        }
    }
}

TEST_F(HeaderDialog, TheSetUpBuildsFormsListsDatesAndRules) {
    initStandard();
    EXPECT_EQ(dialog.HeaderInstances().Count(), 2);
    ASSERT_EQ(dialog.SearchLists()->Count(), 1) << "two headers naming one tree share its list";
    EXPECT_EQ(host.listBoxes["WorkTypesList"]->items, (QStringList{"Alpha", "Consult"}));
    // The definitions hold three patterns; the fourth, for the time, is there even when the file
    // has no date formats.
    EXPECT_EQ(calls(), (QStringList{"InitDateFormats [M/d/yyyy][M/d/yyyy h:mm][yyyy-MM-dd][HH:mm:ss]"}))
        << "without flag files no interface is chosen";
    EXPECT_TRUE(dialog.SearchListExists("WorkTypes"));
    // Looking up a list minds upper and lower case, although names differing only in case clash
    // during the set-up.
    EXPECT_FALSE(dialog.SearchListExists("worktypes"));
    // The start of a description is enough here: Con finds Consult and its key C1. The text is
    // passed as a variable, not as a literal.
    QString typed = "Con";
    EXPECT_EQ(dialog.KeyNodeValue("WorkTypes", typed, false), "C1");
    QString none = "Con";
    // A list that does not exist gives an empty key and no error.
    EXPECT_EQ(dialog.KeyNodeValue("Speakers", none, false), "");
    dialog.Show(true);
    EXPECT_TRUE(calls().isEmpty()) << "no header is shown before a dictation";
    dialog.TearDown();
    EXPECT_EQ(calls(), (QStringList{"TearDown 5", "TearDown 7"}));
}

TEST_F(HeaderDialog, APickListRebuiltIsServedByItsOwnPicker) {
    initStandard();
    // The shared pointer keeps the old list alive through the second Init(). Con is at 1 because
    // the sorted list is Alpha, Consult.
    const std::shared_ptr<inputcontrols::PickList> kept = dialog.SearchList("WorkTypes");
    EXPECT_EQ(kept->DescriptionIndex("Con"), 1);
    // New definitions make new lists; the old ones are freed while their pickers were made.
    folder.write("rebuilt.xml", "<InfoResponse>" + headerDefinition("9") +
                                    "<WorkTypes><WorkType><code>Z9</code><desc>Zeta</desc></WorkType></WorkTypes>" + kDates +
                                    "</InfoResponse>");
    dialog.Init(folder.path("rebuilt.xml"));
    EXPECT_EQ(dialog.SearchList("WorkTypes")->DescriptionIndex("Zet"), 0);
    EXPECT_EQ(kept->DescriptionIndex("Con"), 1) << "a control made before keeps its own list";
    dialog.TearDown();
    // After the tear-down a lookup raises instead of handing out a list that is gone, or null.
    EXPECT_THROW(dialog.SearchList("WorkTypes"), rt::Error);
}

TEST_F(HeaderDialog, MissingDateFormatsPassEmptyPatterns) {
    // These definitions have rules and lists but no dateTypes, so the three patterns are passed as
    // empty and the missing node is traced; the set-up still goes through.
    init(kRulesAndLists);
    EXPECT_EQ(calls(), (QStringList{"InitDateFormats [][][][HH:mm:ss]"}));
    EXPECT_TRUE(folder.trace().contains("Retrieve Node 'FALLBACK_DATE_TYPE' is empty"));
}

TEST_F(HeaderDialog, FlagFilesChooseTheInterfacesInOrder) {
    // All the flag files are there at once, so the log shows the order of the choices, with the
    // date formats coming last.
    for (const char* flag : {"UseCClistV9.flg", "UseV9.flg", "UseV8.flg"}) folder.write(flag, "");
    init(kDates);
    EXPECT_EQ(calls(), (QStringList{"ConsoleTemplateInterface 2", "SessionTemplateInterface 2", "MTInstruction 1",
                                    "CCListInterface 2", "InitDateFormats [M/d/yyyy][M/d/yyyy h:mm][yyyy-MM-dd][HH:mm:ss]"}));
}

TEST_F(HeaderDialog, ClashingNamesFailTheSetUp) {
    // The first body has the same header id twice; the second has two trees in one header whose
    // names differ only in case. Both must fail with the same error.
    for (const QByteArray& body : {headerDefinition("5") + headerDefinition("5"),
                                   headerDefinition("5", region("30", "WorkTypes") + region("31", "worktypes"))}) {
        // A new dialog for each body, so nothing left from the first failure can cause the second.
        clsHeaderDialog fresh{host};
        folder.write("defs.xml", "<InfoResponse>" + body + "</InfoResponse>");
        try {
            fresh.Init(folder.path("defs.xml"));
            ADD_FAILURE() << body.constData();
        } catch (const rt::Error& error) {
            EXPECT_EQ(error.number(), rt::err::KeyAlreadyAssociated);
        }
    }
}

TEST_F(HeaderDialog, TheUsageRulesChooseByThePickListsKey) {
    initStandard();
    // Alpha is looked up as K0, which matches the rule of header 7. Consult gives C1, fails that
    // rule and falls to header 5.
    EXPECT_EQ(load("123", "Alpha"), "7");
    EXPECT_EQ(dialog.CurrentHeaderID(), 7);
    EXPECT_EQ(load("124", "Consult"), "5");
    EXPECT_FALSE(dialog.NewHeaderRequired());
    // The text is changed straight in the loaded document, with no reload. The rules are then
    // asked again: Alpha now calls for 7 while header 5 is current.
    dialog.headerState()->XMLDoc().RetrieveNode("InfoResponse/dictation/fieldValuePair/value").setText("Alpha");
    EXPECT_TRUE(dialog.NewHeaderRequired());
    EXPECT_TRUE(calls().contains("InitializeValues 5 124"));

    // A description the list lacks gives no key, not the first entry's.
    EXPECT_EQ(load("125", "Unknown"), "5");
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_TRUE(boxes.shown()[0].text.startsWith("Quillon could not find Unknown"));
    QString unknown = "Unknown";
    EXPECT_EQ(dialog.KeyNodeValue("WorkTypes", unknown, true), "");
}

TEST_F(HeaderDialog, AnIdWrittenWithALeadingZeroIsNotFound) {
    // The form is filed under the text 07, but the rule's id is looked up as 7. No form is found,
    // and the load raises with the method's name in the description.
    init(headerDefinition("07") + kRulesAndLists);
    folder.write("Downloads/Local_1.hd3", headerState("1", "Alpha"));
    try {
        dialog.InitializeHeaderInstance(folder.path("Downloads/Local_1.hd3"));
        FAIL() << "no error";
    } catch (const rt::Error& error) {
        EXPECT_EQ(error.number(), rt::err::InvalidProcedureCall);
        EXPECT_TRUE(error.description().contains("clsHeaderDialog.InitializeHeaderInstance"));
    }
}

TEST_F(HeaderDialog, TheTestEntryForcesOneHeader) {
    folder.write("QuillonTest.ini", "[TestEntries]\r\nDefaultHeader=5\r\n");
    initStandard();
    // By the rules Alpha would give 7; the test entry overrides them.
    EXPECT_EQ(load("123", "Alpha"), "5");
    EXPECT_EQ(dialog.CurrentHeaderID(), 5);
    dialog.headerState()->XMLDoc().RetrieveNode("InfoResponse/dictation/fieldValuePair/value").setText("Consult");
    EXPECT_FALSE(dialog.NewHeaderRequired());

    // The entry is read anew at a load, so rewriting the file takes effect without another Init().
    folder.write("QuillonTest.ini", "[TestEntries]\r\nDefaultHeader=five\r\n");
    try {
        load("124", "Alpha");
        FAIL() << "no error";
    } catch (const rt::Error& error) {
        EXPECT_EQ(error.number(), rt::err::InvalidProcedureCall) << "no form is filed under the text";
    }
    dialog.TearDown();
    EXPECT_THROW(load("124", "Alpha"), rt::Error) << "after the tear-down there are no forms";
}

TEST_F(HeaderDialog, AChangeInFlightShowsTheHeaderAndFlagsAllFields) {
    initStandard();
    calls();
    // The flag is set by hand to show that an ordinary load clears it.
    dialog.setChangedForThisDictation(true);
    load("123", "Alpha");
    EXPECT_FALSE(dialog.ChangedForThisDictation()) << "an ordinary load";
    EXPECT_EQ(calls(), (QStringList{"InitializeValues 7 123"}));

    // This flag tells the next load that it brings a changed header. The load clears it and marks
    // the dictation as changed instead.
    dialog.setRetrievingChangedHeader(true);
    load("123", "Consult");
    EXPECT_FALSE(dialog.RetrievingChangedHeader());
    EXPECT_TRUE(dialog.ChangedForThisDictation());
    // The form gets its values first; then the progress is stopped, the dialog shown and the busy
    // state ended. The regions are flagged before the confirm state is worked out, and Reset is
    // enabled last.
    EXPECT_EQ(calls(), (QStringList{"InitializeValues 5 123", "StopProgressStatus []", "ShowDialog 1 1", "Busy 0", "SetFocus",
                                    "FlagAllRegionsAsChanged 5", "RecalculateConfirmState 5", "EnableReset 5"}));

    // A change that fails clears the busy flag and the change mark, and reaches the caller.
    dialog.setRetrievingChangedHeader(true);
    // The elements are never closed, so the file can't be parsed and the load fails while the
    // change is under way. The busy state must end all the same, or the user would be left
    // waiting.
    folder.write("Downloads/Local_9.hd3", "<InfoResponse><broken>");
    EXPECT_THROW(dialog.InitializeHeaderInstance(folder.path("Downloads/Local_9.hd3")), rt::Error);
    EXPECT_FALSE(dialog.RetrievingChangedHeader());
    EXPECT_EQ(calls(), (QStringList{"Busy 0"}));
}

TEST_F(HeaderDialog, ValueChangesMarkTheStateAndItsResetButton) {
    initStandard();
    load("123", "Alpha");
    calls();
    // The two calls a field value makes after a new text, in its order. Together they set the flag
    // in memory, enable Reset once and bring the y into the file, which was written with n.
    dialog.MarkCurrentHeaderChanged(true);
    dialog.FlushCurrentHeaderState();
    EXPECT_TRUE(dialog.headerState()->Changed());
    EXPECT_EQ(calls(), (QStringList{"ResetEnabled 1"}));
    EXPECT_TRUE(folder.read("Downloads/Local_123.hd3").contains("<changed>y</changed>"));
}

TEST_F(HeaderDialog, AMissingOriginalGivesItsBoxAndChangesNothing) {
    initStandard();
    load("123", "Alpha");
    // No file for 100 is written, so the restore must stop before it touches the loaded header's
    // file.
    host.originalID = "100";
    const QByteArray before = folder.read("Downloads/Local_123.hd3");
    dialog.RestoreOriginalHeaderFile();
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].text, "Quillon cannot reset this header because the original header values for this "
                                     "dictation have been removed from the system.");
    EXPECT_EQ(boxes.shown()[0].title, "Quillon MT");
    EXPECT_TRUE(folder.errors().contains("Original header (" + folder.path("Originals/Local_100.hd3") + ") is not longer there."));
    EXPECT_EQ(folder.read("Downloads/Local_123.hd3"), before);
    EXPECT_FALSE(dialog.RetrievingChangedHeader());
}

TEST_F(HeaderDialog, TheOriginalComesBackWithThisDictationsId) {
    initStandard();
    load("123", "Alpha");
    calls();
    host.originalID = "100";
    // The original bears id 100 and the loaded dictation 123. The restore puts the original's
    // values in place but keeps 123 as the id, and Consult brings back header 5.
    folder.write("Originals/Local_100.hd3", headerState("100", "Consult"));
    dialog.RestoreOriginalHeaderFile();
    EXPECT_TRUE(boxes.shown().empty());
    EXPECT_EQ(dialog.headerState()->UtteranceID(), "123");
    EXPECT_EQ(dialog.CurrentHeaderInstance()->HeaderID(), "5");
    EXPECT_TRUE(dialog.ChangedForThisDictation());
    EXPECT_TRUE(folder.trace().contains("Changed Utterance ID in hd3 file from 100 to 123"));
    const QStringList log = calls();
    // Only the last two calls are compared: the update goes out before the confirm state is worked
    // out again.
    EXPECT_EQ(log.mid(log.size() - 2), (QStringList{"UpdateHeader <dictation/> P N", "RecalculateConfirmState 5"}));
    // The id is rewritten in the copy; the original stays byte for byte as it was, so it can serve
    // another reset.
    EXPECT_EQ(folder.read("Originals/Local_100.hd3"), headerState("100", "Consult"));
}

TEST_F(HeaderDialog, AnEqualIdIsNotRewritten) {
    initStandard();
    load("123", "Alpha");
    // Both ids are 123, so there is nothing to rewrite and the copy is not saved a second time.
    // Comparing the bytes shows that.
    host.originalID = "123";
    folder.write("Originals/Local_123.hd3", headerState("123", "Consult"));
    dialog.RestoreOriginalHeaderFile();
    EXPECT_FALSE(folder.trace().contains("Changed Utterance ID"));
    EXPECT_EQ(folder.read("Downloads/Local_123.hd3"), headerState("123", "Consult")) << "the copy is the original's bytes";
}

TEST_F(HeaderDialog, OnlyDigitIdsNameHeaderFiles) {
    initStandard();
    load("123", "Alpha");
    const QByteArray before = folder.read("Downloads/Local_123.hd3");
    // The file really exists, so the box must come from the check of the id and not from a failed
    // search for a file.
    folder.write("Local_x.hd3", headerState("123", "Consult"));
    // A path, an empty id and digits followed by a letter: one wrong character is enough to refuse
    // the whole id.
    for (const char* id : {"../Local_x", "", "12a"}) {
        host.originalID = id;
        dialog.RestoreOriginalHeaderFile();
        ASSERT_EQ(boxes.shown().size(), 1u) << id;
        EXPECT_TRUE(boxes.shown()[0].text.contains("is not a number")) << id;
        boxes.clear();
    }
    // An id read from the file names no path either.
    folder.write("Downloads/Local_5.hd3", headerState("../../x", "Alpha"));
    dialog.InitializeHeaderInstance(folder.path("Downloads/Local_5.hd3"));
    host.originalID = "5";
    folder.write("Originals/Local_5.hd3", headerState("5", "Consult"));
    dialog.RestoreOriginalHeaderFile();
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_TRUE(boxes.shown()[0].text.contains("\"../../x\" is not a number"));
    EXPECT_EQ(folder.read("Downloads/Local_123.hd3"), before);
    EXPECT_FALSE(dialog.RetrievingChangedHeader());
    // The check sits in the function that builds the path as well, where it raises instead of
    // showing a box.
    EXPECT_THROW(modCaseHeader::HeaderFilePath("1/2"), rt::Error);
    EXPECT_EQ(modCaseHeader::HeaderFilePath("12"), folder.path("Downloads/Local_12.hd3"));
}

TEST_F(HeaderDialog, AnAddendumCopiesTheEarlierHeaderAndLeavesItAlone) {
    initStandard();
    load("123", "Alpha");
    calls();
    const QByteArray earlier = "<InfoResponse><dictation><utteranceID>77</utteranceID><fieldValuePair><fieldTypeID>30</fieldTypeID>"
                               "<value>Consult</value></fieldValuePair></dictation></InfoResponse>";
    folder.write("Downloads/Local_77.hd3", earlier);
    // The values come from dictation 77, but the state keeps its own id, 123. Consult replaces
    // Alpha, so header 5 takes over from 7, and all its fields are flagged as changed.
    dialog.ApplyAddendumHeader(folder.path("Downloads/Local_77.hd3"));
    EXPECT_EQ(folder.read("Downloads/Local_77.hd3"), earlier) << "the earlier dictation's file is untouched";
    EXPECT_EQ(dialog.headerState()->UtteranceID(), "123");
    EXPECT_EQ(dialog.headerState()->FieldValue(30), "Consult");
    EXPECT_TRUE(dialog.ChangedForThisDictation());
    EXPECT_TRUE(calls().contains("FlagAllRegionsAsChanged 5"));

    // A failure leaves the loaded file as it was.
    const QByteArray before = folder.read("Downloads/Local_123.hd3");
    // Two different failures: file 78 was never written, and file 79 has the wrong root element.
    // Each logs one error, which makes two, and neither raises nor leaves the change flag set.
    dialog.ApplyAddendumHeader(folder.path("Downloads/Local_78.hd3"));
    folder.write("Downloads/Local_79.hd3", "<Other/>");
    dialog.ApplyAddendumHeader(folder.path("Downloads/Local_79.hd3"));
    EXPECT_EQ(folder.read("Downloads/Local_123.hd3"), before);
    EXPECT_EQ(folder.errorCount("clsHeaderDialog.ApplyAddendumHeader"), 2);
    EXPECT_FALSE(dialog.RetrievingChangedHeader());
}

TEST(HeaderFiles, ADocumentsHeaderStateLiesBesideIt) {
    // Folder and base name stay the same; the extension alone is exchanged.
    EXPECT_EQ(modCaseHeader::HeaderFileForDocument("/app/Downloads/Local_123.doc"), "/app/Downloads/Local_123.hd3");
}

}  // namespace
