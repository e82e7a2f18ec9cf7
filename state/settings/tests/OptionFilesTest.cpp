// The option files: creation, repair, the seeding from the legacy INI, damaged files and
// failed writes.
#include "SettingsFixture.h"

#include "platform/xml/Dom.h"

#include <csignal>
#include <gtest/gtest.h>
#include <sys/resource.h>

using namespace QNMTState;
using namespace QNMTState::testing;

namespace {

xml::Document parsed(const QByteArray& text) {
    xml::Document doc;
    EXPECT_TRUE(doc.loadXML(QString::fromUtf8(text)));
    return doc;
}

QStringList texts(const xml::NodeList& nodes) {
    QStringList list;
    for (const xml::Node& node : nodes) list << node.text();
    return list;
}

const QByteArray kOldLocalFile =
    "<?xml version=\"1.0\" standalone=\"yes\" ?>\r\n<InfoResponse>\r\n    <Options>\r\n        <option>\r\n"
    "            <optionID>11</optionID>\r\n            <name>Com Port</name>\r\n            <value>COM2</value>\r\n"
    "            <helpText>old</helpText>\r\n            <comboItems>\r\n"
    "                <comboItem>NONE</comboItem>\r\n                <comboItem>COM1</comboItem>\r\n"
    "                <comboItem>COM2</comboItem>\r\n                <comboItem>COM3</comboItem>\r\n"
    "                <comboItem>COM4</comboItem>\r\n                <comboItem>COM5</comboItem>\r\n"
    "                <comboItem>COM6</comboItem>\r\n            </comboItems>\r\n        </option>\r\n"
    "    </Options>\r\n</InfoResponse>\r\n";

// Writes beyond the size limit fail, as on a full disk.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &m_saved);
        m_handler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = m_saved;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &m_saved);
        std::signal(SIGXFSZ, m_handler);
    }

private:
    rlimit m_saved{};
    void (*m_handler)(int);
};

}  // namespace

class OptionFiles : public ::testing::Test, public SettingsFixture {};

TEST_F(OptionFiles, WithoutFilesAHiddenLocalFileIsMadeFromTheIni) {
    write("QuillonClient.ini", "[QuillonClientOptions]\r\nLocation=Kestrel\r\nComPort=COM3\r\n");
    newSettings().InitLocalOptions();
    ASSERT_TRUE(hidden("LocalOptions.xml"));
    const xml::Document doc = parsed(read("LocalOptions.xml"));
    EXPECT_EQ(texts(doc.selectNodes("InfoResponse/Options/option/optionID")), QStringList({"3", "11", "1", "7"}));
    EXPECT_EQ(texts(doc.selectNodes("InfoResponse/Options/option/name")),
              QStringList({"location", "Input Device", "logidID", "QuillonVersion"}));
    const xml::Node pedal = doc.selectSingleNode("InfoResponse/Options/option[optionID=11]");
    EXPECT_EQ(texts(pedal.selectNodes("comboItems/comboItem")),
              QStringList({"NONE", "COM1", "COM2", "COM3", "COM4", "COM5", "COM6", "USB PORT"}));
    EXPECT_EQ(pedal.selectSingleNode("category").text(), "Foot Pedal");
    EXPECT_EQ(pedal.selectSingleNode("value").text(), "COM3");
    EXPECT_EQ(doc.selectSingleNode("InfoResponse/Options/option[optionID=3]/value").text(), "Kestrel");
    EXPECT_EQ(doc.selectSingleNode("InfoResponse/Options/option[optionID=1]/value").text(), "");
}

TEST_F(OptionFiles, AnOldLocalFileGainsTheUsbPortInMemory) {
    write("LocalOptions.xml", kOldLocalFile);
    clsSettings& s = newSettings();
    s.InitLocalOptions();
    const xml::Document doc = parsed(s.LocalXML().toUtf8());
    const xml::Node pedal = doc.selectSingleNode("InfoResponse/Options/option[optionID=11]");
    EXPECT_EQ(texts(pedal.selectNodes("comboItems/comboItem")).last(), "USB PORT");
    EXPECT_EQ(pedal.selectNodes("comboItems/comboItem").length(), 8);
    EXPECT_EQ(pedal.selectSingleNode("name").text(), "Input Device");
    EXPECT_EQ(read("LocalOptions.xml"), kOldLocalFile);
    s.InitLocalOptions();  // a second start adds nothing more
    EXPECT_EQ(parsed(s.LocalXML().toUtf8()).selectNodes("//comboItem").length(), 8);
}

TEST_F(OptionFiles, ABrokenLocalFileIsTracedKeptAsideAndRebuilt) {
    const QByteArray broken = "<InfoResponse><Options><option>";
    write("LocalOptions.xml", broken);
    clsSettings& s = newSettings();
    // The state object's start-up: on failure delete the file and initialise again.
    const rt::Error e = errorOf([&] { s.InitLocalOptions(); });
    EXPECT_EQ(e.number(), -1);
    EXPECT_TRUE(e.description().contains("Raised at line")) << e.description().toStdString();
    EXPECT_TRUE(detailLog().contains("File content of LocalOptions.xml after parse failure: \r\n\r\n" + broken));
    s.DestroyLocalOptionsFile();
    s.InitLocalOptions();
    EXPECT_EQ(read("LocalOptions.xml.bad"), broken);
    EXPECT_TRUE(hidden("LocalOptions.xml"));
    EXPECT_EQ(parsed(read("LocalOptions.xml")).selectNodes("InfoResponse/Options/option").length(), 4);

    // A second damaged file replaces the first copy: one copy is kept, never a growing set.
    write("LocalOptions.xml", "<again");
    errorOf([&] { s.InitLocalOptions(); });
    s.DestroyLocalOptionsFile();
    EXPECT_EQ(read("LocalOptions.xml.bad"), "<again");
}

TEST_F(OptionFiles, AFailedWriteKeepsTheOldFile) {
    clsSettings& s = newSettings();
    s.InitLocalOptions();
    s.setLocation("Kestrel");
    const QByteArray before = read("LocalOptions.xml");
    {
        FileSizeLimit limit(rlim_t(before.size()) + 64);
        EXPECT_NE(errorOf([&] { s.ApplyValueToSetting(3, QString(4000, 'K')); }).number(), 0);
    }
    EXPECT_EQ(read("LocalOptions.xml"), before);
    newSettings().InitLocalOptions();  // the next start reads it as it was
    EXPECT_EQ(settings->Location(), "Kestrel");
}

TEST_F(OptionFiles, InitialRealmsLoadedDecidesTheImport) {
    write("QuillonClient.ini", "[QuillonClientOptions]\r\nProdURL=https://prod.example\r\nDevURL=https://dev.example\r\n"
                               "InfoURL=https://info.example\r\n");
    const auto realmFile = [](const char* flag) {
        return QByteArray("<InfoResponse><Options><option><optionID>21</optionID><name>prodURL</name>"
                          "<value>https://old.example</value></option></Options>") +
               (flag ? QByteArray("<InitialRealmsLoaded>") + flag + "</InitialRealmsLoaded>" : QByteArray()) +
               "</InfoResponse>";
    };
    struct Case {
        const char* flag;
        bool imported;
        bool logged;
    };
    for (const Case c : {Case{"TRUE", false, false}, Case{"FALSE", true, false}, Case{nullptr, true, false},
                         Case{"yes", true, true}}) {
        SCOPED_TRACE(c.flag ? c.flag : "no flag");
        write("LoginRealm.xml", realmFile(c.flag));
        write("LocalOptions.xml", "<InfoResponse><Options/></InfoResponse>");
        clsSettings& s = newSettings();
        s.InitLocalOptions();
        s.InitRealmOptions();
        EXPECT_EQ(s.sfnGetOptionValue(21), c.imported ? "https://prod.example" : "https://old.example");
        EXPECT_EQ(parsed(read("LoginRealm.xml")).selectNodes("//option").length(), c.imported ? 2 : 1);
        EXPECT_EQ(s.LocalXML().contains("<optionID>5</optionID>"), c.imported);
        EXPECT_EQ(detailLog().contains("Unable to convert value of InitialRealmsLoaded to Boolean"), c.logged);
    }
}

TEST_F(OptionFiles, ANewRealmFileIsHiddenAndFlagged) {
    write("QuillonClient.ini", "[QuillonClientOptions]\r\nProdURL=https://prod.example\r\n");
    clsSettings& s = newSettings();
    s.InitLocalOptions();
    s.InitRealmOptions();
    EXPECT_TRUE(hidden("LoginRealm.xml"));
    const xml::Document doc = parsed(read("LoginRealm.xml"));
    EXPECT_EQ(doc.selectSingleNode("InfoResponse/InitialRealmsLoaded").text(), "TRUE");
    EXPECT_EQ(doc.selectSingleNode("InfoResponse/Options/option[name='prodURL']/category").text(), "RealmNorvane");
}

TEST_F(OptionFiles, ADamagedLoginFileIsKeptAsideBeforeTheRebuild) {
    const QByteArray broken = "<InfoResponse><jdoe><Options>";
    write("LoginSpecific.xml", broken);
    host.login = "jsmith";
    clsSettings& s = newSettings();
    s.InitLoginSpecificOptions();
    EXPECT_TRUE(detailLog().contains("LoginSpecific.xml appears to be corrupt.  Recreating file."));
    EXPECT_EQ(read("LoginSpecific.xml.bad"), broken);
    EXPECT_TRUE(hidden("LoginSpecific.xml"));
    const xml::Document doc = parsed(read("LoginSpecific.xml"));
    EXPECT_FALSE(doc.selectSingleNode("InfoResponse/jsmith/Options").isNull());
    EXPECT_TRUE(doc.selectSingleNode("InfoResponse/jdoe").isNull());

    // A login that cannot name an element: nothing changes, and the session has no tree.
    const QByteArray good = read("LoginSpecific.xml");
    host.login = "j smith";
    s.InitLoginSpecificOptions();
    EXPECT_EQ(read("LoginSpecific.xml"), good);
    EXPECT_FALSE(s.LoginSpecificOptionNodes().has_value());
}
