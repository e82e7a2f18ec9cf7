/*
 * Checks how an XML document class loads, searches and edits its tree in memory. Most tests load a
 * short text, change it through the class and compare the whole markup, so that misplaced or
 * leftover nodes are noticed as well. Failures are expected as errors numbered -1 whose
 * description begins with a readable message and goes on with the place where it was raised. Files
 * come into play where binding a path or reporting a load error is tested.
 */
#include "shared/editorutil/clsXMLDocument.h"
#include "TraceCapture.h"
#include "platform/runtime/Error.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

using testsupport::TempFolder;

namespace {
// Returns the description of the expected error. A body that does not throw fails the test here,
// so callers need no check of their own.
QString errorOf(const std::function<void()>& body) {
    try {
        body();
    } catch (const rt::Error& e) {
        EXPECT_EQ(e.number(), -1);
        return e.description();
    }
    ADD_FAILURE() << "no error";
    return {};
}
}  // namespace

TEST(clsXMLDocument, InitBindsAFreshRootOrTheLoadedFile) {
    TempFolder folder;
    clsXMLDocument missing;
    // The file does not exist, so a new empty root with the given name is made, and the path is
    // kept for a later write.
    missing.Init(folder.file("MachineInfo_AppID5.xml"), "MachineInfo");
    EXPECT_EQ(missing.CurrentXMLDisplay(), "<MachineInfo/>");
    EXPECT_EQ(missing.ConfigFile(), folder.file("MachineInfo_AppID5.xml"));

    folder.write("other.xml", "<Row><queueStatus>5</queueStatus></Row>");
    clsXMLDocument other;
    // The file's root has another name than the one asked for, so its content is not taken over.
    // The file itself stays as it was, because binding writes nothing.
    other.Init(folder.file("other.xml"), "MachineInfo");
    EXPECT_EQ(other.CurrentXMLDisplay(), "<MachineInfo/>");
    EXPECT_TRUE(other.RetrieveNode("Row/queueStatus").isNull());
    EXPECT_EQ(folder.read("other.xml"), "<Row><queueStatus>5</queueStatus></Row>");

    clsXMLDocument same;
    same.Init(folder.file("other.xml"), "Row");
    EXPECT_EQ(same.RetrieveNode("Row/queueStatus").text(), "5");
}

TEST(clsXMLDocument, MalformedInputGivesTheParserErrorWithLineAndPosition) {
    TempFolder folder;
    // In the third line four blanks, the opening tag and the digit fill columns 1 to 8, the wrong
    // end tag starts at 9 and its name stands at 11, the position reported.
    folder.write("bad.cfg", "<?xml version=\"1.0\" standalone=\"yes\" ?>\r\n<Row>\r\n    <a>1</b>\r\n</Row>\r\n");
    folder.write("empty.cfg", "");
    clsXMLDocument doc;
    const QString fromFile = errorOf([&] { doc.Init(folder.file("bad.cfg"), "Row"); });
    // The path is escaped because it contains dots, and the source line is matched as any number
    // so that edits to the class do not break the test.
    const QRegularExpression fileText(
        "^Error 14 loading " + QRegularExpression::escape(folder.file("bad.cfg")) +
        ": \r\nStart-end tags mismatch\r\nat line: 3, at position: 11\r\n"
        "Raised at line \\d+ in \\w+\\.clsXMLDocument\\.LoadXML\r\n");
    EXPECT_TRUE(fileText.match(fromFile).hasMatch()) << fromFile.toStdString();
    // Each method the error passes through adds its name, so the caller's name follows that of the
    // loader, with or without a line break after it.
    EXPECT_TRUE(fromFile.contains("clsXMLDocument.Init\r\n") || fromFile.endsWith("clsXMLDocument.Init"));
    EXPECT_EQ(doc.ConfigFile(), folder.file("bad.cfg"));  // set although the load failed

    // An empty file has a parser error of its own, separate from malformed markup and from a file
    // that is absent.
    const QString empty = errorOf([&] { doc.Init(folder.file("empty.cfg"), "Row"); });
    EXPECT_TRUE(empty.startsWith("Error 16 loading " + folder.file("empty.cfg") + ": \r\nNo document element found"))
        << empty.toStdString();
    const QString absent = errorOf([&] { doc.ReadConfigFileToObject(folder.file("none.cfg")); });
    EXPECT_TRUE(absent.startsWith("Error 1 loading ")) << absent.toStdString();

    const QString memory = errorOf([&] { doc.LoadXMLFromMemory("<InfoResponse>\n<x>"); });
    EXPECT_TRUE(memory.startsWith("Error 14 loading XML from memory: \r\nStart-end tags mismatch\r\nat line: 2, at position: 3"))
        << memory.toStdString();
}

TEST(clsXMLDocument, AFailedReloadKeepsTheRootBound) {
    clsXMLDocument doc;
    doc.LoadXMLFromMemory("<Row><a>1</a></Row>");
    // The text is not closed, so this load fails, and the error returned is of no interest here.
    errorOf([&] { doc.LoadXMLFromMemory("<Row>"); });
    doc.AssignPropertyValue("b", "2");  // still works on the old root, as nothing was lost
    EXPECT_EQ(doc.sfnFormattedDocument(), "<Row>\r\n<a>1</a>\r\n<b>2</b>\r\n</Row>");
}

TEST(clsXMLDocument, AddNodeBuildsMissingAncestorsAndAlwaysAppends) {
    clsXMLDocument doc;
    doc.LoadXMLFromMemory("<InfoResponse/>");
    // The two missing levels between the root and the new row are created on the way, and the new
    // node itself is returned.
    const xml::Node row = doc.AddNode("InfoResponse/OriginalGrid/searchResults", "resultRow", "1");
    EXPECT_EQ(row.parentNode().nodeName(), "searchResults");
    // Adding the same name twice gives two elements; an existing one is not reused.
    doc.AddNode("InfoResponse", "UpdateState");
    doc.AddNode("InfoResponse", "UpdateState");
    EXPECT_EQ(doc.CurrentXMLDisplay(), "<InfoResponse><OriginalGrid><searchResults><resultRow>1</resultRow>"
                                       "</searchResults></OriginalGrid><UpdateState/><UpdateState/></InfoResponse>");

    // The first step of the path must be the document's own root. Nothing can be built under
    // another name, and the message shows an empty parent.
    const QString missingRoot = errorOf([&] { doc.AddNode("Other/x", "y"); });
    EXPECT_TRUE(missingRoot.startsWith("Parent node: <> does not exist.")) << missingRoot.toStdString();
    const QString badName = errorOf([&] { doc.AddNode("InfoResponse", "a b"); });
    EXPECT_TRUE(badName.startsWith("Unable to append <a b> to parent: <InfoResponse>"));

    // An empty parent path asks for a new root. The name is put into markup and parsed, so a bad
    // name gives a parser error that quotes that markup.
    const QString badRoot = errorOf([&] { doc.AddNode("", "a b"); });
    EXPECT_TRUE(QRegularExpression("^Error \\d+ during loadXML of SetupRowNodeFromScratch: \r\n.+\r\nat line 1\\.  "
                                   "Position: \\d+\r\n<a b></a b>\r\nRaised at line ")
                    .match(badRoot)
                    .hasMatch())
        << badRoot.toStdString();
    // The returned node is null although the call succeeded, so callers have to fetch the new root
    // by its path. The earlier document is replaced.
    EXPECT_TRUE(doc.AddNode("", "UploadLogParameters").isNull());
    EXPECT_EQ(doc.CurrentXMLDisplay(), "<UploadLogParameters/>");
    // Asking for the same root again starts afresh, this time with text in it.
    doc.AddNode("", "UploadLogParameters", "text");
    EXPECT_EQ(doc.CurrentXMLDisplay(), "<UploadLogParameters>text</UploadLogParameters>");
}

TEST(clsXMLDocument, NodeListsComeInDocumentOrder) {
    clsXMLDocument doc;
    doc.LoadXMLFromMemory("<InfoResponse><searchResults><resultRow><id>1</id></resultRow>"
                          "<resultRow><id>2</id></resultRow></searchResults><extra><resultRow><id>3</id></resultRow></extra>"
                          "<searchResults><resultRow><id>4</id></resultRow></searchResults></InfoResponse>");
    QStringList ids;
    // The path matches under both result lists, so 1, 2 and 4 are found in document order. The row
    // with 3 lies under another parent and is left out.
    for (const xml::Node& n : doc.RetrieveNodeList("InfoResponse/searchResults/resultRow")) ids << doc.ChildNodeValue(n, "id");
    EXPECT_EQ(ids, QStringList({"1", "2", "4"}));
    ids.clear();
    // The double slash searches at any depth, which brings in 3 as well, at its place in the
    // document.
    for (const xml::Node& n : doc.RetrieveNodeList("//resultRow/id")) ids << doc.NodeText(n);
    EXPECT_EQ(ids, QStringList({"1", "2", "3", "4"}));
    EXPECT_EQ(doc.RetrieveNode("//resultRow/id").text(), "1");
    EXPECT_EQ(doc.RetrieveNodeList("InfoResponse/none").length(), 0);
    // The text of a null node is empty, so the result of a failed search can be passed on without
    // a check.
    EXPECT_EQ(doc.NodeText(xml::Node()), "");
}

TEST(clsXMLDocument, ChildOperationsFollowTheirRules) {
    TempFolder folder;
    TraceCapture traces(folder, 2);
    clsXMLDocument doc;
    doc.LoadXMLFromMemory("<InfoResponse><row><changed>Y</changed><name>Ann</name></row><v>ABC</v></InfoResponse>");
    xml::Node row = doc.RetrieveNode("InfoResponse/row");

    // A missing child normally gives a null node and a trace message. The third argument turns the
    // same case into an error.
    EXPECT_TRUE(doc.RetrieveChildNode(row, "missing").isNull());
    EXPECT_TRUE(traces.contains("clsXMLDocument.RetrieveChildNode: Unable to retrieve missing child node from parent node: row"));
    EXPECT_TRUE(errorOf([&] { doc.RetrieveChildNode(row, "missing", true); })
                    .startsWith("Unable to retrieve missing child node from parent node: row"));
    EXPECT_TRUE(errorOf([&] { doc.RetrieveChildNode(xml::Node(), "x"); }).startsWith("Parent Node parameter is uninitialized"));

    // With the last argument true the existing child is removed first, and the new one goes to the
    // end, after the name.
    doc.AppendChildFromParent(row, "changed", "N", true);
    EXPECT_EQ(row.xml(), "<row><name>Ann</name><changed>N</changed></row>");
    // With false the old child stays beside the new one, and an empty value gives an empty
    // element.
    doc.AppendChildFromParent(row, "changed", "", false);
    EXPECT_EQ(row.xml(), "<row><name>Ann</name><changed>N</changed><changed/></row>");

    EXPECT_TRUE(doc.NodeWithThisValueExists("InfoResponse/v", "ABC"));
    // Unlike the keys of the string collection, values are compared with regard to letter case.
    EXPECT_FALSE(doc.NodeWithThisValueExists("InfoResponse/v", "abc"));

    // The copy includes the children and is independent: the name removed from the original row
    // below stays in the copy.
    xml::Node copy = doc.CloneNode(row, true);
    xml::Node root = doc.RetrieveNode("InfoResponse");
    // The copy takes the place of the replaced element, so it comes after the original row.
    doc.ReplaceNode(root, doc.RetrieveNode("InfoResponse/v"), copy);
    doc.RemoveNode(row, doc.RetrieveChildNode(row, "name"));
    EXPECT_EQ(doc.CurrentXMLDisplay(), "<InfoResponse><row><changed>N</changed><changed/></row>"
                                       "<row><name>Ann</name><changed>N</changed><changed/></row></InfoResponse>");
    EXPECT_TRUE(errorOf([&] { doc.RemoveNode(root, xml::Node()); }).startsWith("ParentNode or ChildNode uninitialized"));
    EXPECT_TRUE(errorOf([&] { doc.ReplaceNode(root, row, xml::Node()); })
                    .startsWith("ParentNode or OldChildNode or NewChildNode uninitialized"));
    EXPECT_TRUE(errorOf([&] { doc.CloneNode(xml::Node(), true); }).startsWith("Node to clone is uninitialized"));
}

TEST(clsXMLDocument, DownloadNamesComeFromTheRootsDownloads) {
    clsXMLDocument doc;
    // Starts at an impossible value so that the count can match just when the method has set it.
    qint16 count = -1;
    doc.LoadXMLFromMemory("<Row><DownLoads><fileName>a.wav</fileName><other/><fileName>b.doc</fileName></DownLoads></Row>");
    // The list holds another element between the names, which is neither returned nor counted.
    EXPECT_EQ(doc.GetDownloadNames(count), QStringList({"a.wav", "b.doc"}));
    EXPECT_EQ(count, 2);
    // Only the first list, an element, counts.
    doc.LoadXMLFromMemory("<Row><?DownLoads x?><DownLoads><?fileName y?><fileName>a<b>.wav</b></fileName></DownLoads>"
                          "<DownLoads><fileName>late.wav</fileName></DownLoads></Row>");
    EXPECT_EQ(doc.GetDownloadNames(count), QStringList({"a.wav"}));
    // A record's many fields are passed over by name, the same.
    QString record = "<Row>";
    for (int i = 0; i < 40; ++i) record += QStringLiteral("<field%1>%1</field%1>").arg(i);
    doc.LoadXMLFromMemory(record + "<DownLoads><fileName>a.wav</fileName></DownLoads><DownLoads/></Row>");
    EXPECT_EQ(doc.GetDownloadNames(count), QStringList({"a.wav"}));
    doc.LoadXMLFromMemory("<Row/>");
    // Without a download list the count is set back to 0 and does not keep the value of an earlier
    // call.
    EXPECT_TRUE(doc.GetDownloadNames(count).isEmpty());
    EXPECT_EQ(count, 0);
}
