/*
 * Runs the whole conversion on a temporary folder tree and checks which files it leaves and what
 * they say. The "program" folder plays the installation, with the old records in its Logs; "app"
 * plays the user's application folder, which receives the parameter files, the converter's log and
 * the flag. Each test lays out its files, calls run() once and then looks at both sides.
 */
#include "shared/trace/Context.h"
#include "tests/support/TempFolder.h"
#include "tools/logschemeshift/frmLogSchemeShift.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>
#include <optional>

namespace {
using logschemeshift::frmLogSchemeShift;

class LogSchemeShift : public ::testing::Test {
protected:
    LogSchemeShift() : context("LogSchemeShift", "LogSchemeShift") {
        // The older release's program beside the converter puts the logs in its folder.
        folder.write("program/QuillonClientMain8", "");
        QDir().mkpath(logs());
        context.appTrace().appPath = folder.file("app");
        // An optional lets the scope open here, after the context has its application folder. It
        // is declared after the context and therefore ends before it.
        scope.emplace(context);
    }
    QString logs() const { return folder.file("program/Logs"); }
    // The default content serves files of which only the name matters to a test.
    void put(const QString& name, const QByteArray& content = "log") const { folder.write("program/Logs/" + name, content); }
    QString parameters(const QString& root) const {
        // Where the log uploader reads them: the application folder's.
        return QString::fromUtf8(folder.read("app/Logs/UploadParamFiles/" + root + ".xml"));
    }
    QStringList files() const { return QDir(logs()).entryList(QDir::Files, QDir::Name); }
    void run() {
        frmLogSchemeShift converter(folder.file("program"));
        // The blanks around the name check the trimming: the log is later read as
        // "Convert0312.log".
        converter.Form_Load("  Convert0312  ");
    }

    testsupport::TempFolder folder;
    trace::Context context;
    std::optional<trace::ContextScope> scope;
};

TEST_F(LogSchemeShift, OnlySessionStatisticsConvertNothingAndTheFlagIsWritten) {
    put("Session.ini", "[SessionStats]\r\n");
    run();
    // Holds when the folder is missing and also when it exists but is empty; only a parameter file
    // written there fails it.
    EXPECT_FALSE(QDir(folder.file("app/Logs/UploadParamFiles")).exists() && !QDir(folder.file("app/Logs/UploadParamFiles")).isEmpty());
    EXPECT_TRUE(files().contains("Session.ini"));
    // The flag in the user's application folder; nothing written into the installation's.
    EXPECT_FALSE(folder.read("app/UploadINIConversion.flg").isEmpty());
    EXPECT_FALSE(QFile::exists(folder.file("program/UploadINIConversion.flg")));
}

TEST_F(LogSchemeShift, ConvertsTheFirstRecordOfARootListsItsLogsAndRemovesTheRest) {
    // The blanks around M-7 must be trimmed away, and the fifth line must have no effect.
    put("Mar07_1405.ini", " M-7 \r\nmt01\r\nSt Anne\r\nplayground\r\nignored\r\n");
    // Shares the ten-character root of the record above and sorts after it, so it is deleted
    // without being converted and OTHER appears nowhere.
    put("Mar07_1405b.ini", "OTHER\r\nother\r\n");
    put("Mar07_1405.log");
    put("Mar07_1405Summary.log");
    // Neither a record nor a log: it goes with the root's other files, since only names ending in
    // .log are spared.
    put("Mar07_1405.tmp");
    put("Mar08_0900.ini", "M-8\r\nmt02\r\n");
    run();
    const QString first = parameters("Mar07_1405");
    EXPECT_TRUE(first.contains("<MachineID>M-7</MachineID>")) << first.toStdString();
    EXPECT_TRUE(first.contains("<Login>mt01</Login>"));
    EXPECT_TRUE(first.contains("<Institution>St Anne</Institution>"));
    EXPECT_TRUE(first.contains("<Realm>playground</Realm>"));
    EXPECT_TRUE(first.contains("<URL>www.norvane.com</URL>"));
    EXPECT_FALSE(first.contains("OTHER"));
    EXPECT_TRUE(first.contains("<UploadFile>" + logs() + "/Mar07_1405.log</UploadFile>"));
    EXPECT_TRUE(first.contains("<UploadFile>" + logs() + "/Mar07_1405Summary.log</UploadFile>"));
    // Of the six files laid out the two logs remain; both roots' records and the .tmp file are
    // gone.
    EXPECT_EQ(files(), (QStringList{"Mar07_1405.log", "Mar07_1405Summary.log"}));
    EXPECT_TRUE(folder.read("app/Logs/Convert0312.log").contains("Converting " + logs().toUtf8() + "/Mar07_1405.ini"));
    EXPECT_FALSE(QDir(logs() + "/UploadParamFiles").exists()) << "written where the uploader never reads";

    // A two-line record writes two values, then the address; a root without logs lists none.
    const QString second = parameters("Mar08_0900");
    EXPECT_TRUE(second.contains("<MachineID>M-8</MachineID>"));
    EXPECT_TRUE(second.contains("<Login>mt02</Login>"));
    EXPECT_FALSE(second.contains("<Institution>"));
    EXPECT_FALSE(second.contains("<Realm>"));
    EXPECT_FALSE(second.contains("<UploadFile>"));
    EXPECT_LT(second.indexOf("<Login>"), second.indexOf("<URL>"));
}

// The parameter file exists beforehand with a location, an old login and the log already listed.
// The location must survive in its place, the login be replaced, and the log, found again by the
// conversion, not be added a second time.
TEST_F(LogSchemeShift, AnExistingParameterFileKeepsItsElementsAndListsNoLogTwice) {
    put("Mar07_1405.log");
    folder.write("app/Logs/UploadParamFiles/Mar07_1405.xml",
                 ("<?xml version=\"1.0\" standalone=\"yes\" ?>\r\n<UploadLogParameters>\r\n    <LocationID>44</LocationID>\r\n"
                  "    <Login>old</Login>\r\n    <UploadFile>" + logs() + "/Mar07_1405.log</UploadFile>\r\n</UploadLogParameters>\r\n")
                     .toUtf8());
    put("Mar07_1405.ini", "M-7\r\nmt01\r\n");
    // Lies beside the converter, where it overrides the built-in host name that the previous test
    // expects.
    folder.write("program/LogSchemeShift.ini", "[Settings]\r\nPublicSiteHost=support.example.test\r\n");
    run();
    const QString text = parameters("Mar07_1405");
    EXPECT_TRUE(text.contains("<LocationID>44</LocationID>"));
    EXPECT_TRUE(text.contains("<Login>mt01</Login>"));
    EXPECT_FALSE(text.contains("<Login>old</Login>"));
    EXPECT_EQ(text.count("<UploadFile>"), 1);
    EXPECT_TRUE(text.contains("<URL>support.example.test</URL>"));
    EXPECT_LT(text.indexOf("<LocationID>"), text.indexOf("<Login>"));
}

}  // namespace
