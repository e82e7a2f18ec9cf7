/*
 * Checks pick lists from the XML file through sizing, parsing, sorting, lookup and display, with a
 * fake host and scripted message boxes in place of the real ones. The fixture's build step writes
 * the file, makes one list for each tree, sizes the lists from the document and then parses the
 * rows into them. Filling is a separate step that puts the entries in order and shows them, so a
 * test that reads a list before it sees the order of the file. Tests that need another sequence,
 * such as a file that changes between sizing and parsing, do these steps by hand.
 */
#include "HeaderFakes.h"
#include "HeaderTestSupport.h"
#include "dialogarea/header/clsSaxHandlerSL.h"
#include "dialogarea/header/clsSearchList.h"
#include "platform/prompt/Prompt.h"
#include "shared/editorutil/clsXMLDocument.h"

#include <gtest/gtest.h>

using headertest::FakeHost;
using headertest::HeaderFolder;

namespace {

// The texts go in without escaping, so an entry must already be valid XML: a bare & or < would
// break the file.
QByteArray rows(const QList<std::pair<QByteArray, QByteArray>>& entries) {
    QByteArray text;
    for (const auto& [key, description] : entries)
        text += "<Row><code>" + key + "</code><desc>" + description + "</desc></Row>";
    return text;
}

// GoogleTest makes a new fixture for each test, so no list or message carries over. useBoxes
// refers to boxes and is declared after it, so it is destroyed first and the override never
// outlives its target.
struct PickLists : ::testing::Test {
    // Lists named after their trees, all with the row, key and description names above;
    // sized, parsed and filled as the header set-up does.
    void build(const QByteArray& body, const QStringList& trees) {
        folder.write("lists.xml", "<InfoResponse>" + body + "</InfoResponse>");
        for (const QString& tree : trees) {
            auto list = std::make_shared<clsSearchList>();
            list->AddListBox(host, tree);
            list->setKeyNode("code");
            list->setDescriptionNode("desc");
            list->setRowNode("Row");
            list->setTreeNode(tree);
            lists.Add(list);
        }
        clsXMLDocument doc;
        doc.Init(folder.path("lists.xml"), "InfoResponse");
        // Sizing has to come before Populate, because the parse stores only into room made here; a
        // list sized to nothing stays empty.
        for (const auto& list : lists) list->InitArraySize(doc);
        lists.Populate(folder.path("lists.xml"));
    }
    void fill() {
        for (const auto& list : lists) list->FillListBox();
    }
    QStringList descriptions(const QString& tree) const {
        // An absent array reads as an empty list, so a tree without rows can be compared with
        // QStringList().
        const auto& array = lists.item(tree)->ppDescriptionList();
        return array ? QStringList(array->begin(), array->end()) : QStringList();
    }
    QStringList keys(const QString& tree) const {
        const auto& array = lists.item(tree)->ppKeyList();
        return array ? QStringList(array->begin(), array->end()) : QStringList();
    }

    HeaderFolder folder;
    FakeHost host;
    clsSearchLists lists;
    prompt::Scripted boxes;
    prompt::ServiceOverride useBoxes{boxes};
};

TEST_F(PickLists, DescriptionsAreSortedWithTheirKeys) {
    build("<Types>" + rows({{"K1", "b"}, {"K2", "A"}, {"K3", "c"}}) + "</Types>", {"Types"});
    fill();
    EXPECT_EQ(descriptions("Types"), (QStringList{"A", "b", "c"}));
    // The keys move with their descriptions: A came second in the file with K2, so K2 is now
    // first.
    EXPECT_EQ(keys("Types"), (QStringList{"K2", "K1", "K3"}));
    EXPECT_EQ(host.listBoxes["TypesList"]->items, (QStringList{"A", "b", "c"}));
    EXPECT_FALSE(host.listBoxes["TypesList"]->tabStop);
    // Three rows at 10 each plus the constant 90 make 120.
    EXPECT_FLOAT_EQ(host.listBoxes["TypesList"]->height, 10 * 3 + 90);
}

TEST_F(PickLists, TheListBoxShowsTwelveRowsAtMost) {
    QList<std::pair<QByteArray, QByteArray>> twelve, thirteen;
    // Numbers 0 to 11 go to twelve and only 12 goes to thirteen; the next statement puts the first
    // twelve in front, which gives thirteen the rows 0 to 12.
    for (int i = 0; i < 13; ++i) (i < 12 ? twelve : thirteen) << std::pair{QByteArray::number(i), "d" + QByteArray::number(i)};
    thirteen = twelve + thirteen;
    build("<Twelve>" + rows(twelve) + "</Twelve><Thirteen>" + rows(thirteen) + "</Thirteen>", {"Twelve", "Thirteen"});
    // The height is right without a call to fill, so it depends on the build steps alone.
    EXPECT_FLOAT_EQ(host.listBoxes["TwelveList"]->height, 10 * 12 + 90);
    // Thirteen rows would make 220 without the limit; the expected height stays at 210.
    EXPECT_FLOAT_EQ(host.listBoxes["ThirteenList"]->height, 10 * 12 + 90);
}

TEST_F(PickLists, TypedTextFindsItsPlaceInTheList) {
    build("<Names>" + rows({{"1", "Beta"}, {"2", "gamma"}, {"3", "Gamma, C"}}) + "</Names>", {"Names"});
    fill();
    const auto list = lists.item("Names");
    struct Case {
        QString typed;
        qint32 index;
    };
    // Sorted, Beta has index 0 and the two gamma entries have 1 and 2. So "ga" lands on 1, "a"
    // comes before Beta and gives 0, and "x" lies past the end and gives the last index, 2, not
    // -1. Each case is a copy, because DescriptionIndex can rewrite the text it is given.
    for (Case c : {Case{"ga", 1}, Case{"x", 2}, Case{"a", 0}}) EXPECT_EQ(list->DescriptionIndex(c.typed, false), c.index) << c.typed.toStdString();
}

TEST_F(PickLists, AServersDescriptionMatchesWithOrWithoutItsCode) {
    build("<Clinics>" + rows({{"12345", "North Clinic (12345)"}, {"9", "South"}}) + "</Clinics>", {"Clinics"});
    fill();
    const auto list = lists.item("Clinics");
    // This must be a variable: the lookup writes the list's full text back into it, which adds the
    // code in parentheses.
    QString description = "North Clinic";
    const qint32 index = list->DescriptionIndex(description, true);
    EXPECT_EQ(description, "North Clinic (12345)");
    EXPECT_EQ(list->Key(index), "12345");
    QString whole = "North Clinic (12345)";
    EXPECT_EQ(list->DescriptionIndex(whole, true), index);
    // Neither form of the description may bring up a message, so the one counted below comes from
    // the unknown description.
    EXPECT_TRUE(boxes.shown().empty());

    // A description the list lacks tells the user and stands for no entry.
    QString unknown = "East";
    EXPECT_EQ(list->DescriptionIndex(unknown, true), -1);
    // An assertion that stops the test, since the next lines read the first message.
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_TRUE(boxes.shown()[0].text.startsWith("Quillon could not find East among the values"));
    EXPECT_EQ(boxes.shown()[0].title, "Error");
    EXPECT_EQ(list->Key(-1), "");
    // The list has two entries, so 2 is the first index past the end. Like -1 it gives an empty
    // key instead of an exception, and each of the two calls logs one error.
    EXPECT_EQ(list->Key(2), "");
    EXPECT_EQ(folder.errorCount("clsSearchList.Key"), 2);
}

TEST_F(PickLists, CodesAreNumbersInParentheses) {
    // Digits count as a code in parentheses at the end of a text or as the whole text.
    for (const char* text : {"North Clinic (12345)", "12345"}) EXPECT_TRUE(clsSearchList::bfnDescriptionContainsCode(text)) << text;
    // One letter among the digits, as in (12a), is enough to fail, and empty parentheses hold no
    // digit at all.
    for (const char* text : {"North Clinic", "North Clinic (12a)", "", "()"})
        EXPECT_FALSE(clsSearchList::bfnDescriptionContainsCode(text)) << text;
}

TEST_F(PickLists, AnEmptyListEndsTheSessionAfterTheLongError) {
    // The file has no SigningClinicians tree, so that list gets no entries, while Types gets one.
    build("<Types>" + rows({{"K1", "b"}}) + "</Types>", {"Types", "SigningClinicians"});
    fill();
    // Exactly two calls, in this order: the user sees the error before the session is ended.
    ASSERT_EQ(host.calls.log.size(), 2);
    EXPECT_TRUE(host.calls.log[0].startsWith("ShowLongError QuillonMT has encountered the following error: \r\n\r\nError 9: "));
    EXPECT_TRUE(host.calls.log[0].contains("clsSearchList.FillListBox.\r\nThe error occured at line: "));
    // The message names the field in the singular and with a space, not by the tree name
    // SigningClinicians.
    EXPECT_TRUE(host.calls.log[0].contains("a \"Signing Clinician\" field but the institution"));
    EXPECT_TRUE(host.calls.log[0].endsWith("and will now exit."));
    EXPECT_EQ(host.calls.log[1], "Fire_LoginCanceled");
    // The list that has rows keeps them, although the other one ended the session.
    EXPECT_EQ(descriptions("Types"), (QStringList{"b"}));
}

TEST_F(PickLists, TheParseCleansEachText) {
    // One row for each rule: entities are decoded, the word null between spaces becomes an empty
    // text, and the line breaks around a text go while its indentation stays.
    build("<Types><Row><code>K &amp; 1</code><desc>A &amp; B</desc></Row>"
          "<Row><code>K2</code><desc> null </desc></Row>"
          "<Row><code>K3</code><desc>\n    Indented\n</desc></Row></Types>",
          {"Types"});
    // Not filled, so still in file order; sorting would put the empty description first.
    EXPECT_EQ(descriptions("Types"), (QStringList{"A & B", "", "    Indented"}));
    EXPECT_EQ(keys("Types"), (QStringList{"K & 1", "K2", "K3"}));
}

TEST_F(PickLists, ATreeInAnotherCaseStartsItsList) {
    // The two steps compare names differently: sizing looks for Types and finds nothing, while the
    // parse accepts types and starts the list.
    build("<types>" + rows({{"K1", "one"}}) + "</types>", {"Types"});
    EXPECT_EQ(descriptions("Types"), QStringList()) << "sized from the exact path, so nothing is stored";
    EXPECT_TRUE(folder.errors().contains("IVBSAXContentHandler_characters")) << "each piece without room is logged";
}

TEST_F(PickLists, AMalformedFileKeepsTheRowsRead) {
    // Done by hand instead of with build, because the list must be sized from a whole file with
    // two rows before a broken one takes its place.
    folder.write("lists.xml", "<InfoResponse><Types>" + rows({{"K1", "one"}, {"K2", "two"}}) + "</Types></InfoResponse>");
    auto list = std::make_shared<clsSearchList>();
    list->AddListBox(host, "Types");
    list->setKeyNode("code");
    list->setDescriptionNode("desc");
    list->setRowNode("Row");
    list->setTreeNode("Types");
    lists.Add(list);
    clsXMLDocument doc;
    doc.Init(folder.path("lists.xml"), "InfoResponse");
    list->InitArraySize(doc);
    folder.write("lists.xml", "<InfoResponse>\n<Types>" + rows({{"K1", "one"}}) + "<Row><code>K2</code><desc>two</oops>");
    lists.Populate(folder.path("lists.xml"));
    // The second row counts too: its code and text were read before the parser met the wrong end
    // tag.
    EXPECT_EQ(descriptions("Types"), (QStringList{"one", "two"}));
    EXPECT_EQ(keys("Types"), (QStringList{"K1", "K2"}));
    const QString errors = folder.errors();
    EXPECT_EQ(folder.errorCount("clsSearchLists.Populate"), 1);
    EXPECT_TRUE(errors.contains("The error occurred at line 2, column ")) << errors.toStdString();
    EXPECT_TRUE(errors.contains(" of file://" + folder.path("lists.xml"))) << errors.toStdString();
}

TEST_F(PickLists, ListsAreFiledByTreeWithoutRegardToCase) {
    // An empty body is enough here, as filing a list needs its tree name and no rows.
    build("", {"Types"});
    EXPECT_TRUE(lists.ContainsTree("TYPES"));
    auto second = std::make_shared<clsSearchList>();
    second->setTreeNode("types");
    EXPECT_THROW(lists.Add(second), rt::Error);
    lists.item("Types")->AddFieldTypeID(30);
    // Adding the same ID again changes nothing: the count stays 1 and the trace has one line for
    // it.
    lists.item("Types")->AddFieldTypeID(30);
    EXPECT_EQ(lists.item("Types")->AssociatedFieldTypeIDs().Count(), 1);
    EXPECT_EQ(folder.trace().count("Added id: 30"), 1);
    lists.item("Types")->ShowListBox();
    EXPECT_TRUE(host.listBoxes["TypesList"]->visible);
    lists.HideAll();
    EXPECT_FALSE(host.listBoxes["TypesList"]->visible);
}

}  // namespace
