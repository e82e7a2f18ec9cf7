// The contact-file readers and the rule templates, on real files.
#include "ContactFiles.h"
#include "components/CopyListKeeper/ContactListFile.h"
#include "components/CopyListKeeper/InsertionElements.h"
#include "components/CopyListKeeper/SaxHandlers.h"
#include "components/CopyListKeeper/SharedTextBlocks.h"
#include "components/CopyListKeeper/clsContactXMLDoc.h"
#include "components/enums/SessionEnums.h"

#include "platform/runtime/Clock.h"
#include "tests/support/TempFolder.h"

#include <QFileInfo>
#include <gtest/gtest.h>

namespace {
// Runs one pass and turns a raised rt::Error into its number, with 0 for a file read to its end.
// The handler belongs to the caller, so what one pass collected is still there for the next pass
// over the same handler.
qint32 parse(const QString& path, clsSaxContentHandler& handler) {
    clsSaxErrorHandler errors;
    xml::StreamReader reader;
    reader.setContentHandler(&handler);
    reader.setErrorHandler(&errors);
    try {
        reader.parseFile(path);
    } catch (const rt::Error& e) {
        return e.number();
    }
    return 0;
}
}  // namespace

TEST(SaxContentHandler, CollectsTheFirstRowsColumnsThenItsCellsAndDeletions) {
    testsupport::TempFolder folder;
    folder.write(QStringLiteral("d.xml"),
                 "<InfoResponse><timestamp>t</timestamp><Additions>"
                 "<ARow><contactID>5</contactID><lastName> Smith </lastName><firstName>null</firstName></ARow>"
                 "<ARow><lastName>Annulla</lastName><extra>dropped</extra><contactID>6</contactID>"
                 "<firstName>   </firstName></ARow></Additions>"
                 "<Deletions><DRow><contactID>7</contactID></DRow><DRow><contactID>8</contactID></DRow>"
                 "<DRow><contactID>9</contactID></DRow></Deletions></InfoResponse>");
    const QString path = folder.file(QStringLiteral("d.xml"));
    clsSaxContentHandler handler;
    handler.setDeltas(true);
    handler.setGetRowSpecs(true);
    // The column pass stops by raising an error once the first row is complete, so this number is
    // its normal ending and not a failure.
    EXPECT_EQ(parse(path, handler), qint32(QuillonErrors::qnErr_EndOfFirstRowEvent));
    EXPECT_EQ(handler.NumColumns(), 3);
    EXPECT_EQ(handler.NodeIndexArray(),
              (std::vector<QString>{QStringLiteral("contactID"), QStringLiteral("lastName"), QStringLiteral("firstName")}));

    // The same handler now reads the data, keeping the three columns it found. Both arrays are
    // sized before the pass: three deleted IDs and two rows.
    handler.setGetRowSpecs(false);
    handler.InitDeleteArray(3);
    handler.InitContactInfoMatrix(2);
    ASSERT_EQ(parse(path, handler), 0);
    const std::vector<QString> cells = *handler.ppContactInfoArray();
    // Cells lie row after row in the column order of the first row, whatever order a later row
    // uses: the second row's contactID comes last in the file but lands at index 2 * 0 + 3 = 3.
    // Text that is exactly "null" or all blanks gives an empty cell, while "Annulla" and the
    // blanks around " Smith " stay. The extra element has no column and is dropped. Two rows of
    // three columns fill six entries; the seventh is a spare empty one.
    const std::vector<QString> expected{QStringLiteral("5"), QStringLiteral(" Smith "), QString(),
                                        QStringLiteral("6"), QStringLiteral("Annulla"), QString(), QString()};
    EXPECT_EQ(cells, expected);
    EXPECT_EQ(*handler.ppDeletes(), (std::vector<QString>{QStringLiteral("7"), QStringLiteral("8"), QStringLiteral("9")}));

    // Three deletions against room for two: the pass raises an error instead of dropping the third
    // ID.
    clsSaxContentHandler tooSmall;
    tooSmall.setDeltas(true);
    tooSmall.InitDeleteArray(2);
    EXPECT_EQ(parse(path, tooSmall), rt::err::SubscriptOutOfRange);
}

TEST(SaxContentHandler, AFileWithoutRowsEndsAtItsRootAndDeletionsAloneParse) {
    testsupport::TempFolder folder;
    folder.write(QStringLiteral("d.xml"),
                 "<InfoResponse>\n  <timestamp>t</timestamp>\n  <Deletions>\n    <DRow><contactID>4</contactID></DRow>\n"
                 "  </Deletions>\n</InfoResponse>\n");
    clsSaxContentHandler handler;
    handler.setDeltas(true);
    handler.setGetRowSpecs(true);
    // With no row to end the column pass, it still finishes with the same number, so a caller
    // tells this case by the column count of 0.
    EXPECT_EQ(parse(folder.file(QStringLiteral("d.xml")), handler), qint32(QuillonErrors::qnErr_EndOfFirstRowEvent));
    EXPECT_EQ(handler.NumColumns(), 0);

    clsSaxContentHandler deletions;
    deletions.setDeltas(true);
    // No contact matrix is set up here: a file with deletions alone needs just the delete array.
    // The line breaks and indents between elements must not end up as IDs.
    deletions.InitDeleteArray(1);
    ASSERT_EQ(parse(folder.file(QStringLiteral("d.xml")), deletions), 0);
    EXPECT_EQ(deletions.ppDeletes()->at(0), QStringLiteral("4"));
}

// Drives the handler by hand, because a parser may hand over one text in several calls and a file
// gives no control over where it is split.
TEST(SaxContentHandler, JoinsATextDeliveredInPieces) {
    clsSaxContentHandler handler;
    handler.setGetRowSpecs(true);
    handler.startDocument();
    handler.startElement({}, QStringLiteral("InfoResponse"), {}, {});
    handler.startElement({}, QStringLiteral("Row"), {}, {});
    handler.startElement({}, QStringLiteral("lastName"), {}, {});
    // The column phase has seen one column, lastName, when the mode changes. In the one-row matrix
    // the cell for that name is therefore entry 0, where both pieces must be appended; overwriting
    // would leave "th".
    handler.setGetRowSpecs(false);
    handler.InitContactInfoMatrix(1);
    handler.startElement({}, QStringLiteral("Row"), {}, {});
    handler.startElement({}, QStringLiteral("lastName"), {}, {});
    handler.characters(QStringLiteral("Smi"));
    handler.characters(QStringLiteral("th"));
    EXPECT_EQ(handler.ppContactInfoArray()->at(0), QStringLiteral("Smith"));
}

TEST(SaxErrorHandler, NamesTheLineAndColumnOfASyntaxError) {
    testsupport::TempFolder folder;
    // The end tag that does not match stands on the third line, which is the line number expected
    // in the message.
    folder.write(QStringLiteral("bad.xml"), "<InfoResponse>\n<Row>\n<a>1</b>\n</Row>\n</InfoResponse>\n");
    clsSaxContentHandler handler;
    clsSaxErrorHandler errors;
    xml::StreamReader reader;
    reader.setContentHandler(&handler);
    reader.setErrorHandler(&errors);
    try {
        reader.parseFile(folder.file(QStringLiteral("bad.xml")));
        // Reached when no error was raised; without it the test would pass on a parser that
        // accepts the file.
        FAIL();
    } catch (const rt::Error& e) {
        EXPECT_EQ(e.source(), QStringLiteral("SAX Error Handler"));
        EXPECT_TRUE(e.description().contains(QStringLiteral("\r\n\r\nThe error occurred at line 3, column ")));
        EXPECT_TRUE(e.description().endsWith(QStringLiteral(" of file://") + folder.file(QStringLiteral("bad.xml"))))
            << e.description().toStdString();
    }
}

// The two readings of a change file, both passes over the same file: the one the builder
// makes (columns, cells, deletions and heads at once) and the column pass then the data pass.
TEST(SaxContentHandler, OnePassOverAChangeFileReadsWhatItsTwoPassesRead) {
    testsupport::TempFolder folder;
    // The input mixes the cases in which the two readings could differ: an escaped ampersand,
    // "null", a blank cell, swapped and unknown elements, a third row with one cell out of three,
    // and an ID with blanks around it.
    folder.write(QStringLiteral("d.xml"),
                 "<InfoResponse><timestamp>t</timestamp><Additions>"
                 "<ARow><contactID>5</contactID><lastName> Sm&amp;ith </lastName><firstName>null</firstName></ARow>"
                 "<ARow><lastName>Annulla</lastName><extra>dropped</extra><contactID>6</contactID>"
                 "<firstName>   </firstName></ARow><ARow><contactID>7</contactID></ARow></Additions>"
                 "<Deletions><DRow><contactID>7</contactID></DRow><DRow><contactID>8</contactID></DRow>"
                 "<DRow><contactID> 9 </contactID></DRow></Deletions></InfoResponse>");
    const QString path = folder.file(QStringLiteral("d.xml"));
    clsSaxContentHandler twice;
    twice.setDeltas(true);
    twice.setGetRowSpecs(true);
    // The result is ignored because the column pass ends by raising its stop number; the data pass
    // below is the one that must return 0.
    parse(path, twice);
    twice.setGetRowSpecs(false);
    twice.InitDeleteArray(3);
    twice.InitContactInfoMatrix(3);
    ASSERT_EQ(parse(path, twice), 0);

    clsSaxContentHandler once;
    // A single pass learns columns and cells together, so the number of rows is not known
    // beforehand. The matrix is told to grow, and is given the file size along with that.
    once.setDeltas(true);
    once.setOnePass(true);
    once.InitContactInfoMatrix(clsSaxContentHandler::kGrowing, QFileInfo(path).size());
    ASSERT_EQ(parse(path, once), 0);
    // The true counts, additions first and then deletions, are supplied after the pass; from here
    // on the row count and the deletions can be compared with those of the sized passes.
    once.SettleCounts(3, 3);
    EXPECT_EQ(once.NodeIndexArray(), twice.NodeIndexArray());
    EXPECT_EQ(once.NumColumns(), twice.NumColumns());
    EXPECT_EQ(once.NumRows(), 3);
    // The two matrices may carry different numbers of spare entries at the end, so both are cut to
    // 3 rows * 3 columns = 9 cells before they are compared.
    std::vector<QString> cells = *once.ppContactInfoArray();
    cells.resize(std::size_t(once.NumRows() * once.NumColumns()));
    std::vector<QString> expected = *twice.ppContactInfoArray();
    expected.resize(cells.size());
    EXPECT_EQ(cells, expected);
    EXPECT_EQ(*once.ppDeletes(), *twice.ppDeletes());
    // Heads are keyed by the path of element names from the root, joined with slashes: one map
    // counts the elements, the other holds their text.
    const ContactFileHeads heads = once.TakeHeads();
    EXPECT_EQ(heads.counts.at(QStringLiteral("InfoResponse/Additions/ARow")), 3);
    EXPECT_EQ(heads.counts.at(QStringLiteral("InfoResponse/Deletions/DRow")), 3);
    EXPECT_EQ(heads.texts.at(QStringLiteral("InfoResponse/timestamp")), QStringLiteral("t"));

    // Fewer deleted IDs than deletions leave empty entries; text past the counted additions,
    // or more IDs than deletions, is out of range, as it is for a data pass sized by them.
    once.SettleCounts(3, 4);
    EXPECT_EQ(once.ppDeletes()->size(), 4u);
    EXPECT_EQ(once.ppDeletes()->back(), QString());
    // With 2 additions there is room for 2 * 3 = 6 cells, but the third row has its contactID at
    // index 6. With 2 deletions the third ID is one too many.
    for (const auto& [additions, deletions] : {std::pair{2, 3}, std::pair{3, 2}}) {
        try {
            once.SettleCounts(additions, deletions);
            // Records the failure and goes on, so the second pair is still tried; FAIL would leave
            // the test.
            ADD_FAILURE() << additions << " " << deletions;
        } catch (const rt::Error& e) {
            EXPECT_EQ(e.number(), rt::err::SubscriptOutOfRange);
        }
    }
}

TEST(InsertionElements, BuildATemplateOfLiteralSlotsAndFieldPositions) {
    clsInsertionElements empty;
    try {
        // A rule without elements cannot give a template, so it raises an error instead of
        // returning empty arrays.
        empty.CreateInsertionArrays();
        FAIL();
    } catch (const rt::Error& e) {
        EXPECT_TRUE(e.description().startsWith(QStringLiteral("No insertion rule was found")));
    }

    clsInsertionElements rule;
    auto literal = std::make_shared<clsInsertionElement>();
    literal->setStringVal(QStringLiteral("Dr. "));
    EXPECT_EQ(rule.Add(literal), literal);
    for (const char* name : {"lastName", "firstName"}) {
        auto field = std::make_shared<clsInsertionElement>();
        field->setInsertionType(INSERTION_TYPE::itNodeList);
        field->setNodeName(QString::fromUtf8(name));
        // An arbitrary index, set to show further down that it is carried through to NodeIndexes
        // unchanged.
        field->setNodeIndex(7);
        rule.Add(field);
    }
    // Item counts from 1: the three elements are 1 to 3, so 4 is out of range.
    EXPECT_EQ(rule.Item(1), literal);
    EXPECT_THROW(rule.Item(4), rt::Error);
    rule.CreateInsertionArrays();
    // Each element takes one slot in the order it was added. The literal's slot already holds its
    // text, and a field's slot stays empty until a contact's value is put there.
    EXPECT_EQ(rule.ConcatenationArray(), (std::vector<QString>{QStringLiteral("Dr. "), QString(), QString()}));
    const std::vector<udtIndex> fields = rule.NodeIndexes();
    ASSERT_EQ(fields.size(), 2u);
    // Position is the field's slot in the concatenation array and counts from 0, unlike Item: the
    // literal has slot 0, lastName 1 and firstName 2.
    EXPECT_EQ(fields[0].Position, 1);
    EXPECT_EQ(fields[0].NodeName, QStringLiteral("lastName"));
    EXPECT_EQ(fields[1].Position, 2);
    EXPECT_EQ(fields[1].NodeIndex, 7);
}

TEST(ContactXMLDoc, ReadsCountsRulesAndTheTimeStamp) {
    testsupport::TempFolder folder;
    // The first rule element is blank, so the database rule comes from ccInsertionTemplate,
    // trimmed. There are no display rules, no timestamp and no Deletions element, which brings out
    // the defaults checked below. An empty ARow still counts as an addition.
    folder.write(QStringLiteral("d.xml"),
                 "<InfoResponse><ccSaveAsTemplate>   </ccSaveAsTemplate>"
                 "<ccInsertionTemplate> {contactID} </ccInsertionTemplate><Additions><ARow/><ARow/></Additions>"
                 "</InfoResponse>");
    clsContactXMLDoc delta;
    delta.Init(folder.file(QStringLiteral("d.xml")), true);
    EXPECT_EQ(delta.DatabaseUpdateRule(), QStringLiteral("{contactID}"));
    EXPECT_EQ(delta.NumAdds(), 2);
    EXPECT_EQ(delta.NumDeletes(), 0);
    EXPECT_EQ(delta.ShortDisplayRule(), QStringLiteral("{firstName} {middleInitial} {lastName} {suffix}"));
    // Without a timestamp in the file the current time is used, so the clock is fixed. 4 March
    // shows that the month is written first.
    rt::ClockOverride clock([] { return QDateTime(QDate(2025, 3, 4), QTime(5, 6, 7)); });
    EXPECT_EQ(delta.TimeStamp(), QStringLiteral("03/04/2025 05:06:07"));
    // The flag given to Init decides which counts may be asked for: a change file refuses the
    // master's row count, and the same file opened as a master refuses the number of additions.
    EXPECT_THROW(delta.NumRowsInMaster(), rt::Error);

    clsContactXMLDoc master;
    master.Init(folder.file(QStringLiteral("d.xml")), false);
    try {
        master.NumAdds();
        FAIL();
    } catch (const rt::Error& e) {
        EXPECT_TRUE(e.description().startsWith(QStringLiteral("Unable to retrieve the number of adds from a master contact file.")));
    }

    clsContactXMLDoc missing;
    try {
        // A file that does not exist is reported by Init itself, with the path at the start of the
        // message.
        missing.Init(folder.file(QStringLiteral("none.xml")), true);
        FAIL();
    } catch (const rt::Error& e) {
        EXPECT_EQ(e.number(), qint32(QuillonErrors::qnErr_MissingContactXML));
        EXPECT_TRUE(e.description().startsWith(folder.file(QStringLiteral("none.xml"))));
    }
}

// The counts, rules and time stamp read from a pass's heads are those the document gives.
TEST(ContactXMLDoc, ReadsFromAPassWhatItReadsFromTheDocument) {
    testsupport::TempFolder folder;
    contactfiles::Delta full;
    full.additions = {{QStringLiteral("1"), QStringLiteral("A")}, {QStringLiteral("2"), QStringLiteral("B")}};
    full.deletions = QStringList{QStringLiteral("3")};
    // The ampersand and the angle bracket are escaped in the file, so both readings have to turn
    // them back into the same rule.
    full.databaseRule = QStringLiteral("{contactID} & <{lastName}>");
    contactfiles::Delta bare;
    bare.timestamp.clear();
    bare.longRule.clear();
    bare.shortRule.clear();
    // The remaining contents cover the optional elements left out, a blank rule with a fallback,
    // two Additions blocks, a rule given twice, a CDATA timestamp with blanks around it, and a
    // root with another name. The test fixes no value for these; it asks that both readings agree.
    const QByteArray files[] = {
        contactfiles::delta(full),
        contactfiles::delta(bare),
        "<InfoResponse><ccSaveAsTemplate>   </ccSaveAsTemplate><ccInsertionTemplate> {contactID} </ccInsertionTemplate>"
        "<Additions><ARow/><ARow/></Additions><Additions><ARow/></Additions></InfoResponse>",
        "<InfoResponse><ccSaveAsTemplate>first</ccSaveAsTemplate><ccSaveAsTemplate>second</ccSaveAsTemplate>"
        "<timestamp> <![CDATA[12/01/2025]]> 08:00 </timestamp><Deletions><DRow/></Deletions></InfoResponse>",
        "<Other><ccSaveAsTemplate>x</ccSaveAsTemplate><Additions><ARow/></Additions></Other>",
    };
    // Files without a timestamp take the current time, and two readings at different moments would
    // differ.
    rt::ClockOverride clock([] { return QDateTime(QDate(2025, 3, 4), QTime(5, 6, 7)); });
    auto facts = [](const clsContactXMLDoc& doc) {
        QStringList out{QString::number(doc.NumAdds()), QString::number(doc.NumDeletes()), doc.LongDisplayRule(),
                        doc.ShortDisplayRule(), doc.TimeStamp()};
        try {
            out << doc.DatabaseUpdateRule();
        } catch (const rt::Error& e) {
            // The database rule can raise an error, which is then compared as a fact too. Just the
            // part of the message before the first carriage return is kept.
            out << QStringLiteral("raised ") + e.description().section(QLatin1Char('\r'), 0, 0);
        }
        return out;
    };
    for (const QByteArray& content : files) {
        folder.write(QStringLiteral("d.xml"), content);
        const QString path = folder.file(QStringLiteral("d.xml"));
        clsContactXMLDoc document;
        document.Init(path, true);
        clsSaxContentHandler pass;
        pass.setDeltas(true);
        pass.setOnePass(true);
        pass.InitContactInfoMatrix(clsSaxContentHandler::kGrowing, content.size());
        ASSERT_EQ(parse(path, pass), 0);
        clsContactXMLDoc fromPass;
        // The heads handed over here come from the finished pass; they are taken without settling
        // its counts first.
        fromPass.Init(path, true, pass.TakeHeads());
        EXPECT_EQ(facts(fromPass), facts(document)) << content.toStdString();
    }
}

TEST(ContactListFile, EntriesWithQuotesCommasAndLineBreaksReadBackAsWritten) {
    testsupport::TempFolder folder;
    contactlistfile::Lists lists;
    // Each value attacks the format in its own way: a comma inside quotes, a line break inside an
    // entry, an empty entry, and text made of nothing but quotes.
    const QString odd[5] = {QStringLiteral("say \"hi\", then"), QStringLiteral("two\r\nlines"), QString(),
                            QStringLiteral("\"\""), QStringLiteral("5")};
    for (std::size_t i = 0; i < lists.size(); ++i) lists[i] = std::make_shared<std::vector<QString>>(2, odd[i]);
    (*lists[4])[1] = QStringLiteral("6");
    const QString path = folder.file(QStringLiteral("x.lst"));
    contactlistfile::write(path, lists, 2);

    contactlistfile::Lists back;
    // There is room for three entries per list while the file has two, so the result of 2 is the
    // number read and not the size of the lists.
    for (auto& list : back) list = modArrayUtils::newArray<QString>(3);
    EXPECT_EQ(contactlistfile::read(path, back), 2);
    for (std::size_t i = 0; i < lists.size(); ++i) EXPECT_EQ((*back[i])[0], odd[i]) << i;
    EXPECT_EQ((*back[4])[1], QStringLiteral("6"));

    contactlistfile::Lists small;
    for (auto& list : small) list = modArrayUtils::newArray<QString>(1);
    // Two entries do not fit lists of one; reading raises an error instead of cutting the file
    // short.
    EXPECT_THROW(contactlistfile::read(path, small), rt::Error);
}

TEST(ContactListFile, WritesQuotedUtf8EntriesByteForByte) {
    // One entry from each of the five lists makes up one line, ended by CR LF. Every entry is
    // quoted, even an empty one, and a quote inside is doubled.
    testsupport::TempFolder folder;
    contactlistfile::Lists lists;
    const QString entries[5] = {QStringLiteral("a\"b"), QString::fromUtf8("\xc3\xa9\xe2\x82\xac"),
                                QString(QChar(0xD800)) + QStringLiteral("x"), QString(), QStringLiteral("7")};
    for (std::size_t i = 0; i < lists.size(); ++i) lists[i] = std::make_shared<std::vector<QString>>(1, entries[i]);
    const QString path = folder.file(QStringLiteral("x.lst"));
    contactlistfile::write(path, lists, 1);
    // A lone surrogate is written as "?", as the files saved so far have it.
    EXPECT_EQ(folder.read(QStringLiteral("x.lst")), QByteArray("\"a\"\"b\",\"\xc3\xa9\xe2\x82\xac\",\"?x\",\"\",\"7\"\r\n"));

    // ASCII at every length up to two blocks of sixteen, and beyond it at the first or the
    // last character, in and beyond the first 256 (a narrowing that saturates must not pass them).
    for (const QChar beyond : {QChar(0xE9), QChar(0x20AC), QChar(0x8000)}) {
        for (int length = 0; length <= 33; ++length) {
            // -1 leaves the text plain ASCII. At length 0 the last position is also -1 and
            // position 0 fails the check below, so the empty text is written unchanged.
            for (const int at : {-1, 0, length - 1}) {
                QString text(length, QLatin1Char('a'));
                if (at >= 0 && at < length) text[at] = beyond;
                for (auto& list : lists) list = std::make_shared<std::vector<QString>>(1, text);
                contactlistfile::write(path, lists, 1);
                const QByteArray quoted = "\"" + text.toUtf8() + "\"";
                ASSERT_EQ(folder.read(QStringLiteral("x.lst")),
                          quoted + ',' + quoted + ',' + quoted + ',' + quoted + ',' + quoted + "\r\n")
                    << length << " at " << at;
            }
        }
    }
}

TEST(ContactListFile, BytesThatAreNoUtf8AreNotTheWrittenForm) {
    testsupport::TempFolder folder;
    contactlistfile::Lists lists;
    for (auto& list : lists) list = modArrayUtils::newArray<QString>(1);
    // Each of these decodes to as many characters as it has bytes, replacement characters among them.
    for (const QByteArray& entry : {QByteArray("\xff"), QByteArray("a\xc3"), QByteArray("\x80\x80")}) {
        folder.write(QStringLiteral("x.lst"), "\"" + entry + "\",\"b\",\"c\",\"1\",\"1\"\r\n");
        // Starts as the opposite of the expected answer, so the check fails if read leaves the
        // flag alone.
        bool asWritten = true;
        EXPECT_EQ(contactlistfile::read(folder.file(QStringLiteral("x.lst")), lists, &asWritten), 1);
        // The file is still read, with replacement characters in the entry; the flag alone tells
        // that writing the lists again would not give the same bytes.
        EXPECT_EQ((*lists[0])[0], QString::fromUtf8(entry));
        EXPECT_FALSE(asWritten) << entry.toHex().toStdString();
    }
    // The counterpart: valid UTF-8 whose two bytes make one character must be accepted as the
    // written form.
    folder.write(QStringLiteral("x.lst"), "\"\xc3\xa9\",\"b\",\"c\",\"1\",\"1\"\r\n");
    bool asWritten = false;
    contactlistfile::read(folder.file(QStringLiteral("x.lst")), lists, &asWritten);
    EXPECT_TRUE(asWritten);
}

TEST(SharedTextBlocks, MakeWhatTheRuntimeMakesAndOutliveTheirMaker) {
    // Besides plain names these cover an empty text, a leading byte order mark, invalid and
    // cut-off sequences, an encoded surrogate, a character outside the basic plane, and one text
    // much longer than the rest.
    const QByteArray cases[] = {"", "Smith", "caf\xc3\xa9", "\xef\xbb\xbf" "bom", "\xff\xfe", "a\xc3", "\xed\xa0\x80",
                                "\xf0\x9f\x98\x80", "1200 Springfield Avenue",
                                "Springfield, Sm\xc3\xb8rrebr\xc3\xb8" "d", QByteArray(5000, 'x'),
                                // ASCII at every length up to two words, and beyond it in the last bytes.
                                "Q", "IL", "abcd", "abcdefg", "abcdefgh", "abcdefghi", "abcdefghijklmnop",
                                "abc\xc3\xa9", "abcdefghijklmn\xc3\xa9"};
    std::vector<QString> made;
    {
        // The maker is gone at the end of this scope, before any string is looked at, so the
        // strings themselves must keep their text alive.
        SharedTextBlocks blocks;
        // Enough entries to fill several blocks.
        for (int round = 0; round < 2000; ++round)
            for (const QByteArray& bytes : cases) made.push_back(blocks.fromUtf8(std::string_view(bytes.constData(), std::size_t(bytes.size()))));
        made.push_back(blocks.copyOf(u"copied"));
    }
    for (std::size_t i = 0; i + 1 < made.size(); ++i) {
        // The cases repeat in order, so with 20 of them entry 21 is case 1, "Smith". The loop
        // leaves out the very last entry, which came from copyOf.
        const QByteArray& bytes = cases[i % std::size(cases)];
        ASSERT_EQ(made[i], QString::fromUtf8(bytes)) << i;
        // Comparing with == treats null and empty strings as equal, so that difference needs a
        // check of its own.
        ASSERT_EQ(made[i].isNull(), QString::fromUtf8(bytes.constData(), bytes.size()).isNull()) << i;
        // Strings lying side by side in a block each need their own terminator, or code reading up
        // to the zero would run on into the next one.
        ASSERT_EQ(made[i].utf16()[made[i].size()], u'\0') << i;
    }
    EXPECT_EQ(made.back(), QStringLiteral("copied"));

    // A string changed, or the last one left over a block, changes no other.
    QString& first = made[1];
    // The same text from the next round, made separately from the first; it must not follow the
    // changes made to that one.
    const QString second = made[1 + std::size(cases)];
    first += QStringLiteral(" Jr.");
    first[0] = QLatin1Char('s');
    EXPECT_EQ(first, QStringLiteral("smith Jr."));
    EXPECT_EQ(second, QStringLiteral("Smith"));
    EXPECT_EQ(made[2], QString::fromUtf8("caf\xc3\xa9"));
    QString last = made.back();
    QString inside = made[std::size(cases) * 1000 + 2];  // "café", far into a block
    const QString insideText(inside.constData(), inside.size());  // a copy of its own
    // Drops the other strings, so last and inside now have to hold on to their text by themselves.
    made.clear();
    last.append(QStringLiteral(" again"));
    EXPECT_EQ(last, QStringLiteral("copied again"));
    // The only string left over its block, far into it, shrinks and grows as any other.
    inside.squeeze();
    EXPECT_EQ(inside, insideText);
    // Cutting "café" to "c" and appending "ore" gives "core": the text must be able to shrink,
    // give up its spare room and grow again.
    inside.resize(1);
    inside.squeeze();
    inside += QStringLiteral("ore");
    EXPECT_EQ(inside, insideText.left(1) + QStringLiteral("ore"));
}
