/*
 * Checks what reading an alignment file produces: records with their character ranges, paragraph
 * texts, audio offsets, and the reason given when a file is refused. Files go into the fixture's
 * temporary folder and are read by its reader, which returns 0 on success and -1 with a text in
 * ErrorMsg for a malformed file. Expected ranges follow from the layout rules, such as two
 * positions for a paragraph break, and offsets from 16000 bytes per second unless a test sets
 * another rate. Several tests read repeatedly with one reader, so a read must not depend on the
 * one before it.
 */
#include "WalFixture.h"

#include "native/speedprobe/QuillonError.h"
#include "platform/com/Factory.h"
#include "platform/runtime/Error.h"
#include "platform/win/Machine.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

using namespace SpeedProbe;
using speedprobetest::Line;

namespace {

class WalReading : public speedprobetest::WalFixture {};

TEST_F(WalReading, AFirstSilenceTakesEntryZeroAndTheWordsAreLaidOutWithSentenceSpacing) {
    // The silence before "Hello" leaves no gap at the start of the text, while the one after it
    // makes two blanks: 5 + 2 puts "world" at 7.
    ASSERT_EQ(read({{"<s>", 0, 0.5, 0}, {"Hello", 0.5, 1, 0}, {"<s>", 1, 1.2, 0}, {"world", 1.2, 2, 0}}), 0);
    EXPECT_EQ(wal.FirstVisibleWalRec(), 1);
    EXPECT_EQ(wal.NumVisibleWalRecs(), 2);
    EXPECT_EQ(wal.TrackWords(), -1);
    EXPECT_EQ(range(1), std::make_pair(0, qint16(5)));
    EXPECT_EQ(range(2), std::make_pair(7, qint16(5)));
    EXPECT_EQ(paragraphs(), QStringList{"Hello  world"});
    EXPECT_EQ(wal.CurrentWordIsVisible(), 0);  // the first record, invisible, is current
    EXPECT_EQ(wal.CurrentWord(), "<s>");

    // The text is laid out during the read, so the file is read again for the setting to show;
    // with one blank "world" moves to 6. The flag is set as 1 and reads back as -1.
    wal.setInsertOneSpaceAfterPeriod(1);
    EXPECT_EQ(wal.InsertOneSpaceAfterPeriod(), -1);
    ASSERT_EQ(read({{"<s>", 0, 0.5, 0}, {"Hello", 0.5, 1, 0}, {"<s>", 1, 1.2, 0}, {"world", 1.2, 2, 0}}), 0);
    EXPECT_EQ(range(2), std::make_pair(6, qint16(5)));
    EXPECT_EQ(paragraphs(), QStringList{"Hello world"});
}

TEST_F(WalReading, TheSecondSilenceOfARunIsAVisibleSpacingRecord) {
    ASSERT_EQ(read({{"Hello", 0, 1, 0}, {"<s>", 1, 1.2, 0}, {"<s>", 1.2, 1.5, 0}, {"world", 1.5, 2, 0}}), 0);
    EXPECT_EQ(wal.FirstVisibleWalRec(), 0);
    EXPECT_EQ(range(1), std::make_pair(5, qint16(2)));  // the spacing record
    EXPECT_EQ(range(2), std::make_pair(9, qint16(5)));  // the gap still set before the word
}

TEST_F(WalReading, ASilenceShownButNotPlayedIsTextWithoutARecord) {
    ASSERT_EQ(read({{"Hello", 0, 1, 0}, {"<s>", 1, 1.2, 1}, {"world", 1.2, 2, 0}}), 0);
    EXPECT_EQ(wal.NumVisibleWalRecs(), 2);
    EXPECT_EQ(paragraphs(), QStringList{"Hello   world"});
}

TEST_F(WalReading, AParagraphMarkStartsANewParagraph) {
    // The paragraph mark takes entry 1 and positions 5 to 7, so "world" is entry 2. The line break
    // takes one position but no entry, which makes "again" entry 3, at 7 + 5 + 1 = 13.
    ASSERT_EQ(read({{"Hello", 0, 1, 0}, {"<P>", 1, 1, 0}, {"world", 1, 2, 0}, {"<L>", 2, 2, 0}, {"again", 2, 3, 0}}), 0);
    EXPECT_EQ(wal.NumParagraphs(), 2);
    EXPECT_EQ(range(2), std::make_pair(7, qint16(5)));
    EXPECT_EQ(range(3), std::make_pair(13, qint16(5)));  // after the line break's one character
    EXPECT_EQ(paragraphs(), (QStringList{"Hello", "world\nagain"}));
    EXPECT_EQ(wal.SetCurrentWalRecord(1)->IsNewParagraph(), -1);
    EXPECT_THROW(wal.Paragraph(2), rt::Error);
}

TEST_F(WalReading, HeaderAndFooterSectionsHoldNoDocumentText) {
    // The fixture's header announces eight visible records here and one is found visible: the
    // count is an upper limit, not a promise.
    ASSERT_EQ(read({{"<Header>", 0, 0, 0}, {"name", 0, 0, 0}, {"date", 0, 1, 0}, {"</Header>", 1, 1, 0},
                    {"Hello", 1, 2, 0}, {"<Footer>", 2, 2, 1}, {"bye", 2, 3, 1}, {"</Footer>", 3, 3, 0}}),
              0);
    EXPECT_EQ(wal.NumVisibleWalRecs(), 1);
    EXPECT_EQ(paragraphs(), QStringList{"Hello"});
    // The header's lines were written with code 0; reading replaced it with -2 for a section
    // record without audio and -1 for one with audio.
    EXPECT_EQ(wal.CurrentActionCode(), -2);  // "<Header>" ends where it starts
    wal.IncrementWalRecord(0);
    EXPECT_EQ(wal.CurrentActionCode(), -2);
    wal.IncrementWalRecord(0);
    EXPECT_EQ(wal.CurrentActionCode(), -1);  // "date" has audio
}

TEST_F(WalReading, TimesBecomeWholeHundredthsOfBytes) {
    // One hundredth of a second is 160 bytes, and 1.234 s is cut to 123 hundredths: 123 × 160 =
    // 19680.
    ASSERT_EQ(read({{"word", 1.234, 1.999, 0}}), 0);
    EXPECT_EQ(wal.CurrentAudioOffset(), 19680);
    EXPECT_EQ(wal.CurrentWordOffset(), 19680);
    wal.setWAVFileLen(40000);
    // The last record runs to the end of the audio.
    EXPECT_EQ(wal.CurrentWordAudioLength(), 40000 - 19680);
    ASSERT_EQ(read({{"word", 1.234, 1.999, 0}, {"next", 2, 3, 0}}), 0);
    // With a record behind it the word stops at its own end time: 199 - 123 = 76 hundredths, or
    // 12160 bytes.
    EXPECT_EQ(wal.CurrentWordAudioLength(), 12160);
    EXPECT_DOUBLE_EQ(wal.CurrentSpeedFactor(), 1.5);
    // A time written in whole hundredths keeps them, though its product falls just short.
    ASSERT_EQ(read({{"word", 0.57, 0.58, 0}, {"next", 2, 3, 0}}), 0);
    EXPECT_EQ(wal.CurrentAudioOffset(), 57 * 160);
    EXPECT_EQ(wal.CurrentWordAudioLength(), 160);
}

TEST_F(WalReading, AnOlderVersionCarriesNoSpeedFactor) {
    ASSERT_EQ(read(walText({{"word", 0, 1, 0}}, 1)), 0);
    EXPECT_DOUBLE_EQ(wal.CurrentSpeedFactor(), 0);
    // A version line after the counts is a record line, and a bad one.
    EXPECT_EQ(read(walText({{"word", 0, 1, 0}}, 1) + "# WalVersion = 2\n"), -1);
}

TEST_F(WalReading, BadFilesAreRefusedWithTheirReason) {
    // Header lines are counted too, so the first record after these two is reported as record 3.
    const QByteArray head = "# numVisible = 2\n# numInvisible = 0\n";
    const struct {
        QByteArray text;
        QString message;
    } cases[] = {
        {head + "1 Hello 0.0 1.0 0.0 0.0 0.0\n", "Invalid WalRecord format in record 3:\n1 Hello 0.0 1.0 0.0 0.0 0.0\n"},
        {head + "1 Hello -2.0 1.0 0 0 0 0\n", "WalRecord start time out of order in record 3:\n1 Hello -2.0 1.0 0 0 0 0\n"},
        {head + "1 Hello 2.0 1.0 0 0 0 0\n",
         "WalRecord end time is earlier than its start time in record 3:\n1 Hello 2.0 1.0 0 0 0 0\n"},
        {head + "1 Hello 0 1 0 0 0 0", "WAL Record is too long"},
        {"# numVisible = 2\nword\n", "WAL file did not contain '# numRecs' records."},
        {"# numVisible 2\n", "Invalid WAL file record in '# NumRecs' record."},
        {"# numVisible =  \n", "Invalid WAL record format in '#NumRecs' record."},
        {"# numVisible = 1\n# numInvisible 0\n", "Invalid WAL file record in '#numInvisible' record."},
        {"# numVisible = 1\n# numInvisible =\n", "Invalid WAL record format in '#numInvisible' record."},
        {"# numVisible = 1\n# numInvisible = 0\n1 a 0 1 0 0 0 0\n2 b 1 2 0 0 0 0\n",
         "The WAL File header specified only 2 wal records, but the following is visible record 2:\n2 b 1 2 0 0 0 0\n"},
        {"# numVisible = 0\n# numInvisible = 0\n1 a 0 1 0 0 0 -2\n2 b 1 2 0 0 0 -2\n",
         "The WAL File header specified only 1 wal records, but the following is invisible record 2:\n2 b 1 2 0 0 0 -2\n"},
    };
    // A refusal shows as -1 and a message while ErrorNumber stays 0. The fourth case is a short
    // line, but it lacks its line feed and is refused in the same words as an overlong one.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message.toStdString());
        EXPECT_EQ(read(c.text), -1);
        EXPECT_EQ(wal.ErrorMsg(), c.message);
        EXPECT_EQ(wal.ErrorNumber(), 0);
    }
    // A start before the previous record's start is accepted.
    EXPECT_EQ(read(head + "1 a 1 2 0 0 0 0\n2 b 0.5 3 0 0 0 0\n"), 0);
}

TEST_F(WalReading, LinesAreCutAsTheTextReaderCutsThem) {
    // Line ends of CR LF read as LF.
    QByteArray crlf = walText({{"Hello", 0, 1, 0}, {"<P>", 1, 1, 0}, {"world", 1, 2, 0}});
    crlf.replace("\n", "\r\n");
    ASSERT_EQ(read(crlf), 0);
    EXPECT_EQ(paragraphs(), (QStringList{"Hello", "world"}));

    // A line holds 999 bytes, its line feed and a carriage return before it included.
    const QByteArray head = "# numVisible = 1\n# numInvisible = 0\n";
    // Pads the record with blanks to the wanted length, so that the cases differ in length and
    // line end alone; 998 bytes and a line feed make the 999 allowed, one more is refused.
    const auto record = [](qsizetype length) {
        const QByteArray text = "1 a 0.5 1 0 0 0 0";
        return text + QByteArray(length - text.size(), ' ');
    };
    const struct {
        QByteArray line;
        qint32 result;
    } cases[] = {{record(998) + "\n", 0}, {record(999) + "\n", -1}, {record(997) + "\r\n", 0}, {record(998) + "\r\n", -1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line.size());
        EXPECT_EQ(read(head + c.line), c.result);
        if (c.result != 0) { EXPECT_EQ(wal.ErrorMsg(), "WAL Record is too long"); }
    }

    // Any other carriage return stays in the line, and the refusal quotes it.
    EXPECT_EQ(read(head + "1 Hello 2.0 1.0 0 0 0 0\r\r\n"), -1);
    EXPECT_EQ(wal.ErrorMsg(), "WalRecord end time is earlier than its start time in record 3:\n1 Hello 2.0 1.0 0 0 0 0\r\n");
    // Numbers in other forms than the file's own are read as the runtime reads them.
    ASSERT_EQ(read("# numVisible = 2\n# numInvisible = 0\n1 a 1e-1 +2.5E0 0 0 0 0\n2 b 3 4 0 0 0 0\n"), 0);
    // 1e-1 s is 10 hundredths and +2.5E0 s is 250, so the word lasts 240. The second record keeps
    // the first from running to the end of the audio.
    EXPECT_EQ(wal.CurrentAudioOffset(), 10 * 160);
    EXPECT_EQ(wal.CurrentWordAudioLength(), 240 * 160);
}

TEST_F(WalReading, CountsBeyondTheFilesSizeAreRefusedWithoutTryingThem) {
    // This refusal is raised as an rt::Error and not returned as -1, so reaching the line after
    // the call is a failure in itself; the message is still left in ErrorMsg.
    try {
        read("# numVisible = 2000000000\n# numInvisible = 0\n1 a 0 1 0 0 0 0\n");
        ADD_FAILURE() << "a header of two thousand million records was taken";
    } catch (const rt::Error& e) {
        EXPECT_EQ(e.number(), status::OutOfMemory);
    }
    EXPECT_EQ(wal.ErrorMsg(), "Unable to allocate WalRecordList");
    // Times far beyond the audio stay within 32 bits.
    ASSERT_EQ(read({{"word", 1e12, 1e12, 0}}), 0);
    EXPECT_EQ(wal.CurrentAudioOffset(), std::numeric_limits<qint32>::max());
}

TEST_F(WalReading, TheSettingsMustBeMadeBeforeReading) {
    EXPECT_EQ(wal.ErrorMsg(), "");
    // The fixture's reader has both settings, so a new one is needed. The file does not exist, yet
    // the message names the missing setting: the settings are checked before the file, the rate
    // before the length.
    WalFile fresh;
    EXPECT_EQ(fresh.ReadWalFile(temp.file("none.wal")), -1);
    EXPECT_EQ(fresh.ErrorMsg(), "WAV File BytesPerSecond Not Initialized");
    fresh.setBytesPerSecond(16000);
    EXPECT_EQ(fresh.ReadWalFile(temp.file("none.wal")), -1);
    EXPECT_EQ(fresh.ErrorMsg(), "WAV File Length Not Initialized");
}

TEST_F(WalReading, AFieldSeparatorCountsOnlyWithABlankAfterItAndAtMostElevenCharacters) {
    // Tabs, character code 9, split the fields here, and the word contains a blank. With the
    // separator accepted the line holds one word "Hello there"; with blanks as the separator the
    // same line is refused.
    const QByteArray records = "# numVisible = 1\n# numInvisible = 0\n1\tHello there\t0\t1\t0\t0\t0\t0\n";
    ASSERT_EQ(read("# Field Separator = 9 \n" + records), 0);
    EXPECT_EQ(wal.CurrentWord(), "Hello there");
    // Ending the line, the value is ignored and blanks stay the separator.
    EXPECT_EQ(read("# Field Separator = 9\n" + records), -1);
    EXPECT_EQ(read("# Field Separator = 000000000009 \n" + records), -1);
    EXPECT_EQ(read("# Field Separator = 00000000009 \n" + records), 0);
}

TEST_F(WalReading, WithoutRecordsOneSecondRecordsAreBuilt) {
    wal.setWAVFileLen(16000 * 2 + 8000);
    // The empty array stands for the missing file. A header without records and no file at all
    // must give the same result.
    for (const QByteArray& text : {QByteArray("# numVisible = 3\n# numInvisible = 0\n"), QByteArray()}) {
        if (text.isEmpty()) QFile::remove(temp.file("Local_1.wal"));
        else temp.write("Local_1.wal", text);
        ASSERT_EQ(wal.ReadWalFile(temp.file("Local_1.wal")), 0);
        EXPECT_EQ(wal.TrackWords(), 0);
        EXPECT_EQ(wal.NumVisibleWalRecs(), 0);
        EXPECT_EQ(wal.FirstVisibleWalRec(), 1);
        QStringList words;
        // The step comes after the record is noted, since IncrementWalRecord answers 0 once it is
        // on the last one. 40000 bytes give two full seconds and a remainder of 8000.
        do words << wal.CurrentWord() + ":" + QString::number(wal.CurrentWordAudioLength());
        while (wal.IncrementWalRecord(0));
        EXPECT_EQ(words, (QStringList{"0:16000", "1:16000", "2:8000"}));
        // Every record can be fetched by its index, the last one included.
        EXPECT_EQ(wal.WalRecord(2)->Index(), 2);
    }
}

TEST_F(WalReading, ALiteralTemplateGivesSegmentRecordsAndHeadings) {
    // There is no alignment file in the folder, just the template with the same base name, and the
    // reader turns to it.
    temp.write("Local_1.lit", "#Header\n#------\n[Segment 1]\n[Segment 2]\nother\n");
    wal.setWAVFileLen(16000 + 4000);
    ASSERT_EQ(wal.ReadWalFile(temp.file("Local_1.wal")), 0);
    EXPECT_EQ(wal.TrackWords(), 0);
    EXPECT_EQ(wal.CurrentWord(), "LITSEG1");
    ASSERT_EQ(wal.IncrementWalRecord(0), -1);
    EXPECT_EQ(wal.CurrentWord(), "LITSEG2");
    EXPECT_EQ(wal.CurrentAudioOffset(), 16000);
    EXPECT_EQ(paragraphs(), (QStringList{"", "[Segment 1]\n", "", "[Segment 2]\n", "", ""}));

    temp.write("Local_1.lit", "#Header\n[No Segments found]\n");
    EXPECT_EQ(wal.ReadWalFile(temp.file("Local_1.wal")), -1);
    EXPECT_EQ(wal.ErrorMsg(), "There is no audio for this utterance.  Please ignore it.");
}

TEST_F(WalReading, TheParagraphTableGrowsWithTheFile) {
    std::vector<Line> lines;
    // Each mark opens a paragraph behind its word: 1500 marks and the first paragraph make 1501,
    // the last one empty.
    for (int i = 0; i < 1500; ++i) {
        lines.push_back({"word", i * 1.0, i + 0.5, 0});
        lines.push_back({"<P>", i + 0.5, i + 0.5, 0});
    }
    ASSERT_EQ(read(lines), 0);
    EXPECT_EQ(wal.NumParagraphs(), 1501);
    EXPECT_EQ(wal.Paragraph(1499), "word");
    EXPECT_EQ(wal.Paragraph(1500), "");
}

TEST_F(WalReading, TheHeavyDebugLevelLogsRecordsAndWritesTheWordDump) {
    const QString logFile = temp.file("global.log");
    wal.setAppPath(temp.path());
    QDir().mkpath(wal.logFolder());
    wal.setGlobalLogFile(logFile);
    // The same file is read once per level because the log is written during the read: no log file
    // at the normal level, counts without words at the debug level, words and the dump at the
    // heavy one.
    const std::vector<Line> lines{{"Hello", 0, 1, 0}, {"<s>", 1, 2, -2}, {"world", 2, 3, 0}};
    wal.setQNTraceLevel(TraceLevel::tlNORMALLOG);
    ASSERT_EQ(read(lines), 0);
    EXPECT_FALSE(QFile::exists(logFile));
    wal.setQNTraceLevel(TraceLevel::tlDEBUG);
    ASSERT_EQ(read(lines), 0);
    const QString normal = QString::fromUtf8(temp.read("global.log"));
    EXPECT_TRUE(normal.contains("\tSpeedProbe.dll.IndexWalRecords\t\nNumInvisibleWalRecs = 0\n\n"));
    EXPECT_FALSE(normal.contains("Hello"));
    EXPECT_FALSE(QFile::exists(QDir(wal.logFolder()).filePath("speedprobe.log")));

    wal.setQNTraceLevel(TraceLevel::tlHEAVYDEBUG);
    ASSERT_EQ(read(lines), 0);
    EXPECT_TRUE(QString::fromUtf8(temp.read("global.log")).contains("Visible WalRecord 0:\tTerm: Hello\tIndexToVisible: 0"));
    QFile dump(QDir(wal.logFolder()).filePath("speedprobe.log"));
    ASSERT_TRUE(dump.open(QIODevice::ReadOnly));
    // A dump line is word, start and length. The silence with code -2 has no line of its own but
    // still widens the gap, so "world" starts at 7.
    EXPECT_EQ(dump.readAll(), "Hello\t0\t5\nworld\t7\t5\n");
    EXPECT_EQ(wal.errorsFile(), QDir(wal.logFolder()).filePath("PossibleErrors.log"));
}

TEST_F(WalReading, WithoutALogFileTheLinesGoToTheDebuggerOutput) {
    win::DebugOutputCapture capture;
    ASSERT_EQ(read({{"Hello", 0, 1, 0}}), 0);
    EXPECT_TRUE(capture.lines().contains("Unable to open global log: \n"));
    EXPECT_TRUE(capture.lines().first().startsWith("SpeedProbe ThreadID: "));
}

TEST_F(WalReading, TheClassesComeFromTheFactoryAndShareOneRecordObject) {
    auto reader = com::create<WalFile>(QLatin1String(kWalFileProgId));
    auto record = std::dynamic_pointer_cast<WalRecord>(com::createObjectByClassId(QLatin1String(kWalRecordClassId)));
    ASSERT_TRUE(record);
    // SetMinimum turns any nonzero visible flag into -1, while the setter further down keeps the 5
    // it is given.
    record->SetMinimum(5, 10, 3, 0, 7, 2);
    EXPECT_EQ(record->VisibleInWord(), -1);
    EXPECT_EQ(record->StartPos(), 10);
    EXPECT_EQ(record->Length(), 3);
    EXPECT_EQ(record->IsNewParagraph(), 0);
    EXPECT_EQ(record->RangeIndex(), 7);
    EXPECT_EQ(record->Index(), 2);
    record->setVisibleInWord(5);
    EXPECT_EQ(record->VisibleInWord(), 5);
    auto error = com::create<QuillonError>(QLatin1String(kQuillonErrorProgId));
    EXPECT_EQ(error->ErrorMessage(), "");

    ASSERT_EQ(read({{"Hello", 0, 1, 0}, {"world", 1, 2, 0}}), 0);
    // Both calls answer the same object, so after the step the first result shows "world" at 6; a
    // caller that needs the old values must copy them first.
    const auto first = wal.CurrentWalRecord();
    wal.IncrementWalRecord(-1);
    const auto second = wal.CurrentWalRecord();
    EXPECT_EQ(first, second);
    EXPECT_EQ(first->StartPos(), 6);
}

TEST_F(WalReading, AGeneratedAlignmentGivesItsParagraphs) {
    // Without these tools no sample can be generated, so the test is skipped and does not fail.
    for (const char* tool : {"python3", "espeak-ng", "sox"})
        if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty()) GTEST_SKIP() << tool << " is not installed";
    QProcess generator;
    generator.start(QStringLiteral("python3"), {QStringLiteral(QUILLON_SOURCE_DIR "/scripts/make-sample-dictations"),
                                                QStringLiteral("--data"), temp.path(), QStringLiteral("--set"),
                                                QStringLiteral("tiny")});
    ASSERT_TRUE(generator.waitForFinished(120000));
    ASSERT_EQ(generator.exitCode(), 0) << generator.readAllStandardError().constData();
    const QString root = temp.file("queue/101/Local_101");
    wal.setBytesPerSecond(8000);
    wal.setWAVFileLen(qint32(QFileInfo(root + ".pcm").size() - 1024));
    ASSERT_EQ(wal.ReadWalFile(root + ".wal"), 0) << wal.ErrorMsg().toStdString();
    EXPECT_EQ(wal.TrackWords(), -1);
    ASSERT_EQ(wal.NumParagraphs(), 2);
    // The dictated words, as the document holds them.
    QString document = QString::fromUtf8(temp.read("queue/101/Local_101.doc"));
    for (qint16 i = 0; i < wal.NumParagraphs(); ++i) {
        EXPECT_FALSE(wal.Paragraph(i).isEmpty());
        // simplified() turns each run of white space into one blank, so that the two blanks after
        // a sentence or a line break do not spoil the search in the document.
        EXPECT_TRUE(document.contains(wal.Paragraph(i).simplified())) << wal.Paragraph(i).toStdString();
    }
}

}  // namespace
