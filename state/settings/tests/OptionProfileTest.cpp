// The server's option profile through the development servlet: the roaming tree, its realm
// options and the upload of changed options.
#include "SettingsFixture.h"

#include "clientlib/tests/ChannelFixture.h"
#include "platform/xml/Dom.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace QNMTState;
using namespace QNMTState::testing;

namespace {

QByteArray option(int id, const char* name, const char* category, const char* value) {
    return QStringLiteral("<option><optionID>%1</optionID><name>%2</name><category>%3</category><value>%4</value>"
                          "<guiType>1</guiType><helpText/><privilegeRequired>0</privilegeRequired>"
                          "<whenEffectiveInQN>0</whenEffectiveInQN></option>")
        .arg(id)
        .arg(QString::fromUtf8(name), QString::fromUtf8(category), QString::fromUtf8(value))
        .toUtf8();
}

class OptionProfile : public ::testing::Test, public SettingsFixture {
protected:
    // Posts one request through the client library's request form and answers its text.
    QString post(const QString& body, const char* prefix) {
        channel.form().PostRequest(channel.url(), clientlib::testing::kLogin, clientlib::testing::kPassword, body,
                                   QString::fromLatin1(prefix), true, QString(), false);
        channel.settle();
        EXPECT_TRUE(channel.errors.isEmpty()) << channel.errors.join('\n').toStdString();
        return channel.completes.isEmpty() ? QString() : channel.completes.takeLast();
    }
    QString retrieveOptions() {
        return post("request=214&locationID=12&transcriptionistLogin=" + clientlib::testing::kLogin,
                    "Error retrieving options profile.");
    }
    void sendOptions(const QString& xml) {
        post("request=215&locationID=12&transcriptionistLogin=" + clientlib::testing::kLogin + "&profileData=" +
                 channel.form().encode(xml),
             "Error sending options profile.");
    }
    void serveProfile(const QByteArray& options) {
        QFile file(channel.server->data().path("options.xml"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("<?xml version=\"1.0\"?>\r\n<InfoResponse><Options>" + options + "</Options></InfoResponse>");
    }

    clientlib::testing::Channel channel;
};

}  // namespace

TEST_F(OptionProfile, RealmOptionsOfTheProfileAreFiledByGroup) {
    write("LoginRealm.xml",
          "<InfoResponse><Options><option><optionID>0</optionID><name>clinicURL</name><category>RealmKESTREL</category>"
          "<value>https://old.example</value></option></Options><InitialRealmsLoaded>TRUE</InitialRealmsLoaded></InfoResponse>");
    serveProfile(option(8, "TrainingMode", "Login", "FALSE") +
                 option(0, "devURL", "Realm", "https://dev.example/servlet/PenmanServlet") +
                 option(0, "playpenURL", "Realm", "https://playpen.example/servlet/PenmanServlet") +
                 option(0, "clinicURL", "Realm", " ") +
                 option(0, "labURL", "Realm", "https://lab.example/servlet/PenmanServlet"));
    clsSettings& s = newSettings();
    s.InitLocalOptions();
    s.setLocation("kestrel");
    s.InitRealmOptions();

    const QString answer = retrieveOptions();
    s.InitializeRoamingOptionsXML(answer);
    EXPECT_TRUE(s.RoamingOptionsInitialized());

    xml::Document realms;
    ASSERT_TRUE(realms.loadXML(QString::fromUtf8(read("LoginRealm.xml"))));
    const auto category = [&](const char* name) {
        const xml::Node found = realms.selectSingleNode(QStringLiteral("InfoResponse/Options/option[name='%1']/category")
                                                            .arg(QString::fromLatin1(name)));
        return found.isNull() ? QStringLiteral("(none)") : found.text();
    };
    EXPECT_EQ(category("devURL"), "RealmNorvane");
    EXPECT_EQ(category("playpenURL"), "Realmplaypen");
    EXPECT_EQ(category("labURL"), "RealmKESTREL");
    // A blank value removes the old one and adds nothing (on disk with the next addition).
    EXPECT_EQ(category("clinicURL"), "(none)");
    EXPECT_EQ(s.sfnGetOptionValue(20), "https://dev.example/servlet/PenmanServlet");
    EXPECT_EQ(s.sfnGetOptionValue(8), "FALSE");

    // The same profile again leaves the realm file as it is.
    const QByteArray realmFile = read("LoginRealm.xml");
    s.InitializeRoamingOptionsXML(answer);
    EXPECT_EQ(read("LoginRealm.xml"), realmFile);
}

TEST_F(OptionProfile, AProfileWithoutOptionsIsRefused) {
    clsSettings& s = newSettings();
    s.InitLocalOptions();
    s.InitRealmOptions();
    QFile file(channel.server->data().path("options.xml"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("<InfoResponse><Ack>1</Ack></InfoResponse>");
    file.close();
    const rt::Error e = errorOf([&] { s.InitializeRoamingOptionsXML(retrieveOptions()); });
    EXPECT_EQ(e.number(), -1);
    EXPECT_TRUE(e.description().startsWith("Unexpected format to options XML retrieved from Server\r\nRaised at line "))
        << e.description().toStdString();
    EXPECT_TRUE(e.description().endsWith("clsSettings.InitializeOptionsXML"));
    EXPECT_FALSE(s.RoamingOptionsInitialized());
}

TEST_F(OptionProfile, TheLastValuesOfChangedOptionsReachTheServer) {
    serveProfile(option(8, "TrainingMode", "Login", "FALSE") + option(15, "NumberOfDictationsInCache", "Work", "5") +
                 option(16, "MinutesBeforeCommTimeOut", "Work", "3"));
    clsSettings& s = newSettings();
    s.InitLocalOptions();
    s.InitRealmOptions();
    s.InitializeRoamingOptionsXML(retrieveOptions());
    EXPECT_EQ(s.UploadableOptionsXML(), "");
    s.ApplyValueToSetting(15, "7");
    s.ApplyValueToSetting(15, "9");
    s.ApplyValueToSetting(8, "TRUE");
    s.ApplyValueToSetting(16, "3");  // unchanged: not sent

    // The offline copy keeps the marks.
    s.SaveLastDownloadedOptions();
    EXPECT_TRUE(s.OfflineProfileExists());
    EXPECT_TRUE(hidden("RoamingOptions.xml"));
    clsSettings& offline = newSettings();
    offline.LoadLastDownloadedOptions();

    const QString upload = offline.UploadableOptionsXML();
    sendOptions(upload);
    const devserver::LoggedRequest sent = channel.last();
    EXPECT_EQ(sent.requestNumber, 215);
    EXPECT_EQ(sent.status, 200);
    xml::Document doc;
    ASSERT_TRUE(doc.loadXML(sent.field("profileData"))) << sent.field("profileData").toStdString();
    QStringList pairs;
    for (const xml::Node& o : doc.selectNodes("InfoResponse/Options/option")) {
        QStringList children;
        for (const xml::Node& child : o.childNodes()) children << child.nodeName() + '=' + child.text();
        pairs << children.join(',');
    }
    EXPECT_EQ(pairs, QStringList({"optionID=8,value=TRUE", "optionID=15,value=9"}));
    EXPECT_FALSE(upload.startsWith("<?xml"));
}

TEST_F(OptionProfile, WithoutAProfileTheRoamingTreeComesFromTheIni) {
    write("QuillonClient.ini", "[QuillonClientOptions]\r\nTraceLevel=3\r\nHLT=0\r\nClientID=7\r\nLogShipperSetting=1\r\n"
                               "Transcriptionist=jsmith\r\n");
    clsSettings& s = newSettings();
    s.InitLocalOptions();
    s.InitRealmOptions();
    s.InitializeRoamingOptionsXML(QString());
    xml::Document doc;
    ASSERT_TRUE(doc.loadXML(s.RoamingOptionsXML()));
    QStringList ids;
    for (const xml::Node& id : doc.selectNodes("InfoResponse/Options/option/optionID")) ids << id.text();
    EXPECT_EQ(ids, QStringList({"17", "27"}));  // roaming only; unsupported and local keys skipped
    EXPECT_EQ(s.sfnGetOptionValue(27), "0");
    EXPECT_EQ(s.UploadableOptionsXML(), "");
    EXPECT_TRUE(s.UseNorvaneDictionaries());  // unset
    s.ApplyValueToSetting(105, "False");
    EXPECT_FALSE(s.UseNorvaneDictionaries());
    s.ApplyValueToSetting(110, "-ma");
    EXPECT_EQ(s.AttachToQNMTState(), "-ma");
    EXPECT_EQ(s.AttachToWord(), "");
}
