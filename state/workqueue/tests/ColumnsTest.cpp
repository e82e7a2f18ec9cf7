// The column file by mode, its recovery and the column collection read from it.
#include "WorkQueueFixture.h"

#include "platform/forms/ListView.h"
#include "shared/trace/Context.h"
#include "state/workqueue/QueueGridFile.h"

namespace QNMTState::testing {

namespace {

// Checks how QueueGridFile turns a column file into a column set and back, using files in the
// test's own folder. LoadGridXML picks and reads the file for a mode, LoadQueueColumnCollection
// then builds the set, and Columns hands it out; WriteQueueColumnsToXML and SaveColumnWidths store
// changes. The fixture keeps a session and its trace context open, so the tests can also look for
// each recovery in the detail log.
QStringList nodeNames(const clsQueueGridCols& columns) {
    QStringList names;
    for (const clsQueueGridCol* column : columns.NewEnum()) names << column->NodeName();
    return names;
}

class Columns : public WorkQueue {
protected:
    // The session comes first because the trace scope needs the state object's context; the
    // optional lets the scope be filled this late.
    Columns() {
        startSession();
        scope.emplace(state->context());
    }
    // Writes the content as the normal mode's file and loads it through the shared grid, so a test
    // can go on working with grid after the call.
    std::shared_ptr<clsQueueGridCols> load(const QByteArray& content, PendingReasonInterfaceType pending = PendingReasonInterfaceType::v9Interface) {
        folder.write(QStringLiteral("QueueGrid.xml"), content);
        grid.LoadGridXML(WorkQueueModeType::Normal, folder.path());
        grid.LoadQueueColumnCollection(pending);
        return grid.Columns();
    }
    QueueGridFile grid;
    // Declared last, so the scope ends before grid and the session's state are destroyed.
    std::optional<trace::ContextScope> scope;
};

}  // namespace

// Both files exist and each holds one differently named column, so the name that comes back tells
// which file was read: only RDR takes QueueGrid_RDR.xml, the other four modes take QueueGrid.xml.
TEST_F(Columns, TheModeChoosesTheFile) {
    folder.write(QStringLiteral("QueueGrid.xml"), gridFile({{"plain", "Plain", "0", "100"}}));
    folder.write(QStringLiteral("QueueGrid_RDR.xml"), gridFile({{"reviewed", "Reviewed", "0", "100"}}));
    for (const auto& [mode, expected] : {std::pair{WorkQueueModeType::Normal, "plain"}, {WorkQueueModeType::PendingListReview, "plain"},
                                         {WorkQueueModeType::MTReviewOriginal, "plain"}, {WorkQueueModeType::RDR, "reviewed"},
                                         {WorkQueueModeType::MTReviewCurrent, "plain"}}) {
        // A new object for each mode, so no columns can be left over from the mode before.
        QueueGridFile file;
        file.LoadGridXML(mode, folder.path());
        file.LoadQueueColumnCollection(PendingReasonInterfaceType::v9Interface);
        ASSERT_TRUE(file.Columns()) << qint32(mode);
        EXPECT_EQ(nodeNames(*file.Columns()), QStringList{QLatin1String(expected)}) << qint32(mode);
    }
}

TEST_F(Columns, AnUnreadableOrMissingWorkingFileIsTracedAndReplacedByItsDefault) {
    const QByteArray defaults = gridFile(standardColumns());
    folder.write(QStringLiteral("QueueGridOriginal.xml"), defaults);
    // The XML breaks off inside a column. The load goes on with the default's four columns, and
    // the default also takes the broken file's place on disk, byte for byte.
    const auto columns = load("<InfoResponse><queueGrid><column>");
    ASSERT_TRUE(columns);
    EXPECT_EQ(columns->Count(), 4);
    EXPECT_EQ(folder.read(QStringLiteral("QueueGrid.xml")), defaults);
    // The trace quotes the rejected content, which by now is no longer on disk.
    EXPECT_TRUE(detailLog().contains(QStringLiteral("Error loading ") + appFile(QStringLiteral("QueueGrid.xml")) +
                                     QStringLiteral(".  FileContent:\r\n\r\n<InfoResponse><queueGrid><column>")));
    EXPECT_TRUE(detailLog().contains(QStringLiteral("in QNMTStateExe.frmQuillonClientManager.LoadGridXML.")));

    QFile::remove(appFile(QStringLiteral("QueueGrid.xml")));
    QueueGridFile missing;
    missing.LoadGridXML(WorkQueueModeType::Normal, folder.path());
    missing.LoadQueueColumnCollection(PendingReasonInterfaceType::v9Interface);
    ASSERT_TRUE(missing.Columns()) << "a missing file gets the default copy too";
    EXPECT_EQ(missing.Columns()->Count(), 4);
    EXPECT_EQ(folder.read(QStringLiteral("QueueGrid.xml")), defaults);
}

TEST_F(Columns, WithoutADefaultCopyTheWindowHasNoColumnsAndTheFileStays) {
    // Without QueueGridOriginal.xml the recovery fails as well. The set is then empty but not
    // null, and the unreadable file is left as it was.
    const auto columns = load("not xml");
    ASSERT_TRUE(columns);
    EXPECT_EQ(columns->Count(), 0);
    EXPECT_TRUE(detailLog().contains(QStringLiteral("in second error handler of QNMTStateExe.frmQuillonClientManager.LoadGridXML.")));
    EXPECT_EQ(folder.read(QStringLiteral("QueueGrid.xml")), QByteArray("not xml"));
}

TEST_F(Columns, ReplacementsForUnreadableValuesAndThePendingReasonsCaption) {
    // Each entry gives node name, caption, index and width. The width "abc" becomes 750, the empty
    // index becomes the column's place, 1, an empty caption becomes the node name, and an entry
    // without a node name is dropped.
    const QByteArray file = gridFile({{"utteranceID", "ID", "0", "abc"},
                                      {"note", "Note", "", "600"},
                                      {"other", "note", "2", "0"},
                                      {"", "Nameless", "3", "10"},
                                      {"empty", "", "3", "10"}});
    auto columns = load(file);
    ASSERT_TRUE(columns);
    EXPECT_EQ(nodeNames(*columns), (QStringList{"utteranceID", "note", "other", "empty"})) << "no name, no column";
    // The lookup by node name ignores case.
    EXPECT_EQ(columns->Item(QStringLiteral("UTTERANCEID")).Width(), 750);
    EXPECT_EQ(columns->Item(QStringLiteral("note")).ColIndex(), 1) << "the position among those read";
    EXPECT_EQ(columns->Item(QStringLiteral("note")).Caption(), QStringLiteral("Note"));
    // A width of 0 is a valid value that hides the column, so it is not replaced by 750.
    EXPECT_EQ(columns->Item(QStringLiteral("other")).Width(), 0);
    EXPECT_EQ(columns->Item(QStringLiteral("empty")).Caption(), QStringLiteral("empty"));
    const QString log = detailLog();
    // The log counts the file's nodes from 1, dropped ones included: "empty" is node 5 although it
    // is only the fourth column.
    EXPECT_TRUE(log.contains(QStringLiteral("Could not retrieve width for column node 1")));
    EXPECT_TRUE(log.contains(QStringLiteral("Could not retrieve index for column node 2")));
    EXPECT_TRUE(log.contains(QStringLiteral("Could not retrieve node name for column node 4")));
    EXPECT_TRUE(log.contains(QStringLiteral("Could not retrieve caption for column node 5")));

    // With the v10 interface the caption "Note" is replaced; "note", the caption of the column
    // other, is not.
    columns = load(file, PendingReasonInterfaceType::v10Interface);
    EXPECT_EQ(columns->Item(QStringLiteral("note")).Caption(), QStringLiteral("Pending Reasons"));
    EXPECT_EQ(columns->Item(QStringLiteral("other")).Caption(), QStringLiteral("note")) << "case counts";
}

TEST_F(Columns, NodeNamesDifferingInCaseStopTheLoad) {
    // "b" and "B" are the same key to the set, so adding the third column raises. The two columns
    // read before it stay in the set.
    folder.write(QStringLiteral("QueueGrid.xml"), gridFile({{"a", "A", "0", "1"}, {"b", "B", "1", "1"}, {"B", "B2", "2", "1"}}));
    grid.LoadGridXML(WorkQueueModeType::Normal, folder.path());
    try {
        grid.LoadQueueColumnCollection(PendingReasonInterfaceType::v9Interface);
        // FAIL returns from the test and throws nothing, so the handler below cannot swallow it.
        FAIL();
    } catch (const rt::Error& error) {
        EXPECT_EQ(error.number(), 457);
        EXPECT_TRUE(error.description().contains(QStringLiteral("LoadQueueColumnCollection")));
    }
    EXPECT_EQ(nodeNames(*grid.Columns()), (QStringList{"a", "b"}));
}

TEST_F(Columns, CopiesCountTheirPlaceAndUnsetPropertiesRaise) {
    clsQueueGridCols source, copies;
    clsQueueGridCol& first = source.Add(QStringLiteral("a"));
    first.setCaption(QStringLiteral("A"));
    first.setWidth(100);
    // The source never had an index set; the copy takes its place in the receiving set, 0 here.
    // With "b" added in between, the next copy gets 2.
    EXPECT_EQ(copies.CopyItem(first).ColIndex(), 0);
    copies.Add(QStringLiteral("b"));
    clsQueueGridCol& second = source.Add(QStringLiteral("c"));
    second.setCaption(QStringLiteral("C"));
    second.setWidth(0);
    EXPECT_EQ(copies.CopyItem(second).ColIndex(), 2);
    EXPECT_EQ(copies.Item(QStringLiteral("C")).Width(), 0);

    clsQueueGridCol unset;
    // Each read runs on its own, so all four properties are shown to raise while unset.
    for (const auto& read : std::initializer_list<std::function<void()>>{
             [&] { unset.ColIndex(); }, [&] { unset.Width(); }, [&] { unset.NodeName(); }, [&] { unset.Caption(); }}) {
        try {
            read();
            FAIL();
        } catch (const rt::Error& error) {
            EXPECT_EQ(error.number(), -1);
        }
    }
    // A negative width counts as unset when it is read, unlike 0. The reference from the first Add
    // is used after a second one, so the set must not move its columns.
    first.setWidth(-1);
    EXPECT_THROW(first.Width(), rt::Error);
}

TEST_F(Columns, AWrittenSetMovesTheColumnsAndTheWidthsAreStored) {
    folder.write(QStringLiteral("QueueGridOriginal.xml"), gridFile(standardColumns()));
    load(gridFile(standardColumns()));
    clsQueueGridCols reordered;
    // Copying in this order is what moves the columns, since CopyItem numbers them 0 to 3 as they
    // arrive.
    for (const QString& name : {QStringLiteral("priority"), QStringLiteral("utteranceID"), QStringLiteral("queueStatus"),
                                QStringLiteral("duration")})
        reordered.CopyItem(grid.Columns()->Item(name));
    reordered.Item(QStringLiteral("duration")).setWidth(0);
    grid.WriteQueueColumnsToXML(reordered);

    forms::ListView list;
    // A second object reads the file again, so the checks see what was stored and not what grid
    // holds in memory.
    QueueGridFile reread;
    reread.LoadGridXML(WorkQueueModeType::Normal, folder.path());
    reread.LoadQueueColumnCollection(PendingReasonInterfaceType::v9Interface);
    EXPECT_EQ(nodeNames(*reread.Columns()), (QStringList{"priority", "utteranceID", "queueStatus", "duration"}));
    EXPECT_EQ(reread.Columns()->Item(QStringLiteral("priority")).ColIndex(), 0);
    reread.InitializeColumnHeaders(list, reread.Columns());
    ASSERT_EQ(list.columnHeaders().Count(), 4);
    EXPECT_EQ(list.columnHeaders().Item(4).Width, 0) << "a hidden column keeps its header";
    // The second header is utteranceID; its fractional width is written to the file unrounded.
    list.columnHeaders().Item(2).Width = 2250.5;
    reread.SaveColumnWidths(list);
    EXPECT_TRUE(folder.read(QStringLiteral("QueueGrid.xml")).contains("<width>2250.5</width>"));

    // The set now has five columns against the file's four, so the write leaves the file
    // untouched.
    reordered.Add(QStringLiteral("extra"));
    const QByteArray before = folder.read(QStringLiteral("QueueGrid.xml"));
    grid.WriteQueueColumnsToXML(reordered);
    EXPECT_EQ(folder.read(QStringLiteral("QueueGrid.xml")), before) << "a set of another size is not written";
}

}  // namespace QNMTState::testing
