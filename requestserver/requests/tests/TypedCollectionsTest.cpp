/*
 * Pins where failures of the typed collections end up. Adding a duplicate string, and a failing
 * read or removal on the longs, shows a message box and gives an empty or zero result, whereas
 * reading a missing string raises to the caller. Keys ignore case and positions count from 1.
 */
#include "requestserver/requests/TypedCollections.h"
#include "requestserver/testsupport/ServerTestContext.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

using namespace ReqServer;

TEST(CollectionOfStrings, KeysAreUniqueWithoutRegardToCaseAndDuplicatesGoToTheBox) {
    fixture::ServerTestContext server;
    clsCollectionOfStrings strings;
    EXPECT_EQ(strings.Add(QStringLiteral("<first/>"), QStringLiteral("1")), QStringLiteral("<first/>"));
    // Add returns the stored text on success, so the empty string marks the refusal; the first
    // entry stays in place.
    EXPECT_EQ(strings.Add(QStringLiteral("<second/>"), QStringLiteral("1")), QString());
    EXPECT_EQ(strings.Add(QStringLiteral("x"), QStringLiteral("key")), QStringLiteral("x"));
    EXPECT_EQ(strings.Add(QStringLiteral("y"), QStringLiteral("KEY")), QString());
    ASSERT_EQ(server.prompts().shown().size(), 2u);
    EXPECT_TRUE(server.prompts().shown()[0].text.contains(QStringLiteral("Error 457: ")));
    EXPECT_TRUE(server.prompts().shown()[0].text.contains(QStringLiteral("in ReqServer.clsCollectionOfStrings.Add.")));
    EXPECT_EQ(strings.Count(), 2);
    // The integer 1 is a position and the text "1" a key. They meet in the same entry here because
    // it was added first under that key.
    EXPECT_EQ(strings.Item(1), QStringLiteral("<first/>"));
    EXPECT_EQ(strings.Item(QStringLiteral("1")), QStringLiteral("<first/>"));
    EXPECT_EQ(strings.Item(QStringLiteral("Key")), QStringLiteral("x"));
}

TEST(CollectionOfStrings, ItemRaisesToTheCallerNamingItsSource) {
    fixture::ServerTestContext server;
    clsCollectionOfStrings strings;
    try {
        strings.Item(1);
        FAIL() << "no error";
    } catch (const rt::Error& e) {
        EXPECT_EQ(e.number(), 9);
        // The pattern leaves the line number open, so moving code does not break the test, but the
        // source note must end the description.
        const QRegularExpression tail(
            QStringLiteral("\r\n\\(Original source of error: ReqServer\\.clsCollectionOfString\\.Item line \\d+\\)\r\n$"));
        EXPECT_TRUE(tail.match(e.description()).hasMatch()) << e.description().toStdString();
    }
    EXPECT_TRUE(server.prompts().shown().empty());
}

TEST(CollectionOfLongs, FailuresGoToTheBoxAndGiveZero) {
    fixture::ServerTestContext server;
    clsCollectionOfLongs longs;
    EXPECT_EQ(longs.Add(7, QStringLiteral("a")), 7);
    EXPECT_EQ(longs.Add(8, QStringLiteral("b")), 8);
    // Zero could also be a stored value, so the message box is what tells a failed read from a
    // real 0.
    EXPECT_EQ(longs.Item(QStringLiteral("missing")), 0);
    ASSERT_EQ(server.prompts().shown().size(), 1u);
    EXPECT_TRUE(server.prompts().shown()[0].text.contains(QStringLiteral("Error 5: ")));
    // Removing the first entry moves 8 from position 2 to position 1.
    longs.Remove(1);
    EXPECT_EQ(longs.Count(), 1);
    EXPECT_EQ(longs.Item(1), 8);
    // Position 5 is beyond the one entry left: a second box appears and the collection is
    // unchanged.
    longs.Remove(5);
    EXPECT_EQ(server.prompts().shown().size(), 2u);
    EXPECT_EQ(longs.Count(), 1);
}
