// The addendum search's answer in the result grid: the columns and rows, the grey rows that
// cannot be linked, the dictation being edited left out, the error answers and the keys.
#include "editor/addendum/frmAddendum.h"
#include "dialogarea/grid/clsFlexGrid.h"
#include "editor/tests/EditorTestContext.h"
#include "platform/forms/Grid.h"
#include "platform/win/Timers.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>

namespace {

using namespace addendum;

struct Recorder : AddendumState, AddendumArea {
    void PostDictationSearch(const QString& p) override { calls << "search " + p; }
    void PostDownloadLinkDictation(const QString& id, const QString& version) override { calls << "download " + id + " " + version; }
    void ApplyDateFormat(QObject*, qint32) override {}
    win::HWND ContainerWindow() override { return 0; }
    std::unique_ptr<LinkPreview> NewLinkDocument() override { return nullptr; }
    void MarkLinkDocForCleanup(const QString&) override {}
    qint32 PendingReasonInterface() override { return 1; }
    void SetPendingReasonXMLFile(const QString&) override {}
    void PostLinkDictation(const QString&, const QString&, bool) override {}
    QStringList calls;
};

QString item(const QString& id, const QString& linkStatus, const QString& extra = {}) {
    return "<WorkQueueItem><linkStatus>" + linkStatus + "</linkStatus><utteranceID>" + id + "</utteranceID>" +
           "<queueStatus>Signed</queueStatus><visitCode>V" + id + "</visitCode><version>1</version>" + extra +
           "</WorkQueueItem>";
}

class AddendumResultsTest : public editortest::EditorTest {
protected:
    AddendumResultsTest() : form(recorder) {
        logToAppFolder();
        form.setUtteranceID("500");
        form.setMedicalRecordNumber("M1");
        form.Init(recorder);
        recorder.calls.clear();
    }
    ~AddendumResultsTest() override { form.ReleaseStateMain(); }
    void answer(const QString& items) { recorder.DictationSearchResults.fire("<InfoResponse>" + items + "</InfoResponse>", false); }
    QStringList column(qint32 col) {
        QStringList out;
        for (qint32 r = 1; r < grid().Rows(); ++r) out << form.FlexGrid().GridCellValue(r, col);
        return out;
    }
    qint64 rowColor(qint32 row) {
        grid().setRow(row);
        grid().setCol(2);
        return grid().CellBackColor();
    }
    void ctrlKey(qint32 code, qint32 shift = 2) { emit form.KeyDown(code, shift); }
    forms::Grid& grid() { return form.flexTranscriptions(); }
    QString status() const { return form.control("lblStatus").Text(); }

    Recorder recorder;
    win::TimerOverride timers;
    frmAddendum form;
};

TEST_F(AddendumResultsTest, AnAnswerWithoutRowsLeavesTheHeaderAndSaysSo) {
    for (const QString& items : {QString(), item("500", "0")}) {
        form.setInitialized(false);
        answer(items);
        EXPECT_EQ(grid().Rows(), grid().FixedRows());
        EXPECT_EQ(status(), "No Matching Dictations Found");
        EXPECT_TRUE(form.control("cmdNewSearch").widget()->isEnabled());
        EXPECT_TRUE(form.Initialized());
    }
    EXPECT_EQ(form.FlexGrid().GridCellValue(0, 2, true), "Dictation ID");
    EXPECT_TRUE(form.FlexGrid().GridCellValue(0, 2).startsWith("1."));
    EXPECT_TRUE(form.FlexGrid().GridCellValue(0, 11).startsWith("10."));
}

TEST_F(AddendumResultsTest, OwnRowsGoAndTheOthersKeepOrderAndColour) {
    answer(item("30", "1") + item("500", "0") + item("10", "0") + item("20", "2") + item("500", "3") + item("40", "3") +
           item("50", "4") + item("60", "5"));
    EXPECT_EQ(column(2), (QStringList{"30", "10", "20", "40", "50", "60"}));
    const qint64 grey = 225 + 225 * 256 + 225 * 65536;
    EXPECT_EQ(rowColor(1), grey);
    EXPECT_EQ(rowColor(2), 0x80000005);
    for (qint32 row : {3, 4, 5}) EXPECT_EQ(rowColor(row), grey) << row;
    EXPECT_NE(rowColor(6), grey);
    EXPECT_EQ(status(), QString());
}

TEST_F(AddendumResultsTest, NullAndMissingFieldsShowEmpty) {
    answer(item("10", "0", "<workType>null</workType>"));
    EXPECT_EQ(form.FlexGrid().GridCellValue(1, 9), QString());
    EXPECT_EQ(form.FlexGrid().GridCellValue(1, 8), QString());
    EXPECT_EQ(form.FlexGrid().GridCellValue(1, 11), "V10");
}

TEST_F(AddendumResultsTest, ErrorAnswersKeepTheGrid) {
    answer(item("10", "0"));
    recorder.DictationSearchResults.fire("com.Norvane.Error: Invalid search criteria: MRN:  is required  ", true);
    EXPECT_EQ(boxTexts(), QStringList{"is required"});
    prompts.clear();
    recorder.DictationSearchResults.fire("Server busy", true);
    ASSERT_EQ(prompts.shown().size(), 1u);
    EXPECT_TRUE(prompts.shown()[0].text.contains("Server busy"));
    EXPECT_EQ(column(2), QStringList{"10"});

    prompts.clear();
    form.setInitialized(false);
    answer(item("10", ""));
    EXPECT_EQ(prompts.shown().size(), 1u);
    EXPECT_TRUE(form.Initialized());
}

TEST_F(AddendumResultsTest, CtrlDigitsSortByTheShownColumns) {
    answer(item("20", "0") + item("10", "0") + item("30", "0"));
    ctrlKey(49);
    EXPECT_EQ(column(2), (QStringList{"10", "20", "30"}));
    ctrlKey(49);
    EXPECT_EQ(column(2), (QStringList{"30", "20", "10"}));
    ctrlKey(49, 3);
    ctrlKey(49, 6);
    EXPECT_EQ(column(2), (QStringList{"30", "20", "10"}));
    ctrlKey(96);
    EXPECT_EQ(column(11), (QStringList{"V10", "V20", "V30"}));
}

TEST_F(AddendumResultsTest, EnterSearchesInTheBoxesAndViewsInTheGrid) {
    answer(item("10", "0"));
    form.show();
    QApplication::setActiveWindow(&form);
    form.control("txtMRN").widget()->setFocus();
    QTest::keyClick(form.control("txtMRN").widget(), Qt::Key_Return);
    EXPECT_EQ(recorder.calls, QStringList{"search &linkStatus=Y&medicalRecordNumber=M1"});

    answer(item("10", "0"));
    recorder.calls.clear();
    grid().setRow(1);
    qint32 enter = 13;
    emit grid().KeyPress(enter);
    EXPECT_EQ(recorder.calls, QStringList{"download 10 1"});
}

}  // namespace
namespace {

// The narrow columns wrap between words: a header or a name reads whole on its lines.
TEST_F(AddendumResultsTest, TheNarrowColumnsBreakNoWord) {
    answer(item("30", "1", "<patientName>Quinlan, Rose</patientName><speakerName>Dr. Abernathy, Caroline</speakerName>"));
    for (qint32 row : {0, 1})
        for (qint32 c = 2; c < grid().Cols(); ++c) {
            if (grid().ColWidth(c) == 0) continue;
            const QString stored = form.FlexGrid().GridCellValue(row, c);
            EXPECT_EQ(grid().TextMatrix(row, c).simplified(), stored.simplified()) << row << " " << c;
        }
    EXPECT_EQ(form.FlexGrid().GridCellValue(1, 5), "Quinlan, Rose");
}

}  // namespace
