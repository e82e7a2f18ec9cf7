// The record view over a dictation's record file.
#include "editor/recordview/clsUtteranceInfo.h"
#include "editor/tests/EditorTestContext.h"
#include "platform/runtime/Error.h"

namespace {

using editor::clsUtteranceInfo;

// Views are read through CurrentUtteranceInfo, so a failed read shows up as a sparse view plus a
// log entry, not as an exception in the test.
class RecordViewTest : public editortest::EditorTest {
protected:
    RecordViewTest() { logToAppFolder(); }
    // The name matters only when the file can't be parsed, since the id is otherwise taken from
    // the utteranceID element. A view keeps its own document, so writing the same file again
    // doesn't change one made earlier.
    std::unique_ptr<clsUtteranceInfo> view(const QByteArray& rowChildren, const QString& name = "Local_4711.cfg") {
        writeApp("Downloads/" + name, "<Row>" + rowChildren + "</Row>");
        return editor::CurrentUtteranceInfo(appFile("Downloads/" + name));
    }
};

TEST_F(RecordViewTest, NullReadsAsEmptyAndTheFirstElementOfANameCounts) {
    auto record = view("<queueStatus>null</queueStatus><priority>1</priority><priority>2</priority>"
                       "<visitCode>NULL</visitCode>");
    // Only the lower-case "null" reads as empty; the upper-case one below is ordinary text.
    EXPECT_EQ(record->Status(), "");
    EXPECT_EQ(record->VisitCode(), "NULL");
    EXPECT_EQ(record->Priority(), "1");
    record->SetPriority("3");
    EXPECT_EQ(record->Priority(), "3");
    // The named get and the Priority member read the same element, so both see the let.
    EXPECT_EQ(record->GetProperty("priority"), "3");
    // A let changes only the view.
    EXPECT_TRUE(QString::fromUtf8(readApp("Downloads/Local_4711.cfg")).contains("<priority>1</priority>"));
    // A second view reads the file afresh and still finds 1, the first of the two stored elements.
    EXPECT_EQ(editor::CurrentUtteranceInfo(appFile("Downloads/Local_4711.cfg"))->Priority(), "1");
    // Two members over one element; a new element goes at the end of the row.
    record->SetSpecialty("Cardiology");
    EXPECT_EQ(record->specialtyName(), "Cardiology");
    // The closing Row tag directly after the new element shows that it was appended last.
    EXPECT_TRUE(record->CurrentXMLDisplay().contains("<specialtyName>Cardiology</specialtyName></Row>"));
}

// Code 6 is the only case where the two predicates differ. 1 and 8 are the ends of the pending
// codes, and 9 lies just past them. An unreadable or missing code reads as 0 and so isn't pending.
TEST_F(RecordViewTest, StatusCodesClassifyUploads) {
    const struct {
        QByteArray code;
        bool pending, noError;
    } cases[] = {{"<StatusCode>6</StatusCode>", true, false}, {"<StatusCode>1</StatusCode>", true, true},
                 {"<StatusCode>8</StatusCode>", true, true},  {"<StatusCode>9</StatusCode>", false, false},
                 {"<StatusCode>0</StatusCode>", false, false}, {"<StatusCode>abc</StatusCode>", false, false},
                 {"", false, false}};
    for (const auto& c : cases) {
        auto record = view(c.code);
        EXPECT_EQ(record->UploadPending(), c.pending) << c.code.constData();
        EXPECT_EQ(record->UploadPendingWithNoError(), c.noError) << c.code.constData();
    }
    // The "abc" and missing codes fail to convert, and this checks that the failure brings up no
    // box.
    EXPECT_TRUE(prompts.shown().empty());
}

TEST_F(RecordViewTest, AMissingFileGivesARowWithTheIdFromItsName) {
    // The file is never written, so the load fails and the id comes from the name. The capitals
    // check that the prefix and extension are removed whatever their case.
    auto record = editor::CurrentUtteranceInfo(appFile("Downloads/LOCAL_815.CFG"));
    EXPECT_EQ(record->UtteranceID(), 815);
    EXPECT_EQ(record->ConfigFile(), appFile("Downloads/LOCAL_815.CFG"));
    EXPECT_TRUE(errorsLogs().contains("Error parsing "));
    // The substitute row exists only in memory; the read must not create the file.
    EXPECT_FALSE(QFile::exists(appFile("Downloads/LOCAL_815.CFG")));
    // A name that leaves no number: the row stays empty and the path unset.
    auto bad = editor::CurrentUtteranceInfo(appFile("Downloads/Local_abc.cfg"));
    // "abc" raises before either the id or the path is stored, so the id reads as 0 from a missing
    // element.
    EXPECT_EQ(bad->UtteranceID(), 0);
    EXPECT_EQ(bad->ConfigFile(), "");
}

// This file parses, so the read raises for the wrong root instead of building a row from the name.
// That is why no id or path is set.
TEST_F(RecordViewTest, AFileWithoutRowReadsEmpty) {
    writeApp("Downloads/Local_1.cfg", "<Record><priority>1</priority></Record>");
    auto record = editor::CurrentUtteranceInfo(appFile("Downloads/Local_1.cfg"));
    // The priority under Record is not picked up, because the view has no row to search.
    EXPECT_EQ(record->Priority(), "");
    EXPECT_EQ(record->ConfigFile(), "");
    EXPECT_TRUE(errorsLogs().contains("No Row Element in XML"));
    record->SetPriority("2");
    // The first let replaces the Record content with a new Row, so the old priority of 1 is gone.
    EXPECT_EQ(record->CurrentXMLDisplay().trimmed(), "<Row><priority>2</priority></Row>");
}

TEST_F(RecordViewTest, NumbersAndFlags) {
    auto record = view("<utteranceID> 4711 </utteranceID><LastActionCompleted>40000</LastActionCompleted>"
                       "<TimePaused>abc</TimePaused><UploadRetries>3</UploadRetries><IsAddendum>yes</IsAddendum>"
                       "<LoadedForQA>1</LoadedForQA><WorkQueueMode>99999999999</WorkQueueMode>");
    // Spaces around the digits don't stop the conversion.
    EXPECT_EQ(record->UtteranceID(), 4711);
    // 40000 doesn't fit in 16 bits, so the get falls back to -1.
    EXPECT_EQ(record->LastActionCompleted(), -1);
    EXPECT_EQ(record->TimePaused(), 0);
    record->SetTimePaused(30);
    record->SetTimePaused(30);
    record->SetTimePaused(-10);
    // The unreadable "abc" counts as 0, and each let adds to the total: 0 + 30 + 30 - 10 = 50.
    EXPECT_EQ(record->TimePaused(), 50);
    EXPECT_EQ(record->UploadRetries(), 3);
    // "yes" is not a Boolean text and reads as false, while "1" below reads as true.
    EXPECT_FALSE(record->IsAddendum());
    EXPECT_TRUE(record->LoadedForQA());
    // Numeric but too large for 32 bits, so it gives 0 and, unlike plain text, leaves the log line
    // checked next.
    EXPECT_EQ(record->WorkQueueMode(), 0);
    EXPECT_TRUE(errorsLogs().contains("Get property error.  Utterance returned: 99999999999"));
    EXPECT_EQ(record->DocumentVersion(), "0");
    EXPECT_EQ(record->LocationID(), 0);
    // A missing location id also gives 0 but is logged, whereas a missing utterance id is not.
    EXPECT_TRUE(errorsLogs().contains("LocationID uninitialized."));
    record->ClearErrors();
    EXPECT_EQ(record->LastActionCompleted(), -1);
    record->SetUtteranceID(-7);
    EXPECT_EQ(record->UtteranceID(), -7);
    EXPECT_TRUE(prompts.shown().empty());
}

// 90.6 is rounded to 91 seconds before it is split, and 3600 stays at 60 minutes. Text that isn't
// a number, including empty text, comes back unchanged.
TEST_F(RecordViewTest, MinutesAndSecondsAndTheDurationProperty) {
    const std::pair<QString, QString> cases[] = {{"125", "02:05"}, {"59", "00:59"}, {"0", "00:00"}, {"3600", "60:00"},
                                                 {"7265", "121:05"}, {"90.6", "01:31"}, {"abc", "abc"}, {"", ""}};
    for (const auto& [seconds, text] : cases) EXPECT_EQ(clsUtteranceInfo::sfnMinutesSecondsFromSeconds(seconds), text);
    auto record = view("<duration>7265</duration>");
    EXPECT_EQ(record->GetProperty("duration"), "121:05");
    EXPECT_EQ(record->GetProperty("Duration"), "");
    // The Duration member returns the stored seconds; only GetProperty with the exact name
    // "duration" formats them.
    EXPECT_EQ(record->Duration(), "7265");
}

TEST_F(RecordViewTest, HoldNotes) {
    auto record = view("<CurrentHoldNote>A</CurrentHoldNote><NorvanistNotes>B</NorvanistNotes>"
                       "<HoldNoteChanged>True</HoldNoteChanged>");
    // The two notes are joined with a blank line between them.
    EXPECT_EQ(record->CurrentHoldNote(), "A\r\n\r\nB");
    EXPECT_TRUE(record->HoldNoteChanged());
    auto quiet = view("<Notes>  </Notes><HoldNoteChanged>True</HoldNoteChanged>");
    // The stored True is not enough on its own: the only note here is two spaces, and the flag
    // reads as false.
    EXPECT_FALSE(quiet->HoldNoteChanged());
    EXPECT_EQ(quiet->Notes().typeId(), QMetaType::QString);
}

TEST_F(RecordViewTest, SplitLinkVersionAndPatientFields) {
    auto record = view("<StartingAudioOffset> 12.5 </StartingAudioOffset><documentVersion> 3</documentVersion>"
                       "<patientID>007</patientID><medicalRecordNumber>M1</medicalRecordNumber>"
                       "<problemNote>hold</problemNote><IsVersionGraded>true</IsVersionGraded>"
                       "<UpdatePending>maybe</UpdatePending><AggregateTimeOpen>abc</AggregateTimeOpen>");
    EXPECT_EQ(record->StartingAudioOffset(), "12.5");
    // The leading space is kept here, while the audio offset above is trimmed.
    EXPECT_EQ(record->DocumentVersion(), " 3");
    // Ids of this kind are text, so leading zeros must survive.
    EXPECT_EQ(record->patientID(), "007");
    EXPECT_EQ(record->Patient(), "M1");
    record->SetMedicalRecordNumber("M2");
    // Patient and MedicalRecordNumber share one element, so a let through one is seen through the
    // other.
    EXPECT_EQ(record->Patient(), "M2");
    EXPECT_EQ(record->OriginalHoldNote(), "hold");
    EXPECT_TRUE(record->IsVersionGraded());
    EXPECT_FALSE(record->HasMTReviewSGPermission());
    EXPECT_FALSE(record->UpdatePending());
    // "maybe" gives false like other unreadable flags, but this get also logs the failure.
    EXPECT_TRUE(errorsLogs().contains("<member>UpdatePending</member>"));
    // Here unreadable text reaches the caller as an error, where TimePaused would give 0.
    EXPECT_THROW(record->AggregateTimeOpen(), rt::Error);
    EXPECT_EQ(record->LocalDueDate(), "");
    EXPECT_FALSE(record->RetainHoldNote() || record->Distribute() || record->InUserSpecifiedQueue() || record->CancelSplit());
    EXPECT_TRUE(prompts.shown().empty());
}

TEST_F(RecordViewTest, ThePropertyDisplayOfAnEmptyRow) {
    auto record = view("");
    // The answer has to be queued before the display is built, because building it calls the
    // UtteranceType get.
    prompts.answer(1);  // the UtteranceType get's box
    const QString text = record->CurrentPropertyDisplay().toString();
    const QStringList lines = text.split("\r\n");
    // Adding, removing or moving a display line changes this count or the indexes below.
    ASSERT_EQ(lines.size(), 43);
    EXPECT_EQ(lines[0], "DictationTime = ");
    // The fallbacks differ: a missing last action shows -1, while a missing status code shows 0.
    EXPECT_EQ(lines[9], "LastActionCompleted = -1");
    EXPECT_EQ(lines[11], "LoadedDuringThisSession = False");
    EXPECT_EQ(lines[12], "locationID = 0");
    EXPECT_EQ(lines[22], "StatusCode = 0");
    EXPECT_EQ(lines[25], "UtteranceType = ");
    EXPECT_EQ(lines[42], "visitCode = ");
    // Exactly one box appears, so the other gets in the display must stay quiet on an empty row.
    EXPECT_EQ(prompts.shown().size(), 1u);
}

}  // namespace
