/*
 * Checks the machine information file that clsAppMachineInfo keeps for an application number,
 * comparing its content byte for byte in most places. Init must come before the other calls; it
 * creates the file or reads the existing one, and each setter then writes the file again. The
 * tests cover a new file, two objects using one file in turn, a foreign root element, an empty
 * file and an object without Init.
 */
#include "shared/editorutil/clsAppMachineInfo.h"
#include "TraceCapture.h"
#include "platform/runtime/Error.h"

#include <QFile>
#include <gtest/gtest.h>

using testsupport::TempFolder;

namespace {
// Builds the exact text expected, with \r\n line ends and four spaces before each child, so a
// change in order or indentation also fails the comparison.
QByteArray fileOf(const QStringList& children) {
    QByteArray text = "<?xml version=\"1.0\" standalone=\"yes\" ?>\r\n<MachineInfo>\r\n";
    for (const QString& child : children) text += "    " + child.toUtf8() + "\r\n";
    return text + "</MachineInfo>\r\n";
}
}  // namespace

TEST(clsAppMachineInfo, ANewFileHoldsTheAppIdAndEachLetRewritesIt) {
    TempFolder folder;
    TraceCapture traces(folder, 2);
    clsAppMachineInfo info;
    info.Init(folder.path(), "5");
    EXPECT_EQ(folder.read("MachineInfo_AppID5.xml"), fileOf({"<appID>5</appID>"}));
    // An element not yet in the file reads as empty text, not as an error.
    EXPECT_EQ(info.machineName(), "");
    info.setMachineName("WS-0042");
    info.setMacAddress("");
    // The second value replaces the first where it stands, so machineName stays ahead of
    // macAddress, whose empty value is written as <macAddress/>.
    info.setMachineName("WS-0043");
    EXPECT_EQ(folder.read("MachineInfo_AppID5.xml"),
              fileOf({"<appID>5</appID>", "<machineName>WS-0043</machineName>", "<macAddress/>"}));
    // Trace flushes are on for the object: each write is traced line by line.
    EXPECT_TRUE(traces.contains("Writing leaf node (1): <machineName>WS-0043</machineName>"));

    clsAppMachineInfo other;  // a second program sharing the file
    other.Init(folder.path(), "5");
    EXPECT_EQ(other.machineName(), "WS-0043");
    EXPECT_TRUE(traces.contains("clsXMLDocument.ReadConfigFileToObject: Content of "));
    other.setMajorVersion("10");
    other.setMinorVersion("2");
    other.setPatchNumber("7");
    other.setAuxiliaryAppVersion("MSWord 16.0");
    other.setPlatformInfo("Linux");
    // Setting a value that is already there adds no second element; appID keeps its place at the
    // top.
    other.setAppID("5");
    EXPECT_EQ(folder.read("MachineInfo_AppID5.xml"),
              fileOf({"<appID>5</appID>", "<machineName>WS-0043</machineName>", "<macAddress/>",
                      "<majorVersion>10</majorVersion>", "<minorVersion>2</minorVersion>", "<patchNumber>7</patchNumber>",
                      "<auxiliaryAppVersion>MSWord 16.0</auxiliaryAppVersion>", "<PlatformInfo>Linux</PlatformInfo>"}));
    EXPECT_EQ(other.auxiliaryAppVersion(), "MSWord 16.0");
}

TEST(clsAppMachineInfo, AnotherRootReadsEmptyAndAnEmptyFileFails) {
    TempFolder folder;
    folder.write("MachineInfo_AppID5.xml", "<Row><machineName>x</machineName></Row>");
    clsAppMachineInfo foreign;
    foreign.Init(folder.path(), "5");
    // The name stands under Row, not MachineInfo, and so reads as empty. Init leaves such a file
    // untouched, but a setter does add its element under the foreign root.
    EXPECT_EQ(foreign.machineName(), "");
    EXPECT_EQ(folder.read("MachineInfo_AppID5.xml"), "<Row><machineName>x</machineName></Row>");
    foreign.setPatchNumber("1");
    EXPECT_TRUE(folder.read("MachineInfo_AppID5.xml").contains("<Row>\r\n    <machineName>x</machineName>\r\n"
                                                               "    <patchNumber>1</patchNumber>\r\n</Row>"));

    folder.write("MachineInfo_AppID7.xml", "");
    clsAppMachineInfo damaged;
    try {
        damaged.Init(folder.path(), "7");
        FAIL();
    } catch (const rt::Error& e) {
        EXPECT_TRUE(e.description().startsWith("Error 16 loading " + folder.file("MachineInfo_AppID7.xml")));
        EXPECT_TRUE(e.description().contains("clsAppMachineInfo.Init"));
    }
    QFile::remove(folder.file("MachineInfo_AppID7.xml"));
    // The same object can be opened again after its failed Init; with the empty file gone, a new
    // one is made.
    damaged.Init(folder.path(), "7");
    EXPECT_EQ(damaged.appID(), "7");

    clsAppMachineInfo unopened;
    // Reading before Init raises an error, unlike a value that is merely absent.
    EXPECT_THROW(unopened.machineName(), rt::Error);
}
