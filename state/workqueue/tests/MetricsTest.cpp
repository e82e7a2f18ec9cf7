// The transcription metrics: the date range, request 210 on the development servlet, the
// loading of its reply, the calculated rows, the print arrays and the report's end.
#include "tests/support/CaptionCheck.h"

#include <QCoreApplication>
#include <QHeaderView>
#include "WorkQueueFixture.h"
#include "shared/editorutil/tests/RecordingShell.h"

#include "devserver/Faults.h"
#include "platform/forms/DatePicker.h"
#include "platform/forms/ListView.h"
#include "platform/forms/MenuBar.h"
#include "platform/forms/RichTextBox.h"
#include "platform/runtime/Clock.h"
#include "shared/editorutil/modHelpFile.h"
#include "shared/editorutil/modShellExecute.h"
#include "shared/trace/Context.h"
#include "state/workqueue/TranscriptionMetricsHost.h"
#include "state/workqueue/frmTransMetricDates.h"
#include "state/workqueue/frmTranscriptionMetrics.h"
#include "state/core/tests/WorkInMode.h"

#include <QAction>
#include <QDir>
#include <QLabel>

namespace QNMTState::testing {

namespace {

// Follows the transcription metrics from the date dialog to the printed report. Full round trips
// go through the host's dialog and window or the state object: a canned answer or a fault is set
// up for request 210, the posted request is pointed at the development servlet, and the transfers
// run until the window shows the outcome. The other tests ready a window themselves and pass it
// reply text through LoadListView. The fixture records the completion and print events, so the
// tests can check how a report ended and what was handed over for printing.
struct Upload {
    QString id, type, end, lines, duration;  // a null lines leaves lineCount out
};

// Builds the servlet's reply with extra placed before the upload rows. A null line count leaves
// its element out, while an empty duration still writes an empty element. The texts are not
// escaped, so they must not contain XML's special characters.
QByteArray reply(const QList<Upload>& uploads, const QByteArray& extra = {}) {
    QByteArray xml = "<?xml version=\"1.0\"?><InfoResponse>" + extra;
    for (const Upload& u : uploads) {
        xml += "<Row><utteranceID>" + u.id.toUtf8() + "</utteranceID><Type>" + u.type.toUtf8() + "</Type><transcriptionEnd>" +
               u.end.toUtf8() + "</transcriptionEnd>";
        if (!u.lines.isNull()) xml += "<lineCount>" + u.lines.toUtf8() + "</lineCount>";
        xml += "<transcriptionDuration>" + u.duration.toUtf8() + "</transcriptionDuration></Row>";
    }
    return xml + "</InfoResponse>";
}

// The two assessment dates differ in form: the first is shown as 2026-12-01, while 20261201 leaves
// its cell empty.
const QByteArray kFeatures =
    "<StartUpMessage><message>Nice work</message><messageURL>https://example.org/far</messageURL></StartUpMessage>"
    "<FARStatistics><feature>Auto text</feature><assessmentValue>12 uses</assessmentValue>"
    "<isFeatureUsedOptimally>Y</isFeatureUsedOptimally><comment>Keep going</comment>"
    "<assessmentDate>2026-12-01 10:20:30</assessmentDate></FARStatistics>"
    "<FARStatistics><feature>Macros</feature><assessmentValue>none</assessmentValue>"
    "<isFeatureUsedOptimally>N</isFeatureUsedOptimally><comment>Try them</comment>"
    "<assessmentDate>20261201</assessmentDate></FARStatistics>";

// Each row's own text and cells, tab-separated.
QStringList rowsOf(forms::ListView& list) {
    QStringList rows;
    // The hidden seconds column counts too, so a row of uploads has six cells. The loop starts at
    // 1 because the first cell is the item's own text.
    const qint32 columns = list.columnHeaders().Count();
    for (const auto& item : list.listItems()) {
        QStringList cells{item->Text()};
        for (qint32 c = 1; c < columns; ++c) cells << item->SubItems(c);
        rows << cells.join(QLatin1Char('\t'));
    }
    return rows;
}

using editorutiltest::RecordingShell;

class Metrics : public WorkQueue {
protected:
    void SetUp() override {
        startSession();
        // The flag is false when the window's Exit ends the report and true when the date dialog
        // is cancelled or unloaded.
        sinks.push_back(state->TransMetricsComplete.subscribe([this](bool& cancelled) { completions << cancelled; }));
        sinks.push_back(state->PrintTranscriptionMetrics.subscribe(
            [this](QString& title, QStringList& uh, QStringList& uv, QStringList& mh, QStringList& mv, QStringList& hh,
                   QStringList& hv) { prints.push_back({title, uh, uv, mh, mv, hh, hv}); }));
    }
    // Ends the subscriptions right after the test's body. A handler may refer to a local variable
    // of that body, so no event may reach it from then on.
    void TearDown() override { sinks.clear(); }
    void answerWith(const QByteArray& xml) {
        QDir().mkpath(serverData.file(QStringLiteral("answers")));
        // The file is named after the request number it answers, and must be written before the
        // transfers run.
        serverData.write(QStringLiteral("answers/210.xml"), xml);
    }
    TranscriptionMetricsHost& metrics() const { return host->Metrics(); }
    // The location lookup of these sessions names the servlet without pointing the
    // high-priority connection at it, as a real lookup would: the posted request's is.
    void pointRequestsAtServlet() {
        // Reaches only the requests queued at this moment, so it has to be called again after each
        // new request.
        for (const auto& request : state->Server(DBRQUEUE::qHighPriority)->DatabaseRequests()->NewEnum())
            request->ConnectionInfo()->SetCurrentDatabaseURL(server->servletUrl());
    }
    // A window of its own, readied as the state object readies it.
    std::unique_ptr<frmTranscriptionMetrics> readiedWindow() {
        auto window = std::make_unique<frmTranscriptionMetrics>(*state);
        window->Form_Load();
        window->show();
        // Init leaves the window waiting for a reply: the retrieving notice shows and Refresh is
        // disabled until something is loaded.
        window->Init(QStringLiteral("12/01/2026"), QStringLiteral("12/18/2026"), QStringLiteral("inst"),
                     QStringLiteral("https://servlet.example"));
        return window;
    }
    QStringList shownTexts() const {
        QStringList texts;
        for (const auto& box : prompts.shown()) texts << box.text;
        return texts;
    }
    // isVisibleTo tells whether the notice would show if the window did, so the answer does not
    // depend on the window itself being visible.
    bool waitingForReply(const frmTranscriptionMetrics& window) const { return window.lblRetrievingMetrics.widget()->isVisibleTo(&window); }

    // Filled by position from the print event's arguments, so the members have to keep the event's
    // order.
    struct Print {
        QString title;
        QStringList uploadsHeaders, uploadsValues, metricsHeaders, metricsValues, historyHeaders, historyValues;
    };
    QList<bool> completions;
    std::vector<Print> prints;
    std::vector<com::Subscription> sinks;
};

}  // namespace

TEST_F(Metrics, TheDateRangeAsksTheServletAndItsReplyFillsTheWindow) {
    // The uploads are out of date order, and their types differ in case from what is shown. 3725
    // seconds is 1 h 2 min 5 s, shown as 01:02:05; 360000 is 100 hours, shown as 100:00:00; "soon"
    // is no number and gives an empty time and 0 seconds.
    answerWith(reply({{"101", "EDITED", "12/02/2026 09:00:00", "60", "3725"},
                      {"102", "standard", "12/03/2026 09:00:00", "40", "360000"},
                      {"103", "Review", "12/01/2026 09:00:00", "10", "soon"}},
                     kFeatures));
    QList<qint32> foreground;
    sinks.push_back(state->SetThisWindowForeground.subscribe([&](qint32& hWnd) { foreground << hWnd; }));
    ASSERT_NE(metrics().ShowTranscriptionMetricsDates(), 0);
    frmTransMetricDates& dates = *metrics().DateDialog();
    EXPECT_TRUE(dates.isVisible());
    dates.dtStartDate.as<forms::DatePicker>()->setValue(QDateTime(QDate(2026, 12, 1), QTime(0, 0)));
    dates.dtEndDate.as<forms::DatePicker>()->setValue(QDateTime(QDate(2026, 12, 18), QTime(0, 0)));
    // The dialog gives the date without leading zeros; the request below carries the same date as
    // 12/01/2026.
    EXPECT_EQ(dates.StartDate(), QStringLiteral("12/1/2026"));
    dates.cmdOK_Click();
    EXPECT_TRUE(dates.isHidden());
    ASSERT_NE(metrics().Window(), nullptr);
    frmTranscriptionMetrics& window = *metrics().Window();
    EXPECT_TRUE(state->TranscriptionMetricsFormLoaded());
    EXPECT_EQ(state->FormHandle(QuillonClientForms::qncfTranscriptionistMetrics), qint32(window.winId()));
    EXPECT_TRUE(window.isTopMost());
    EXPECT_EQ(foreground, QList<qint32>{qint32(window.winId())});
    // Only now is there a request to point at the servlet, since the dialog's OK has just posted
    // it.
    pointRequestsAtServlet();
    ASSERT_TRUE(runTransfersUntil([&] { return !waitingForReply(window); })) << shownTexts().join('|').toStdString();

    const auto& sent = server->log().entries().back();
    EXPECT_EQ(sent.requestNumber, 210);
    EXPECT_EQ(sent.field(QStringLiteral("startDate")), QStringLiteral("12/01/2026"));
    EXPECT_EQ(sent.field(QStringLiteral("endDate")), QStringLiteral("12/18/2026"));
    EXPECT_EQ(sent.field(QStringLiteral("useCustomDateFormatting")), QStringLiteral("Y"));
    EXPECT_EQ(sent.field(QStringLiteral("transcriptionistLogin")), kLogin);
    EXPECT_EQ(sent.field(QStringLiteral("mode")), QStringLiteral("0"));

    // Sorted on "Uploaded At" as dates: the first sort of a list puts the earliest first.
    EXPECT_EQ(rowsOf(window.lvMetrics()),
              (QStringList{"103\tReview\t12/01/2026 09:00:00\t10\t\t0",
                           "101\tEdited\t12/02/2026 09:00:00\t60\t01:02:05\t3725",
                           "102\tStandard\t12/03/2026 09:00:00\t40\t100:00:00\t360000"}));
    // Review counts as Standard: 40 + 10 = 50 lines in 100 hours average 0.5 an hour. The single
    // rates are 0.4 and, for the upload without a duration, 0, so the median is 0.2. Edited has
    // one upload of 60 lines in 3725 seconds, which is 60 × 3600 / 3725, about 58.0, for both.
    EXPECT_EQ(rowsOf(window.lvCalculations()),
              (QStringList{"Edited\t60\t58.0\t58.0", "Standard\t50\t0.2\t0.5"}));
    EXPECT_EQ(rowsOf(window.lvFeatureAnalysis()),
              (QStringList{"Auto text\t12 uses\tY\tKeep going\t2026-12-01", "Macros\tnone\tN\tTry them\t"}));
    const QAbstractItemModel& features = *window.lvFeatureAnalysis().model();
    EXPECT_EQ(features.index(0, 2).data(Qt::TextAlignmentRole).toInt() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter)
        << "the Optimal column is centred";
    EXPECT_EQ(features.index(0, 3).data(Qt::TextAlignmentRole).toInt() & Qt::AlignHorizontal_Mask, Qt::AlignLeft);
    EXPECT_EQ(window.txtFeedback().Text(), QStringLiteral("Nice work\r\nhttps://example.org/far\r\nPress the \"More Info\" button "
                                                          "for additional information on this topic."));
    EXPECT_TRUE(window.cmdMoreInfo.widget()->isEnabled());
    EXPECT_TRUE(window.cmdRefresh.widget()->isEnabled());
    EXPECT_TRUE(prompts.shown().empty()) << shownTexts().join('|').toStdString();

    // Exit only hides the window: it stays loaded until Unload, and Refresh is disabled meanwhile.
    window.cmdExit_Click();
    EXPECT_TRUE(window.isHidden());
    EXPECT_FALSE(window.cmdRefresh.widget()->isEnabled());
    EXPECT_EQ(completions, QList<bool>{false});
    // Shows the same dialog object again, so the reference taken earlier still serves.
    metrics().ShowTranscriptionMetricsDates();
    dates.cmdCancel_Click();
    EXPECT_EQ(completions, (QList<bool>{false, true}));
    EXPECT_EQ(dates.StartDate(), QStringLiteral("12/1/2026")) << "the dialog keeps the dates last chosen";
    EXPECT_EQ(productivityEvents().count(37), 2) << "each showing of the dialog starts a report";
    metrics().Unload();
    EXPECT_EQ(completions, (QList<bool>{false, true, true})) << "the date dialog's unloading ends the report too";
    EXPECT_FALSE(state->TranscriptionMetricsFormLoaded());
    EXPECT_EQ(state->FormHandle(QuillonClientForms::qncfTranscriptionistMetrics), 0);
}

// A reply that finds its window closed loads a new one, readied as Init readies it: the first
// rate of a kind is the list's only one, so a single transcription is its own median.
TEST_F(Metrics, AReplyForAClosedWindowLoadsOneWhoseRatesStartAtTheFirstPlace) {
    answerWith(reply({{"7", "Edited", "12/02/2026 09:00:00", "120", "3600"}}));
    // Posted straight from the state object, so neither the date dialog nor a metrics window
    // exists when the reply arrives.
    state->PostTranscriptionMetricsRequest(QStringLiteral("12/01/2026"), QStringLiteral("12/18/2026"));
    pointRequestsAtServlet();
    // Waits for the calculated rows and not just for the window, which exists before it is filled.
    ASSERT_TRUE(runTransfersUntil([&] { return metrics().Window() && metrics().Window()->lvCalculations().listItems().Count() > 0; }));
    EXPECT_TRUE(metrics().Window()->isVisible());
    // 120 lines in 3600 seconds is 120 an hour, for the median and the average alike. Standard has
    // no uploads, so it shows 0 lines, #NA and an empty average.
    EXPECT_EQ(rowsOf(metrics().Window()->lvCalculations()), (QStringList{"Edited\t120\t120.0\t120.0", "Standard\t0\t#NA\t"}));
}

TEST_F(Metrics, RangesTheCheckRefusesAreShownAndNothingIsAsked) {
    metrics().ShowTranscriptionMetricsDates();
    frmTransMetricDates& dates = *metrics().DateDialog();
    const auto set = [&](QDate start, QDate end) {
        dates.dtStartDate.as<forms::DatePicker>()->setValue(QDateTime(start, QTime(0, 0)));
        dates.dtEndDate.as<forms::DatePicker>()->setValue(QDateTime(end, QTime(0, 0)));
    };
    // The size of the servlet's log before the refused ranges; it must not grow.
    const qsizetype before = server->log().entries().size();
    set(QDate(1989, 1, 1), QDate(2026, 12, 1));
    dates.cmdOK_Click();
    set(QDate(2026, 12, 10), QDate(2026, 12, 1));
    dates.cmdOK_Click();
    // The first range starts before 1990; the second starts nine days after its end. Each refusal
    // shows one box and leaves the dialog up for another try.
    EXPECT_EQ(shownTexts(), (QStringList{"1/1/1989 should not be less than 1/1/1990 or greater than the current date.\r\n"
                                         "Please respecify the dates.",
                                         "12/10/2026 is later than 12/1/2026\r\nPlease respecify the dates."}));
    EXPECT_TRUE(dates.isVisible());
    EXPECT_EQ(metrics().Window(), nullptr);
    EXPECT_EQ(server->log().entries().size(), before);
}

TEST_F(Metrics, FeedbackAndMoreInfoFollowWhatTheReplyGives) {
    const QString hint = QStringLiteral("Press the \"More Info\" button for additional information on this topic.");
    // A message on its own gets a full stop added. With an address it does not: the address
    // follows on a line of its own, then the hint, and More Info is enabled.
    const struct {
        QByteArray message;
        QString feedback;
        bool moreInfo;
    } cases[] = {
        {"", "", false},
        {"<StartUpMessage><messageURL>https://example.org/x</messageURL></StartUpMessage>",
         "https://example.org/x\r\n" + hint, true},
        {"<StartUpMessage><message>Well done</message></StartUpMessage>", "Well done.", false},
        {"<StartUpMessage><message>Well done</message><messageURL>https://example.org/x</messageURL></StartUpMessage>",
         "Well done\r\nhttps://example.org/x\r\n" + hint, true},
    };
    auto window = readiedWindow();
    for (const auto& c : cases) {
        // The same window is loaded again for each case, so a load has to replace the feedback and
        // the button's state left by the one before.
        window->LoadListView(QString::fromUtf8(reply({}, c.message)));
        EXPECT_EQ(window->txtFeedback().Text(), c.feedback);
        EXPECT_EQ(window->cmdMoreInfo.widget()->isEnabled(), c.moreInfo) << c.message.constData();
        // A reply without any uploads still gives both rows, with 0 lines and no rates.
        EXPECT_EQ(rowsOf(window->lvCalculations()), (QStringList{"Edited\t0\t#NA\t", "Standard\t0\t#NA\t"}));
    }
    // A missing message or address is only noted in the trace and does not fail the load.
    EXPECT_TRUE(detailLog().contains(QStringLiteral("Optional transcription metrics message node.")));
    EXPECT_TRUE(detailLog().contains(QStringLiteral("Optional transcription metrics messageURL node.")));
}

TEST_F(Metrics, RatesWithoutADurationCountOnceTheTypeHasTimeAtAll) {
    auto window = readiedWindow();
    // "Edited QA" and "edited" both count as Edited. Their rates are 60 and 0, so the median is
    // 30.0, while the average is 100 lines over the one hour known, 100.0. Standard has 25 lines
    // but no time at all, so it shows #NA and nothing is divided by zero.
    window->LoadListView(QString::fromUtf8(reply({{"1", "Edited QA", "12/02/2026 09:00:00", "60", "3600"},
                                                  {"2", "edited", "12/02/2026 10:00:00", "40", ""},
                                                  {"3", "STANDARD", "12/02/2026 11:00:00", "25", "0"}})));
    EXPECT_EQ(rowsOf(window->lvCalculations()), (QStringList{"Edited\t100\t30.0\t100.0", "Standard\t25\t#NA\t"}));
}

TEST_F(Metrics, TheMedianOfOddAndEvenCounts) {
    // The values are put in order first: 50, 80, 200 has 80 in the middle.
    EXPECT_EQ(frmTranscriptionMetrics::Median({50, 200, 80}), 80.0);
    // An even count takes the mean of the two middle values: 10, 20, 30, 40 gives (20 + 30) / 2 =
    // 25.
    EXPECT_EQ(frmTranscriptionMetrics::Median({10, 40, 20, 30}), 25.0);
    // Equal values are all kept.
    EXPECT_EQ(frmTranscriptionMetrics::BubbleSortArray({3, 1, 2, 1}), (std::vector<double>{1, 1, 2, 3}));
    EXPECT_EQ(frmTranscriptionMetrics::sfnLongDateToShortDate(QStringLiteral("2009-03-15 10:20:30")), QStringLiteral("2009-03-15"));
    // A type that contains both words counts as Edited.
    EXPECT_EQ(frmTranscriptionMetrics::sfnTranscriptionType(QStringLiteral("standard edited")), QStringLiteral("Edited"));
}

// A row without its line count ends the loading there: what came before stays, the box
// says why, and Refresh may ask again.
TEST_F(Metrics, ARowWithoutItsLineCountEndsTheLoadingWithABox) {
    auto window = readiedWindow();
    // The second upload's null text leaves its lineCount element out altogether.
    window->LoadListView(QString::fromUtf8(reply({{"1", "Edited", "12/02/2026 09:00:00", "60", "3600"},
                                                  {"2", "Edited", "12/03/2026 09:00:00", QString(), "3600"}},
                                                 kFeatures)));
    ASSERT_EQ(prompts.shown().size(), 1u);
    EXPECT_TRUE(prompts.shown().front().text.contains(QStringLiteral("frmTranscriptionMetrics.LoadListView")));
    // The second row was already in the list when its line count was missed, so it stays with its
    // first three cells filled and the rest empty.
    EXPECT_EQ(rowsOf(window->lvMetrics()), (QStringList{"1\tEdited\t12/02/2026 09:00:00\t60\t01:00:00\t3600",
                                                       "2\tEdited\t12/03/2026 09:00:00\t\t\t"}));
    // The calculations and the features are loaded after the uploads, so both lists stay empty
    // although the reply contains features.
    EXPECT_EQ(window->lvCalculations().listItems().Count(), 0);
    EXPECT_EQ(window->lvFeatureAnalysis().listItems().Count(), 0);
    EXPECT_TRUE(window->cmdRefresh.widget()->isEnabled());
    // The notice stays up after this failure, although Refresh is enabled again.
    EXPECT_TRUE(waitingForReply(*window));
}

TEST_F(Metrics, AReplyThatIsNotXmlIsOnlyLogged) {
    auto window = readiedWindow();
    // The element is never closed, so the text cannot be parsed as XML. Unlike a row that fails,
    // this shows no box and leaves Refresh disabled.
    window->LoadListView(QStringLiteral("<html>Service unavailable"));
    EXPECT_TRUE(prompts.shown().empty());
    EXPECT_TRUE(waitingForReply(*window));
    EXPECT_FALSE(window->cmdRefresh.widget()->isEnabled());
    EXPECT_TRUE(detailLog().contains(QStringLiteral("Error loading transcription metrics XML.")));
}

// The arrays keep r × columns + c; the hidden seconds are not printed; Shift+P alone prints.
TEST_F(Metrics, PrintHandsTheListsToTheEditorAsArrays) {
    auto window = readiedWindow();
    window->LoadListView(QString::fromUtf8(reply({{"1", "Edited", "12/02/2026 09:00:00", "60", "3600"},
                                                  {"2", "Standard", "12/03/2026 09:00:00", "30", "1800"}},
                                                 kFeatures)));
    // A variable and not a literal, because KeyDown takes the key by reference.
    qint32 key = 'P';
    // The shift value adds up the keys held: 1 is Shift and 3 is Ctrl+Shift, which must not print.
    emit window->KeyDown(key, 3);  // Ctrl+Shift+P
    EXPECT_TRUE(prints.empty());
    emit window->KeyDown(key, 1);
    ASSERT_EQ(prints.size(), 1u);
    // Refers into the vector, so it may be used only until the next print adds an entry.
    const Print& print = prints.front();
    EXPECT_EQ(print.title, QStringLiteral("Transcription Metrics for mt1  --  12/1/2026 to 12/18/2026\r\n\r\n"));
    EXPECT_EQ(print.uploadsHeaders, (QStringList{"Dictation ID", "Type", "Uploaded At", "Lines", "Time to Complete"}));
    // Two uploads of five printed columns give ten values, and the second upload starts at index
    // 5.
    EXPECT_EQ(print.uploadsValues, (QStringList{"1", "Edited", "12/02/2026 09:00:00", "60", "01:00:00",
                                                "2", "Standard", "12/03/2026 09:00:00", "30", "00:30:00"}));
    EXPECT_EQ(print.metricsHeaders.size(), 4);
    EXPECT_EQ(print.metricsValues.size(), 8);
    // Row 1, column 0 of four columns is index 1 × 4 + 0 = 4. In the history, with five columns,
    // the second row starts at 5.
    EXPECT_EQ(print.metricsValues[4], QStringLiteral("Standard"));
    EXPECT_EQ(print.historyHeaders.size(), 5);
    EXPECT_EQ(print.historyValues[5], QStringLiteral("Macros"));
    EXPECT_TRUE(waitingForReply(*window) == false) << "the printing notice goes again";

    // When both pickers hold the same day, the title names it once instead of giving a range.
    window->dtEndDate().setValue(window->dtStartDate().Value());
    window->cmdPrint_Click();
    EXPECT_EQ(prints.back().title, QStringLiteral("Transcription Metrics for mt1  --  12/1/2026\r\n\r\n"));

    // The check box is what allows the picker to be without a date, so it is turned on before the
    // date is taken away.
    window->dtEndDate().setCheckBox(true);
    window->dtEndDate().setValue(std::nullopt);
    {
        // With a date missing, the title falls back to today, so the clock is fixed for this one
        // print.
        rt::ClockOverride clock([] { return QDateTime(QDate(2026, 7, 4), QTime(9, 0)); });
        window->cmdPrint_Click();
    }
    EXPECT_EQ(prints.back().title, QStringLiteral("Transcription Metrics for mt1 -- 07/04/2026\r\n\r\n")) << "a box without a date";

    // Printing after Clear still raises the event, with a title that says there is nothing to
    // report and six empty arrays.
    window->cmdClear_Click();
    window->cmdPrint_Click();
    const Print& empty = prints.back();
    EXPECT_EQ(empty.title, QStringLiteral("No statistics to report."));
    for (const QStringList* array : {&empty.uploadsHeaders, &empty.uploadsValues, &empty.metricsHeaders, &empty.metricsValues,
                                     &empty.historyHeaders, &empty.historyValues})
        EXPECT_TRUE(array->isEmpty());
}

// A servlet that refuses the report: the user hears why and the window goes.
TEST_F(Metrics, ARefusedRequestIsShownAndTakesTheWindowAway) {
    devserver::Fault refusal;
    refusal.kind = devserver::Fault::Kind::Status;
    refusal.message = QStringLiteral("No metrics today");
    // Request 210 is now answered with the refusal, so no canned reply is needed.
    server->faults().add(210, refusal);
    // Variables, because ShowTranscriptionMetrics rewrites the dates it is given.
    QString start = QStringLiteral("12/1/2026"), end = QStringLiteral("12/18/2026");
    state->ShowTranscriptionMetrics(start, end);
    EXPECT_EQ(start, QStringLiteral("12/01/2026")) << "the dates come back in the institution's format";
    ASSERT_NE(metrics().Window(), nullptr);
    pointRequestsAtServlet();
    // Waits for the box itself: the window is gone afterwards, so its controls cannot be asked.
    ASSERT_TRUE(runTransfersUntil([&] { return !prompts.shown().empty(); }));
    EXPECT_TRUE(prompts.shown().front().text.contains(QStringLiteral("No metrics today"))) << shownTexts().join('|').toStdString();
    EXPECT_EQ(metrics().Window(), nullptr);
    EXPECT_FALSE(state->TranscriptionMetricsFormLoaded());
}

// The text columns flip at each click on the same one; number columns sort as numbers and
// reverse at each further click, and a text click after them starts ascending.
TEST_F(Metrics, ColumnClicksSortTheListsByTextOrNumber) {
    auto window = readiedWindow();
    // The average rates differ clearly: 100 lines in half an hour is 200 an hour for Edited,
    // against 30 for Standard. Sorting on them must therefore swap the two rows at each click.
    window->LoadListView(QString::fromUtf8(reply({{"9", "Edited", "12/02/2026 09:00:00", "100", "1800"},
                                                  {"10", "Standard", "12/03/2026 09:00:00", "30", "3600"}})));
    auto& calculations = window->lvCalculations();
    const auto firstTypes = [&] { return calculations.listItems().Item(1)->Text(); };
    // Columns count from 1, as the header collection does, and the click goes to the handler of
    // the list it belongs to.
    const auto click = [&](forms::ListView& list, qint32 column) {
        if (&list == &calculations)
            window->lvCalculations_ColumnClick(list.columnHeaders().Item(column));
        else
            window->lvMetrics_ColumnClick(list.columnHeaders().Item(column));
    };
    click(calculations, 1);
    EXPECT_EQ(firstTypes(), QStringLiteral("Edited"));
    click(calculations, 1);
    EXPECT_EQ(firstTypes(), QStringLiteral("Standard")) << "the second click descends";
    click(calculations, 4);
    // Which of the two comes first is not fixed here; only the reversal at the next click is
    // checked.
    const QString byAverage = firstTypes();
    click(calculations, 4);
    EXPECT_NE(firstTypes(), byAverage) << "each further click reverses the number order";
    click(calculations, 1);
    EXPECT_EQ(firstTypes(), QStringLiteral("Edited")) << "a text click after a number sort ascends";

    // Each list has its own handler, so the uploads are sorted apart from the calculations.
    auto& uploads = window->lvMetrics();
    click(uploads, 1);  // "Dictation ID" as numbers: 9 before 10, whichever way round first
    const QStringList ids{uploads.listItems().Item(1)->Text(), uploads.listItems().Item(2)->Text()};
    EXPECT_TRUE(ids == (QStringList{"9", "10"}) || ids == (QStringList{"10", "9"}));
    click(uploads, 2);
    EXPECT_TRUE(detailLog().contains(QStringLiteral("Performing STRING sort on column Type")));
    // The item's text is the dictation ID, so the first subitem is the type.
    EXPECT_EQ(uploads.listItems().Item(1)->SubItems(1), QStringLiteral("Edited"));
}

// Refresh asks again for the pickers' range; the links and help open what they name.
TEST_F(Metrics, RefreshLinksAndHelp) {
    // A reply without uploads is enough here, as it still ends the waiting and enables Refresh.
    answerWith(reply({}));
    QString start = QStringLiteral("12/1/2026"), end = QStringLiteral("12/18/2026");
    // The mode is set before the window is shown, since the note on lines depends on it.
    workIn(*state, WorkQueueModeType::PendingListReview);
    state->ShowTranscriptionMetrics(start, end);
    frmTranscriptionMetrics& window = *metrics().Window();
    EXPECT_TRUE(window.QCLineCreditLabel.widget()->isVisibleTo(&window)) << "the pending list's note on lines";
    pointRequestsAtServlet();
    ASSERT_TRUE(runTransfersUntil([&] { return window.cmdRefresh.widget()->isEnabled(); }));

    // The second request must carry this date, and not the 12/01/2026 the window was opened with.
    window.dtStartDate().setValue(QDateTime(QDate(2026, 12, 5), QTime(0, 0)));
    qint32 key = 'R';
    // Shift+R acts like the Refresh button: it posts a new request and puts the window back to
    // waiting until the reply arrives.
    emit window.KeyDown(key, 1);
    EXPECT_FALSE(window.cmdRefresh.widget()->isEnabled());
    EXPECT_TRUE(waitingForReply(window));
    // The refresh has queued a request of its own, which needs pointing at the servlet as well.
    pointRequestsAtServlet();
    ASSERT_TRUE(runTransfersUntil([&] { return window.cmdRefresh.widget()->isEnabled(); }));
    EXPECT_EQ(server->log().entries().back().field(QStringLiteral("startDate")), QStringLiteral("12/05/2026"));

    // The start is now later than the end, 12/18/2026, so Refresh shows a box.
    window.dtStartDate().setValue(QDateTime(QDate(2026, 12, 30), QTime(0, 0)));
    window.cmdRefresh_Click();
    ASSERT_EQ(prompts.shown().size(), 1u);
    EXPECT_TRUE(prompts.shown().back().text.endsWith(QStringLiteral("\r\nPlease respecify the date range.")));

    RecordingShell shell;
    // Addresses to be opened go to the recording shell while this override lives, so no browser
    // starts.
    modShellExecute::ShellOverride recordingShell(shell);
    // Gives the window the servlet address that the training link is built on; the address behind
    // More Info comes from the reply loaded next.
    window.Init(start, end, QStringLiteral("inst"), QStringLiteral("https://servlet.example"));
    window.LoadListView(QString::fromUtf8(reply({}, kFeatures)));
    window.cmdMoreInfo_Click();
    // The window stops being topmost once a page is opened from it, so it does not cover the page.
    EXPECT_FALSE(window.isTopMost());
    EXPECT_TRUE(productivityEvents().contains(56));
    window.lblTrainingLink_Click();
    EXPECT_EQ(shell.opened, (QStringList{"https://example.org/far", "https://servlet.example/training/FAR/FARMenu.htm"}));
    EXPECT_TRUE(window.isHidden());
    EXPECT_FALSE(window.cmdRefresh.widget()->isEnabled());

    modHelpFile::RecordingHelpViewer viewer;
    modHelpFile::HelpViewerOverride recording(viewer);
    folder.write(QStringLiteral("QuillonMT.chm"), "help");
    {
        trace::ContextScope scope(state->context());
        // The help file is set before either way of asking for help is tried.
        modHelpFile::SetDefaultHelpFile(appFile(QStringLiteral("QuillonMT.chm")));
    }
    key = 'H';
    emit window.KeyDown(key, 1);
    window.MenuBar().Entry(QStringLiteral("mnuHelp")).trigger();
    // Shift+H and the menu entry each make one request, both for the same topic.
    ASSERT_EQ(viewer.requests().size(), 2u);
    EXPECT_EQ(viewer.requests()[0].context, 8);
    EXPECT_EQ(viewer.requests()[1].context, 8);
}

// The window and its date dialog at the font they show: each label, button and column caption
// whole, and every control inside the client area its design gives.
TEST_F(Metrics, EveryCaptionShowsWhole) {
    ASSERT_NE(metrics().ShowTranscriptionMetricsDates(), 0);
    // Both checks return the names of what is cut, so an empty list means that everything fits.
    EXPECT_EQ(testsupport::captionsCut(*metrics().DateDialog()), QStringList());
    EXPECT_EQ(testsupport::controlsCut(*metrics().DateDialog()), QStringList());
    const auto window = readiedWindow();
    QCoreApplication::processEvents();  // a caption is fitted once its widget has taken its font
    EXPECT_EQ(testsupport::captionsCut(*window), QStringList());
    EXPECT_EQ(testsupport::controlsCut(*window), QStringList());
    // The lists' column captions too ("Lines/hr (Median)", "Optimal").
    for (forms::ListView* list : {&window->lvMetrics(), &window->lvCalculations(), &window->lvFeatureAnalysis()}) {
        const QHeaderView& header = *list->header();
        for (int section = 0; section < header.count(); ++section) {
            const QString caption = header.model()->headerData(section, Qt::Horizontal).toString();
            // A section of width 0 is hidden and has no caption to show, so it is left out.
            if (header.sectionSize(section) > 0) {
                EXPECT_GE(header.sectionSize(section), header.fontMetrics().horizontalAdvance(caption)) << caption.toStdString();
            }
        }
    }
}

}  // namespace QNMTState::testing
