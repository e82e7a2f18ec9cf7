// Time-open accounting on the injected clock, the split, link and version flags, and the
// record collection.
#include "requestserver/record/clsUtterances.h"
#include "requestserver/testsupport/ServerTestContext.h"

#include "platform/runtime/Clock.h"
#include "platform/runtime/Dates.h"

#include <gtest/gtest.h>

using namespace ReqServer;

namespace {
// A record with its own file and a clock that moves only when a test moves it. The override's
// lambda reads clockTime through this, so clockTime is declared before clock: it exists before the
// override is built and outlives it on destruction.
struct Timing : ::testing::Test {
    fixture::ServerTestContext server;
    clsUtteranceObject record;
    QDateTime clockTime{QDate(2025, 6, 1), QTime(10, 0, 0)};
    rt::ClockOverride clock{[this] { return clockTime; }};
    Timing() { record.SetConfigFile(server.folder().file(QStringLiteral("Local_4.cfg"))); }

    // Moves the clock and returns the same moment as text. Seconds count from 10:00:00 and not
    // from the previous call, so at(600) followed by at(720) means 10:10 and then 10:12. Calls
    // that drop the result are there just to move the clock.
    QString at(qint32 seconds) {
        clockTime = QDateTime(QDate(2025, 6, 1), QTime(10, 0, 0)).addSecs(seconds);
        return rt::CStr(clockTime);
    }
};
}  // namespace

TEST_F(Timing, OpenPauseResumeAndCloseAddUpOverOpenings) {
    record.SetFileOpened(at(0));
    at(600);
    record.StartPause();
    at(720);
    record.ResumeFromPause();
    record.ResumeFromPause();  // the same pause is not counted twice
    // Paused at 600 and resumed at 720 gives 120 seconds; the second resume leaves that as it is.
    EXPECT_EQ(record.TimePaused(), 120);
    record.CalculateTimeOpen(at(1800));
    // Open from 0 to 1800 less the pause of 120 gives 1680.
    EXPECT_EQ(record.AggregateTimeOpen(), 1680);
    EXPECT_TRUE(
        server.folder().read(QStringLiteral("Local_4.cfg")).contains("<AggregateTimeOpen>1680</AggregateTimeOpen>"));

    // Opened again: the earlier opening's pause is not taken off again.
    record.SetFileOpened(at(3600));
    // SetFileOpened starts the pause count afresh, which keeps each pause with its own opening.
    EXPECT_EQ(record.TimePaused(), 0);
    record.CalculateTimeOpen(at(4200));
    // The second opening lasts 4200 - 3600 = 600 seconds, and 1680 + 600 = 2280.
    EXPECT_EQ(record.AggregateTimeOpen(), 2280);

    // A close before the open adds nothing, so the total never falls.
    record.SetFileOpened(at(9000));
    // Here the close lies 3600 seconds before the open. Adding that difference would pull the
    // total below 2280.
    record.CalculateTimeOpen(at(5400));
    EXPECT_EQ(record.AggregateTimeOpen(), 2280);

    // Zero is a value to be stored like any other, so it must reach the file and not be taken for
    // a missing speed.
    record.SetClosingAudioSpeed(0);
    EXPECT_EQ(record.ClosingAudioSpeed(), 0);
    EXPECT_TRUE(
        server.folder().read(QStringLiteral("Local_4.cfg")).contains("<ClosingAudioSpeed>0</ClosingAudioSpeed>"));
}

TEST_F(Timing, BadTimesAndBadTotalsChangeNothing) {
    record.CalculateTimeOpen(at(60));
    // Nothing stands between "Open: " and the full stop because no opening time was set. The error
    // is logged, not raised, and the total stays at 0.
    EXPECT_EQ(server.errorsLogged(QStringLiteral("Bad date format. Open: . Close: ")).size(), 1);
    EXPECT_EQ(record.AggregateTimeOpen(), 0);

    record.SetFileOpened(at(0));
    record.SetProperty(QStringLiteral("AggregateTimeOpen"), QStringLiteral("abc"));
    record.CalculateTimeOpen(at(60));
    // With valid times but an unreadable total, the calculation must leave the stored text alone
    // instead of starting again from zero.
    EXPECT_EQ(record.GetProperty(QStringLiteral("AggregateTimeOpen")), "abc");
    // Reading that total raises, unlike TimePaused at the end of this test, which reads unreadable
    // text as 0.
    EXPECT_THROW(record.AggregateTimeOpen(), rt::Error);

    record.SetProperty(QStringLiteral("TimePaused"), QStringLiteral("100"));
    // SetTimePaused adds to the stored value and does not replace it: 100 + 30 = 130, then 130 -
    // 10 = 120.
    record.SetTimePaused(30);
    EXPECT_EQ(record.TimePaused(), 130);
    record.SetTimePaused(-10);
    EXPECT_EQ(record.TimePaused(), 120);
    record.SetProperty(QStringLiteral("TimePaused"), QStringLiteral("abc"));
    EXPECT_EQ(record.TimePaused(), 0);
}

TEST(Flags, SplitLinkAndVersionFlagsReadAndWriteAsStored) {
    fixture::ServerTestContext server;
    clsUtteranceObject record;
    // A record on which nothing was set allows both splitting and linking.
    EXPECT_TRUE(record.isSplitDictationAllowed());
    EXPECT_TRUE(record.isLinkDictationAllowed());
    // Just the single letter y, in either case, allows. Even "true" refuses, although the
    // "True"/"False" members further down accept it.
    for (const auto& [text, allowed] :
         {std::pair{"y", true}, {"Y", true}, {"N", false}, {"No", false}, {"true", false}}) {
        record.SetProperty(QStringLiteral("isSplitDictationAllowed"), QString::fromLatin1(text));
        EXPECT_EQ(record.isSplitDictationAllowed(), allowed) << text;
    }
    record.SetisSplitDictationAllowed(false);
    record.SetisLinkDictationAllowed(true);
    EXPECT_EQ(record.GetProperty(QStringLiteral("isSplitDictationAllowed")), "N");
    EXPECT_EQ(record.GetProperty(QStringLiteral("isLinkDictationAllowed")), "Y");

    // "True"/"False" members: empty reads false; a text that is no boolean reads false,
    // logged only for the members that log.
    EXPECT_FALSE(record.UpdatePending());
    EXPECT_FALSE(record.IsVersionGraded());
    // The same texts go to a member that logs and to one that does not, since both must agree on
    // every readable value. "-1" counts as true.
    for (const auto& [text, value] : {std::pair{"TRUE", true}, {"true", true}, {"-1", true}, {"0", false}}) {
        record.SetProperty(QStringLiteral("IsAddendum"), QString::fromLatin1(text));
        record.SetProperty(QStringLiteral("UpdatePending"), QString::fromLatin1(text));
        EXPECT_EQ(record.IsAddendum(), value) << text;
        EXPECT_EQ(record.UpdatePending(), value) << text;
    }
    record.SetProperty(QStringLiteral("IsAddendum"), QStringLiteral("yes"));
    EXPECT_FALSE(record.IsAddendum());
    // This check has to come before UpdatePending is read with "yes", because that read adds the
    // one entry counted below.
    EXPECT_TRUE(server.errorsLogged(QStringLiteral("Type mismatch")).isEmpty());
    record.SetProperty(QStringLiteral("UpdatePending"), QStringLiteral("yes"));
    EXPECT_FALSE(record.UpdatePending());
    EXPECT_EQ(server.errorsLogged(QStringLiteral("Type mismatch")).size(), 1);
    record.SetRTFContainsGraphics(true);
    EXPECT_EQ(record.GetProperty(QStringLiteral("RTFContainsGraphics")), "True");

    EXPECT_EQ(record.DocumentVersion(), "0");
    // The word "null" as stored text means the same as no version at all, and both read as "0".
    record.SetProperty(QStringLiteral("documentVersion"), QStringLiteral("null"));
    EXPECT_EQ(record.DocumentVersion(), "0");
    record.SetDocumentVersion(QStringLiteral("3"));
    EXPECT_EQ(record.DocumentVersion(), "3");
    EXPECT_EQ(record.UploadRetries(), 0);
    record.SetUploadRetries(2);
    EXPECT_EQ(record.UploadRetries(), 2);
    // An unreadable mode falls back to Normal instead of raising.
    record.SetProperty(QStringLiteral("WorkQueueMode"), QStringLiteral("abc"));
    EXPECT_EQ(record.WorkQueueMode(), WorkQueueModeType::Normal);
    record.SetWorkQueueMode(WorkQueueModeType::RDR);
    EXPECT_EQ(record.WorkQueueMode(), WorkQueueModeType::RDR);
    // Blanks are trimmed on reading only; the property keeps the text exactly as it was given.
    record.SetStartingAudioOffset(QStringLiteral("  12.5 "));
    EXPECT_EQ(record.StartingAudioOffset(), "12.5");
    EXPECT_EQ(record.GetProperty(QStringLiteral("StartingAudioOffset")), "  12.5 ");

    // The memory-only flags do not survive the file; the graded flag saves at once.
    record.SetConfigFile(server.folder().file(QStringLiteral("Local_6.cfg")));
    record.SetDistribute(true);
    record.SetCancelSplit(true);
    record.SetInUserSpecifiedQueue(true);
    // The memory-only flags are set before this save, so if they were written at all they would be
    // in the file that is read back next.
    record.UpdateIsVersionGraded(true);
    EXPECT_TRUE(
        server.folder().read(QStringLiteral("Local_6.cfg")).contains("<IsVersionGraded>True</IsVersionGraded>"));
    clsUtteranceObject reread;
    reread.ReadConfigFileToObject(record.ConfigFile());
    EXPECT_TRUE(reread.IsVersionGraded());
    // The "N" stored earlier came through the file. A record without the property would answer
    // true here.
    EXPECT_FALSE(reread.isSplitDictationAllowed());
    EXPECT_FALSE(reread.Distribute() || reread.CancelSplit() || reread.InUserSpecifiedQueue());
}

TEST(Collection, RecordsAreKeyedByNumberAndVersion) {
    fixture::ServerTestContext server;
    clsUtterances records;
    const auto first = records.Add(4711, 3, QStringLiteral("Ready"),
                                   server.folder().file(QStringLiteral("Local_4711.cfg")), QStringLiteral("2"));
    // The same number with another version is a different key, so this is accepted and both
    // records stay.
    records.Add(4711, 3, QStringLiteral("Ready"), QString(), QStringLiteral("3"));
    EXPECT_EQ(records.Count(), 2);
    EXPECT_EQ(first->ID(), "U4711");
    EXPECT_EQ(first->OriginalStatus(), "Ready");
    // The number part of the key is found whatever its case.
    EXPECT_EQ(records.Item(QStringLiteral("u4711"), QStringLiteral("2")), first);
    // A text holding just a number is a position counted from 1. With two records, "0" and "3" are
    // out of range and give an empty pointer, as does "U4711" when its version is not supplied.
    EXPECT_EQ(records.Item(QStringLiteral("1"), QString()), first);
    EXPECT_FALSE(records.Item(QStringLiteral("0"), QString()));
    EXPECT_FALSE(records.Item(QStringLiteral("3"), QString()));
    EXPECT_FALSE(records.Item(QStringLiteral("U4711"), QString()));

    try {
        records.Add(4711, 3, QStringLiteral("Ready"), QString(), QStringLiteral("2"));
        ADD_FAILURE() << "a key held twice must raise";
    } catch (const rt::Error& e) {
        // 457 is the number raised for a key already in use; the description must also name the
        // method it came from.
        EXPECT_EQ(e.number(), 457);
        EXPECT_TRUE(e.description().contains(QStringLiteral(" of clsUtterances.Add")));
    }
    // The second way in, with a finished record, must refuse a duplicate too: 4711 with version 3
    // is already held.
    auto again = std::make_shared<clsUtteranceObject>();
    again->SetUtteranceID(4711);
    again->SetDocumentVersion(QStringLiteral("3"));
    try {
        records.AddCompleteObject(again, QString());
        ADD_FAILURE() << "a key held twice must raise";
    } catch (const rt::Error& e) {
        EXPECT_EQ(e.number(), 457);
    }
    // Neither refused record was left behind in the collection.
    EXPECT_EQ(records.Count(), 2);

    EXPECT_TRUE(records.bfnMatches(4711, 3, QStringLiteral("2")));
    // All three values must agree with what was added: 4 instead of 3 fails, and so does a version
    // that was never assigned.
    EXPECT_FALSE(records.bfnMatches(4711, 4, QStringLiteral("2")));
    EXPECT_FALSE(records.bfnMatches(4711, 3, QVariant()));
    EXPECT_TRUE(records.UtterancePresent(QStringLiteral("U4711"), QStringLiteral("3")));
    EXPECT_FALSE(records.UtterancePresent(QStringLiteral("U4711"), QString()));

    records.Remove(QStringLiteral("1"), QString());
    // Removing the first record moves the next one up, so position 1 now holds version 3. Code
    // that removes by position must not go on using old positions.
    EXPECT_EQ(records.Item(QStringLiteral("1"), QString())->DocumentVersion(), "3");
    // Removing a key that is not there raises, whereas Item just returns an empty pointer.
    EXPECT_THROW(records.Remove(QStringLiteral("U1"), QStringLiteral("0")), rt::Error);
    records.ReInitialize();
    EXPECT_EQ(records.Count(), 0);
}
