/*
 * Checks the tree behind `Document` and `Node` through what a program sees of it: printed markup,
 * text, parents and selections. Most tests parse a small literal, change the tree through handles,
 * and compare the printed result with the exact markup expected. A rule running through them is
 * that a handle or list stays with its node, not with a place in the tree, through moves, removals
 * and reloads. Since the steps within a test build on one another, a changed or reordered step
 * alters the strings expected further down.
 */
#include "platform/xml/Dom.h"
#include "platform/runtime/Error.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>
#include <vector>

using xml::Document;
using xml::Node;

namespace {
// ASSERT_TRUE returns without a value and so cannot be used here; a failed parse is recorded and
// the test goes on with the document as it is.
Document parsed(const QString& text) {
    Document doc;
    EXPECT_TRUE(doc.loadXML(text)) << doc.parseError().reason.toStdString();
    return doc;
}
}  // namespace

TEST(Dom, IndentationDoesNotComeBackAsNodesAndTextJoinsDescendants) {
    Document doc = parsed("<?xml version=\"1.0\" standalone=\"yes\" ?>\r\n<Row>\r\n    <a>x<b> y </b>z</a>\r\n"
                          "    <c/>\r\n</Row>\r\n");
    const Node root = doc.documentElement();
    EXPECT_EQ(root.nodeName(), "Row");
    ASSERT_EQ(root.childNodes().length(), 2);
    // Only text made wholly of blanks between elements is dropped. The blanks around "y" belong to
    // a longer text and survive, so "x", " y " and "z" join to "x y z".
    EXPECT_EQ(root.firstChild().text(), "x y z");
    EXPECT_EQ(root.firstChild().firstChild().nodeTypeString(), "text");
    EXPECT_FALSE(root.lastChild().hasChildNodes());
    EXPECT_EQ(root.xml(), "<Row><a>x<b> y </b>z</a><c/></Row>");
}

TEST(Dom, ParseErrorsGiveCodeReasonLineAndPosition) {
    struct Case {
        QString text;
        qint32 line, linepos;
        QString src;
    };
    const std::vector<Case> cases = {
        {"<Row>\n  <a>1</a>\n  <b>2</c>\n</Row>", 3, 9, "  <b>2</c>"},
        {"<Row>\r\n<a>\r\n", 2, 5, "<a>"},
        {"", 1, 1, ""},
    };
    for (const Case& c : cases) {
        Document doc;
        EXPECT_FALSE(doc.loadXML(c.text));
        const xml::ParseError& e = doc.parseError();
        EXPECT_NE(e.errorCode, 0);
        EXPECT_FALSE(e.reason.isEmpty());
        EXPECT_EQ(e.line, c.line) << c.text.toStdString();
        EXPECT_EQ(e.linepos, c.linepos) << c.text.toStdString();
        EXPECT_EQ(e.srcText, c.src);
    }
}

TEST(Dom, MissingFileFailsWithoutAPlace) {
    testsupport::TempFolder folder;
    Document doc;
    EXPECT_FALSE(doc.load(folder.file("none.xml")));
    EXPECT_EQ(doc.parseError().errorCode, qint32(pugi::status_file_not_found));
    EXPECT_EQ(doc.parseError().line, 0);
}

TEST(Dom, FileErrorsArePlacedInCharactersWhateverTheEncoding) {
    testsupport::TempFolder folder;
    QByteArray utf16 = "\xff\xfe";
    // Little-endian UTF-16: the mark FF FE, then a zero byte after each ASCII character.
    for (char c : QByteArray("<a>\n<b></c></a>")) utf16 += QByteArray(1, c) + '\0';
    const struct {
        QByteArray bytes;
        qint32 line, linepos;
        QString src;
    } cases[] = {
        {"<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n<a>\xe9\xe9<b></c></a>", 2, 11,
         QString::fromUtf8("<a>\xc3\xa9\xc3\xa9<b></c></a>")},
        {"\xef\xbb\xbf<a><b></c></a>", 1, 9, "<a><b></c></a>"},
        {utf16, 2, 6, "<b></c></a>"},
    };
    // In the Latin-1 case "<a>" takes 1 to 3, the two accented letters 4 and 5, "<b>" 6 to 8, and
    // the bad name stands at 11; counted in UTF-8 bytes it would be 13. A byte-order mark counts
    // neither towards the position nor in the quoted line.
    for (const auto& c : cases) {
        folder.write("f.xml", c.bytes);
        Document doc;
        EXPECT_FALSE(doc.load(folder.file("f.xml")));
        EXPECT_EQ(doc.parseError().line, c.line) << c.bytes.toStdString();
        EXPECT_EQ(doc.parseError().linepos, c.linepos) << c.bytes.toStdString();
        EXPECT_EQ(doc.parseError().srcText, c.src);
    }
}

TEST(Dom, SelectionIsXPathInDocumentOrder) {
    Document doc = parsed("<InfoResponse><r><n>1</n></r><x><r><n>2</n></r></x><r><n>3</n></r>"
                          "<dateTypeRow><dateTypeName>DATE</dateTypeName><v>d</v></dateTypeRow>"
                          "<dateTypeRow><dateTypeName>DATE_WITH_TIME</dateTypeName><v>dt</v></dateTypeRow>"
                          "</InfoResponse>");
    QStringList texts;
    for (const Node& n : doc.selectNodes("//r/n")) texts << n.text();
    EXPECT_EQ(texts, QStringList({"1", "2", "3"}));
    EXPECT_EQ(doc.selectSingleNode("//dateTypeRow[dateTypeName='DATE_WITH_TIME']/v").text(), "dt");
    // The path starts at the document, whose root is InfoResponse, so "Row" matches nothing. No
    // match gives a null node, not an error.
    EXPECT_TRUE(doc.selectSingleNode("Row/r").isNull());
    const Node x = doc.selectSingleNode("InfoResponse/x");
    EXPECT_EQ(x.selectSingleNode("r/n").text(), "2");
    EXPECT_THROW(doc.selectNodes("InfoResponse/[["), rt::Error);
    // The expression is valid but yields a number, and a selection must yield nodes.
    EXPECT_THROW(doc.selectSingleNode("count(//r)"), rt::Error);

    // A path of child names, walked without XPath, selects what XPath does: the first hit
    // in document order lies under a later parent when the first one has none, and every
    // hit comes in document order, across parents; one name bad for a walk is evaluated.
    Document rows = parsed("<L><R><a>0</a></R><R><k><v>1</v></k><k><v>2</v></k></R><R><k><v>3</v></k></R><S><k><v>9</v></k></S></L>");
    EXPECT_EQ(rows.selectSingleNode("L/R/k/v").text(), "1");
    texts.clear();
    for (const Node& n : rows.selectNodes("L/R/k/v")) texts << n.text();
    EXPECT_EQ(texts, QStringList({"1", "2", "3"}));
    // The predicate keeps all hits but makes the path more than plain names, so this compares the
    // walk with a real evaluation.
    EXPECT_EQ(rows.selectNodes("L/R/k/v").length(), rows.selectNodes("L/R/k/v[true()]").length());
    EXPECT_EQ(rows.documentElement().selectSingleNode("S/k/v").text(), "9");
    // "v" lies two levels below "R", and a path step reaches direct children only.
    EXPECT_TRUE(rows.selectSingleNode("L/R/v").isNull());
    // The star takes in "S" as well: three hits under "R" and one under "S".
    EXPECT_EQ(rows.selectNodes("L/*/k/v").length(), 4);
    EXPECT_THROW(rows.selectNodes("L/R/k/v/"), rt::Error);

    // An attribute selected before any node is passed over for the first node.
    Document marked = parsed("<a k=\"v\"><b>1</b><b>2</b></a>");
    EXPECT_EQ(marked.selectSingleNode("a/@k | a/b").text(), "1");
}

// A record of many fields has its children found by name without a walk over them: what a
// path finds follows every change of the tree, and a reload.
TEST(Dom, PathsFollowTheFieldsOfALongRecordThroughChanges) {
    QString xml = "<Row>";
    for (int i = 0; i < 40; ++i) xml += QStringLiteral("<f%1>v%1</f%1>").arg(i);
    // The record has 41 children, with two named f30, so a lookup by name must give the first and
    // a selection both.
    Document doc = parsed(xml + "<f30>second</f30></Row>");
    Node row = doc.documentElement();
    EXPECT_EQ(doc.selectSingleNode("Row/f30").text(), "v30");
    EXPECT_EQ(doc.selectNodes("Row/f30").length(), 2);
    EXPECT_EQ(QString::fromUtf8(row.childElement("f39").child_value()), "v39");
    EXPECT_FALSE(row.childElement("f40"));

    doc.selectSingleNode("Row/f30").setText("changed");  // text only: the fields stay where they were
    EXPECT_EQ(doc.selectSingleNode("Row/f30").text(), "changed");
    // With the first f30 gone, the lookup has to move on to the duplicate at the end of the
    // record.
    row.removeChild(doc.selectSingleNode("Row/f30"));
    EXPECT_EQ(doc.selectSingleNode("Row/f30").text(), "second");
    Node made = doc.createElement("f40");
    made.setText("new");
    Node replaced = doc.selectSingleNode("Row/f5");
    // The new node comes first in the call, the one it displaces second. The displaced f5 stays
    // usable through its handle and is appended again below.
    row.replaceChild(made, replaced);
    EXPECT_TRUE(doc.selectSingleNode("Row/f5").isNull());
    EXPECT_EQ(doc.selectSingleNode("Row/f40").text(), "new");
    // f5 now stands last instead of between f4 and f6; the lookup must find it by its name, not
    // its former place.
    row.appendChild(replaced);
    EXPECT_EQ(doc.selectSingleNode("Row/f5").text(), "v5");
    Document other = parsed("<Row/>");
    // Appending to another document also takes the node out of this one, so a lookup here must
    // stop finding it.
    other.documentElement().appendChild(replaced);
    EXPECT_TRUE(doc.selectSingleNode("Row/f5").isNull());

    doc.documentElement().setText("gone");
    EXPECT_TRUE(doc.selectSingleNode("Row/f1").isNull());
    // The reload uses the markup without the second f30, so finding "v30" and "v1" shows that
    // nothing of the changed record lingers.
    ASSERT_TRUE(doc.loadXML(xml + "</Row>"));
    EXPECT_EQ(doc.selectSingleNode("Row/f30").text(), "v30");
    EXPECT_EQ(doc.selectSingleNode("Row/f1").text(), "v1");
}

TEST(Dom, CreatedAndClonedNodesJoinTheTreeWhenAppended) {
    Document doc = parsed("<Root><a>1</a><b/></Root>");
    Node root = doc.documentElement();
    Node made = doc.createElement("c");
    // A created node belongs to no parent until it is appended, and a search of the document does
    // not find it.
    EXPECT_TRUE(made.parentNode().isNull());
    EXPECT_TRUE(doc.selectSingleNode("//c").isNull());
    made.setText("3");
    root.appendChild(made);
    EXPECT_EQ(made.parentNode(), root);
    made.setText("4");  // the handle follows the node into the tree
    EXPECT_EQ(root.xml(), "<Root><a>1</a><b/><c>4</c></Root>");

    Node copy = root.firstChild().cloneNode(true);
    Node shallow = root.firstChild().cloneNode(false);
    EXPECT_FALSE(shallow.hasChildNodes());
    // Item 1 is "b", so the copy takes its place and "c" stays last.
    root.replaceChild(copy, root.childNodes().item(1));
    EXPECT_EQ(root.xml(), "<Root><a>1</a><a>1</a><c>4</c></Root>");

    Node first = root.firstChild();
    // Appending a node already in the tree moves it. The children a, copy, c become copy, c, a,
    // and removing the first then leaves c, a.
    root.appendChild(first);  // moving within the tree
    EXPECT_EQ(root.lastChild(), first);
    root.removeChild(root.firstChild());
    EXPECT_EQ(root.xml(), "<Root><c>4</c><a>1</a></Root>");
    // `root` is the parent of the node it is appended to; accepting that would close the tree into
    // a loop.
    EXPECT_THROW(root.firstChild().appendChild(root), rt::Error);
}

TEST(Dom, NodesMoveBetweenDocuments) {
    Document from = parsed("<A><x>1</x><y/></A>");
    Document to = parsed("<B/>");
    Node x = from.selectSingleNode("A/x");
    Node target = to.documentElement();
    target.appendChild(x);
    // The handle used for the move now names the new owner: the node itself moved, and no copy
    // stayed behind.
    EXPECT_EQ(x.ownerDocument(), to);
    EXPECT_EQ(to.xml(), "<B><x>1</x></B>");
    EXPECT_EQ(from.xml(), "<A><y/></A>");
}

TEST(Dom, ElementNamesAreCheckedAndTextIsEscaped) {
    Document doc = parsed("<R/>");
    // Refused names are empty, start with a digit, or hold a blank or a markup character. They
    // give a null node rather than an exception, so a caller has to check.
    for (const char* bad : {"", "1a", "a b", "a<b", "a&b"}) EXPECT_TRUE(doc.createElement(bad).isNull()) << bad;
    Node e = doc.createElement("\xc3\xa9t\xc3\xa9-1.x_y");
    ASSERT_FALSE(e.isNull());
    e.setText("a & b < c");
    Node root = doc.documentElement();
    root.appendChild(e);
    // Reading the printed markup back shows the escaping: a bare "<" or "&" in it would not come
    // back as the same text.
    Document again = parsed(doc.xml());
    EXPECT_EQ(again.documentElement().text(), "a & b < c");
}

TEST(Dom, EveryHandleToAMadeNodeFollowsItIntoTheTree) {
    Document doc = parsed("<Root><old/></Root>");
    Node root = doc.documentElement();
    Node row = doc.createElement("row");
    Node cell = doc.createElement("cell");
    // `cell` hangs in a row that is itself outside the tree, so its handle must stay good when
    // only the row is inserted.
    row.appendChild(cell);
    Node kept = row;  // a second handle to the same node
    root.replaceChild(row, root.firstChild());
    cell.setText("1");  // made before its row joined the tree
    EXPECT_EQ(cell.parentNode(), root.firstChild());
    EXPECT_EQ(kept.parentNode(), root);
    // `kept` reads the "1" written through `cell` and writes "12", so both handles must reach the
    // same node.
    kept.setText(kept.text() + "2");
    EXPECT_EQ(root.xml(), "<Root><row>12</row></Root>");

    Document other = parsed("<B/>");
    Node clone = root.firstChild().cloneNode(true);
    // The alias is taken before the clone changes documents, and writing through it must alter the
    // clone in its new place, not the original row.
    Node alias = clone;
    Node target = other.documentElement();
    target.appendChild(clone);
    alias.setText("3");
    EXPECT_EQ(alias.ownerDocument(), other);
    EXPECT_EQ(other.xml(), "<B><row>3</row></B>");
    EXPECT_EQ(doc.xml(), "<Root><row>12</row></Root>");
}

TEST(Dom, SectionsAndCommentsKeepTheirBlanksInTheMarkup) {
    const QString text = "<R><h><![CDATA[<b> </b>]]></h><!--x> <y--><p> </p></R>";
    Document doc = parsed(text);
    Node p = doc.selectSingleNode("R/p");
    p.setText(" ");  // blanks set by the program come out as references
    EXPECT_EQ(doc.documentElement().xml(), "<R><h><![CDATA[<b> </b>]]></h><!--x> <y--><p>&#32;</p></R>");
    Document again = parsed(doc.documentElement().xml());
    // The section's content is text, so its tags come back as characters and not as a child
    // element.
    EXPECT_EQ(again.selectSingleNode("R/h").text(), "<b> </b>");
    EXPECT_EQ(again.selectSingleNode("R/p").text(), " ");
}

TEST(Dom, RemovedNodesKeepTheirHandlesAndCanBeAppendedAgain) {
    Document doc = parsed("<Root><a>1<b>2</b></a><c>3</c><d/></Root>");
    Node root = doc.documentElement();
    Node a = root.firstChild();
    Node b = a.lastChild();
    // Taken before the removal, this list must still give the removed node at index 0 and keep the
    // others at their indexes.
    const xml::NodeList before = root.childNodes();
    root.removeChild(a);
    EXPECT_EQ(root.xml(), "<Root><c>3</c><d/></Root>");
    EXPECT_TRUE(doc.selectSingleNode("//b").isNull());
    EXPECT_EQ(a.nodeName(), "a");
    EXPECT_EQ(a.text(), "12");
    EXPECT_TRUE(a.parentNode().isNull());
    // Removal clears the parent but not the owner: the node still belongs to the document it came
    // from.
    EXPECT_EQ(a.ownerDocument(), doc);
    EXPECT_EQ(b.parentNode(), a);
    EXPECT_EQ(before.item(0), a);
    EXPECT_EQ(before.item(0).xml(), "<a>1<b>2</b></a>");
    EXPECT_EQ(before.item(1).parentNode(), root);

    // A change made while the subtree is outside the tree shows up once it is appended again, here
    // after the text "3" of "c".
    b.setText("4");
    Node c = root.firstChild();
    c.appendChild(a);
    EXPECT_EQ(root.xml(), "<Root><c>3<a>1<b>4</b></a></c><d/></Root>");
    EXPECT_EQ(b.parentNode(), a);
    EXPECT_EQ(a.parentNode(), c);

    // The node put out of its place by a replacement is removed the same way.
    Node d = root.lastChild();
    Node made = doc.createElement("e");
    root.replaceChild(made, d);
    EXPECT_EQ(d.nodeName(), "d");
    EXPECT_TRUE(d.parentNode().isNull());
    Document other = parsed("<B/>");
    Node target = other.documentElement();
    target.appendChild(d);
    EXPECT_EQ(other.xml(), "<B><d/></B>");
    EXPECT_EQ(root.xml(), "<Root><c>3<a>1<b>4</b></a></c><e/></Root>");

    // Removed from a node that is itself outside the tree.
    a.removeChild(b);
    EXPECT_EQ(b.text(), "4");
    // By now "a" stands under "c" again, so taking "b" out of it shows in the printed tree.
    EXPECT_EQ(root.xml(), "<Root><c>3<a>1</a></c><e/></Root>");
    // Only a direct child can be removed, and "b" has no parent any more.
    EXPECT_THROW(root.removeChild(b), rt::Error);
}

TEST(Dom, SettingTextLeavesHandlesToTheFormerChildrenUsable) {
    Document doc = parsed("<R><p>x<i>y<u>z</u></i></p></R>");
    Node p = doc.selectSingleNode("R/p");
    const Node text = p.firstChild();
    Node i = p.lastChild();
    const Node u = doc.selectSingleNode("//u");
    // The handles cover a text child, an element child and a grandchild, and this list holds the
    // direct children; `setText` puts all of them out of the tree at once.
    const xml::NodeList children = p.childNodes();
    p.setText("new");
    EXPECT_EQ(p.xml(), "<p>new</p>");
    EXPECT_EQ(text.text(), "x");
    EXPECT_EQ(text.nodeTypeString(), "text");
    EXPECT_EQ(children.item(1), i);
    EXPECT_EQ(u.parentNode(), i);
    EXPECT_EQ(i.xml(), "<i>y<u>z</u></i>");
    Node root = doc.documentElement();
    root.appendChild(i);
    EXPECT_EQ(doc.xml(), "<R><p>new</p><i>y<u>z</u></i></R>");
    // Equality is that of the node, not of its content: the selection must reach the very node
    // that `u` has held since before the change.
    EXPECT_EQ(doc.selectSingleNode("R/i/u"), u);
}

TEST(Dom, HandlesToDescendantsFollowANodeIntoAnotherDocument) {
    Document from = parsed("<A><x><y>1</y></x></A>");
    Document to = parsed("<B/>");
    Node x = from.selectSingleNode("A/x");
    const Node alias = x;
    // Only `x` is passed to `appendChild`, so this handle to its child has to be carried along
    // without being named.
    Node y = x.firstChild();
    Node target = to.documentElement();
    target.appendChild(x);
    y.setText("2");
    EXPECT_EQ(y.ownerDocument(), to);
    EXPECT_EQ(alias.parentNode(), target);
    EXPECT_EQ(to.xml(), "<B><x><y>2</y></x></B>");
    EXPECT_EQ(from.xml(), "<A/>");
}

TEST(Dom, LoadingNewContentLeavesHandlesWithTheOld) {
    Document doc = parsed("<A><x>1</x><x>2</x></A>");
    // These nodes must outlive the content they came from: after the load they keep their text and
    // even their parent "A".
    const xml::NodeList old = doc.selectNodes("A/x");
    ASSERT_TRUE(doc.loadXML("<B><x>3</x><x>4</x></B>"));
    Node fresh = doc.selectSingleNode("B/x");
    fresh.setText("5");
    EXPECT_EQ(old.item(0).text(), "1");
    EXPECT_EQ(old.item(1).parentNode().nodeName(), "A");
    // Both are the first "x" of the same document variable, yet they belong to different contents
    // and must not compare equal.
    EXPECT_NE(old.item(0), fresh);
    EXPECT_EQ(doc.xml(), "<B><x>5</x><x>4</x></B>");
    // The unclosed "C" makes this load fail, and handles into the content before it still read
    // their text and parent.
    EXPECT_FALSE(doc.loadXML("<C>"));
    EXPECT_EQ(fresh.text(), "5");
    EXPECT_EQ(fresh.parentNode().nodeName(), "B");
}

TEST(Dom, ListedNodesFollowTheirNodesWhenTakenAfterAChange) {
    Document from = parsed("<A><x>1</x><x>2</x><y/></A>");
    Document to = parsed("<B/>");
    // Both lists are made before any change and read only afterwards, so their items must reflect
    // where the nodes have gone since.
    const xml::NodeList listed = from.selectNodes("A/x");
    const xml::NodeList children = from.documentElement().childNodes();
    Node first = from.selectSingleNode("A/x");
    Node target = to.documentElement();
    target.appendChild(first);
    // Nothing but the lists held the nodes still in the first document.
    from.documentElement().setText("3");
    EXPECT_EQ(listed.item(0).ownerDocument(), to);
    EXPECT_EQ(listed.item(0).parentNode(), target);
    EXPECT_EQ(children.item(0), listed.item(0));
    EXPECT_EQ(listed.item(1).text(), "2");
    // `setText` dropped this node from the first document, so it has no parent, while item 0 had
    // already moved and has one.
    EXPECT_TRUE(listed.item(1).parentNode().isNull());
    EXPECT_EQ(children.item(2).nodeName(), "y");
    EXPECT_EQ(from.xml(), "<A>3</A>");
    Node second = listed.item(1);
    target.appendChild(second);
    EXPECT_EQ(to.xml(), "<B><x>1</x><x>2</x></B>");
}

TEST(Dom, NodesTakenWhileWalkingAListStayWithTheirNodes) {
    Document doc = parsed("<A><x>1</x><x>2</x><x>3</x></A>");
    Node root = doc.documentElement();
    std::vector<Node> kept;
    // The handles are copied out of a temporary list that ends with the loop, so they must hold
    // their nodes on their own.
    for (const Node& x : doc.selectNodes("A/x")) kept.push_back(x);
    ASSERT_EQ(kept.size(), 3u);
    EXPECT_EQ(kept[0].text(), "1");
    EXPECT_EQ(kept[2].text(), "3");

    // Each one removed as it comes: the walk goes on to the next in the list.
    QStringList walked;
    // The list is fixed when the selection is made. Removing the current node neither skips the
    // next one nor ends the walk early; the "-" records that the node had lost its parent.
    for (const Node& x : doc.selectNodes("A/x")) {
        root.removeChild(x);
        walked << x.text() + (x.parentNode().isNull() ? "-" : "+");
    }
    EXPECT_EQ(walked, QStringList({"1-", "2-", "3-"}));
    EXPECT_EQ(root.xml(), "<A/>");
    root.appendChild(kept[1]);
    EXPECT_EQ(root.xml(), "<A><x>2</x></A>");
}

TEST(Dom, TextDecodesEachNodeBeforeJoiningThem) {
    // Two halves of one character in two text nodes are two bad bytes, not the character.
    testsupport::TempFolder folder;
    // D1 A5 together are one character in UTF-8, but here D1 is the inner element's text and A5
    // the text after it. Joining the bytes before decoding would give one character instead of two
    // replacements.
    folder.write("split.xml", "<a><a>\xd1</a>\xa5</a>");
    Document doc;
    ASSERT_TRUE(doc.load(folder.file("split.xml")));
    const QString twoReplacements(2, QChar::ReplacementCharacter);
    EXPECT_EQ(doc.documentElement().text(), twoReplacements);
    // The printed markup must carry the replacements too, so that reading it back gives the same
    // two characters.
    const Document reloaded = parsed(doc.xml());
    EXPECT_EQ(reloaded.documentElement().text(), twoReplacements);
}
