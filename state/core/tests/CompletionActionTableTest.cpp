// The table of pending completion actions: one pair per request ID (any case), in the
// order posted, and what a missing ID does.
#include "SessionFixture.h"

#include "state/core/requests/clsDBRCActions.h"

namespace QNMTState::testing {

namespace {

using CA = QNC_COMPLETION_ACTION;

// Walks NewEnum from front to back, so the list shows the table's own order and the order test can
// compare it whole.
QStringList ids(const clsDBRCActions& table) {
    QStringList result;
    for (const auto& pair : table.NewEnum()) result << pair.ID;
    return result;
}

TEST(CompletionActionTable, KeysIgnoreCaseAndASecondAddKeepsTheFirstPair) {
    clsDBRCActions table;
    EXPECT_EQ(table.Count(), 0);
    EXPECT_TRUE(table.NewEnum().empty());
    const clsDBRCAction& added = table.Add(QStringLiteral("DBR00001"), CA::CA_REFRESHWORKQUEUE);
    EXPECT_EQ(added.ID, QStringLiteral("DBR00001"));
    try {
        // This differs from the first key only in case, so it must collide. If Add returned
        // instead of raising, FAIL would end the test here.
        table.Add(QStringLiteral("dbr00001"), CA::CA_PLAINDOWNLOAD);
        FAIL() << "a second pair under one key";
    } catch (const rt::Error& error) {
        EXPECT_EQ(error.number(), 457);
    }
    EXPECT_EQ(table.Count(), 1);
    EXPECT_EQ(table.Item(QStringLiteral("dBr00001")).Action, CA::CA_REFRESHWORKQUEUE);
    // Item takes a number as well as a key: the number is a position counted from 1, so 1 is the
    // first pair.
    EXPECT_EQ(table.Item(1).ID, QStringLiteral("DBR00001"));
    try {
        table.Item(QStringLiteral("DBR00002"));
        FAIL();
    } catch (const rt::Error& error) {
        // An absent key raises 5, a different number from the 457 of a duplicate key.
        EXPECT_EQ(error.number(), 5);
    }
}

TEST(CompletionActionTable, OrderSurvivesRemovalsAndAChangedActionKeepsItsPlace) {
    clsDBRCActions table;
    for (const char* id : {"A1", "A2", "A3", "A4"}) table.Add(QLatin1String(id), CA::CA_PLAINDOWNLOAD);
    // Item returns a reference into the table, so the assignment changes the stored pair in place;
    // the lookup uses "a2" for the key added as "A2".
    table.Item(QStringLiteral("a2")).Action = CA::CA_DISCARD;
    table.Remove(QStringLiteral("A3"));
    table.Add(QStringLiteral("A5"), CA::CA_RELOCK);
    // The table now holds A1, A2, A4, A5. Position 1 is A1, so A2, A4 and A5 are left.
    table.Remove(1);
    EXPECT_EQ(ids(table), (QStringList{"A2", "A4", "A5"}));
    EXPECT_EQ(table.NewEnum().front().Action, CA::CA_DISCARD);
    EXPECT_EQ(table.Take(QStringLiteral("A4"))->ID, QStringLiteral("A4"));
    // A second Take of the same key returns an empty result, where Item and Remove raise an error.
    EXPECT_FALSE(table.Take(QStringLiteral("A4")));
}

TEST(CompletionActionTable, RemovingAnAbsentKeyNamesIt) {
    clsDBRCActions table;
    table.Add(QStringLiteral("DBR00001"), CA::CA_RELOCK);
    try {
        table.Remove(QStringLiteral("DBR00009"));
        FAIL();
    } catch (const rt::Error& error) {
        EXPECT_EQ(error.number(), 5);
        // The number after "Raised at line " is left open, so moving code in the table does not
        // break the test.
        EXPECT_TRUE(error.description().contains(QStringLiteral("\r\nWhile removing object DBR00009\r\nRaised at line ")))
            << error.description().toStdString();
        EXPECT_TRUE(error.description().endsWith(QStringLiteral(".clsDBRCActions.Remove"))) << error.description().toStdString();
    }
    // The failed removal has left the other pair alone.
    EXPECT_EQ(table.Count(), 1);
}

}  // namespace

TEST_F(Session, TheTableTracesWhatItRecordsAndDrops) {
    makeState();
    initWithBatchLogin();
    // The condition tests the table for null before counting. An empty table after the login means
    // that a pair was both added and removed, so both trace lines should be in the log.
    ASSERT_TRUE(runTransfersUntil([&] { return state->DBRCActions() && state->DBRCActions()->Count() == 0; }));
    const QString log = detailLog();
    EXPECT_TRUE(log.contains(QStringLiteral("Added object. Key = "))) << "the secure login's pair";
    EXPECT_TRUE(log.contains(QStringLiteral("Attempting to remove object: ")));
}

}  // namespace QNMTState::testing
