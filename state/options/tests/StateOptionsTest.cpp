// The state object's option properties: their values without a store, and what the
// forwarding adds (traces, the send of changed options, the database-info URL).
#include "state/options/clsStateOptions.h"

#include "state/settings/clsSettings.h"
#include "state/settings/tests/SettingsFixture.h"

#include <gtest/gtest.h>

#include <set>
#include <string_view>

using namespace QNMTState;
using namespace QNMTState::testing;

namespace {

struct Forwarded {
    const char* name;
    QVariant noStore;
    std::function<QVariant(clsStateOptions&)> get;
    std::function<void(clsStateOptions&)> let;  // sets the row's own no-store value
};

#define FORWARD_LET_Get(Name, Type, NoStore) nullptr
#define FORWARD_LET_GetLet(Name, Type, NoStore) [](clsStateOptions& o) { o.set##Name(Type(NoStore)); }
#define FORWARD_ROW(Name, Type, Access, Member, NoStore, Trace, Fail, After)                            \
    Forwarded{#Name, typed::toVariant<Type>(NoStore),                                                    \
              [](clsStateOptions& o) { return typed::toVariant(o.Name()); }, FORWARD_LET_##Access(Name, Type, NoStore)},
const std::vector<Forwarded>& forwardedRows() {
    static const std::vector<Forwarded> rows = {QNMT_STATE_OPTIONS(FORWARD_ROW)};
    return rows;
}

// The store's typed properties each with its "forwarded" column, and the store members the
// state's rows name: the column says which the state object must forward.
struct StoreProperty {
    const char* name;
    bool forwarded;
};
#define STORE_PROPERTY(Name, Type, Acc, Option, Conv, Default, Valid, GetFail, LetFail, Hook, Check, Forwarding) \
    StoreProperty{#Name, std::string_view(#Forwarding) == "Forwarded"},
#define FORWARDED_MEMBER(Name, Type, Access, Member, ...) std::string_view(#Member),

}  // namespace

TEST(StateOptionRows, EachForwardedPropertyOfTheStoreHasItsRow) {
    const std::set<std::string_view> members = {QNMT_STATE_OPTIONS(FORWARDED_MEMBER)};
    for (const StoreProperty& property : {QNMT_SETTINGS_ACCESSORS(STORE_PROPERTY)}) {
        if (property.forwarded)
            EXPECT_TRUE(members.count(property.name))
                << property.name << " is Forwarded in state/settings/SettingsAccessorTable.h but no row of QNMT_STATE_OPTIONS "
                << "(state/options/StateOptionTable.h) names it as its store member";
        else
            EXPECT_FALSE(members.count(property.name))
                << property.name << " has its row in state/options/StateOptionTable.h but is Kept in "
                << "state/settings/SettingsAccessorTable.h: its forwarded column says Forwarded";
    }
}

class StateOptions : public ::testing::Test, public SettingsFixture {
protected:
    clsSettings& store() {
        clsSettings& s = newSettings();
        host.login = "jsmith";
        s.InitLocalOptions();
        s.InitRealmOptions();
        s.InitLoginSpecificOptions();
        s.InitializeRoamingOptionsXML("<InfoResponse><Options/></InfoResponse>");
        options.setOptions(&s);
        return s;
    }
    clsStateOptions options{host};
};

TEST_F(StateOptions, WithoutAStoreEachGetGivesItsValueAndLetsDoNothing) {
    for (const Forwarded& row : forwardedRows()) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(row.get(options), row.noStore);
        if (row.let) row.let(options);
    }
    EXPECT_EQ(options.HighPriorityLevel(), 1);
    EXPECT_TRUE(options.SaveWordDocs());
    EXPECT_TRUE(options.ShowRectangle());
    EXPECT_EQ(options.WordAutoRecoverInterval(), 1);
    EXPECT_EQ(options.WorkQueueMode(), WorkQueueModeType::Normal);
    EXPECT_FALSE(options.OfflineProfileExists());
    EXPECT_FALSE(options.LoadOfflineProfile());
    EXPECT_FALSE(detailLog().contains("clsStateMain."));
    EXPECT_TRUE(host.sends.empty());
    EXPECT_TRUE(host.infoURLs.empty());
}

TEST_F(StateOptions, ForwardingTracesAndSendsAfterTheStore) {
    clsSettings& s = store();
    prompts.setUnattended(true);

    options.setPedalBounceBack(1.5);
    EXPECT_EQ(host.bounceBacks, std::vector<double>({1.5}));
    EXPECT_EQ(host.sends, std::vector<bool>({false}));
    EXPECT_EQ(options.PedalBounceBack(), 1.5);
    options.setPreviousAudioVolume(40);
    EXPECT_EQ(host.sends.size(), 2u);
    options.setCacheSize(12);  // no send
    EXPECT_EQ(host.sends.size(), 2u);
    EXPECT_EQ(options.CacheSize(), 12);

    options.setXPLMPromptOnUpload(true);
    EXPECT_TRUE(options.XPLMPromptOnUpload());
    EXPECT_TRUE(detailLog().contains("clsStateMain.XPLMPromptOnUpload"));
    EXPECT_TRUE(detailLog().contains(" = True"));
    s.setLogShipperAtLogIn(true);
    s.setLogShipperAtLogOff(true);
    EXPECT_EQ(options.LogShipperSetting(), LOGSHIPPER_SETTING(3));
    EXPECT_TRUE(detailLog().contains(" = 3"));

    options.setPromptOnExit(false);  // sent too
    EXPECT_EQ(host.sends.size(), 3u);
    EXPECT_FALSE(s.PromptOnExit());

    options.setDatabaseInfoURL("https://info.example");
    EXPECT_EQ(s.DatabaseInformationURL(), "https://info.example");
    EXPECT_EQ(host.infoURLs, std::vector<QString>({"https://info.example"}));
}

TEST_F(StateOptions, AnOfflineCopyWithoutOptionsDoesNotLoad) {
    store();
    write("RoamingOptions.xml", "<InfoResponse><Other/></InfoResponse>");
    EXPECT_TRUE(options.OfflineProfileExists());
    EXPECT_FALSE(options.LoadOfflineProfile());
    EXPECT_TRUE(loggedError("clsStateMain.LoadOfflineProfile"));
    write("RoamingOptions.xml", "<InfoResponse><Options/></InfoResponse>");
    EXPECT_TRUE(options.LoadOfflineProfile());
}

TEST_F(StateOptions, PreventedActionsFromTheProfile) {
    EXPECT_EQ(options.PreventedActions().Count(), 0);  // no store
    clsSettings& s = store();
    EXPECT_EQ(options.PreventedActions().Count(), 0);
    s.ApplyValueToSetting(64, "TRUE");
    s.ApplyValueToSetting(63, "1");
    s.ApplyValueToSetting(55, "true");
    const rt::Collection<qint32> all = options.PreventedActions();
    ASSERT_EQ(all.Count(), 3);
    EXPECT_EQ(all.Item(1), 64);
    EXPECT_EQ(all.Item(2), 63);
    EXPECT_EQ(all.Item(3), 55);
    EXPECT_EQ(all.Item(QString("63")), 63);
    s.ApplyValueToSetting(63, "yes");
    s.ApplyValueToSetting(55, "");
    EXPECT_EQ(options.PreventedActions().Count(), 1);
    EXPECT_FALSE(options.IsPrevented(63));
}
