/*
 * Checks how an XML document class writes itself to files, and that reading such a file and
 * writing it again gives the same bytes. Documents are built in memory or bound to a path, written
 * in indented form or flushed on one line, and the files are compared as raw bytes, because line
 * ends and blanks are part of the format. Further tests cover missing paths and roots, file
 * errors, tracing and formatted text. The last ones look at the file system itself, where a
 * rewrite must keep a hidden file hidden and a failed one must keep the old content.
 */
#include "shared/editorutil/clsXMLDocument.h"
#include "TraceCapture.h"
#include "tests/support/FileSizeLimit.h"
#include "platform/prompt/Prompt.h"
#include "platform/runtime/Error.h"
#include "platform/win/Files.h"

#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>
#include <sys/stat.h>

using testsupport::TempFolder;

TEST(XmlWriter, WritesTheSystemLayoutByteForByte) {
    TempFolder folder;
    clsXMLDocument doc;
    doc.Init(folder.file("1.cfg"), "Row");
    doc.AddNode("Row", "queueStatus", "5");
    doc.AddNode("Row", "speakerCode");
    // The first call creates the grid and the second finds it, so both values end up in one
    // element.
    doc.AddNode("Row/Grid", "a", "1");
    doc.AddNode("Row/Grid", "b", "x & <y>");
    doc.WriteObjectToConfigFile();
    // Each level is indented by four blanks, each line ends with a carriage return and a line
    // feed, also the last one, and an element without content is written as a single tag.
    EXPECT_EQ(folder.read("1.cfg"), "<?xml version=\"1.0\" standalone=\"yes\" ?>\r\n"
                                    "<Row>\r\n"
                                    "    <queueStatus>5</queueStatus>\r\n"
                                    "    <speakerCode/>\r\n"
                                    "    <Grid>\r\n"
                                    "        <a>1</a>\r\n"
                                    "        <b>x &amp; &lt;y&gt;</b>\r\n"
                                    "    </Grid>\r\n"
                                    "</Row>\r\n");
}

TEST(XmlWriter, WriteLoadAndWriteAgainIsByteIdentical) {
    TempFolder folder;
    clsXMLDocument first;
    // Mixes the shapes that matter for the layout: attributes, an empty element, nested parents,
    // and text before, between and after child elements.
    first.LoadXMLFromMemory("<Row><Grid kind=\"g\"><r n=\"1\">a&amp;b</r><r/><deep><x>1</x></deep></Grid>"
                            "<mixed>a<b>c</b>d</mixed><tail><!--n--><b>c</b>d</tail><late><in><x>1</x></in>t</late></Row>");
    // Values set by the program keep what a reload would otherwise change.
    first.AssignPropertyValue("Notes", "line one\r\nline two\r\n\r\n");
    first.AssignPropertyValue("blank", "   ");
    first.AssignPropertyValue("tab", "\t");
    // The literal is split because the letter e would otherwise be read as a further digit of the
    // hexadecimal escape before it.
    first.AssignPropertyValue("name", QString::fromUtf8("Ren\xc3\xa9" "e"));
    QString path = folder.file("r.cfg");
    first.WriteObjectToConfigFile(path);
    const QByteArray written = folder.read("r.cfg");

    // A new object knows nothing of the first one, so what it returns comes from the file alone.
    clsXMLDocument second;
    second.ReadConfigFileToObject(path);
    EXPECT_EQ(second.RetrieveNode("Row/Notes").text(), "line one\r\nline two\r\n\r\n");
    EXPECT_EQ(second.RetrieveNode("Row/blank").text(), "   ");
    EXPECT_EQ(second.RetrieveNode("Row/name").text(), QString::fromUtf8("Ren\xc3\xa9" "e"));
    // No path is given: the one passed when the file was read is remembered and written to.
    second.WriteObjectToConfigFile();
    EXPECT_EQ(folder.read("r.cfg"), written);

    // An element holding elements is written by its name alone, an element of text whole.
    EXPECT_TRUE(written.contains("    <Grid>\r\n"));
    EXPECT_TRUE(written.contains("        <r n=\"1\">a&amp;b</r>\r\n"));
    EXPECT_TRUE(written.contains("    <mixed>a<b>c</b>d</mixed>\r\n"));
    EXPECT_TRUE(written.contains("    <tail><!--n--><b>c</b>d</tail>\r\n"));  // text anywhere keeps it whole
    EXPECT_TRUE(written.contains("    <late><in><x>1</x></in>t</late>\r\n"));  // after a parent of its own too

    // A root holding text is its one line, so the text does not gather indentation.
    clsXMLDocument textRoot;
    textRoot.AddNode("", "UploadLogParameters", "text");
    QString rootPath = folder.file("t.cfg");
    textRoot.WriteObjectToConfigFile(rootPath);
    const QByteArray rootWritten = folder.read("t.cfg");
    EXPECT_EQ(rootWritten, "<?xml version=\"1.0\" standalone=\"yes\" ?>\r\n<UploadLogParameters>text</UploadLogParameters>\r\n");
    clsXMLDocument rootAgain;
    rootAgain.ReadConfigFileToObject(rootPath);
    EXPECT_EQ(rootAgain.RetrieveNode("UploadLogParameters").text(), "text");
    // Writing what was read must not add line breaks or blanks to the root's text, or the text
    // would grow with each round.
    rootAgain.WriteObjectToConfigFile();
    EXPECT_EQ(folder.read("t.cfg"), rootWritten);
}

TEST(XmlWriter, ACharacterXmlCannotHoldBecomesTheReplacementAndTheLinesAroundItStay) {
    TempFolder folder;
    clsXMLDocument doc;
    // Character 1 is accepted by the loader as a reference, but XML 1.0 has no valid way to write
    // it.
    doc.LoadXMLFromMemory("<Row><a>1 &amp; 2</a><b>x&#1;y</b><c> 3</c></Row>");
    QString path = folder.file("r.cfg");
    doc.WriteObjectToConfigFile(path);
    // The forbidden character is written as the three bytes EF BF BD, the replacement character in
    // UTF-8. The escaped ampersand before it and the leading blank after it come out as usual.
    EXPECT_EQ(folder.read("r.cfg"), "<?xml version=\"1.0\" standalone=\"yes\" ?>\r\n"
                                    "<Row>\r\n"
                                    "    <a>1 &amp; 2</a>\r\n"
                                    "    <b>x\xEF\xBF\xBDy</b>\r\n"
                                    "    <c> 3</c>\r\n"
                                    "</Row>\r\n");
}

TEST(XmlWriter, WithoutAPathOrARootNothingIsWritten) {
    TempFolder folder;
    TraceCapture traces(folder, 2);
    clsXMLDocument unbound;
    // A document loaded from memory is bound to no file, and the empty argument supplies none
    // either, so the write ends with a trace message and no error.
    unbound.LoadXMLFromMemory("<Row/>");
    QString argument;
    unbound.WriteObjectToConfigFile(argument);
    EXPECT_TRUE(argument.isEmpty());
    EXPECT_TRUE(traces.contains("clsXMLDocument.WriteObjectToConfigFile: Unable to write configfile because no "
                                "configfile has been specified."));

    prompt::Scripted prompts;
    prompt::ServiceOverride scripted(prompts);
    clsXMLDocument rootless;
    rootless.setConfigFile(folder.file("x.cfg"));
    QString handedBack;
    // The empty argument is filled with the document's own path, even though the write is then
    // given up for want of a root.
    rootless.WriteObjectToConfigFile(handedBack);
    EXPECT_EQ(handedBack, folder.file("x.cfg"));
    ASSERT_EQ(prompts.shown().size(), 1u);
    EXPECT_EQ(prompts.shown()[0].text, "Unable to flush XML to a file because the root node for this document hasn't "
                                       "been initialized yet.");
    // The style is a set of flags, so this one is tested by itself, whatever else is set.
    EXPECT_TRUE(prompts.shown()[0].style & prompt::style::SystemModal);
    EXPECT_FALSE(QFile::exists(folder.file("x.cfg")));
}

TEST(XmlWriter, AssignPropertyValueAddsOrUpdatesAndRewritesTheFile) {
    TempFolder folder;
    TraceCapture traces(folder, 2);
    clsXMLDocument doc;
    try {
        // Without a root there is nowhere to put the property, and this is an error, unlike the
        // missing root in a write, which shows a prompt.
        doc.AssignPropertyValue("a", "1");
        FAIL();
    } catch (const rt::Error& e) {
        EXPECT_EQ(e.number(), -1);
        EXPECT_TRUE(e.description().startsWith("Root node has not been defined.\r\nRaised at line "));
    }
    doc.Init(folder.file("UploadLogParameters.xml"), "UploadLogParameters");
    // With a path bound, assigning a property writes the file at once; no separate write call is
    // made here.
    doc.AssignPropertyValue("macAddress", "");
    EXPECT_EQ(folder.read("UploadLogParameters.xml"), "<?xml version=\"1.0\" standalone=\"yes\" ?>\r\n"
                                                      "<UploadLogParameters>\r\n    <macAddress/>\r\n"
                                                      "</UploadLogParameters>\r\n");
    doc.AssignPropertyValue("user", "ann");
    // Assigning a property that exists updates it, so the file below holds one user element and
    // not two.
    doc.AssignPropertyValue("user", "ann");
    EXPECT_FALSE(traces.contains("Value = ann"));  // values only at heavy debug
    // Raises the level while the capture is running, so the next assignment is traced with its
    // value.
    trace::current().appTrace().traceLevel = 4;
    doc.AssignPropertyValue("macAddress", "00-11");
    EXPECT_TRUE(traces.contains("clsXMLDocument.AssignPropertyValue: Property = macAddress. Value = 00-11"));
    // The changed property keeps its place before the user and is not moved to the end.
    EXPECT_EQ(folder.read("UploadLogParameters.xml"), "<?xml version=\"1.0\" standalone=\"yes\" ?>\r\n"
                                                      "<UploadLogParameters>\r\n    <macAddress>00-11</macAddress>\r\n"
                                                      "    <user>ann</user>\r\n</UploadLogParameters>\r\n");

    clsXMLDocument memoryOnly;
    memoryOnly.LoadXMLFromMemory("<P/>");
    // No file belongs to this document, so the assignment changes the tree in memory and raises
    // nothing.
    memoryOnly.AssignPropertyValue("x", "1");
    EXPECT_EQ(memoryOnly.CurrentXMLDisplay(), "<P><x>1</x></P>");
}

TEST(XmlWriter, FileSystemErrorsReachTheCaller) {
    TempFolder folder;
    clsXMLDocument doc;
    doc.LoadXMLFromMemory("<Row><a>1</a></Row>");
    struct Case {
        QString path;
        qint32 number;
    };
    folder.write("locked.cfg", "old");
    QFile::setPermissions(folder.file("locked.cfg"), QFileDevice::ReadOwner);
    // The case with a missing folder holds for any user; the read-only case joins it just where
    // permissions are enforced.
    std::vector<Case> cases = {{folder.file("no/such/folder.cfg"), rt::err::PathNotFound}};
    const bool readOnlyHolds = !QFileInfo(folder.file("locked.cfg")).isWritable();  // not so for root
    if (readOnlyHolds) cases.push_back({folder.file("locked.cfg"), rt::err::PermissionDenied});
    for (const Case& c : cases) {
        QString path = c.path;
        try {
            doc.WriteObjectToConfigFile(path);
            ADD_FAILURE() << c.path.toStdString();
        } catch (const rt::Error& e) {
            EXPECT_EQ(e.number(), c.number);
            // The number stays that of the file system error, while the description gains the name
            // of the writing method.
            EXPECT_TRUE(e.description().contains("clsXMLDocument.WriteObjectToConfigFile"));
        }
    }
    // A refused write must leave the earlier content as it was.
    EXPECT_EQ(folder.read("locked.cfg"), "old");
    doc.setConfigFile({});
    // A missing path is an error here, while the full write just leaves a trace message in that
    // case.
    EXPECT_THROW(doc.QuickFlush(), rt::Error);
}

TEST(XmlWriter, QuickFlushWritesTheRootOnOneLine) {
    TempFolder folder;
    clsXMLDocument doc;
    doc.Init(folder.file("state.hd3"), "HeaderState");
    doc.AddNode("HeaderState/grid", "row", "1");
    doc.QuickFlush();
    // The quick form has no declaration and no indentation, and it ends with one line break.
    EXPECT_EQ(folder.read("state.hd3"), "<HeaderState><grid><row>1</row></grid></HeaderState>\r\n");

    clsXMLDocument rootless;
    rootless.setConfigFile(folder.file("state.hd3"));
    try {
        rootless.QuickFlush();
        ADD_FAILURE();
    } catch (const rt::Error& e) {
        EXPECT_EQ(e.number(), rt::err::ObjectNotSet);
    }
    // The failed flush must not have emptied the file that the earlier document wrote.
    EXPECT_EQ(folder.read("state.hd3"), "<HeaderState><grid><row>1</row></grid></HeaderState>\r\n");
}

TEST(XmlWriter, TraceFlushesTracesEachLineAndFollowsTheTraceLevel) {
    TempFolder folder;
    clsXMLDocument doc;
    {
        TraceCapture quiet(folder, 4);
        // The flag follows the current trace level and is not fixed when the document is created:
        // the same object answers false at level 4 and true at level 5 below.
        EXPECT_FALSE(doc.TraceFlushes());
    }
    TraceCapture traces(folder, 5);
    EXPECT_TRUE(doc.TraceFlushes());
    doc.Init(folder.file("t.cfg"), "Row");
    doc.AddNode("Row/g", "a", "1");
    doc.AddNode("Row", "e");
    doc.WriteObjectToConfigFile();
    for (const char* line : {"Writing parent node start tag: <g>", "Writing leaf node (1): <a>1</a>",
                             "Writing parent node end tag: </g>", "Writing leaf node (2): <e/>"})
        EXPECT_TRUE(traces.contains(QString("clsXMLDocument.WriteNodeListToFile: ") + line)) << line;
    EXPECT_FALSE(traces.contains("GlobalErrorsLog"));  // the written file parsed again

    clsXMLDocument reread;
    reread.ReadConfigFileToObject(folder.file("t.cfg"));
    // The traced content is the formatted document and not the raw file, as its declaration lacks
    // the standalone part that the writer puts into the file.
    EXPECT_TRUE(traces.contains("clsXMLDocument.ReadConfigFileToObject: Content of " + folder.file("t.cfg") +
                                "\r\n<?xml version=\"1.0\"?>\r\n<Row>\r\n    <g>\r\n        <a>1</a>"));
}

TEST(XmlWriter, FormattedTextIndentsAsAsked) {
    clsXMLDocument doc;
    doc.LoadXMLFromMemory("<MachineInfo><appID>5</appID><g><a>1</a></g></MachineInfo>");
    struct Case {
        qint16 spaces;
        bool insert, version;
        QString text;
    };
    // The number is the indentation of the whole text, and the first flag adds four blanks for
    // each level. With 2 the root gets 2 blanks, its children 6 and the grandchild 10. A negative
    // number counts as 0, and the second flag adds the declaration line.
    const std::vector<Case> cases = {
        {0, true, true,
         "<?xml version=\"1.0\"?>\r\n<MachineInfo>\r\n    <appID>5</appID>\r\n    <g>\r\n        <a>1</a>\r\n    </g>\r\n"
         "</MachineInfo>"},
        {0, false, false, "<MachineInfo>\r\n<appID>5</appID>\r\n<g>\r\n<a>1</a>\r\n</g>\r\n</MachineInfo>"},
        {2, true, false,
         "  <MachineInfo>\r\n      <appID>5</appID>\r\n      <g>\r\n          <a>1</a>\r\n      </g>\r\n  </MachineInfo>"},
        {-3, false, true,
         "<?xml version=\"1.0\"?>\r\n<MachineInfo>\r\n<appID>5</appID>\r\n<g>\r\n<a>1</a>\r\n</g>\r\n</MachineInfo>"},
    };
    for (const Case& c : cases) EXPECT_EQ(doc.sfnFormattedDocument(c.spaces, c.insert, c.version), c.text) << c.spaces;
    // Given a list of nodes and no indentation for levels, the three blanks go to the listed nodes
    // and their end tags, while the nested element gets none. The text starts with a line break.
    EXPECT_EQ(doc.sfnFormattedXML(doc.RetrieveNodeList("MachineInfo/*"), 3, false),
              "\r\n   <appID>5</appID>\r\n   <g>\r\n<a>1</a>\r\n   </g>");
    // An empty list gives empty text, without that leading line break.
    EXPECT_EQ(doc.sfnFormattedXML(xml::NodeList(), 3, true), "");
}

// A hidden "hidden.cfg" holding one value.
static QString hiddenFile(const TempFolder& folder) {
    const QString path = folder.file("hidden.cfg");
    folder.write("hidden.cfg", "<Row><a>1</a></Row>");
    // The attribute is set after writing, since it can be put just on a file that exists.
    win::SetFileAttributes(path, win::FILE_ATTRIBUTE_HIDDEN);
    return path;
}

// The file's own inode number and its hidden mark's: a mark removed and made again has another.
static std::pair<ino_t, ino_t> inodes(const QString& path) {
    // Both are zeroed first, so a file that cannot be examined shows up as inode 0. The mark is a
    // separate file in the same folder, named after the hidden one.
    struct stat file {}, mark {};
    ::stat(QFile::encodeName(path).constData(), &file);
    ::stat(QFile::encodeName(QFileInfo(path).path() + "/." + QFileInfo(path).fileName() + ".hidden").constData(), &mark);
    return {file.st_ino, mark.st_ino};
}

TEST(XmlWriter, AHiddenFileIsReadAndRewrittenAndStaysHidden) {
    TempFolder folder;
    const QString path = hiddenFile(folder);
    ASSERT_TRUE(win::GetFileAttributes(path) & win::FILE_ATTRIBUTE_HIDDEN);
    // Taken before the first write, so that the checks below can tell a replaced file from one
    // written in place.
    const auto [file, mark] = inodes(path);
    clsXMLDocument doc;
    doc.Init(path, "Row");
    EXPECT_EQ(doc.RetrieveNode("Row/a").text(), "1");
    EXPECT_TRUE(win::GetFileAttributes(path) & win::FILE_ATTRIBUTE_HIDDEN);
    // This assignment also rewrites the file, because the document is bound to its path.
    doc.AssignPropertyValue("b", "2");
    EXPECT_TRUE(win::GetFileAttributes(path) & win::FILE_ATTRIBUTE_HIDDEN);
    EXPECT_TRUE(folder.read("hidden.cfg").contains("    <b>2</b>\r\n"));
    // One entry is the hidden file itself; a temporary copy left behind by the write would make it
    // two.
    EXPECT_EQ(win::findFiles(folder.file("*")).size(), 1);  // no stray temporary file
    // Replaced, and hidden throughout: its mark was never taken away.
    EXPECT_NE(inodes(path).first, file);
    EXPECT_EQ(inodes(path).second, mark);

    // Hidden and read-only, it is made writable for the write and left hidden alone, as the
    // Windows rule leaves it.
    win::SetFileAttributes(path, win::FILE_ATTRIBUTE_HIDDEN | win::FILE_ATTRIBUTE_READONLY);
    // The rewrite succeeds although the file is read-only, and that attribute is gone afterwards.
    doc.AssignPropertyValue("c", "3");
    EXPECT_EQ(win::GetFileAttributes(path) & (win::FILE_ATTRIBUTE_HIDDEN | win::FILE_ATTRIBUTE_READONLY),
              win::FILE_ATTRIBUTE_HIDDEN);
    EXPECT_TRUE(folder.read("hidden.cfg").contains("    <c>3</c>\r\n"));
}

TEST(XmlWriter, AFailedRewriteLeavesAHiddenFileHidden) {
    TempFolder folder;
    const QString path = hiddenFile(folder);
    clsXMLDocument doc;
    doc.Init(path, "Row");
    // Adds far more text than the limit below allows. Adding a node does not touch the file, so
    // the old content is still in place when the write starts.
    doc.AddNode("Row", "b", QString(4096, 'x'));
    {
        // The limit applies within this scope and is lifted before the file is examined.
        const testsupport::FileSizeLimit limit(64);
        EXPECT_THROW(doc.WriteObjectToConfigFile(), rt::Error);
    }
    // The write broke off part of the way, yet the complete old document is there, not a shortened
    // new one.
    EXPECT_EQ(folder.read("hidden.cfg"), "<Row><a>1</a></Row>");
    EXPECT_TRUE(win::GetFileAttributes(path) & win::FILE_ATTRIBUTE_HIDDEN);
}

// Lines deep in a parent are checked together with their neighbours; one that a reload
// would read otherwise is still written safe, and its neighbours as they were.
TEST(XmlWriter, AValueDeepInAParentReadsBackAsSet) {
    // Each value is at risk in its own way: line ends, blanks alone, a tab, a leading blank,
    // markup characters, and a character that XML cannot hold.
    const QString values[] = {QStringLiteral("one\r\ntwo"), QStringLiteral("   "), QStringLiteral("\t"),
                              QStringLiteral(" lead"), QStringLiteral("a & <b>"), QString(QChar(0xFFFF))};
    // Also after many kilobytes of lines in the same parent, which the writer checks in one
    // pass of sixteen-byte blocks, and moved by sixteen bytes.
    for (const int fieldsBefore : {0, 400})
    for (const char* before : {"1", "1_______________"})
    for (const QString& value : values) {
        SCOPED_TRACE(value.toStdString() + " after " + std::to_string(fieldsBefore) + " fields and " + before);
        // Each combination of value, neighbour and field count gets a folder of its own, so no
        // earlier file can be read by mistake.
        TempFolder folder;
        clsXMLDocument doc;
        doc.Init(folder.file("l.xml"), "List");
        for (int i = 0; i < fieldsBefore; ++i) doc.AddNode("List/Row", QStringLiteral("field%1").arg(i), "x");
        doc.AddNode("List/Row", "before", before);
        doc.AddNode("List/Row/Grid", "value");
        // Setting the text on the node itself changes the tree without writing the file, so the
        // write below is the first one.
        doc.RetrieveNode("List/Row/Grid/value").setText(value);
        doc.AddNode("List/Row", "after", "2");
        QString path = folder.file("l.xml");
        doc.WriteObjectToConfigFile(path);
        const QByteArray written = folder.read("l.xml");
        // The neighbours lie two levels below the root and so have eight blanks. They must look
        // the same whatever the difficult value between them needed.
        EXPECT_TRUE(written.contains("        <before>" + QByteArray(before) + "</before>\r\n")) << written.constData();
        EXPECT_TRUE(written.contains("        <after>2</after>\r\n")) << written.constData();

        clsXMLDocument again;
        again.ReadConfigFileToObject(path);
        // The forbidden character comes back as the replacement character; the other values must
        // return unchanged.
        const QString expected = value.at(0) == QChar(0xFFFF) ? QString(QChar(0xFFFD)) : value;
        EXPECT_EQ(again.RetrieveNode("List/Row/Grid/value").text(), expected);
        again.WriteObjectToConfigFile();
        // After one round the file is stable, also where the replacement has already taken place.
        EXPECT_EQ(folder.read("l.xml"), written);
    }
}
