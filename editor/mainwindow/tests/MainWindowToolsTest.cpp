// The main window's tools and reports: the prevented printing, the review grid's tool, the
// links without a state object, its bounds beside the task bar and its layout, and the
// transcription metrics report.
#include "ShutdownFixture.h"

using namespace shutdowntest;

namespace {

// Commands 5 and 8 must follow one flag and command 4 its own. With option 63 prevented, 5 and 8
// go off and 4 stays on; with 55 added, 4 goes off too; with nothing prevented all three are on.
TEST_F(Shutdown, PreventedPrintingDisablesPrintAndPreviewAndLeavesSaveAs) {
    struct Case {
        QStringList prevented;
        bool print, saveAs;
    };
    for (const Case& c : {Case{{"63"}, false, true}, Case{{"63", "55"}, false, false}, Case{{}, true, true}}) {
        // The cases share one state object, so without this the 63 of the first two would still be
        // there in the third, which expects nothing prevented.
        state->prevented.clear();
        for (const QString& option : c.prevented) state->prevented[option] = 1;
        login();
        container->SetDSOFramerMenu();
        const editor::DSOFramer& framer = container->Framer();
        EXPECT_EQ(framer.FileCommandEnabled(5), c.print) << c.prevented.join(',').toStdString();
        EXPECT_EQ(framer.FileCommandEnabled(8), c.print);
        EXPECT_EQ(framer.FileCommandEnabled(4), c.saveAs);
    }
}

TEST_F(Shutdown, TheReviewGridToolIsHiddenByModeAndTheShortcutOptionWins) {
    struct Case {
        qint32 mode, qaReview;
        bool enabled, hideWithShortcuts, pendingV10;
        bool tool37, tool22;
    };
    // The columns follow the struct: mode, qaReview, enabled, hideWithShortcuts, pendingV10, then
    // the expected visibility of tools 37 and 22. Rows two and three share the mode and differ in
    // both enabled and the pending reason; the last has hideWithShortcuts set and expects 37 shown
    // although enabled is false.
    const Case cases[] = {{editor::Normal, 2, true, false, false, false, true},
                          {editor::PendingListReview, 2, false, false, true, false, false},
                          {editor::PendingListReview, 2, true, false, false, true, true},
                          {editor::RDR, 2, false, true, true, true, false}};
    for (const Case& c : cases) {
        fakes.settings.mode = c.mode;
        fakes.settings.qaReview = c.qaReview;
        fakes.state.mtReviewEnabled = c.enabled;
        fakes.settings.hideWithShortcuts = c.hideWithShortcuts;
        // The flag is stored as a reason code: true becomes 2, false becomes 1.
        fakes.settings.pendingReason = c.pendingV10 ? 2 : 1;
        login();  // the set-up after the login sets the tools
        container->SetToolBarButtons();
        forms::Toolbar& bar = container->QNctrl1().ActiveBar31();
        EXPECT_EQ(bar.Tools("37").Visible(), c.tool37) << "mode " << c.mode;
        EXPECT_EQ(bar.Tools("22").Visible(), c.tool22) << "mode " << c.mode;
    }
}

TEST_F(Shutdown, LinkActionsWithoutAStateObjectLogOnceAndOpenNothing) {
    login();
    editortest::CommandFakes none;
    editor::CommandTargets targets = none.targets();
    // Only the state target is emptied; the other targets stay those of the local fakes, so the
    // log lines counted below come from the missing state alone.
    targets.state = {};
    container->SetCommandTargets(targets);
    // SendMessage returns after the message has been handled, so the log can be read at once. Five
    // messages must give exactly five lines, one each.
    for (const int n : {8, 9, 10, 12, 66}) win::SendMessage(container->CommandWindow(), win::WM_USER + n, 0, 0);
    EXPECT_EQ(detailLog().count("m_objQuillonState is Nothing"), 5);
    container->SetCommandTargets(fakes.targets());
    // Message 8, which only logged above, now reaches the state again. The whole list is compared
    // in order, so a call too many, or one left over from the login, would fail the test as well.
    for (const int n : {8, 50, 51, 82}) win::SendMessage(container->CommandWindow(), win::WM_USER + n, 0, 0);
    EXPECT_EQ(fakes.state.calls, (QStringList{"ShowOptionsDialog", "LaunchPDFHelpLink", "LaunchFeatureNotesLink",
                                              "LaunchQAReviewTrainingLink"}));
}

}  // namespace

namespace {

TEST(BoundsBesideTaskBar, TheWindowLeavesTheTaskBarOnEachSide) {
    const qint32 w = 19200, h = 10800;
    struct Case {
        std::optional<QRect> taskBar;
        QRect bounds;
    };
    // QRect takes x, y, width and height. A bar on the right begins at 19200 - 600 = 18600 and
    // leaves a window 18600 wide at x 0; one on the left leaves the same width but moves the
    // window to x 600. The thin bar is 6 high against 600 in the others, so the table does not fix
    // where between the two a bar begins to count.
    const Case cases[] = {
        {std::nullopt, QRect(0, 0, w, h)},
        {QRect(0, h - 6, w, 6), QRect(0, 0, w, h)},                 // too thin to count
        {QRect(w - 600, 0, 600, h), QRect(0, 0, w - 600, h)},        // right
        {QRect(0, 0, 600, h), QRect(600, 0, w - 600, h)},            // left
        {QRect(0, 0, w, 600), QRect(0, 600, w, h - 600)},            // top
        {QRect(0, h - 600, w, 600), QRect(0, 0, w, h - 600)},        // bottom
    };
    for (const Case& c : cases) EXPECT_EQ(editor::sfnBoundsBesideTaskBar(w, h, c.taskBar), c.bounds);
}

TEST_F(Shutdown, TheLayoutPassPutsTheDocumentBelowTheDialogAndTheToolbarOverItsTop) {
    login();
    // The handler is called directly with a dialog height of 1000. The document goes 50 below it,
    // at 1050, and the toolbar at 1080, which is 30 below the document's top edge and so lies over
    // it.
    container->m_objDialogController_CurrentDialogHeight(1000);
    EXPECT_EQ(container->Framer().y(), forms::toPixels(1050));
    EXPECT_TRUE(container->QNctrl1().isVisible());
    EXPECT_EQ(container->QNctrl1().y(), forms::toPixels(1080));
    EXPECT_TRUE(detailLog().contains("Framer.Top = 1050"));

    QList<double> contactTops;
    // The callback gets the top at which the contact panel may begin and returns the height it
    // took. The dialog's 1000, the panel's 495 and the gap of 50 give the 1545 expected below.
    // Comparing the whole list also shows that one pass asks only once.
    container->positionContactList = [&](double top) {
        contactTops << top;
        return 495.0;
    };
    container->m_objDialogController_CurrentDialogHeight(1000);
    EXPECT_EQ(contactTops, QList<double>{1000}) << "the contact panel goes right under the dialog";
    EXPECT_EQ(container->Framer().y(), forms::toPixels(1545));
}

}  // namespace

namespace {

TEST_F(Shutdown, TheMetricsReportIsPrintedToPdfAndTablesWithoutDataAreLeftOutAndTheUserIsToldWhere) {
    login();
    auto outside = std::make_shared<word::Application>();
    // The same instance is handed out each time, so the handler subscribed below sees the reports
    // of both calls.
    container->makeOutsideWord = [&] { return outside; };
    // What the report holds as it is closed.
    QString text;
    // The starting values are ones the checks reject: -1 is no count, and the two bold flags begin
    // as the opposite of what is expected. A handler that never ran, or stopped early, therefore
    // cannot pass.
    qint32 tables = -1, rows = -1;
    QStringList lastRow;
    bool headingBold = false, cellBold = true;
    // The report is closed by the time the print call returns, as the document count of 0 below
    // shows, so whatever the checks need is copied out here.
    auto closing = outside->DocumentBeforeClose.subscribe([&](word::DocumentPtr report, bool&) {
        text = report->Content()->Text();
        tables = report->Tables().Count();
        // A report whose three lists are all empty, like the second one below, has no first table
        // to read.
        if (tables < 1) return;
        const auto table = report->Tables().Item(1);
        rows = table->RowCount();
        // Three characters are enough to tell the cells apart and leave out the mark that ends a
        // cell's text: "12/19/2026" gives "12/", and "295" stays whole.
        for (const auto& cell : table->Rows().Item(rows)->Cells()) lastRow << cell->Range()->Text().left(3);
        headingBold = table->Rows().Item(1)->Cells().Item(1)->Range()->Bold();
        cellBold = table->Rows().Item(2)->Cells().Item(1)->Range()->Bold();
    });
    // After the title come three pairs of headers and values. Five values under two headers make
    // two whole rows, and "odd" is dropped, so the table has 1 + 2 = 3 rows. The second list has a
    // header but no values and counts as having no data, just as the third does.
    container->m_objQuillonState_PrintTranscriptionMetrics(
        "Metrics for mt1\r\n\r\n", {"Date", "Lines"}, {"12/18/2026", "310", "12/19/2026", "295", "odd"}, {"Rate"}, {},
        {}, {});
    EXPECT_TRUE(QFileInfo(container->MetricsPrintFile()).size() > 0) << "printed to PDF";
    // Stops the test here if no prompt was shown, because back() on an empty list is undefined.
    ASSERT_FALSE(prompts.shown().empty());
    EXPECT_EQ(prompts.shown().back().text,
              "The transcription metrics report was printed to " + container->MetricsPrintFile() + ".");
    EXPECT_EQ(tables, 1) << "only the uploads have data";
    EXPECT_EQ(rows, 3) << "the cell after the last whole row is left out";
    EXPECT_EQ(lastRow, (QStringList{"12/", "295"}));
    EXPECT_TRUE(headingBold);
    EXPECT_FALSE(cellBold);
    for (const char* heading : {"Metrics for mt1", "Uploaded Dictations", "Metrics", "Recent Feature Usage"})
        EXPECT_TRUE(text.contains(QLatin1String(heading))) << heading;
    EXPECT_EQ(detailLog().count("No data"), 2);
    EXPECT_EQ(outside->Documents().Count(), 0) << "closed unsaved";

    // A second report goes beside the first, which stays.
    const qint64 first = QFileInfo(container->MetricsPrintFile()).size();
    container->m_objQuillonState_PrintTranscriptionMetrics("No statistics to report.", {}, {}, {}, {}, {}, {});
    // The log still holds the two lines of the first report, and the three empty lists of this one
    // bring the count to 5.
    EXPECT_EQ(detailLog().count("No data"), 5) << "three more";
    // The name is built from the first report's folder, so this also fixes how a second report is
    // named when the first file already exists.
    const QString second = QFileInfo(container->MetricsPrintFile()).path() + "/TranscriptionMetrics 2.pdf";
    EXPECT_TRUE(QFileInfo(second).size() > 0);
    EXPECT_EQ(QFileInfo(container->MetricsPrintFile()).size(), first);
    EXPECT_EQ(prompts.shown().back().text, "The transcription metrics report was printed to " + second + ".");
}

}  // namespace

namespace {

// The report as the window's three lists give it: each figure under its list's header, in
// its column, only the header rows bold, and columns as wide as their texts.
TEST_F(Shutdown, TheMetricsReportPrintsEachListsFiguresInTheirColumns) {
    login();
    auto outside = std::make_shared<word::Application>();
    container->makeOutsideWord = [&] { return outside; };
    QList<QList<QStringList>> tables;  // the tables' rows of cell texts, a bold cell marked "*"
    QList<QList<double>> widths;
    QString text;
    // The key must be unique across all three tables, since a later row with the same first cell
    // would replace the earlier one. The sample values are chosen so that this holds.
    QMap<QString, QList<qint32>> cellStarts;  // by a row's first cell
    auto closing = outside->DocumentBeforeClose.subscribe([&](word::DocumentPtr report, bool&) {
        text = report->Content()->Text();
        // Where each shown row's cells start, as the print lays them out.
        word::StoryView view(*report);
        view.catchUp();
        // Setting the width lays the text out, and 2000 leaves the rows room to stay on one line;
        // the positions below are taken from a block's first line only.
        view.document()->setTextWidth(2000);
        for (QTextBlock block = view.document()->begin(); block.isValid(); block = block.next()) {
            const QString shown = block.text();
            if (!shown.contains('\t')) continue;
            QList<qint32> starts{0};
            // The first cell has no tab before it, hence the 0 already in the list; each further
            // cell starts one character after its tab. For "a\tb" the position of character 2 is
            // added. A tab that ends the text has no cell text after it and is passed over.
            // Rounding to whole units lets rows be compared for equality.
            for (qsizetype i = shown.indexOf('\t'); i >= 0 && i + 1 < shown.size(); i = shown.indexOf('\t', i + 1))
                starts << qRound(block.layout()->lineAt(0).cursorToX(qint32(i + 1)));
            cellStarts[shown.section('\t', 0, 0)] = starts;
        }
        for (qint32 t = 1; t <= report->Tables().Count(); ++t) {
            const auto table = report->Tables().Item(t);
            tables.append(QList<QStringList>{});
            widths.append(QList<double>{});
            for (qint32 r = 1; r <= table->RowCount(); ++r) {
                QStringList row;
                for (const auto& cell : table->Rows().Item(r)->Cells()) {
                    // The last two characters are the mark that ends a cell, not part of its text.
                    // The star puts boldness into the same comparison, so a bold "Type" reads
                    // "Type*" and a plain "996" stays as it is.
                    row << cell->Range()->Text().chopped(2) + (cell->Range()->Bold() ? "*" : "");
                    // One width for each column is enough, so only the header row gives them. The
                    // lists count from 0 while Item counts from 1: widths[0][4] is the fifth
                    // column of table 1.
                    if (r == 1) widths.back() << cell->Width();
                }
                tables.back() << row;
            }
        }
    });
    // Ten values under five headers, eight under four and five under five give tables of 3, 3 and
    // 2 rows, header included.
    container->m_objQuillonState_PrintTranscriptionMetrics(
        "Metrics for mt1\r\n\r\n", {"Dictation ID", "Type", "Uploaded At", "Lines", "Time to Complete"},
        {"996", "Edited", "12/18/2026 10:00", "310", "00:10", "997", "Standard", "12/18/2026 11:00", "20", "00:12"},
        {"Dictation Type", "Total Lines", "Lines/hr (Median)", "Lines/hr (Avg)"},
        {"Standard", "330", "100", "120", "Edited", "20", "50", "60"}, {"Feature", "Usage", "Optimal", "Comment", "Date"},
        {"Normals", "3", "Yes", "Good", "12/18/2026"});
    const QList<QList<QStringList>> expected{
        {{"Dictation ID*", "Type*", "Uploaded At*", "Lines*", "Time to Complete*"},
         {"996", "Edited", "12/18/2026 10:00", "310", "00:10"},
         {"997", "Standard", "12/18/2026 11:00", "20", "00:12"}},
        {{"Dictation Type*", "Total Lines*", "Lines/hr (Median)*", "Lines/hr (Avg)*"},
         {"Standard", "330", "100", "120"},
         {"Edited", "20", "50", "60"}},
        {{"Feature*", "Usage*", "Optimal*", "Comment*", "Date*"}, {"Normals", "3", "Yes", "Good", "12/18/2026"}}};
    EXPECT_EQ(tables, expected);
    // Each heading stands before its own table.
    const qint32 metrics = qint32(text.indexOf("\rMetrics")), usage = qint32(text.indexOf("Recent Feature Usage"));
    EXPECT_LT(text.indexOf("Uploaded Dictations"), text.indexOf("Dictation ID"));
    EXPECT_LT(text.indexOf("00:12"), metrics);
    EXPECT_LT(metrics, text.indexOf("Dictation Type"));
    EXPECT_LT(text.indexOf("\r60"), usage);
    EXPECT_LT(usage, text.indexOf("Feature"));
    // A header breaks no word: the longer caption's column is the wider.
    ASSERT_EQ(widths.size(), 3);
    EXPECT_GT(widths[0][4], widths[0][3]) << "Time to Complete, Lines";
    EXPECT_GT(widths[1][2], widths[1][1]) << "Lines/hr (Median), Total Lines";
    // Printed, a figure starts where its header does.
    for (const auto& [header, rows] : {std::pair{"Dictation ID", QStringList{"996", "997"}},
                                       std::pair{"Dictation Type", QStringList{"Standard", "Edited"}},
                                       std::pair{"Feature", QStringList{"Normals"}}}) {
        // value() returns an empty list for a missing key, and two empty lists are equal, so
        // without this check a header and row that were both missing would pass.
        ASSERT_TRUE(cellStarts.contains(header)) << header;
        for (const QString& row : rows) EXPECT_EQ(cellStarts.value(row), cellStarts.value(header)) << header << " " << row.toStdString();
    }
}

}  // namespace
