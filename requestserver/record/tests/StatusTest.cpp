// Status texts, status codes and the error state of a record.
#include "requestserver/record/clsStatusString.h"
#include "requestserver/record/clsUtteranceObject.h"
#include "requestserver/testsupport/ServerTestContext.h"

#include <gtest/gtest.h>

using namespace ReqServer;

namespace {
// One input text and the four texts NewStatus must return for it, in the order
// US_READY_FOR_UPLOAD, US_DOWNLOADED, US_CHECKEDOUT, US_UNCHECKEDOUT. The table fills the fields
// by position and all are of one type, so reordering them would still compile and compare the
// wrong columns.
struct Row {
    const char* current;
    const char* upload;
    const char* downloaded;
    const char* checkedOut;
    // Empty in the rows whose current text names no kind of transcription: without a kind there is
    // no ready text to go back to.
    const char* unchecked;
};

// The worked results for every status change that moves a text.
const Row kTable[] = {
    {"Ready for Transcription", "Ready to Upload Standard Transcription", "Downloaded for Standard Transcription",
     "Checked out for Standard Transcription", "Ready for Transcription"},
    {"Ready for Editing", "Ready to Upload Edited Transcription", "Downloaded for Edited Transcription",
     "Checked out for Edited Transcription", "Ready for Editing"},
    {"Ready for Literal Transcription", "Ready to Upload Literal Transcription", "Downloaded for Literal Transcription",
     "Checked out for Literal Transcription", "Ready for Literal Transcription"},
    {"Downloaded for Standard Transcription", "Ready to Upload Standard Transcription",
     "Downloaded for Standard Transcription", "Downloaded and Checked out for Standard Transcription",
     "Downloaded for Standard Transcription"},
    {"Checked out for Edited Transcription", "Ready to Upload Edited Transcription",
     "Downloaded and Checked out for Edited Transcription", "Checked out for Edited Transcription",
     "Ready for Editing"},
    {"Downloaded and Checked out for Literal Transcription", "Ready to Upload Literal Transcription",
     "Downloaded and Checked out for Literal Transcription", "Downloaded and Checked out for Literal Transcription",
     "Downloaded for Literal Transcription"},
    {"Ready to Upload Standard Transcription", "Ready to Upload Standard Transcription",
     "Downloaded for Standard Transcription", "Checked out for Standard Transcription", "Ready for Transcription"},
    {"Uploaded", "Ready to Upload", "Downloaded", "Checked out", ""},
    {"", "Ready to Upload", "Downloaded", "Checked out", ""},
    {"CHECKED OUT", "Ready to Upload", "Downloaded and Checked out", "Checked out", ""},
};
}  // namespace

// The old text matters as much as the change. Downloading "Checked out for Edited Transcription"
// keeps the checkout and gives "Downloaded and Checked out for Edited Transcription", while
// unchecking a text that holds both leaves the download.
TEST(StatusString, NewStatusFollowsTheTable) {
    const clsStatusString status;
    for (const Row& row : kTable) {
        const QString current = QString::fromLatin1(row.current);
        EXPECT_EQ(status.NewStatus(UTTERANCE_STATUS::US_READY_FOR_UPLOAD, current), row.upload) << row.current;
        EXPECT_EQ(status.NewStatus(UTTERANCE_STATUS::US_DOWNLOADED, current), row.downloaded) << row.current;
        EXPECT_EQ(status.NewStatus(UTTERANCE_STATUS::US_CHECKEDOUT, current), row.checkedOut) << row.current;
        EXPECT_EQ(status.NewStatus(UTTERANCE_STATUS::US_UNCHECKEDOUT, current), row.unchecked) << row.current;
        // These changes must hand back the text as it came, even the empty one and the one in
        // capitals.
        for (UTTERANCE_STATUS unchanged :
             {UTTERANCE_STATUS::US_UPLOADED, UTTERANCE_STATUS::US_DOWNLOAD_NONE, UTTERANCE_STATUS::US_CHECKEDIN,
              UTTERANCE_STATUS::US_READY_NONE, UTTERANCE_STATUS::US_NOCHANGE})
            EXPECT_EQ(status.NewStatus(unchanged, current), current) << row.current;
    }
}

TEST(StatusString, TestsIgnoreCaseAndTheTypeLetsLiteralWin) {
    const clsStatusString status;
    EXPECT_TRUE(status.CheckedOut(QStringLiteral("CHECKED OUT")));
    EXPECT_TRUE(status.Downloaded(QStringLiteral("downloaded")));
    EXPECT_TRUE(status.MarkedForUpload(QStringLiteral("Ready to Upload")));
    // Naming the literal kind is not enough: a checked out text no longer counts as ready.
    EXPECT_FALSE(status.ReadyForLiteralTranscription(QStringLiteral("Checked out for Literal Transcription")));
    // A text with both kinds is settled differently by two methods: NewStatus builds the edited
    // text, while TypeFromStatus returns 1 and not the 3 it gives for "Ready for Editing".
    const QString both = QStringLiteral("Edited Literal Transcription");
    EXPECT_EQ(status.NewStatus(UTTERANCE_STATUS::US_DOWNLOADED, both), "Downloaded for Edited Transcription");
    EXPECT_EQ(status.TypeFromStatus(both).toInt(), 1);
    // An empty text still yields a type, 2, so a record without a status has one as well.
    EXPECT_EQ(status.TypeFromStatus(QString()).toInt(), 2);
    EXPECT_EQ(status.TypeFromStatus(QStringLiteral("Ready for Editing")).toInt(), 3);
}

TEST(StatusCode, CodesSayWhetherAnUploadIsDue) {
    fixture::ServerTestContext server;
    clsUtteranceObject record;
    EXPECT_EQ(record.StatusCode(), UTTERANCE_STATUS_CODE::USCODE_DEFAULT);
    EXPECT_FALSE(record.UploadPending());
    // The loop runs one code past each end of the pending range 1 to 8, so 0 and 9 prove that both
    // limits hold.
    for (qint32 code = 0; code <= 9; ++code) {
        record.SetStatusCode(UTTERANCE_STATUS_CODE(code));
        // Code 6 is the one USCODE_UPLOAD_ERROR stores, as the file check at the end of this test
        // shows. It is still pending for UploadPending but left out by UploadPendingWithNoError;
        // codes 1 to 5, 7 and 8 satisfy both.
        const bool dueWithoutError = code >= 1 && code <= 8 && code != 6;
        EXPECT_EQ(record.UploadPendingWithNoError(), dueWithoutError) << code;
        EXPECT_EQ(record.UploadPending(), code >= 1 && code <= 8) << code;
    }
    // SetProperty puts raw text past the typed setter. Text that is no number must read as the
    // default code instead of raising.
    record.SetProperty(QStringLiteral("StatusCode"), QStringLiteral("abc"));
    EXPECT_EQ(record.StatusCode(), UTTERANCE_STATUS_CODE::USCODE_DEFAULT);

    // UpdateStatusCode saves at once; without a file it only keeps the code.
    record.UpdateStatusCode(UTTERANCE_STATUS_CODE::USCODE_UPLOAD_POSTED);
    EXPECT_EQ(record.StatusCode(), UTTERANCE_STATUS_CODE::USCODE_UPLOAD_POSTED);
    // From here on the record has a file, so the next update must show up on disk and not just in
    // the getter.
    record.SetConfigFile(server.folder().file(QStringLiteral("Local_3.cfg")));
    record.UpdateStatusCode(UTTERANCE_STATUS_CODE::USCODE_UPLOAD_ERROR);
    EXPECT_TRUE(server.folder().read(QStringLiteral("Local_3.cfg")).contains("<StatusCode>6</StatusCode>"));
}

TEST(StatusCode, ClearErrorsKeepsTheErrorAction) {
    fixture::ServerTestContext server;
    clsUtteranceObject record;
    EXPECT_EQ(record.LastActionCompleted(), -1);
    record.SetProperty(QStringLiteral("LastActionCompleted"), QStringLiteral("abc"));
    EXPECT_EQ(record.LastActionCompleted(), -1);
    // A real value is set first, so the -1 expected after ClearErrors can only come from the
    // clearing and not from the unreadable text above.
    record.SetLastActionCompleted(3);
    record.SetErrorString(QStringLiteral("failed"));
    record.SetErrorAction(4);
    record.ClearErrors();
    EXPECT_EQ(record.LastActionCompleted(), -1);
    EXPECT_EQ(record.ErrorString(), "");
    // The action outlives the clearing, so code that reads it afterwards still gets 4, while the
    // message and the last completed action are gone.
    EXPECT_EQ(record.ErrorAction().toInt(), 4);

    // A text that is no number is refused with the box and the old action kept.
    record.SetErrorAction(QStringLiteral("an error message"));
    EXPECT_EQ(record.ErrorAction().toInt(), 4);
    // Exactly one box in the whole test: the refused text shows it, and the unreadable
    // LastActionCompleted earlier shows none.
    EXPECT_EQ(server.prompts().shown().size(), 1u);
}
