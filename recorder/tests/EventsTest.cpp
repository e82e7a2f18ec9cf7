// The event list and its script and variables files.
#include "RecorderFixture.h"

#include "platform/win/IniFiles.h"
#include "recorder/events/clsPlayBackEvents.h"

using recorder::clsPlayBackEvents;

namespace {

class Events : public RecorderFixture {
protected:
    QString script() const { return temp.file("Script.txt"); }
};

TEST_F(Events, RecordsOfAKeyDownAndAMouseEventAreTheFixedLines) {
    clsPlayBackEvents list;
    auto key = list.Add();
    key->EventType = 1;
    key->TimeFromStart = 1523;
    key->message = 256;
    key->hWnd = 66238;
    key->ParamL = 7745;
    key->ParamH = 30;
    auto mouse = list.Add();
    mouse->TimeFromStart = 2034;
    mouse->RangeStart = 118;
    mouse->RangeEnd = 118;
    list.setScriptFileName(script());
    list.setRecordingStartTime(4000000000.0);
    list.FlushAll();
    EXPECT_EQ(temp.read("Script.txt"), "1,0,1523,256,66238,7745,30,0,0,\"\",\"\"\r\n0,0,2034,0,0,0,0,118,118,\"\",\"\"\r\n");
    const QByteArray ini = temp.read("Script.txt.ini");
    EXPECT_TRUE(ini.startsWith("[Script Variables]")) << ini.toStdString();
    EXPECT_LT(ini.indexOf("RecordingStarted=4000000000"), ini.indexOf("NumberOfEventRecords=2"));
}

TEST_F(Events, TextsWithCommasAndQuotesAndALargeStartReadBackUnchanged) {
    {
        clsPlayBackEvents list;
        auto e = list.Add();
        e->EventType = 2;
        e->ProcedureID = 1;
        e->setMacroCallString("1/2/3\tsize, \"big\" one");
        e->setForeGroundWindow("Doc, one - Norvane Quillon");
        list.setScriptFileName(script());
        list.setRecordingStartTime(4294967295.0);
        list.FlushAll();
    }
    clsPlayBackEvents back;
    back.RetrieveScript(script());
    EXPECT_EQ(back.RecordingStartTime(), 4294967295.0);
    ASSERT_EQ(back.RecordsRead(), 1);
    auto e = back.NextEvent();
    ASSERT_TRUE(e);
    EXPECT_EQ(e->MacroCallString(), "1/2/3\tsize, \"big\" one");
    EXPECT_EQ(e->ForeGroundWindow(), "Doc, one - Norvane Quillon");
    EXPECT_EQ(e->ProcedureID, 1);
    EXPECT_FALSE(back.NextEvent());
    EXPECT_EQ(back.ScriptFileName(), "");
}

TEST_F(Events, TheArrayGrowsInStepsOf300) {
    clsPlayBackEvents list;
    list.Add()->ParamL = 42;
    EXPECT_EQ(list.Slots(), 301);
    for (int i = 1; i < 300; ++i) list.Add();
    EXPECT_EQ(list.Slots(), 301);
    list.Add();
    EXPECT_EQ(list.Slots(), 601);
    EXPECT_EQ(list.Item(0)->ParamL, 42);
    EXPECT_EQ(list.Count(), 301);
}

TEST_F(Events, AnEmptyRecordingWritesNothingAndLoadsNothing) {
    clsPlayBackEvents list;
    list.setScriptFileName(script());
    list.FlushAll();
    ASSERT_TRUE(QFile::exists(script())) << "an empty script is still written";
    EXPECT_EQ(temp.read("Script.txt"), "");
    clsPlayBackEvents back;
    back.RetrieveScript(script());
    EXPECT_FALSE(back.NextEvent());
}

TEST_F(Events, AnEmptyCountShowsTheBoxAndAMissingOneFails) {
    temp.write("Script.txt", "1,0,5,256,0,7745,30,0,0,\"\",\"\"\r\n");
    temp.write("Script.txt.ini", "[Script Variables]\r\nRecordingStarted=12\r\nNumberOfEventRecords=\r\n");
    clsPlayBackEvents list;
    list.RetrieveScript(script());
    ASSERT_EQ(boxes().size(), 1);
    EXPECT_TRUE(boxes()[0].startsWith("Quillon error number: -2147220504")) << boxes()[0].toStdString();
    EXPECT_EQ(prompts.shown()[0].title, "Quillon Error");
    EXPECT_FALSE(list.NextEvent());

    temp.write("Script.txt.ini", "[Script Variables]\r\nRecordingStarted=12\r\n");
    try {
        list.RetrieveScript(script());
        FAIL() << "a missing count loads";
    } catch (const rt::Error& e) {
        EXPECT_EQ(e.number(), rt::err::TypeMismatch);
        EXPECT_TRUE(e.description().contains("Originally raised at line ")) << e.description().toStdString();
        EXPECT_TRUE(e.description().contains("MacroRecorder.clsPlayBackEvents.RetrieveScriptINI")) << e.description().toStdString();
    }
}

TEST_F(Events, ACountAboveTheRecordsKeepsOnlyWhatWasRead) {
    temp.write("Script.txt", "1,0,5,256,0,7745,30,0,0,\"\",\"\"\r\n1,0,9,257,0,7745,30,0,0,\"\",\"\"\r\n");
    temp.write("Script.txt.ini", "[Script Variables]\r\nRecordingStarted=12\r\nNumberOfEventRecords=2000000000\r\n");
    clsPlayBackEvents list;
    EXPECT_THROW(list.RetrieveScript(script()), rt::Error);
    EXPECT_EQ(list.RecordsRead(), 2);
    EXPECT_TRUE(list.NextEvent());
    EXPECT_TRUE(list.NextEvent());
    EXPECT_FALSE(list.NextEvent());
}

TEST_F(Events, DescriptionsNameTheMessageAndTheKey) {
    clsPlayBackEvents list;
    EXPECT_EQ(list.CurrentEventDescription(), "UNKNOWN");
    list.Add();
    EXPECT_EQ(list.CurrentEventDescription(), "UNIDENTIFIED MOUSE MSG (0)");
    auto a = list.Add();
    a->EventType = 1;
    a->message = 256;
    a->ParamH = 30;
    EXPECT_EQ(list.CurrentEventDescription(), "WM_KEYDOWN A");
    auto right = list.Add();
    right->EventType = 1;
    right->message = 256;
    right->ParamH = 32845;
    EXPECT_EQ(list.CurrentEventDescription(), "WM_KEYDOWN");
    EXPECT_TRUE(detailLog().contains("Unexpected value in ParamH: 32845"));
    auto procedure = list.Add();
    procedure->EventType = 2;
    procedure->ProcedureID = 5;
    EXPECT_EQ(list.CurrentEventDescription(), "PROCEDURE 5");
}

TEST_F(Events, TheKeyNameTable) {
    clsPlayBackEvents list;
    const QStringList& names = list.KeyNames();
    ASSERT_EQ(names.size(), 256);
    EXPECT_EQ(names[0], "");
    EXPECT_EQ(names[0x1E], "A");
    EXPECT_EQ(names[0xCD], "RIGHT");
    EXPECT_EQ(names[84], "x'54'");
    EXPECT_EQ(names[255], "x'ff'");
    EXPECT_EQ(std::count_if(names.begin(), names.end(), [](const QString& n) { return n.startsWith("x'"); }), 141);
}

}  // namespace
