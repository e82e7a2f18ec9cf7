// The addendum search form offscreen with scripted boxes, the timer clock by hand and a
// recording state object: the criteria and the query, the search, the checks before a
// download, the buttons and the status line.
#include "editor/addendum/frmAddendum.h"
#include "dialogarea/grid/clsFlexGrid.h"
#include "dialogarea/grid/clsXMLRows.h"
#include "editor/tests/EditorTestContext.h"
#include "platform/forms/DatePicker.h"
#include "platform/forms/Grid.h"
#include "platform/win/Timers.h"
#include "shared/editorutil/clsXMLDocument.h"
#include "shared/editorutil/modHelpFile.h"

#include <QApplication>
#include <QLabel>
#include <QTest>

namespace {

using namespace addendum;

struct Recorder : AddendumState, AddendumArea {
    void PostDictationSearch(const QString& p) override {
        calls << "search " + p;
        if (failPost) rt::raise(5, "queue closed");
    }
    void PostDownloadLinkDictation(const QString& id, const QString& version) override {
        calls << "download " + id + " " + version;
        if (failPost) rt::raise(5, "queue closed");
    }
    void ApplyDateFormat(QObject* picker, qint32 type) override {
        calls << QStringLiteral("ApplyDateFormat %1 %2").arg(picker->objectName()).arg(type);
    }
    win::HWND ContainerWindow() override { return 77; }
    std::unique_ptr<LinkPreview> NewLinkDocument() override { return nullptr; }
    void MarkLinkDocForCleanup(const QString&) override {}
    qint32 PendingReasonInterface() override { return 1; }
    void SetPendingReasonXMLFile(const QString&) override {}
    void PostLinkDictation(const QString&, const QString&, bool) override {}
    QStringList calls;
    bool failPost = false;
};

class AddendumFormTest : public editortest::EditorTest {
protected:
    AddendumFormTest() : form(recorder) { logToAppFolder(); }
    ~AddendumFormTest() override { form.ReleaseStateMain(); }
    QString search() {
        recorder.calls.clear();
        form.cmdNewSearch_Click();
        return recorder.calls.value(0);
    }
    bool inputEnabled(const char* name) const { return form.control(QString::fromLatin1(name)).widget()->isEnabled(); }
    QString status() const { return form.control("lblStatus").Text(); }
    // The result grid's thirteen columns, filled with the rows of the answer; the download
    // reads columns 1, 2, 3, 8 and 12.
    void results(const QString& items) {
        auto set = std::make_shared<grid::clsFlexGridCols>();
        grid::clsXMLRows rows;
        rows.setRowType(1);
        for (int c = 0; c <= 12; ++c) {
            auto col = std::make_shared<grid::clsFlexGridCol>();
            col->MaxDisplayChars = 10;
            col->Header = QStringLiteral("c%1").arg(c);
            set->Add(col, col->Header);
            if (c > 0) rows.AddColName(QStringLiteral("c%1").arg(c));
        }
        form.FlexGrid().Init(form.flexTranscriptions(), set, false);
        rowsDoc.LoadXMLFromMemory("<InfoResponse>" + items + "</InfoResponse>");
        rows.Init(rowsDoc, "InfoResponse/WorkQueueItem");
        form.FlexGrid().Populate(rows, nullptr);
        form.setInitialized(true);
    }
    void resultRow(const QString& linkStatus, const QString& workStatus, const QString& dateSigned) {
        QString item = "<WorkQueueItem>";
        const QStringList values = {linkStatus, "4711", workStatus, "", "", "", "", dateSigned, "", "", "", "2"};
        for (int c = 1; c <= 12; ++c) item += QStringLiteral("<c%1>%2</c%1>").arg(c).arg(values[c - 1]);
        results(item + "</WorkQueueItem>");
        form.flexTranscriptions().setRow(1);
    }
    // The first search posted, its answer not yet come.
    void searched() {
        form.setMedicalRecordNumber("M1");
        form.Init(recorder);
        form.StopStatusLoop();
        form.EnableInput();
        recorder.calls.clear();
    }

    Recorder recorder;
    win::TimerOverride timers;
    frmAddendum form;
    clsXMLDocument rowsDoc;
};

TEST_F(AddendumFormTest, LoadLeavesThePickersUncheckedAndFormatsThem) {
    EXPECT_EQ(form.Action(), laNone);
    EXPECT_FALSE(form.datePicker("dtpVisitStart").Value());
    EXPECT_FALSE(form.datePicker("dtpVisitEnd").Value());
    EXPECT_EQ(recorder.calls, (QStringList{"ApplyDateFormat dtpVisitEnd 5", "ApplyDateFormat dtpVisitStart 5"}));
    EXPECT_EQ(status(), QString());
}

// The criteria's labels show their captions as a label does: the "&" marks the key, which
// takes the focus to the box beside the label, and is not drawn.
TEST_F(AddendumFormTest, TheLabelsKeysGoToTheirBoxesAndTheirMarksAreNotShown) {
    form.show();
    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    const struct {
        const char* label;
        Qt::Key key;
        const char* box;
        const char* shown;
    } cases[] = {
        {"lblSpeaker", Qt::Key_A, "txtSpeaker", "Speaker's Last Name:"},
        {"lblSpeakerCode", Qt::Key_K, "txtSpeakerCode", "Speaker Code:"},
        {"lblMRN", Qt::Key_M, "txtMRN", "MRN:"},
        {"lblVisitCode", Qt::Key_I, "txtVisitCode", "Visit Code:"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        auto* label = form.control(c.label).as<QLabel>();
        QLabel plain(QString::fromLatin1(c.shown));
        plain.setFont(label->font());
        EXPECT_EQ(label->sizeHint(), plain.sizeHint()) << "the caption is drawn without its mark";
        form.control("txtPatientName").widget()->setFocus();
        QTest::keyClick(QApplication::focusWidget(), c.key, Qt::AltModifier);
        EXPECT_EQ(QApplication::focusWidget(), form.control(c.box).widget());
    }
    form.hide();
}

TEST_F(AddendumFormTest, UnknownEmptiesTheMRNAndNoMRNMeansNoSearch) {
    form.setMedicalRecordNumber("Unknown");
    EXPECT_EQ(form.control("txtMRN").Text(), QString());
    form.setSpeaker("Smith");
    form.Init(recorder);
    EXPECT_EQ(boxTexts(), QStringList{"A search cannot be performed without at least an MRN specified"});
    EXPECT_FALSE(recorder.calls.join(",").contains("search"));
    EXPECT_TRUE(inputEnabled("cmdNewSearch"));
    form.setMedicalRecordNumber("unknown");
    EXPECT_EQ(form.control("txtMRN").Text(), "unknown");
}

TEST_F(AddendumFormTest, TheQueryTakesTheCriteriaInOrder) {
    form.Init(recorder);
    const struct {
        const char* speaker;
        const char* speakerCode;
        const char* patient;
        const char* visit;
        const char* expected;
    } cases[] = {
        {"Smith, John", "", "", "", "&linkStatus=Y&medicalRecordNumber=M1&speakerLastName=Smith"},
        {",John", "", "", "", "&linkStatus=Y&medicalRecordNumber=M1"},
        {"Smith", "SC9", "", "", "&linkStatus=Y&medicalRecordNumber=M1&speakerCode=SC9"},
        {"", "", "Doe, Jane", "", "&linkStatus=Y&medicalRecordNumber=M1&patientLastName=Doe%2C%20Jane"},
        {"", "", "a&b", "v=1", "&linkStatus=Y&medicalRecordNumber=M1&patientLastName=a%26b&visitCode=v%3D1"},
        {"  ", "", "", "", "&linkStatus=Y&medicalRecordNumber=M1&speakerLastName=%20%20"},
    };
    form.setMedicalRecordNumber("M1");
    for (const auto& c : cases) {
        form.setSpeaker(c.speaker);
        form.setSpeakerCode(c.speakerCode);
        form.setPatientName(c.patient);
        form.setVisitCode(c.visit);
        EXPECT_EQ(form.ConstructSearchString(), QString::fromLatin1(c.expected)) << c.speaker << c.patient;
    }

    form.setSpeaker("");
    form.setPatientName("");
    form.setVisitCode("");
    form.setVisitStart(QDateTime(QDate(2009, 3, 7), QTime(0, 0)));
    EXPECT_EQ(form.ConstructSearchString(),
              "&linkStatus=Y&medicalRecordNumber=M1&fromMM=3&fromDD=7&fromYYYY=2009");

    form.setSpeakerCode("SC9");
    form.setVisitEnd(QDateTime(QDate(2010, 12, 25), QTime(0, 0)));
    form.setPatientName("Doe");
    form.setVisitCode("V7");
    EXPECT_EQ(form.ConstructSearchString(),
              "&linkStatus=Y&medicalRecordNumber=M1&speakerCode=SC9&fromMM=3&fromDD=7&fromYYYY=2009"
              "&toMM=12&toDD=25&toYYYY=2010&patientLastName=Doe&visitCode=V7");
    form.setMedicalRecordNumber("");
    EXPECT_EQ(form.ConstructSearchString(), "&linkStatus=Y");
}

TEST_F(AddendumFormTest, ASearchIsBusyWithMovingDotsUntilTheAnswer) {
    form.setMedicalRecordNumber("M1");
    form.Init(recorder);
    EXPECT_EQ(recorder.calls.last(), "search &linkStatus=Y&medicalRecordNumber=M1");
    for (const char* name : {"cmdNewSearch", "cmdOK", "cmdCancel", "cmdHelp", "txtMRN", "txtPatientName", "txtSpeaker",
                             "txtVisitCode", "dtpVisitEnd", "dtpVisitStart", "txtSpeakerCode"})
        EXPECT_FALSE(inputEnabled(name)) << name;
    EXPECT_TRUE(form.flexTranscriptions().isEnabled());
    EXPECT_EQ(status(), QString());
    QStringList seen;
    for (int tick = 0; tick < 5; ++tick) {
        timers.advance(250);
        seen << status();
    }
    EXPECT_EQ(seen, (QStringList{"Searching For Dictations", "Searching For Dictations .", "Searching For Dictations ..",
                                 "Searching For Dictations ...", "Searching For Dictations"}));
    form.StopStatusLoop();
    timers.advance(1000);
    EXPECT_EQ(status(), QString());
}

TEST_F(AddendumFormTest, AFailedPostStopsTheStatusLineAndEnablesTheInput) {
    form.setMedicalRecordNumber("M1");
    recorder.failPost = true;
    form.Init(recorder);
    EXPECT_TRUE(inputEnabled("cmdNewSearch"));
    EXPECT_TRUE(inputEnabled("txtMRN"));
    timers.advance(1000);
    EXPECT_EQ(status(), QString());
    ASSERT_EQ(prompts.shown().size(), 1u);
    EXPECT_TRUE(prompts.shown()[0].text.contains("queue closed"));
}

TEST_F(AddendumFormTest, ViewDocumentWaitsForResultsAndRows) {
    form.cmdOK_Click();
    EXPECT_TRUE(prompts.shown().empty());
    results(QString());
    form.cmdOK_Click();
    EXPECT_EQ(boxTexts(), QStringList{"There are no dictations available to link to."});
}

TEST_F(AddendumFormTest, TheLinkStatusDecidesWhetherTheDictationIsDownloaded) {
    const QString notYet = "The selected dictation has not been transcribed yet.  It cannot be linked to the current dictation.";
    const QString notAvailable =
        "The selected dictation is not currently available to be viewed.  It cannot be linked to the current dictation.";
    const QString question = "This dictation cannot be linked to the current dictation.  Do you want to view it anyway?";
    const struct {
        const char* linkStatus;
        const char* workStatus;
        qint32 answer;
        QString box;
        bool downloaded;
    } cases[] = {
        {"1", "Ready for Editing", 0, notYet, false},
        {"1", "ready FOR review", 0, notYet, false},
        {"1", "Checked out", 0, notAvailable, false},
        {"1", "Pending", prompt::answer::No, question, false},
        {"1", "Pending QA", prompt::answer::Yes, question, true},
        {"0", "Ready for Editing", 0, QString(), true},
        {"2", "Anything", prompt::answer::No, question, false},
        {"2", "Anything", prompt::answer::Yes, question, true},
    };
    searched();
    for (const auto& c : cases) {
        prompts.clear();
        recorder.calls.clear();
        resultRow(c.linkStatus, c.workStatus, "");
        if (c.answer) prompts.answer(c.answer);
        form.cmdOK_Click();
        EXPECT_EQ(boxTexts(), c.box.isEmpty() ? QStringList() : QStringList{c.box}) << c.linkStatus << c.workStatus;
        EXPECT_EQ(recorder.calls, c.downloaded ? QStringList{"download 4711 2"} : QStringList()) << c.linkStatus << c.workStatus;
        EXPECT_EQ(inputEnabled("cmdOK"), !c.downloaded);
        form.EnableInput();
        form.StopStatusLoop();
    }
    EXPECT_EQ(form.SelectedDictationID(), "4711");
    EXPECT_EQ(form.DocumentVersion(), "2");
    EXPECT_FALSE(form.Signed());
    resultRow("0", "", "03/07/2009");
    form.cmdOK_Click();
    EXPECT_TRUE(form.Signed());
    timers.advance(250);
    EXPECT_EQ(status(), "Downloading Dictation 4711");
}

TEST_F(AddendumFormTest, ALinkStatusThatIsNoNumberIsReported) {
    searched();
    resultRow("x1", "", "");
    form.cmdOK_Click();
    ASSERT_EQ(prompts.shown().size(), 1u);
    EXPECT_TRUE(recorder.calls.join(",").indexOf("download") < 0);
}

TEST_F(AddendumFormTest, HelpAndCancel) {
    writeApp("Help/QuillonMT.chm", "help");
    modHelpFile::SetDefaultHelpFile(appFile("Help/QuillonMT.chm"));
    modHelpFile::RecordingHelpViewer viewer;
    modHelpFile::HelpViewerOverride help(viewer);
    form.cmdHelp_Click();
    ASSERT_EQ(viewer.requests().size(), 1u);
    EXPECT_EQ(viewer.requests()[0].context, 5);
    EXPECT_EQ(viewer.requests()[0].owner, 77u);
    form.show();
    form.cmdCancel_Click();
    EXPECT_TRUE(form.isHidden());
    EXPECT_EQ(form.Action(), laNone);
}

}  // namespace
