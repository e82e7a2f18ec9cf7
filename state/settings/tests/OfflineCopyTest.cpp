// The offline copy of the roaming options, and the realms offered at login.
#include "SettingsFixture.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

using namespace QNMTState;
using namespace QNMTState::testing;

class OfflineCopy : public ::testing::Test, public SettingsFixture {};

TEST_F(OfflineCopy, SavingWritesAHiddenCopyAndNeverRaises) {
    clsSettings& s = newSettings();
    // A session that ends before any roaming options were loaded takes this path, so it must count
    // as nothing to do and not as a failure.
    s.SaveLastDownloadedOptions();  // no roaming tree: nothing written, nothing logged
    EXPECT_FALSE(QFile::exists(file("RoamingOptions.xml")));
    EXPECT_FALSE(loggedError("clsSettings.SaveLastDownloadedOptions"));

    s.InitializeRoamingOptionsXML("<InfoResponse><Options><option><optionID>8</optionID><name>TrainingMode</name>"
                                  "<value>False</value></option></Options></InfoResponse>");
    s.SaveLastDownloadedOptions();
    // The copy is kept to compare with the second save. That one must give the same bytes,
    // starting with the XML declaration and ending with a line break.
    const QByteArray copy = read("RoamingOptions.xml");
    EXPECT_TRUE(copy.startsWith("<?xml version=\"1.0\""));
    EXPECT_TRUE(copy.endsWith("</InfoResponse>\r\n"));
    EXPECT_TRUE(hidden("RoamingOptions.xml"));
    // The first save left the file hidden. The second must still be able to replace it and leave
    // it hidden again.
    s.SaveLastDownloadedOptions();  // over the hidden copy
    EXPECT_TRUE(hidden("RoamingOptions.xml"));
    EXPECT_EQ(read("RoamingOptions.xml"), copy);

    // A save that cannot replace the copy is logged; the shutdown goes on.
    QFile::remove(file("RoamingOptions.xml"));
    // A folder with something in it takes the file's place, so the save cannot put a file there.
    // The folder must still be there afterwards.
    QDir().mkpath(file("RoamingOptions.xml/held"));
    s.SaveLastDownloadedOptions();
    EXPECT_TRUE(loggedError("clsSettings.SaveLastDownloadedOptions"));
    EXPECT_TRUE(QDir(file("RoamingOptions.xml/held")).exists());
}

TEST_F(OfflineCopy, LoadingACopyWithoutOptionsFails) {
    clsSettings& s = newSettings();
    // This is well-formed XML without an Options element. OfflineProfileExists still says true, as
    // it does not judge the content, so a caller must expect the load to raise all the same.
    write("RoamingOptions.xml", "<InfoResponse><Other/></InfoResponse>");
    EXPECT_TRUE(s.OfflineProfileExists());
    const rt::Error e = errorOf([&] { s.LoadLastDownloadedOptions(); });
    EXPECT_EQ(e.number(), -1);
    EXPECT_TRUE(e.description().startsWith("Unexpected format to options XML retrieved from Server"));

    // A good copy loads and leaves the flag as it was.
    write("RoamingOptions.xml", "<InfoResponse><Options><option><optionID>8</optionID><name>TrainingMode</name>"
                                "<value>True</value></option></Options></InfoResponse>");
    // The same store is used again after the failed load, so that failure must not keep a good
    // copy from loading.
    s.LoadLastDownloadedOptions();
    EXPECT_FALSE(s.RoamingOptionsInitialized());
    EXPECT_EQ(s.sfnGetOptionValue(8), "True");

    // No copy: built from the defaults.
    QFile::remove(file("RoamingOptions.xml"));
    EXPECT_FALSE(s.OfflineProfileExists());
    s.LoadLastDownloadedOptions();
    // Only building from the defaults sets the flag. After loading a copy it was still false
    // although option 8 could be read, so the flag does not tell whether there are options.
    EXPECT_TRUE(s.RoamingOptionsInitialized());
}

class Realms : public ::testing::Test, public SettingsFixture {
protected:
    // An empty name or value leaves the whole child element out, which gives the tests a realm
    // without a name and one without a URL. The category is always written.
    static QString realm(const char* name, const char* category, const char* value) {
        QString text = QStringLiteral("<option><optionID>0</optionID>");
        if (*name) text += QStringLiteral("<name>%1</name>").arg(QString::fromUtf8(name));
        text += QStringLiteral("<category>%1</category>").arg(QString::fromUtf8(category));
        if (*value) text += QStringLiteral("<value>%1</value>").arg(QString::fromUtf8(value));
        return text + "</option>";
    }
    // LoginRealm.xml is written before the store is made and its realm options are set up, so that
    // the store finds these realms and not its own defaults.
    clsSettings& withRealms(const QString& options) {
        write("LoginRealm.xml", ("<InfoResponse><Options>" + options +
                                 "</Options><InitialRealmsLoaded>TRUE</InitialRealmsLoaded></InfoResponse>")
                                    .toUtf8());
        clsSettings& s = newSettings();
        s.InitLocalOptions();
        s.InitRealmOptions();
        return s;
    }
};

TEST_F(Realms, TheLocationsRealmsAreListedByComparison) {
    // A store whose trees were not set up raises from both calls, and with the same text.
    clsSettings& none = newSettings();
    QStringList list;
    qint32 index = 0;
    EXPECT_TRUE(errorOf([&] { none.GetRealms(list, "", index); }).description().startsWith(
        "Unable to retrieve list of realms"));
    EXPECT_TRUE(errorOf([&] { none.RealmURL("prodURL"); }).description().startsWith("Unable to retrieve list of realms"));

    // The order of the realms matters, since the list below is in document order. The name prodURL
    // comes twice, in two categories, to show which of two equal names is selected.
    clsSettings& s = withRealms(realm("prodURL", "RealmNorvane", "https://prod") + realm("clinic", "RealmKestrel", "https://k") +
                                realm("lab", "RealmKESTREL", "https://lab") + realm("prodURL", "RealmKESTREL", "https://p2") +
                                realm("", "RealmKESTREL", "https://nameless") + realm("x", "Realm\"]|//option[\"", ""));
    // The location is put in capitals and then compared exactly. "kestrel" therefore finds the
    // three RealmKESTREL entries but not clinic, whose category is RealmKestrel. The RealmNorvane
    // entry is listed as well, and the nameless one as an empty text.
    s.setLocation("kestrel");
    index = 9;
    s.GetRealms(list, "prodURL", index);
    EXPECT_EQ(list, QStringList({"prodURL", "lab", "prodURL", ""}));
    EXPECT_EQ(index, 2);  // the later of the two
    // With no match the index is not touched, so the caller has to set it to a usable value before
    // the call.
    index = 9;
    s.GetRealms(list, "nowhere", index);
    EXPECT_EQ(index, 9);

    // A location that would break a path expression is only ever compared.
    s.setLocation("\"]|//option[\"");
    s.GetRealms(list, "", index);
    // The list is replaced on each call and not added to. The x realm is missing because the
    // location in capitals no longer equals the small letters of its category.
    EXPECT_EQ(list, QStringList({"prodURL"}));

    // The URL is looked up by name without regard to the location: lab is not in the list just
    // read and is still found. A realm without a value and an unknown name raise different texts.
    EXPECT_EQ(s.RealmURL("lab"), "https://lab");
    EXPECT_EQ(errorOf([&] { s.RealmURL("x"); }).description(), "The x realm does not have a corresponding URL.");
    EXPECT_EQ(errorOf([&] { s.RealmURL("a\"]|//option[\"b"); }).description(),
              "Unable to find realm corresponding to the name: a\"]|//option[\"b.");
}

class ReleaseNotes : public ::testing::Test, public SettingsFixture {
protected:
    // Gives one login's branch, an element named after the login. An empty used leaves its Options
    // without any option, which stands for a login that never had the counter.
    static QString login(const char* name, const char* used) {
        QString options;
        if (*used)
            options = QStringLiteral("<option><optionID>72</optionID><name>AdditionalGracePeriodsUsed</name>"
                                     "<category>Login</category><value>%1</value></option>")
                          .arg(QString::fromUtf8(used));
        // The two texts are filled in together in one pass, so a percent sign inside options would
        // not be taken for a place to fill.
        return QStringLiteral("<%1><Options>%2</Options></%1>").arg(QString::fromUtf8(name), options);
    }
    clsSettings& threeLogins() {
        write("LoginSpecific.xml", ("<InfoResponse>" + login("alice", "2") + login("bob", "5") + login("carol", "") +
                                    "</InfoResponse>")
                                       .toUtf8());
        // The login is set before the store is made and its login options are read, so that these
        // come from alice's branch. She has 72 but neither 73, 74 nor 119, which the tests rely
        // on.
        host.login = "alice";
        clsSettings& s = newSettings();
        s.InitLocalOptions();
        s.InitLoginSpecificOptions();
        s.InitializeRoamingOptionsXML(
            "<InfoResponse><Options><option><optionID>67</optionID><name>ShowReleaseNotes</name><value>False</value>"
            "</option><option><optionID>70</optionID><name>MostRecentReleaseNoteVersion</name><value>9.1.0</value>"
            "</option></Options></InfoResponse>");
        return s;
    }
    // Reads from a document loaded from the file, not from the store, and tells a missing value,
    // "(none)", from one that is there but empty.
    QString loginValue(const xml::Document& doc, const char* name, int id) {
        const xml::Node value = doc.selectSingleNode(
            QStringLiteral("InfoResponse/%1/Options/option[optionID=%2]/value").arg(QString::fromUtf8(name)).arg(id));
        return value.isNull() ? QStringLiteral("(none)") : value.text();
    }
};

TEST_F(ReleaseNotes, ALoginIsSeededFromTheGeneralValues) {
    clsSettings& s = threeLogins();
    // Alice has no option 73, so the general value in 67 is used and also stored as hers. Reading
    // the property thus changes the login's options.
    EXPECT_FALSE(s.ShowReleaseNotes());
    EXPECT_EQ(s.sfnGetOptionValue(73), "False");
    EXPECT_FALSE(loggedError("clsSettings.ShowReleaseNotes")) << "a login's first session is no error";
    // A value of its own that is no Boolean is one, and is mended from the general value.
    s.ApplyValueToSetting(73, "maybe");
    EXPECT_FALSE(s.ShowReleaseNotes());
    EXPECT_TRUE(loggedError("clsSettings.ShowReleaseNotes"));
    EXPECT_EQ(s.sfnGetOptionValue(73), "False");
    EXPECT_EQ(s.MostRecentReleaseNoteVersion(), "9.1.0");
    EXPECT_EQ(s.sfnGetOptionValue(74), "9.1.0");

    // Both set together; the login's value is read first from then on.
    s.setShowReleaseNotes(true);
    EXPECT_EQ(s.sfnGetOptionValue(67), "True");
    EXPECT_TRUE(s.ShowReleaseNotesToThisLogin());
    s.setMostRecentReleaseNoteVersion("9.2.0");
    EXPECT_EQ(s.ReleaseNoteVersionForThisLogin(), "9.2.0");
}

TEST_F(ReleaseNotes, GraceCountersStartAtZeroAndAreResetForEveryLogin) {
    clsSettings& s = threeLogins();
    // Only alice's branch counts, so bob's 5 plays no part here.
    EXPECT_EQ(s.AdditionalGracePeriodsUsed(), 2);
    EXPECT_EQ(s.AdditionalGracePeriodsAsOfLastLogin(), 0);  // new for this login: "0" stored
    EXPECT_EQ(s.sfnGetOptionValue(119), "0");
    // A missing counter for this login starts at 0, but a missing allowance is not given a default
    // and raises error 13.
    EXPECT_EQ(errorOf([&] { s.AdditionalGracePeriodsAllowed(); }).number(), 13);

    s.ApplyValueToAllLogins(72, "0");
    xml::Document doc;
    // The file is read again from disk, so this shows that the reset was written out for logins
    // other than the current one.
    ASSERT_TRUE(doc.loadXML(QString::fromUtf8(read("LoginSpecific.xml"))));
    EXPECT_EQ(loginValue(doc, "alice", 72), "0");
    EXPECT_EQ(loginValue(doc, "bob", 72), "0");
    // The reset changes only a value that is already there. Carol had none and is not given one.
    EXPECT_EQ(loginValue(doc, "carol", 72), "(none)");
    // The store in use must see the reset too, without being loaded again.
    EXPECT_EQ(s.AdditionalGracePeriodsUsed(), 0);
}
