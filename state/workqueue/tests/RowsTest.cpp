// Rows and cells of the work-queue list, the checks over selected records, and the sort of
// number and date columns.
#include "WorkQueueFixture.h"

#include "platform/forms/ListView.h"
#include "platform/runtime/Dates.h"
#include "platform/runtime/Clock.h"
#include "platform/win/Machine.h"

#include <QDir>
#include <QHeaderView>
#include "requestserver/record/clsUtterances.h"
#include "shared/trace/Context.h"
#include "state/workqueue/QueueRows.h"
#include "state/workqueue/modQuillonClientMain.h"

namespace QNMTState::testing {

namespace {

// Each test gets a started session, a four-column list built from a grid file in the test folder,
// and a QueueRows working on both. Records go in through AddRow, which files a row under the key
// U, id, dot, version. The tests then read the cells, the headers and the logs to see what a call
// did. The last test loads other grid files over the same list.
class Rows : public WorkQueue {
protected:
    // The order matters: the session comes first because the trace scope takes its context from
    // state, and the grid file must be on disk before LoadGridXML reads it. The headers come last,
    // since they are built from the columns just loaded.
    Rows() {
        startSession();
        scope.emplace(state->context());
        folder.write(QStringLiteral("QueueGrid.xml"), gridFile(standardColumns()));
        grid.LoadGridXML(WorkQueueModeType::Normal, folder.path());
        grid.LoadQueueColumnCollection(PendingReasonInterfaceType::v9Interface);
        grid.InitializeColumnHeaders(list, grid.Columns());
    }
    qsizetype logged(const QString& text) const { return detailLog().count(text); }

    // Optional because the context is taken from state only after startSession has run in the
    // constructor body. Declared first, it is destroyed after the list, the grid and the rows.
    std::optional<trace::ContextScope> scope;
    forms::ListView list;
    QueueGridFile grid;
    // Holds on to the list and grid above, so it must stay declared after them.
    QueueRows rows{list, grid};
    ReqServer::clsUtterances records;
};

}  // namespace

TEST_F(Rows, ARowShowsTheRecordsFieldsAndAPresentKeyChangesNothing) {
    const struct {
        // Durations are seconds shown as minutes and seconds: 125 is 2 * 60 + 5, so 02:05. Minutes
        // don't roll over into hours, so 6000 gives 100:00. The text "null" shows as blank, and
        // text that isn't a number is shown as it stands.
        QString duration, shown;
    } cases[] = {{"125", "02:05"}, {"6000", "100:00"}, {"null", ""}, {"abc", "abc"}};
    qint32 id = 10;
    for (const auto& c : cases) {
        rows.AddRow(record(records, ++id, QStringLiteral("1"), {{"duration", c.duration}, {"priority", "2"}}).get());
        const auto row = list.listItems().Item(QStringLiteral("U%1.1").arg(id));
        EXPECT_EQ(row->Text(), QString::number(id));
        EXPECT_EQ(row->SubItems(2), c.shown) << c.duration.toStdString();
        EXPECT_EQ(row->SubItems(3), QStringLiteral("2"));
    }
    auto changed = record(records, 11, QStringLiteral("2"), {{"duration", "5"}});
    rows.AddRow(changed.get());
    EXPECT_EQ(list.listItems().Count(), 5) << "another version is another row";
    // The key U11.2 is already in the list, so adding the record again leaves the old cell: 00:05
    // stays and 01:01 never appears.
    changed->SetProperty(QStringLiteral("duration"), QStringLiteral("61"));
    rows.AddRow(changed.get());
    EXPECT_EQ(list.listItems().Count(), 5);
    EXPECT_EQ(list.listItems().Item(QStringLiteral("U11.2"))->SubItems(2), QStringLiteral("00:05"));
    EXPECT_TRUE(rows.bfnItemInList(QStringLiteral("U11.2")));
    // Keys are matched by case, unlike the node names given to SetCellValue.
    EXPECT_FALSE(rows.bfnItemInList(QStringLiteral("u11.2")));
    EXPECT_THROW(rows.AddRow(nullptr), rt::Error);
}

TEST_F(Rows, CellsAreSetByNodeAMissingRowIsLoggedOnceAndAColumnNotShownIsLeftAlone) {
    rows.AddRow(record(records, 7, QStringLiteral("3")).get());
    rows.SetCellValue(QStringLiteral("7"), QStringLiteral("QUEUESTATUS"), QStringLiteral("Downloaded"), QStringLiteral("3"));
    EXPECT_EQ(rows.GetCellValue(QStringLiteral("7"), QStringLiteral("queueStatus"), QStringLiteral("3")), QStringLiteral("Downloaded"));
    rows.SetCellValue(QStringLiteral("7"), QStringLiteral("utteranceID"), QStringLiteral("seven"), QStringLiteral("3"));
    EXPECT_EQ(list.listItems().Item(QStringLiteral("U7.3"))->Text(), QStringLiteral("seven"));

    // A baseline, so that only lines added by the calls below count.
    const qsizetype before = logged(QStringLiteral("frmQuillonClientManager.SetCellValue."));
    rows.SetCellValue(QStringLiteral("8"), QStringLiteral("queueStatus"), QStringLiteral("x"), QStringLiteral("3"));
    EXPECT_EQ(logged(QStringLiteral("in QNMTStateExe.frmQuillonClientManager.SetCellValue.")) , before + 1);
    // DownloadTime is not among the columns loaded here, so the call neither logs nor falls back
    // to the row's first cell.
    rows.SetCellValue(QStringLiteral("7"), QStringLiteral("DownloadTime"), QStringLiteral("x"), QStringLiteral("3"));
    EXPECT_EQ(logged(QStringLiteral("in QNMTStateExe.frmQuillonClientManager.SetCellValue.")), before + 1);
    EXPECT_EQ(list.listItems().Item(QStringLiteral("U7.3"))->Text(), QStringLiteral("seven")) << "another cell was set";
    EXPECT_EQ(rows.GetCellValue(QStringLiteral("8"), QStringLiteral("queueStatus"), QStringLiteral("3")), QString());
}

TEST_F(Rows, TheVersionIsWhatFollowsTheIdAndSelectionChecks) {
    rows.AddRow(record(records, 1, QStringLiteral("10")).get());
    // A version of two digits shows that all the text after the dot is taken, not just one
    // character.
    EXPECT_EQ(QueueRows::sfnDocVersionFromLVItem(*list.listItems().Item(QStringLiteral("U1.10"))), QStringLiteral("10"));

    ReqServer::clsUtterances selected;
    for (const auto& [id, version] : {std::pair{5, "1"}, {6, "1"}, {5, "2"}, {5, "3"}, {6, "2"}})
        record(selected, id, QLatin1String(version));
    const auto multiple = QueueRows::GetUtterancesWithMultipleVersions(selected);
    // Id 5 comes three times and id 6 twice, yet each is listed once, in order of first
    // appearance.
    EXPECT_EQ(multiple.Count(), 2);
    EXPECT_EQ(multiple.Item(1), QStringLiteral("5"));

    // The last item is joined with a comma, two spaces and "and"; the double space is part of the
    // expected text.
    for (const auto& [items, joined] : {std::pair<QStringList, QString>{{}, ""}, {{"4"}, "4"}, {{"4", "5"}, "4,  and 5"},
                                        {{"4", "5", "6"}, "4, 5,  and 6"}}) {
        rt::Collection<QString> texts;
        for (const QString& item : items) texts.Add(item);
        EXPECT_EQ(QueueRows::CreateStringOfUtterances(texts), joined);
    }

    QDir().mkpath(appFile(QStringLiteral("Downloads")));
    folder.write(QStringLiteral("Downloads/Local_5.cfg"), "<Row><utteranceID>5</utteranceID></Row>");
    folder.write(QStringLiteral("Downloads/Local_6.cfg"), "<Row><documentVersion>2</documentVersion></Row>");
    ReqServer::clsUtterances downloads;
    record(downloads, 5, QStringLiteral("0"));
    record(downloads, 6, QStringLiteral("2"));
    record(downloads, 9, QStringLiteral("1"));
    // An id is returned only when its local file holds a different version. Here 5 matches as
    // version 0, 6 matches as version 2, and 9 has no file, so the result is empty.
    EXPECT_EQ(QueueRows::GetCollectionOfAlreadyDownloaded(downloads, folder.path()).Count(), 0)
        << "a record file without a version is version 0";
    ReqServer::clsUtterances other;
    record(other, 5, QStringLiteral("1"));
    // The file for 5 counts as version 0 and the record asks for 1, so the id is reported.
    EXPECT_EQ(QueueRows::GetCollectionOfAlreadyDownloaded(other, folder.path()).Item(1), QStringLiteral("5"));
}

TEST_F(Rows, LowMemoryIsLoggedAndTheCommandGoesOn) {
    // Available memory is 50000 of 1000000 kB, or 5 percent, with no swap to add to it.
    win::MemoryInfoOverride memory(QStringLiteral("MemTotal: 1000000 kB\nMemFree: 50000 kB\nMemAvailable: 50000 kB\n"
                                                  "SwapTotal: 0 kB\nSwapFree: 0 kB\n"));
    rows.MakeMemoryLogger();
    EXPECT_TRUE(rows.HaveSufficientMemory(0));
    EXPECT_TRUE(summaryLog().contains(QStringLiteral("Detected low memory: ")));

    // A summary log that cannot be written loses the line, not the user's command.
    QString& summary = state->context().appTrace().summaryLogPath;
    const QString kept = std::exchange(summary, folder.path());  // a folder, not a file
    const bool answer = rows.HaveSufficientMemory(0);
    // The real path goes back before the checks, so that the count below reads the real log, which
    // still holds just the line from the first call.
    summary = kept;
    EXPECT_TRUE(answer);
    EXPECT_TRUE(detailLog().contains(QStringLiteral("Couldn't open log. Msg = ")));
    EXPECT_EQ(summaryLog().count(QStringLiteral("Detected low memory: ")), 1);
}

namespace {

// Reads one column from top to bottom in the list's present order. The index counts from 0, while
// the sort takes its column from 1, so sort column 4 is index 3 here.
QStringList column(forms::ListView& list, qint32 index) {
    QStringList texts;
    for (const auto& row : list.listItems()) texts << row->columnText(index);
    return texts;
}

}  // namespace

TEST_F(Rows, NumbersSortAsNumbersEachCallReversingTheOrder) {
    qint32 id = 0;
    for (const char* priority : {"9", "10", "", "-5", "-20", "100"})
        rows.AddRow(record(records, ++id, QStringLiteral("1"), {{"priority", QLatin1String(priority)}}).get());
    modQuillonClientMain::ListViewSortOnNonStringField(list, 4, false);
    // The blank cell sorts as if it were 0, between 9 and -5. Sorting by text would put 9 ahead of
    // 100.
    EXPECT_EQ(column(list, 3), (QStringList{"100", "10", "9", "", "-5", "-20"}));
    EXPECT_EQ(list.columnHeaders().Count(), 4) << "the dummy column is gone";
    EXPECT_FALSE(list.isHidden());
    modQuillonClientMain::ListViewSortOnNonStringField(list, 4, false);
    EXPECT_EQ(column(list, 3), (QStringList{"-20", "-5", "", "9", "10", "100"}));
    // Four columns mean a text and three subitems, so a fourth subitem would be a sort key left
    // behind.
    for (const auto& row : list.listItems()) EXPECT_LE(row->listSubItems().Count(), 3);
}

TEST_F(Rows, DatesSortByTheirDateAndAFailedSortPutsTheListRight) {
    // A fixed time keeps the result the same whatever day the test runs.
    rt::ClockOverride clock([] { return QDateTime(QDate(2010, 6, 1), QTime(12, 0)); });
    qint32 id = 0;
    for (const char* date : {"1/5/2010", "10/2/2009 CDT", "", "3/3/2008 GMT"})
        rows.AddRow(record(records, ++id, QStringLiteral("1"), {{"queueStatus", QLatin1String(date)}}).get());
    modQuillonClientMain::ListViewSortOnNonStringField(list, 2, true);
    // Text order would give exactly the reverse for the three dates, so this order proves they
    // were compared as dates. The zone suffixes are accepted, and the blank goes last.
    EXPECT_EQ(column(list, 1), (QStringList{"3/3/2008 GMT", "10/2/2009 CDT", "1/5/2010", ""})) << "the earliest first";
    // Text that is no date falls back to its leading number.
    EXPECT_EQ(modQuillonClientMain::convertDateOrStringtDBl(QStringLiteral("12 monkeys"), true), 12);

    // The list has only four columns, so sorting column 9 fails. The error is logged rather than
    // thrown, and the headers and visibility end as they were.
    modQuillonClientMain::ListViewSortOnNonStringField(list, 9, false);
    EXPECT_EQ(list.columnHeaders().Count(), 4);
    EXPECT_FALSE(list.isHidden());
    EXPECT_TRUE(detailLog().contains(QStringLiteral("modQuillonClientMain.ListViewSortOnNonStringField")));
}

}  // namespace QNMTState::testing

namespace QNMTState::testing {

// The shipped column files give the status column room for its longest text, so that a
// downloaded and checked-out dictation's status reads whole.
TEST_F(Rows, TheShippedColumnFilesShowTheLongestStatusWhole) {
    const QString status = QStringLiteral("Downloaded and Checked out for Standard Transcription");
    const struct {
        const char *shipped, *working;
        WorkQueueModeType mode;
    } files[] = {{"QueueGrid.xml", "QueueGrid.xml", WorkQueueModeType::Normal},
                 {"QueueGridOriginal.xml", "QueueGrid.xml", WorkQueueModeType::Normal},
                 {"QueueGrid_RDR.xml", "QueueGrid_RDR.xml", WorkQueueModeType::RDR},
                 {"QueueGridOriginal_RDR.xml", "QueueGrid_RDR.xml", WorkQueueModeType::RDR}};
    // The id keeps rising across the files because the list is shared, and a key already present
    // would leave the old row in place.
    qint32 id = 10;
    for (const auto& file : files) {
        QFile shipped(QStringLiteral(QUILLON_SOURCE_DIR "/editor/app/modules/") + QLatin1String(file.shipped));
        ASSERT_TRUE(shipped.open(QIODevice::ReadOnly)) << file.shipped;
        folder.write(QLatin1String(file.working), shipped.readAll());
        grid.LoadGridXML(file.mode, folder.path());
        grid.LoadQueueColumnCollection(PendingReasonInterfaceType::v9Interface);
        grid.InitializeColumnHeaders(list, grid.Columns());
        rows.AddRow(record(records, ++id, QStringLiteral("1"), {{"queueStatus", status}}).get());
        // Looked up afresh for each file, since the position of the status column is up to that
        // file.
        const qint32 column = grid.Columns()->Item(QStringLiteral("queueStatus")).ColIndex();
        // Confirms that the full text is in the measured column before its width is judged.
        ASSERT_EQ(list.listItems().Item(QStringLiteral("U%1.1").arg(id))->SubItems(column), status) << file.shipped;
        const qint32 room = list.header()->sectionSize(column);
        // The width needed depends on the list's own font, so it is measured rather than fixed,
        // with 12 pixels on top of the text.
        EXPECT_GE(room, list.fontMetrics().horizontalAdvance(status) + 12) << file.shipped;
    }
}

}  // namespace QNMTState::testing
