// The option lists, the visible-option filter and the value checks the profile dialog uses.
#include "SettingsFixture.h"

#include "platform/xml/Dom.h"

#include <gtest/gtest.h>

using namespace QNMTState;
using namespace QNMTState::testing;

namespace {

// Builds one option element. Both %1 places take the ID, since arg fills each place of the lowest
// number. The category and whenEffectiveInQN are the same for each element, and extra goes in
// last, as further children of the option.
QString element(const QString& id, int guiType, int privilege, const QString& extra = {}) {
    return QStringLiteral("<option><optionID>%1</optionID><name>Option %1</name><category>Work</category>"
                          "<value>v</value><guiType>%2</guiType><helpText>help</helpText>"
                          "<privilegeRequired>%3</privilegeRequired><whenEffectiveInQN>1</whenEffectiveInQN>%4</option>")
        .arg(id)
        .arg(guiType)
        .arg(privilege)
        .arg(extra);
}

}  // namespace

// Each test gets a new object of this class, so the store, the scripted answers and the log do not
// carry over from one test to the next.
class DialogSupport : public ::testing::Test, public SettingsFixture {
protected:
    // The roaming tree of the given elements; the list of its option elements.
    xml::NodeList roaming(const QString& elements) {
        // The tests go on to use the store through the fixture's settings pointer, so roaming()
        // has to run before settings is used.
        clsSettings& s = newSettings();
        s.InitLocalOptions();
        s.InitRealmOptions();
        s.InitializeRoamingOptionsXML("<InfoResponse><Options>" + elements + "</Options></InfoResponse>");
        return s.RoamingOptionNodes();
    }
};

// The items are picked by position below: 0 is ID 2, 1 is "abc", 2 is 15, 3 is 53, 4 is 16, 5 is
// 17 and 6 is 18. A new element belongs at the end, or the indexes shift.
TEST_F(DialogSupport, TheStoreDecidesWhatTheUserSees) {
    const xml::NodeList nodes = roaming(element("2", 1, 0) + element("abc", 1, 0) + element("15", -1, 0) +
                                        element("53", -1, 2) + element("16", 1, 0) + element("17", 1, 2) +
                                        element("18", 3, 0, "<comboItems><comboItem>a</comboItem><comboItem>b</comboItem></comboItems>"));
    udtSettingFields untouched;
    untouched.sName = "unchanged";
    // Both elements have guiType 1 and privilege 0, which is enough for ID 16 below. It is the ID
    // alone that gets them refused, and a refusal must leave the caller's fields as they were.
    for (const int unsupported : {0, 1}) {
        udtSettingFields fields = untouched;
        EXPECT_FALSE(settings->GetRoamingOptionFields(nodes.item(unsupported), fields, 7));
        EXPECT_EQ(fields.sName, "unchanged");
    }
    udtSettingFields fields;
    // A guiType of -1 hides option 15 even from a user with privileges 7. Option 53 has the same
    // -1 and asks for privilege 2 as well, yet it is shown to a user with none.
    EXPECT_FALSE(settings->GetRoamingOptionFields(nodes.item(2), fields, 7));  // no control
    EXPECT_TRUE(settings->GetRoamingOptionFields(nodes.item(3), fields, 0));   // 53 whatever the privileges
    EXPECT_TRUE(settings->GetRoamingOptionFields(nodes.item(4), fields, 0));   // privilege 0: everybody
    EXPECT_EQ(fields.eID, 16);
    EXPECT_EQ(fields.sHelpString, "help");
    EXPECT_TRUE(fields.bStartsImmediately);
    // The privileges are tested as bits, not as a level. The option asks for 2, so 3 (binary 011)
    // and 6 (110) pass, while 8 (1000) fails although it is the larger number. The first entry is
    // spelled as a pair because the type of the whole list is deduced from it.
    for (const auto& [privileges, shown] : {std::pair{1, false}, {8, false}, {2, true}, {3, true}, {6, true}, {7, true}})
        EXPECT_EQ(settings->GetRoamingOptionFields(nodes.item(5), fields, privileges), shown) << privileges;
    ASSERT_TRUE(settings->GetRoamingOptionFields(nodes.item(6), fields, 0));
    EXPECT_TRUE(fields.bHasComboItems);
    EXPECT_EQ(fields.arrComboItems, QStringList({"a", "b"}));
}

TEST_F(DialogSupport, AnElementMissingAChildNamesIt) {
    // This option has an ID and a name but no guiType, and the error must name both the absent
    // child and its parent.
    const xml::NodeList nodes = roaming("<option><optionID>15</optionID><name>x</name></option>");
    udtSettingFields fields;
    const rt::Error e = errorOf([&] { settings->GetRoamingOptionFields(nodes.item(0), fields, 7); });
    EXPECT_TRUE(e.description().startsWith("Unable to retrieve guiType child node from parent node: option"))
        << e.description().toStdString();
    // The first child is the optionID element. A node that is not an option is refused by its own
    // name, before any child is looked for.
    const rt::Error wrong = errorOf([&] { settings->GetRoamingOptionFields(nodes.item(0).firstChild(), fields, 7); });
    EXPECT_TRUE(wrong.description().startsWith("Unexpected OptionNode argument nodename: optionID"));
}

TEST_F(DialogSupport, ValueChecksExplainTheRule) {
    clsSettings& s = newSettings();
    // The whole message is compared, so this text must match the store's letter for letter. The %1
    // is filled in with the rejected value for each case.
    const QString head = "You specifed the following value for the option \"Name\":  %1.\r\n\r\n";
    struct Case {
        qint32 id;
        const char* value;
        const char* text;
    };
    // Option 15 gives the same text for 0 and for 40000, because its upper limit of 32767 is not
    // mentioned. The ranges are not those of the legacy file's check: here 17 goes up to 5 and 38
    // up to 8, there they end at 4 and 7.
    for (const Case c : {Case{17, "6", "You must enter a number between 0 and 5."},
                         Case{27, "1", "Currently, the only valid value for this options is: 0."},
                         Case{34, "3", "Currently, the only valid value for this options is: 2."},
                         Case{15, "0", "You must enter a number above 0."},
                         Case{15, "40000", "You must enter a number above 0."},
                         Case{29, "abc", "You must enter a number above 0."},
                         Case{38, "9", "You must enter a number between 0 and 8."}}) {
        QVariant value = QString::fromLatin1(c.value);
        QString message;
        EXPECT_FALSE(s.bfnIsValidValue(c.id, "Name", value, message)) << c.id << ' ' << c.value;
        EXPECT_EQ(message, head.arg(QString::fromLatin1(c.value)) + QString::fromLatin1(c.text));
    }
    // Values at the edge of a range pass: 5 for 17, 32767 for 15 and 0 for 38. Option 100 takes
    // plain text. A passing check leaves the message alone, so a caller must go by the result and
    // not by an empty message.
    for (const auto& [id, text] : {std::pair{17, "5"}, {15, "32767"}, {38, "0"}, {100, "anything"}}) {
        QVariant value = QString::fromLatin1(text);
        QString message = "kept";
        EXPECT_TRUE(s.bfnIsValidValue(id, "Name", value, message)) << id;
        EXPECT_EQ(message, "kept");
    }
}

TEST_F(DialogSupport, AMissingTreeGivesNoListOrRaises) {
    clsSettings& s = newSettings();
    s.InitLocalOptions();
    EXPECT_TRUE(s.LocalOptionNodes().has_value());
    // The two missing trees are met in different ways. The login's list comes back empty with a
    // line in the log, while the roaming list raises, so only callers of the latter need to handle
    // an error.
    EXPECT_FALSE(s.LoginSpecificOptionNodes().has_value());
    EXPECT_TRUE(detailLog().contains("LoginSpecific options uninitialized."));
    const rt::Error e = errorOf([&] { s.RoamingOptionNodes(); });
    EXPECT_TRUE(e.description().startsWith("Roaming options uninitialized."));
}

TEST_F(DialogSupport, EnsureOptionIsValidAsksUntilValid) {
    clsSettings& s = newSettings();
    // The answers are queued before the call, which takes one for each box. The 0 fails and opens
    // the first box, "abc" fails and opens the second, and 4 passes and is returned.
    prompts.input(QString("abc"));
    prompts.input(QString("4"));
    EXPECT_EQ(s.EnsureOptionIsValid(15, "Cache", "0", false), "4");
    ASSERT_EQ(prompts.shown().size(), 2u);
    EXPECT_EQ(prompts.shown()[0].text,
              "You have entered the value 0 for the Cache option.\r\nYou must enter a number above 0 and less than "
              "32768.  Please enter a number below:");
    prompts.input(std::nullopt);  // cancelled: the empty answer fails too
    prompts.input(QString("7"));
    EXPECT_EQ(s.EnsureOptionIsValid(15, "Cache", "0", false), "7");
    // The boxes add up over the whole test: two from the first call and two from this one.
    EXPECT_EQ(prompts.shown().size(), 4u);
    // Option 59 returns its text as given. The four queued answers are used up by now, so none is
    // left that could replace it.
    EXPECT_EQ(s.EnsureOptionIsValid(59, "Other", "free text", false), "free text");
}

TEST_F(DialogSupport, LogShipperOptionsReadAsBooleans) {
    clsSettings& s = newSettings();
    s.InitLocalOptions();
    s.InitRealmOptions();
    // The roaming tree exists but holds no option, so the properties find nothing stored, which is
    // not the same as a missing tree.
    s.InitializeRoamingOptionsXML("<InfoResponse><Options/></InfoResponse>");
    EXPECT_FALSE(s.LogShipperAtLogOff());  // unset: a failed conversion, reported
    EXPECT_EQ(prompts.shown().size(), 1u);
    EXPECT_TRUE(detailLog().contains("Unexpected option passed to be validated: LogShipperAtLogOff"));
    s.setLogShipperAtLogOff(true);
    s.setLogShipperAtLogIn(false);
    EXPECT_TRUE(s.LogShipperAtLogOff());
    EXPECT_FALSE(s.LogShipperAtLogIn());
    // The setter stores the Boolean as the text "True" under ID 51. The box count below is still
    // 1, so reading a value that was set brings up no further box.
    EXPECT_EQ(s.sfnGetOptionValue(51), "True");
    EXPECT_EQ(prompts.shown().size(), 1u);
}
