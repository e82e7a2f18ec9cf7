#include "ComponentFixture.h"
#include "shared/clientutil/modQuillonClientUtils.h"

#include <QDir>
#include <gtest/gtest.h>

using namespace modQuillonClientUtils;

namespace {

TEST(ClientFileNames, NamesAreBuiltFromTheirParts) {
    clientutiltest::ComponentFixture component;
    const QString app = component.path();
    struct Case {
        QString actual, expected;
    };
    const Case cases[] = {
        {sfnFileNameFromUtterance("42"), "Local_42"},
        {sfnContactsFileRoot("/a", "12", "3", "R", false), "/a/ContactList_12_3_R"},
        {sfnContactsFileRoot("/a", "12", "3", "R", true), "/a/ContactDeltas_12_3_R"},
        {sfnSearchListXML("/a", "12", "3"), "/a/SearchLists_12_3.xml"},
        {PendingReasonFilePath("/a", "42"), "/a/Downloads/Local_42.pr"},
        {QAGFilePath("/a", "42"), "/a/Downloads/Local_42.qag"},
        {AutoSaveFileName("/d/Local_42.doc"), "/d/Local_42AutoSave.doc"},
        {AutoSaveFileName("/d/Local_7.DOC"), "/d/Local_7AutoSave.doc"},
        {AutoSaveFileName("/d/Local_42.rtf"), "/d/Local_42.rtfAutoSave.doc"},
        {AutoSaveFileName("/x.doc.d/Local_1.doc"), "/xAutoSave.doc.d/Local_1AutoSave.doc"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.actual, c.expected);
    EXPECT_TRUE(component.log().contains("PendingReasonFilePath: /a/Downloads/Local_42.pr"));
}

TEST(ClientFileNames, EveryCallUsesTheRealmItIsGiven) {
    clientutiltest::ComponentFixture component;
    EXPECT_EQ(sfnContactsFileRoot("/a", "1", "2", "First", false), "/a/ContactList_1_2_First");
    EXPECT_EQ(sfnContactsFileRoot("/a", "1", "2", "Second", false), "/a/ContactList_1_2_Second");

    const auto& folder = component.folder();
    for (const char* realm : {"First", "Second"})
        for (const char* extension : {".xml", ".suc", ".num", ".ts"})
            folder.write(QString("ContactList_1_2_") + realm + extension, "x");
    EXPECT_TRUE(bfnContactsFileExists(folder.path(), "1", "2", "First"));
    EraseContactFiles(folder.path(), "1", "2", "Second");
    EXPECT_FALSE(bfnContactsFileExists(folder.path(), "1", "2", "Second"));
    EXPECT_TRUE(bfnContactsFileExists(folder.path(), "1", "2", "First"));
    EraseContactFiles(folder.path(), "1", "2", "First");
    EXPECT_TRUE(QDir(folder.path()).entryList({"Contact*"}, QDir::Files).isEmpty());
}

TEST(ClientFileNames, TheListIsCompleteOnlyWithAllThreeCompanions) {
    clientutiltest::ComponentFixture component;
    const auto& folder = component.folder();
    folder.write("ContactList_1_2_R.xml", "x");
    folder.write("ContactDeltas_1_2_R.suc", "x");
    EXPECT_FALSE(bfnContactsFileExists(folder.path(), "1", "2", "R"));
    folder.write("ContactList_1_2_R.suc", "x");
    folder.write("ContactList_1_2_R.NUM", "x");  // names match without regard to case
    EXPECT_FALSE(bfnContactsFileExists(folder.path(), "1", "2", "R"));
    folder.write("ContactList_1_2_R.ts", "x");
    EXPECT_TRUE(bfnContactsFileExists(folder.path(), "1", "2", "R"));
    EXPECT_FALSE(bfnContactsFileExists(folder.path(), "1", "2", "Other"));
}

TEST(ClientFileNames, ErasingTakesTheRealmsFilesOnly) {
    clientutiltest::ComponentFixture component;
    const auto& folder = component.folder();
    for (const char* name : {"ContactList_1_2_R.xml", "ContactList_1_2_R.suc", "ContactList_1_2_R.ts",
                             "ContactList_1_2_R_3.zip", "contactlist_1_2_r.num", "ContactList_1_2_RB.suc",
                             "ContactList_1_2_R.old.xml", "ContactDeltas_1_2_R.xml", "ContactList_1_2_R"})
        folder.write(name, "x");
    EraseContactFiles(folder.path(), "1", "2", "R");
    QStringList left = QDir(folder.path()).entryList({"Contact*"}, QDir::Files);
    left.sort();
    EXPECT_EQ(left, QStringList({"ContactDeltas_1_2_R.xml", "ContactList_1_2_R", "ContactList_1_2_R.old.xml",
                                 "ContactList_1_2_RB.suc"}));
    EXPECT_TRUE(component.log().contains("Erasing " + folder.path() + "/ContactList_1_2_R*.*"));
    EXPECT_FALSE(component.log().contains("No Contact files found to erase."));

    EraseContactFiles(folder.path(), "1", "2", "R");
    EXPECT_TRUE(component.log().contains("No Contact files found to erase."));
}

TEST(ClientFileNames, RecordItemsAndTheDocumentVersion) {
    clientutiltest::ComponentFixture component;
    const auto& folder = component.folder();
    folder.write("Downloads/Local_7.cfg",
                 "<Row><documentVersion>3</documentVersion><patient>A <b>B</b></patient><empty/></Row>");
    folder.write("Downloads/Local_8.cfg", "<Row><documentVersion></documentVersion></Row>");
    EXPECT_EQ(GetDocVersionFromConfigFile("7"), "3");
    EXPECT_EQ(getItemFromConfigFile("7", "patient"), "A B");
    EXPECT_EQ(getItemFromConfigFile("7", "empty"), "");
    EXPECT_EQ(getItemFromConfigFile("7", "missing"), "");
    EXPECT_EQ(GetDocVersionFromConfigFile("8"), "0");
    EXPECT_FALSE(component.log().contains("GlobalErrorsLog"));
}

TEST(ClientFileNames, UnreadableRecordsAreLoggedAndReadAsEmpty) {
    clientutiltest::ComponentFixture component;
    const auto& folder = component.folder();
    folder.write("Downloads/Local_9.cfg", "<Row>\n<documentVersion>3</documentVersion>\n<broken></Row>");
    folder.write("Downloads/Local_10.cfg", "<Other><documentVersion>3</documentVersion></Other>");
    struct Case {
        QString id, logged;
    };
    for (const Case& c : {Case{"9", "Local_9.cfg: \r\n"}, Case{"10", "has no Row element"},
                          Case{"404", "Local_404.cfg: \r\n"}}) {
        component.clearLog();
        EXPECT_EQ(GetDocVersionFromConfigFile(c.id), "0") << c.id.toStdString();
        const QString log = component.log();
        EXPECT_TRUE(log.contains(c.logged)) << log.toStdString();
        EXPECT_EQ(log.count("GlobalErrorsLog >>> "), 1) << log.toStdString();
        EXPECT_TRUE(log.contains("in QNMTStateExeV10.modQuillonClientUtils.getItemFromConfigFile."));
    }
    component.clearLog();
    getItemFromConfigFile("9", "documentVersion");
    EXPECT_TRUE(component.log().contains("at line: 3, at position: ")) << component.log().toStdString();
}

TEST(ClientFileNames, RecentGradesAreThoseOfTheDocumentVersion) {
    clientutiltest::ComponentFixture component;
    const auto& folder = component.folder();
    folder.write("Local_1.qag", "<InfoResponse><error><version>3</version></error><error><version>2</version></error>"
                                "<error><version>3</version></error><other><version>3</version></other></InfoResponse>");
    folder.write("Local_2.qag", "<InfoResponse><error><version>3</version>");
    EXPECT_EQ(RecentlyAddedMTRCs(folder.path() + "/Local_1.qag", "3"), 2);
    EXPECT_EQ(RecentlyAddedMTRCs(folder.path() + "/Local_1.qag", "4"), 0);
    EXPECT_EQ(RecentlyAddedMTRCs(folder.path() + "/Local_404.qag", "3"), 0);
    component.clearLog();
    EXPECT_EQ(RecentlyAddedMTRCs(folder.path() + "/Local_2.qag", "3"), 0);
    EXPECT_TRUE(component.log().contains("Local_2.qag: \r\n")) << component.log().toStdString();
}

TEST(TestEntries, ValuesComeFromTheDeveloperTestFile) {
    clientutiltest::ComponentFixture component;
    EXPECT_EQ(TestIniEntry("InactivityTimeout"), "");
    component.folder().write("QuillonTest.ini",
                             "[TestEntries]\r\nInactivityTimeout = 120\r\nEmpty=\r\nLong=" + QByteArray(300, 'x') + "\r\n");
    EXPECT_EQ(TestIniEntry("inactivitytimeout"), "120");
    EXPECT_EQ(TestIniEntry("Empty"), "");
    EXPECT_EQ(TestIniEntry("Missing"), "");
    EXPECT_EQ(TestIniEntry("Long"), QString(254, 'x'));
}

}  // namespace
