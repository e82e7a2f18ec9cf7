// The recorder object: the test folder, the initial state, the traps on the command bars,
// and a whole recording.
#include "RecorderFixture.h"

#include "platform/forms/Form.h"
#include "platform/win/Windows.h"
#include "platform/word/Application.h"
#include "platform/word/StoryView.h"
#include "recorder/clsRecorderWrapper.h"
#include "recorder/journal/modWordCBT.h"

#include <QDir>
#include <QTest>

using namespace recorder;

namespace {

class RecorderObject : public RecorderFixture {
protected:
    void SetUp() override {
        RecorderFixture::SetUp();
        root = temp.file("Regressions");
        QDir().mkpath(root);
        QDir().mkpath(temp.file("app/Downloads"));
        temp.write("app/Downloads/1001.wav", "audio");
        temp.write("app/Logs/Dec17_0905.log", "trace\r\n");
        temp.write("app/Logs/Dec17_0905Summary.log", "summary\r\n");
        docWindow = win::CreateWindowEx(0, "_WwG", "Document1", 0, {}, 0, {});
        win::SetForegroundWindow(docWindow);

        formatting = bars.Add("Formatting");
        bold = formatting->Controls().Add(msoControlButton, "&Bold");
        noCaption = formatting->Controls().Add(msoControlButton, "");
        font = formatting->Controls().Add(msoControlComboBox, "Font");
        formatting->Controls().Add(msoControlButton, "Hidden")->Visible = false;
        formatting->Controls().Add(7, "Gauge");
        auto standard = bars.Add("Standard");
        standard->Controls().Add(msoControlButton, "Save");
        auto lower = bars.Add("Lower");
        lower->Name = "standard";  // the collection refuses a second name differing in case only
        lower->Controls().Add(msoControlButton, "Open");
        auto menu = bars.Add("Menu Bar");
        auto file = menu->Controls().Add(msoControlPopup, "&File");
        file->Controls().Add(msoControlButton, "New");
        auto sendTo = file->Controls().Add(msoControlPopup, "Send To");
        sendTo->Controls().Add(msoControlButton, "Mail Recipient");
        fax = sendTo->Controls().Add(msoControlButton, "Fax");
        auto context = bars.Add("Text", 5);
        cut = context->Controls().Add(msoControlButton, "Cu&t");
        bars.Add("Invisible")->Visible = false;
    }
    void TearDown() override {
        RecorderFixture::TearDown();
        modWordCBT::InitVariables();
        win::DestroyWindow(docWindow);
    }

    void startRecording(bool saveDownloads = false) {
        recorder.Init(root);
        ASSERT_EQ(recorder.sfnInitializeRegressionDirectory(root, "Test1", saveDownloads), "");
        ASSERT_EQ(recorder.efnStartRecording(0, temp.file("app"), docWindow, &bars, nullptr), 0);
        recorder.InformAboutNewDocument(docWindow, &bars, true);
    }
    // The recorded events as "type:procedure:message:text".
    QStringList recorded() const {
        QStringList out;
        const auto events = recorder.PlayBackEvents();
        for (qint32 i = 0; i < events->Count(); ++i) {
            const auto e = events->Item(i);
            out << QStringLiteral("%1:%2:%3:%4").arg(e->EventType).arg(e->ProcedureID).arg(e->message).arg(e->MacroCallString());
        }
        return out;
    }
    QString initialState() const { return QString::fromUtf8(temp.read("Regressions/Test1/InitialState.xml")); }

    QString root;
    win::HWND docWindow = 0;
    word::CommandBars bars;
    std::shared_ptr<word::CommandBar> formatting;
    word::ControlPtr bold, noCaption, font, fax, cut;
    clsRecorderWrapper recorder;
};

const QString kEnterDown = "1:0:256:", kEnterUp = "1:0:257:";

TEST_F(RecorderObject, AToolbarButtonIsReachedFromItsBar) {
    startRecording();
    bold->Execute();
    EXPECT_EQ(recorded(), (QStringList{"2:5:0:Formatting/&Bold", kEnterDown, kEnterUp}));
    EXPECT_EQ(recorder.PlayBackEvents()->Item(1)->ParamL, 7181);
}

TEST_F(RecorderObject, AMenuItemTwoLevelsDeepIsReachedByArrowsTabAndEnter) {
    startRecording();
    fax->Execute();
    EXPECT_EQ(recorded(), (QStringList{"2:5:0:Menu Bar/&File", kEnterDown, kEnterUp, "1:0:256:", "1:0:257:", "1:0:256:",
                                       "1:0:257:", "1:0:256:", "1:0:257:", kEnterDown, kEnterUp}));
    const auto events = recorder.PlayBackEvents();
    EXPECT_EQ(events->Item(3)->ParamH, 32848);  // one Down to "Send To"
    EXPECT_EQ(events->Item(5)->ParamH, 15);     // Tab into it
    EXPECT_EQ(events->Item(7)->ParamH, 32848);  // one Down to "Fax"
    EXPECT_EQ(events->Item(9)->ParamH, 28);
}

TEST_F(RecorderObject, AContextMenuItemFirstShowsThePopupAndACaptionlessControlIsNamedByIndex) {
    startRecording();
    cut->Execute();
    EXPECT_EQ(recorded().mid(0, 2), (QStringList{"2:6:0:Text", "2:5:0:Text/Cu&t"}));
    noCaption->Execute();
    EXPECT_EQ(recorded()[4], "2:5:0:Formatting/2");
}

TEST_F(RecorderObject, AComboGivesItsPathATabAndItsText) {
    startRecording();
    tick = 1500;
    font->SetText("Arial");
    ASSERT_EQ(recorded(), QStringList{"2:1:0:1/3\tArial"});
    EXPECT_EQ(recorder.PlayBackEvents()->Item(0)->TimeFromStart, 500);
}

TEST_F(RecorderObject, TheInitialStateListsDownloadsAndVisibleBars) {
    startRecording();
    const QString xml = initialState();
    EXPECT_TRUE(xml.contains("<Downloads>")) << xml.toStdString();
    EXPECT_TRUE(xml.contains("<FileName>1001.wav</FileName>"));
    EXPECT_FALSE(xml.contains("<CommandBarName>Standard</CommandBarName>"));
    EXPECT_TRUE(xml.contains("<CommandBarName>standard</CommandBarName>"));
    EXPECT_FALSE(xml.contains("Invisible"));
    EXPECT_FALSE(xml.contains("Hidden"));
    EXPECT_TRUE(xml.contains("<Name>&amp;Bold</Name>"));
    EXPECT_TRUE(xml.contains("<LeafControl/>") || xml.contains("<LeafControl></LeafControl>")) << xml.toStdString();
    EXPECT_TRUE(xml.contains("<Type>Combo</Type>"));
    EXPECT_LT(xml.indexOf("<Name>&amp;File</Name>"), xml.indexOf("<Name>Send To</Name>"));
    // Buttons of the visible bars other than "Standard": Bold, the caption-less one,
    // Open, New, Mail Recipient, Fax and Cut.
    EXPECT_EQ(recorder.ButtonTraps()->Count(), 7);
    EXPECT_EQ(recorder.ButtonTraps()->Item(7)->ID(), 7);
    EXPECT_EQ(recorder.ComboTraps()->Count(), 1);
    EXPECT_FALSE(QDir(root + "/Test1/Downloads").exists());
}

TEST_F(RecorderObject, ALaterDocumentRebuildsOnlyTheTraps) {
    startRecording();
    const QString before = initialState();
    const std::weak_ptr<clsButtonTraps> firstTraps = recorder.ButtonTraps();
    recorder.InformAboutNewDocument(docWindow, &bars, true);
    EXPECT_EQ(recorder.ButtonTraps(), firstTraps.lock());
    recorder.InformAboutNewDocument(docWindow, &bars, false);
    EXPECT_TRUE(firstTraps.expired());
    EXPECT_EQ(recorder.ButtonTraps()->Count(), 7);
    EXPECT_EQ(initialState(), before);
    bold->Execute();
    EXPECT_EQ(recorded().size(), 3);  // one trap per button still
}

TEST_F(RecorderObject, StoppingWritesTheScriptAndCopiesTheLogs) {
    startRecording(true);
    recorder.PlayBackEvents()->AddKeyStrokes(8, 1);
    recorder.StopRecording();
    EXPECT_TRUE(boxes().contains("Recorder successfully unhooked."));
    EXPECT_EQ(temp.read("Regressions/Test1/Script.txt").count('\n'), 2);
    EXPECT_TRUE(temp.read("Regressions/Test1/Script.txt.ini").contains("NumberOfEventRecords=2"));
    EXPECT_TRUE(QFile::exists(root + "/Test1/Dec17_0905.log"));
    EXPECT_TRUE(QFile::exists(root + "/Test1/Dec17_0905Summary.log"));
    EXPECT_EQ(temp.read("Regressions/Test1/Downloads/1001.wav"), "audio");
    EXPECT_FALSE(recorder.ButtonTraps());
    bold->Execute();  // no trap, no recording: nothing happens
}

TEST_F(RecorderObject, ARecorderThatGoesAwayEndsItsRecording) {
    auto other = std::make_unique<clsRecorderWrapper>();
    other->Init(root);
    ASSERT_EQ(other->sfnInitializeRegressionDirectory(root, "Test2"), "");
    ASSERT_EQ(other->efnStartRecording(0, temp.file("app"), docWindow, &bars, nullptr), 0);
    ASSERT_TRUE(modJournalRecorder::Recording());
    ASSERT_NE(journal::testing::installed(journal::WH_JOURNALRECORD), 0);
    other.reset();
    EXPECT_FALSE(modJournalRecorder::Recording());
    EXPECT_EQ(journal::testing::installed(journal::WH_JOURNALRECORD), 0);
    EXPECT_NO_THROW(bold->Execute());
}

TEST_F(RecorderObject, TheTestFolderAndItsReplacement) {
    recorder.Init(root);
    EXPECT_EQ(recorder.sfnInitializeRegressionDirectory(root, ""),
              "No regression test name has been specified.  The recorder will not be turned on.");
    ASSERT_EQ(recorder.sfnInitializeRegressionDirectory(root, "Test1"), "");
    temp.write("Regressions/Test1/Script.txt", "old");
    prompts.answer(prompt::answer::No);
    EXPECT_EQ(recorder.sfnInitializeRegressionDirectory(root, "Test1"),
              "You have chosen not to replace the Test1 regression script. If you want to make a  another regression "
              "script with a different name, please press the Script Recorder toolbar button.");
    EXPECT_EQ(temp.read("Regressions/Test1/Script.txt"), "old");
    EXPECT_EQ(prompts.shown().back().text, "A regression script named Test1 already exists.  Do you want to replace it?");
    prompts.answer(prompt::answer::Yes);
    EXPECT_EQ(recorder.sfnInitializeRegressionDirectory(root, "Test1"), "");
    EXPECT_FALSE(QFile::exists(root + "/Test1/Script.txt"));
    EXPECT_TRUE(QDir(root + "/Test1").exists());
}

TEST_F(RecorderObject, ATestNameIsOneFolderName) {
    QDir().mkpath(temp.file("victim"));
    temp.write("victim/keep.txt", "keep");
    recorder.Init(root);
    for (const QString name : {"..", ".", "../victim", "a\\b", "sub/dir"}) {
        const QString answer = recorder.sfnInitializeRegressionDirectory(root, name);
        EXPECT_TRUE(answer.contains("cannot be a regression test name")) << name.toStdString();
    }
    EXPECT_TRUE(prompts.shown().empty());
    EXPECT_EQ(temp.read("victim/keep.txt"), "keep");
    EXPECT_FALSE(QDir(root + "/sub").exists());
}

TEST_F(RecorderObject, AHookThatCannotBeInstalledGivesTwoBoxesAndMinusOne) {
    recorder.Init(root);
    ASSERT_EQ(recorder.sfnInitializeRegressionDirectory(root, "Test1"), "");
    journal::testing::failInstalls(5);
    EXPECT_EQ(recorder.efnStartRecording(0, temp.file("app"), docWindow, &bars, nullptr), -1);
    EXPECT_EQ(boxes(), (QStringList{"Error setting hook: 5", "Unable to initialize the script recorder hook. Return code = 5"}));
    EXPECT_EQ(prompts.shown()[1].title, "Quillon Recorder Warning");
    journal::testing::failInstalls(0);
    // A failure on the way is reported, and the answer says no recording runs.
    EXPECT_EQ(recorder.efnStartRecording(0, temp.file("app"), docWindow, nullptr, nullptr), -1);
    EXPECT_TRUE(boxes().last().contains("MacroRecorder.clsRecorderWrapper.StartRecording")) << boxes().last().toStdString();
    EXPECT_FALSE(modJournalRecorder::Recording());
}

TEST_F(RecorderObject, AMouseReleaseInTheDocumentAsksForTheSelection) {
    startRecording();
    auto subscription = recorder.MouseEvent.subscribe([](EventPtr& e) {
        e->RangeStart = 118;
        e->RangeEnd = 118;
    });
    journal::EVENTMSG m;
    m.message = 514;
    m.hwnd = docWindow;
    journal::testing::record(m);
    recorder.StopRecording();
    EXPECT_TRUE(temp.read("Regressions/Test1/Script.txt").startsWith("0,0,0,0,0,0,0,118,118,\"\",\"\"\r\n"));
}

TEST_F(RecorderObject, ClicksInTheWordProcessorsViewAreRecordedOnRelease) {
    word::Application app;
    const word::DocumentPtr doc = app.Documents().Add();
    word::StoryView* view = doc->ActiveWindow()->widget();
    view->show();
    recorder.Init(root);
    ASSERT_EQ(recorder.sfnInitializeRegressionDirectory(root, "Test1"), "");
    ASSERT_EQ(recorder.efnStartRecording(0, temp.file("app"), doc->ActiveWindow()->editWindow(), &app.CommandBars(), &app), 0);
    recorder.InformAboutNewDocument(doc->ActiveWindow()->editWindow(), &app.CommandBars(), true);
    auto subscription = recorder.MouseEvent.subscribe([&](EventPtr& e) {
        e->RangeStart = app.Selection().Range()->Start();
        e->RangeEnd = app.Selection().Range()->End();
    });
    QTest::mousePress(view->viewport(), Qt::LeftButton);
    EXPECT_EQ(recorder.PlayBackEvents()->Count(), 0);
    QTest::mouseRelease(view->viewport(), Qt::LeftButton);
    ASSERT_EQ(recorder.PlayBackEvents()->Count(), 1);
    EXPECT_EQ(recorder.PlayBackEvents()->Item(0)->EventType, 0);
    EXPECT_EQ(recorder.PlayBackEvents()->Item(0)->message, 0);
    QWidget elsewhere;
    elsewhere.show();
    QTest::mouseClick(&elsewhere, Qt::LeftButton);
    EXPECT_EQ(recorder.PlayBackEvents()->Count(), 1);
    EXPECT_TRUE(app.CommandBars().StatusBar.startsWith("Processing Command Bar: ")) << app.CommandBars().StatusBar.toStdString();
}

TEST_F(RecorderObject, LoggingGoesToTheTestFolderAndTheInitializingFormComesAndGoes) {
    recorder.Init(root);
    ASSERT_EQ(recorder.sfnInitializeRegressionDirectory(root, "Test1"), "");
    recorder.InitializeLogging(temp.file("app/Logs"), temp.file("app/Logs/Rec.log"), temp.file("app/Logs/RecSummary.log"), 2);
    EXPECT_EQ(recorder::context().appTrace().componentName.value_or(""), "MacroRecorder");
    recorder.ShowInitializing();
    ASSERT_EQ(forms::loadedForms(&recorder::context()).size(), 1u);
    EXPECT_EQ(forms::loadedForms(&recorder::context())[0]->windowTitle(), "QuillonRecorder");
    recorder.HideInitializing();
    EXPECT_TRUE(forms::loadedForms(&recorder::context()).empty());
    modJournalRecorder::lfnInitializeRecorder(nullptr, 0, {});  // logged through the errors log
    EXPECT_TRUE(temp.read("Regressions/Test1/ScriptComparison.log").contains("Unable to initialize m_objRecorderWrapper"));
}

// The word processor's CBT hook traces its window steps, one hook at a time.
class WordCbt : public RecorderObject, public CbtOwner {
protected:
    std::shared_ptr<clsPlayBackEvents> PlayBackEvents() const override { return events; }
    qint32 WordInstanceHandle() const override { return 0; }
    qint32 WordThreadID() const override { return 0; }
    std::shared_ptr<clsPlayBackEvents> events = std::make_shared<clsPlayBackEvents>();
};

TEST_F(WordCbt, InstallsOnceTracesAndUnhooksWithoutError) {
    EXPECT_EQ(modWordCBT::lfnInitializeWordCBTPlayBack(this).toInt(), 0);
    EXPECT_TRUE(modWordCBT::Hooked());
    EXPECT_EQ(modWordCBT::lfnInitializeWordCBTRecorder(this).toInt(), 0);
    const win::HWND window = win::CreateWindowEx(0, "Doc", "Report.doc", 0, {}, 0, {});
    win::DestroyWindow(window);
    EXPECT_TRUE(detailLog().contains("HCBT_DESTROYWND. WND: Report.doc")) << detailLog().toStdString();
    modWordCBT::UnhookWordCBTPlayBack();
    EXPECT_FALSE(modWordCBT::Hooked());
    EXPECT_NO_THROW(modWordCBT::UnhookWordCBTPlayBack());
    modWordCBT::UnhookWordCBTRecorder();
    EXPECT_EQ(modWordCBT::lfnInitializeWordCBTRecorder(nullptr).toInt(), -1);
    events.reset();
    EXPECT_EQ(modWordCBT::lfnInitializeWordCBTRecorder(this).toInt(), -1);
    EXPECT_TRUE(prompts.shown().empty());
}

}  // namespace
