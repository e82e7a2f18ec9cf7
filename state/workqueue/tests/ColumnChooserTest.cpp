// The column chooser: which columns it offers, how entries move, and the set OK builds.
#include "WorkQueueFixture.h"

#include "platform/forms/ListView.h"
#include "state/workqueue/frmModifyQueueGrid.h"

#include "state/settings/clsSettings.h"

#include <QApplication>
#include <QHeaderView>
#include <QListWidget>
#include <QTimer>

namespace QNMTState::testing {

namespace {

// Tests the column chooser in two ways: directly, by filling its lists with Init and calling its
// click handlers, and through the window's ReviseColumns, where a queued timer works the modal
// dialog. The direct tests read the outcome from NewGridColumns, the other from QueueGrid.xml and
// the list's headers. The helpers build a column set, select rows, and turn lists and sets into
// text that one comparison can check.
std::shared_ptr<clsQueueGridCols> columns(const QList<std::pair<QString, double>>& nodes) {
    auto set = std::make_shared<clsQueueGridCols>();
    for (const auto& [name, width] : nodes) {
        clsQueueGridCol& column = set->Add(name);
        column.setCaption(name.toUpper());
        column.setWidth(width);
        column.setColIndex(set->Count() - 1);
    }
    return set;
}

QStringList entries(const QListWidget& list) {
    QStringList texts;
    for (qint32 i = 0; i < list.count(); ++i) texts << list.item(i)->text();
    return texts;
}

// Makes the given rows, counted from 0, the whole selection. Every row must exist, since item()
// gives null past the end.
void select(QListWidget& list, std::initializer_list<qint32> rows) {
    list.clearSelection();
    for (qint32 row : rows) list.item(row)->setSelected(true);
}

// Gives each column as name:width:index, so "b:200:1" is column b, 200 wide, in second place.
QStringList order(const clsQueueGridCols& set) {
    QStringList names;
    for (const clsQueueGridCol* column : set.NewEnum())
        names << column->NodeName() + QLatin1Char(':') + QString::number(column->Width()) + QLatin1Char(':') +
                     QString::number(column->ColIndex());
    return names;
}

class ColumnChooser : public ::testing::Test {
protected:
    // Declared before promptOverride, which is built from it and has to be destroyed first.
    prompt::Scripted prompts;
    prompt::ServiceOverride promptOverride{prompts};
};

}  // namespace

TEST_F(ColumnChooser, MovesKeepBlocksAtTheEdgesAndSwitchesAppendInOrder) {
    frmModifyQueueGrid dialog;
    dialog.Init(columns({{"id", 900}, {"a", 100}, {"b", 100}, {"c", 100}, {"d", 100}, {"hidden", 0}}));
    EXPECT_EQ(entries(*dialog.lstGridCols), (QStringList{"A", "B", "C", "D"})) << "the first column is never offered";
    EXPECT_EQ(entries(*dialog.lstRemovedCols), QStringList{"HIDDEN"});

    // B and D each pass the entry above them: A B C D becomes B A D C.
    select(*dialog.lstGridCols, {1, 3});
    dialog.cmdUp_Click();
    EXPECT_EQ(entries(*dialog.lstGridCols), (QStringList{"B", "A", "D", "C"}));
    select(*dialog.lstGridCols, {0, 2});
    dialog.cmdUp_Click();
    EXPECT_EQ(entries(*dialog.lstGridCols), (QStringList{"B", "A", "D", "C"})) << "the first with others moves nothing";
    select(*dialog.lstGridCols, {3});
    dialog.cmdDown_Click();
    EXPECT_EQ(entries(*dialog.lstGridCols), (QStringList{"B", "A", "D", "C"}));

    // The rows are B and D, selected in the opposite order; they are still appended in list order.
    select(*dialog.lstGridCols, {2, 0});
    dialog.cmdRemove_Click();
    EXPECT_EQ(entries(*dialog.lstGridCols), (QStringList{"A", "C"}));
    EXPECT_EQ(entries(*dialog.lstRemovedCols), (QStringList{"HIDDEN", "B", "D"})) << "first, then third";
}

TEST_F(ColumnChooser, OkBuildsEveryColumnAndARetrievedOneGets1500) {
    const auto current = columns({{"id", 900}, {"a", 100}, {"hidden", 0}, {"b", 200}});
    frmModifyQueueGrid dialog;
    dialog.Init(current);
    // HIDDEN goes back to the end of the offered list, then A leaves it, so OK finds B and HIDDEN
    // kept and A removed. The new set is id, then the kept ones, then the removed one at width 0;
    // hidden came in with width 0 and gets 1500.
    select(*dialog.lstRemovedCols, {0});
    dialog.cmdRetrieve_Click();
    select(*dialog.lstGridCols, {0});
    dialog.cmdRemove_Click();
    dialog.cmdOK_Click();
    ASSERT_TRUE(dialog.NewGridColumns());
    EXPECT_EQ(order(*dialog.NewGridColumns()), (QStringList{"id:900:0", "b:200:1", "hidden:1500:2", "a:0:3"}));

    frmModifyQueueGrid cancelled;
    cancelled.Init(current);
    cancelled.cmdCancel_Click();
    EXPECT_FALSE(cancelled.NewGridColumns());

    frmModifyQueueGrid empty;
    empty.Init(std::make_shared<clsQueueGridCols>());
    empty.cmdOK_Click();
    empty.cmdCancel_Click();
    EXPECT_FALSE(empty.NewGridColumns()) << "a failed OK hands out nothing, not even through Cancel";
    // The count covers all three dialogs, so the OK and Cancel before this one raised no box.
    EXPECT_EQ(prompts.shown().size(), 1u) << "the failed OK's error box";
}

class ColumnCommand : public WorkQueue {};

TEST_F(ColumnCommand, ANewSetIsWrittenAndBecomesTheHeadersWithTheirWidthsAndCancelChangesNothing) {
    startSession();
    state->Options()->setManualWorkqueueRefresh(true);
    folder.write(QStringLiteral("QueueGrid.xml"), gridFile(standardColumns()));
    host->ShowQueue(false);
    const QByteArray before = folder.read(QStringLiteral("QueueGrid.xml"));
    // Queued before ReviseColumns, which does not return until the dialog is closed; the timer
    // then finds it among the visible top-level widgets.
    QTimer::singleShot(0, [] {
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (auto* dialog = qobject_cast<frmModifyQueueGrid*>(widget); dialog && dialog->isVisible()) dialog->cmdCancel_Click();
    });
    window().ReviseColumns();
    EXPECT_EQ(folder.read(QStringLiteral("QueueGrid.xml")), before);

    // A column the user widened keeps its width through the chooser's OK.
    window().lvUtteranceID().header()->resizeSection(0, 200);
    QTimer::singleShot(0, [] {
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (auto* dialog = qobject_cast<frmModifyQueueGrid*>(widget); dialog && dialog->isVisible()) {
                // The first column is not offered, so row 2 is the fourth column, priority; moving
                // it up puts it before duration.
                select(*dialog->lstGridCols, {2});
                dialog->cmdUp_Click();
                dialog->cmdOK_Click();
            }
    });
    window().ReviseColumns();
    auto& headers = window().lvUtteranceID().columnHeaders();
    ASSERT_EQ(headers.Count(), 4);
    // Items count from 1 while header sections count from 0, so the first column is Item(1) and
    // section 0.
    EXPECT_EQ(headers.Item(2).Key, QStringLiteral("queueStatus"));
    EXPECT_EQ(headers.Item(3).Key, QStringLiteral("priority"));
    EXPECT_EQ(headers.Item(4).Key, QStringLiteral("duration"));
    EXPECT_EQ(window().lvUtteranceID().header()->sectionSize(0), 200) << "the widened column snapped back";
    const QByteArray file = folder.read(QStringLiteral("QueueGrid.xml"));
    EXPECT_LT(file.indexOf("<nodeName>priority</nodeName>"), file.indexOf("<nodeName>duration</nodeName>")) << "the file holds the new order";
}

}  // namespace QNMTState::testing
