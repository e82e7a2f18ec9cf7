// Reading and writing options by ID in the store the option table names for them.
#include "SettingsFixture.h"

#include "components/enums/SessionEnums.h"
#include "platform/xml/Dom.h"

#include <gtest/gtest.h>

#include <iterator>

using namespace QNMTState;
using namespace QNMTState::testing;

namespace {

xml::Document loaded(const SettingsFixture& f, const QString& name) {
    xml::Document doc;
    EXPECT_TRUE(doc.loadXML(QString::fromUtf8(f.read(name)))) << name.toStdString();
    return doc;
}

// A profile as the server sends it: one option element per (ID, name, category, value).
QString profile(std::initializer_list<std::tuple<int, const char*, const char*, const char*>> options) {
    QString text = "<InfoResponse><Options>";
    for (const auto& [id, name, category, value] : options)
        text += QStringLiteral("<option><optionID>%1</optionID><name>%2</name><category>%3</category><value>%4</value>"
                               "<guiType>1</guiType><helpText/><privilegeRequired>0</privilegeRequired>"
                               "<whenEffectiveInQN>0</whenEffectiveInQN></option>")
                    .arg(id)
                    .arg(QString::fromUtf8(name), QString::fromUtf8(category), QString::fromUtf8(value));
    return text + "</Options></InfoResponse>";
}

}  // namespace

class OptionAccess : public ::testing::Test, public SettingsFixture {};

TEST_F(OptionAccess, EachSourceKeepsItsOptionWhereTheTableSays) {
    clsSettings& s = newSettings();
    s.InitLocalOptions();
    s.InitRealmOptions();

    // 1, local: written at once, the file hidden.
    s.setLoginID("jsmith");
    EXPECT_EQ(loaded(*this, "LocalOptions.xml").selectSingleNode("InfoResponse/Options/option[optionID=1]/value").text(),
              "jsmith");
    EXPECT_TRUE(hidden("LocalOptions.xml"));
    EXPECT_EQ(s.LoginID(), "jsmith");

    // 8, roaming: marked for upload only when its text changes.
    s.InitializeRoamingOptionsXML(profile({{8, "TrainingMode", "Login", "FALSE"}}));
    s.ApplyValueToSetting(8, "FALSE");
    EXPECT_EQ(s.UploadableOptionsXML(), "");
    s.ApplyValueToSetting(8, "TRUE");
    EXPECT_EQ(s.sfnGetOptionValue(8), "TRUE");
    EXPECT_TRUE(s.RoamingOptionsXML().contains("<upload>TRUE</upload>"));

    // 118, login-specific: one node per login, the default value from its default fields.
    for (const auto& [login, node] : {std::pair{"jsmith", "jsmith"}, {"42abc", "Login_42abc"}, {"", "NoLogin"}}) {
        host.login = login;
        s.InitLoginSpecificOptions();
        EXPECT_EQ(s.sfnGetOptionValue(118, "unused"), "100") << node;
        s.ApplyValueToSetting(118, QStringLiteral("1%1").arg(qstrlen(node)));
    }
    const xml::Document logins = loaded(*this, "LoginSpecific.xml");
    EXPECT_EQ(logins.selectSingleNode("InfoResponse/jsmith/Options/option[optionID=118]/value").text(), "16");
    EXPECT_EQ(logins.selectSingleNode("InfoResponse/Login_42abc/Options/option[optionID=118]/value").text(), "111");
    EXPECT_EQ(logins.selectSingleNode("InfoResponse/NoLogin/Options/option[optionID=118]/name").text(), "Word Zoom");
    EXPECT_TRUE(hidden("LoginSpecific.xml"));

    // 20, realm: found by name, changed in memory only.
    const QByteArray realmFile = read("LoginRealm.xml");
    s.ApplyValueToSetting(20, "https://dev.example/servlet/PenmanServlet");
    EXPECT_EQ(s.sfnGetOptionValue(20), "https://dev.example/servlet/PenmanServlet");
    EXPECT_EQ(read("LoginRealm.xml"), realmFile);

    // 37, the developer test INI; the default INI is hidden after any INI access.
    write("QuillonClient.ini", "[QuillonClientOptions]\r\nTranscriptionist=old\r\n");
    write("LabTest.ini", "[QuillonClientOptions]\r\nForceCrash=TRUE\r\n");
    EXPECT_EQ(s.sfnGetOptionValue(37, "FALSE"), "TRUE");
    EXPECT_TRUE(hidden("QuillonClient.ini"));
    s.ApplyValueToSetting(37, "FALSE");
    EXPECT_TRUE(read("LabTest.ini").contains("ForceCrash=FALSE"));

    // Options no store keeps, and the first number past the table.
    for (const qint32 id : {2, 4, 25, qint32(std::size(kOptionTypes)) + 1}) {
        const rt::Error e = errorOf([&] { s.sfnGetOptionValue(id); });
        EXPECT_EQ(e.number(), -6) << "option " << id;
        EXPECT_TRUE(e.description().startsWith(QStringLiteral("Unexpected Option Type: %1\r\n").arg(id)))
            << "option " << id << ": " << e.description().toStdString();
        EXPECT_EQ(errorOf([&] { s.ApplyValueToSetting(id, "x"); }).number(), -6) << "option " << id;
    }
}

TEST_F(OptionAccess, ClientIdIsRefusedInTheErrorBox) {
    clsSettings& s = newSettings();
    EXPECT_EQ(s.ClientID(), "");
    ASSERT_EQ(prompts.shown().size(), 1u);
    EXPECT_TRUE(prompts.shown()[0].text.contains("Error -6: Unexpected Option Type: 2\r\n")) << prompts.shown()[0].text.toStdString();
}

TEST_F(OptionAccess, ReadsWithoutTreesGiveTheDefaultAndWritesFail) {
    clsSettings& s = newSettings();
    EXPECT_EQ(s.sfnGetOptionValue(17, "2"), "2");
    EXPECT_TRUE(detailLog().contains("Options tree is uninitialized when retrieving option node for TraceLevel. SettingSourceType = 3"));
    EXPECT_TRUE(detailLog().contains("Following error, GetValue returns the default value of: 2"));
    EXPECT_EQ(errorOf([&] { s.ApplyValueToSetting(17, "3"); }).number(), 91);
    // Option 37 without the default INI file: its attributes cannot be set.
    write("LabTest.ini", "[QuillonClientOptions]\r\nForceCrash=TRUE\r\n");
    EXPECT_EQ(s.sfnGetOptionValue(37, "FALSE"), "FALSE");
}

TEST_F(OptionAccess, MissingOptionsAreAddedOnFirstRead) {
    clsSettings& s = newSettings();
    s.InitLocalOptions();
    s.InitializeRoamingOptionsXML(profile({}));

    // Roaming: an element with ID and stored name, no value; the caller's default.
    EXPECT_EQ(s.sfnGetOptionValue(15, "5"), "5");
    xml::Document roaming;
    ASSERT_TRUE(roaming.loadXML(s.RoamingOptionsXML()));
    const xml::Node added = roaming.selectSingleNode("InfoResponse/Options/option[optionID=15]");
    EXPECT_EQ(added.selectSingleNode("name").text(), "NumberOfDictationsInCache");
    EXPECT_TRUE(added.selectSingleNode("value").isNull());
    // ID 0 is taken as a roaming option without a name.
    EXPECT_EQ(s.sfnGetOptionValue(0, "d"), "d");
    EXPECT_TRUE(s.RoamingOptionsXML().contains("<optionID>0</optionID>"));

    // Local: filled from its default fields, value included, children in their order.
    EXPECT_EQ(s.sfnGetOptionValue(13, "unused"), "");
    s.ApplyValueToSetting(13, "1");
    const xml::Node option = loaded(*this, "LocalOptions.xml").selectSingleNode("InfoResponse/Options/option[optionID=13]");
    QStringList children;
    for (const xml::Node& child : option.childNodes()) children << child.nodeName();
    EXPECT_EQ(children.join(','), "optionID,name,category,value,guiType,helpText,privilegeRequired,whenEffectiveInQN");
    EXPECT_EQ(option.selectSingleNode("name").text(), "locationID");
    EXPECT_EQ(option.selectSingleNode("privilegeRequired").text(), "2");
}

TEST_F(OptionAccess, IniValuesAreCutToTheBuffer) {
    clsSettings& s = newSettings();
    write("QuillonClient.ini", "");
    write("LabTest.ini", "[QuillonClientOptions]\r\nForceCrash=" + QByteArray(300, 'x') + "\r\n");
    EXPECT_EQ(s.sfnGetOptionValue(37).size(), 254);
}

// An option is found by its ID as the path "option[optionID=N]" finds it: the ID's text
// read as an XPath number, blanks, leading zeros and a fraction of zeros included.
TEST_F(OptionAccess, AnOptionIsFoundByItsIdReadAsANumber) {
    const char* const idTexts[] = {"27", " 27\n", "027", "27.0", "27.", "-27", "27a", "0x1B", "2 7", "", "+27",
                                   "27e0", "<![CDATA[27]]>", "<b>2</b>7", "270", "2.7", "0000000000000000000027"};
    for (const char* idText : idTexts) {
        const QString xml = QStringLiteral("<InfoResponse><Options>"
                                           "<option><optionID>%1</optionID><name>First</name><value>first</value></option>"
                                           "<option><optionID>27</optionID><name>Second</name><value>second</value></option>"
                                           "</Options></InfoResponse>")
                                .arg(QString::fromUtf8(idText));
        xml::Document oracle;
        ASSERT_TRUE(oracle.loadXML(xml)) << idText;
        const QString expected = oracle.selectSingleNode("InfoResponse/Options/option[optionID=27]/value").text();

        clsSettings& s = newSettings();
        s.InitializeRoamingOptionsXML(xml);
        EXPECT_EQ(s.sfnGetOptionValue(27), expected) << idText;
    }
}
