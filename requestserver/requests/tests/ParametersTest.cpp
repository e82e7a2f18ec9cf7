/*
 * Pins the two names a parameter has: the wire name, which may repeat, and the collection key,
 * which may not. Exists compares wire names with regard to case, while Item finds keys without
 * regard to it, so the two can give different answers for one text. Add reports a refusal by
 * returning false, whereas Item raises to its caller.
 */
#include "requestserver/requests/clsParameters.h"
#include "requestserver/requests/ServerUtils.h"
#include "requestserver/testsupport/ServerTestContext.h"

#include <gtest/gtest.h>

using namespace ReqServer;

TEST(Parameters, RepeatedNamesAreNumberedUnderOneWireName) {
    fixture::ServerTestContext server;
    clsParameters parameters;
    // With iitInc a repeated name gets a numbered key, counting from 2: orderItemID, orderItemID2,
    // orderItemID3. The wire name stays orderItemID for the three of them.
    for (const char* value : {"11", "22", "33"})
        ASSERT_TRUE(parameters.Add(QLatin1String(value), QStringLiteral("orderItemID"), INDEX_INCREMENT_TYPE::iitInc));
    ASSERT_EQ(parameters.Count(), 3);
    QStringList names, values;
    for (const auto& p : parameters.NewEnum()) {
        names << p->ParmName();
        values << p->ParmValue();
    }
    EXPECT_EQ(names, QStringList({"orderItemID", "orderItemID", "orderItemID"}));
    EXPECT_EQ(values, QStringList({"11", "22", "33"}));
    EXPECT_EQ(parameters.Item(QStringLiteral("orderItemID"))->ParmValue(), "11");
    EXPECT_EQ(parameters.Item(QStringLiteral("orderItemID2"))->ParmValue(), "22");
    EXPECT_EQ(parameters.Item(QStringLiteral("orderItemID3"))->ParmValue(), "33");
    EXPECT_TRUE(parameters.Exists(QStringLiteral("orderItemID")));
    // orderItemID2 is a key and not a wire name, so Exists denies it although Item has just found
    // it.
    EXPECT_FALSE(parameters.Exists(QStringLiteral("orderItemID2")));

    // A plain name equal to a numbered key passes the name test but its key is taken.
    EXPECT_FALSE(parameters.Add(QStringLiteral("44"), QStringLiteral("orderItemID2")));
    EXPECT_EQ(parameters.Count(), 3);
    EXPECT_EQ(server.errorsLogged(QStringLiteral("clsParameters.Add\tError 457: ")).size(), 1);
}

TEST(Parameters, UnnumberedDuplicatesAreRefusedByNameOrByKey) {
    fixture::ServerTestContext server;
    clsParameters parameters;
    ASSERT_TRUE(parameters.Add(QStringLiteral("first"), QStringLiteral("utteranceID")));
    ASSERT_TRUE(parameters.Add(QStringLiteral("v"), QStringLiteral("VersionID"), INDEX_INCREMENT_TYPE::iitInc));
    struct Case {
        const char* name;
        qint32 increment;
        bool logged;
    };
    // The exact name is refused by the name test without a log line, also with increment value 2,
    // which does not ask for numbering. UtteranceID differs in case, so it passes that test and
    // fails on the key, which is logged.
    for (const Case& c : {Case{"utteranceID", 0, false}, Case{"utteranceID", 2, false}, Case{"UtteranceID", 0, true}}) {
        EXPECT_FALSE(parameters.Add(QStringLiteral("second"), QLatin1String(c.name), INDEX_INCREMENT_TYPE(c.increment)))
            << c.name;
    }
    EXPECT_EQ(parameters.Count(), 2);
    EXPECT_EQ(parameters.Item(QStringLiteral("utteranceID"))->ParmValue(), "first");
    EXPECT_EQ(server.errorsLogged(QStringLiteral("clsParameters.Add")).size(), 1);
    // The same lower-case text fails by wire name but finds its parameter by key.
    EXPECT_FALSE(parameters.Exists(QStringLiteral("versionid")));
    EXPECT_EQ(parameters.Item(QStringLiteral("versionid"))->ParmValue(), "v");
}

TEST(Parameters, ItemFailuresReachTheCaller) {
    fixture::ServerTestContext server;
    clsParameters parameters;
    parameters.Add(QStringLiteral("1"), QStringLiteral("doCompress"));
    struct Case {
        std::function<void()> read;
        qint32 number;
    };
    // A missing key gives error 5, a position outside 1 to Count gives 9, and an unknown parameter
    // code gives -1.
    const Case cases[] = {
        {[&] { parameters.Item(QStringLiteral("Repost")); }, 5},
        {[&] { parameters.Item(0); }, 9},
        {[&] { parameters.Item(2); }, 9},
        {[] { modQuillonClientUtils::ParmName(REQUEST_PARAMETER(1)); }, -1},
    };
    for (const Case& c : cases) {
        try {
            c.read();
            // Unlike FAIL, this does not leave the test, so the remaining cases still run.
            ADD_FAILURE() << "no error for " << c.number;
        } catch (const rt::Error& e) {
            EXPECT_EQ(e.number(), c.number);
        }
    }
    EXPECT_EQ(modQuillonClientUtils::ParmName(REQUEST_PARAMETER::ContactListVersionID), "VersionID");
    // These errors belong to the caller, so no message box may appear as well.
    EXPECT_TRUE(server.prompts().shown().empty());
}
