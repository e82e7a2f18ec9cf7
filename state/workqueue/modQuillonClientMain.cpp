/*
 * Sorts a list by value although the list compares text. Each cell passes through
 * convertDateOrStringtDBl and then SortText, and the result goes into a temporary last column that
 * serves as the sort key. A cell that cannot be converted counts as 0 and the sort goes on, while
 * a failure in the list itself ends the sort and the cleanup restores the columns.
 */
#include "modQuillonClientMain.h"
#include "state/core/StateTrace.h"

#include "platform/forms/ListView.h"
#include "platform/runtime/Convert.h"
#include "platform/runtime/Dates.h"
#include "platform/runtime/Format.h"
#include "shared/clientutil/modQuillonClientUtils.h"
#include "shared/trace/Procedure.h"
#include "shared/trace/modAppTrace.h"

namespace modQuillonClientMain {

using QNMTState::trace2;

namespace {

const QString kDummyCaption = QStringLiteral("dummy column");
constexpr double kDummyWidth = 1000;
constexpr double kOffset = 1e15;  // the values the pattern gives one width lie below it

void logFailure(const trace::Procedure& proc) {
    const QString text = proc.topLevelText();
    modAppTrace::GlobalErrorsLog(proc.source(), text, 2, true);
}

// Takes the dummy column and its cells out again, wherever the sort stopped.
void removeDummyColumn(forms::ListView& list, qint32 dummyIndex) {
    auto& headers = list.columnHeaders();
    // Headers count from 1 and sub-items from the row's text at 0, so sub-item 3 stands under
    // header 4. The caption check makes a second call harmless once the column is gone.
    if (headers.Count() != dummyIndex + 1 || headers.Item(dummyIndex + 1).Text != kDummyCaption) return;
    headers.Remove(dummyIndex + 1);
    for (const auto& row : list.listItems()) {
        auto& cells = row->listSubItems();
        // Rows that the sort had not reached may lack the dummy cell.
        if (cells.Count() >= dummyIndex) cells.Remove(dummyIndex);
    }
}

}  // namespace

// For example 5 gives "1000000000000005.000", -5 gives "0999999999999995.000" and -7 gives
// "0999999999999993.000", which sorts before -5.
QString SortText(double value) {
    // A negative value sorts before every other: a lower lead digit, then its distance
    // above -10^15 at the same width.
    if (value < 0) return QStringLiteral("0") + rt::Format(kOffset + value, QStringLiteral("000000000000000.000"));
    return QStringLiteral("1") + rt::Format(value, QStringLiteral("000000000000000.000"));
}

double convertDateOrStringtDBl(const QString& text, bool isDate) {
    trace::Procedure proc(QStringLiteral("modQuillonClientMain.convertDateOrStringtDBl"));
    QString dateText;
    try {
        // In a date column an empty cell therefore ranks like a date of this moment, with future
        // dates below it as negative values.
        if (text.isEmpty()) return 0;
        if (!isDate) return rt::CDbl(text);
        proc.step();
        dateText = modQuillonClientUtils::sfnRemoveTimeZone(text);
        if (rt::IsDate(dateText)) return double(rt::DateDiff(QStringLiteral("s"), rt::CDate(dateText), rt::Now()));
        return rt::Val(dateText);
    } catch (const rt::Error&) {
        logFailure(proc);
        if (!dateText.isEmpty()) trace2(proc.source(), QStringLiteral("date val is ") + dateText);
        return 0;
    }
}

void ListViewSortOnNonStringField(forms::ListView& list, qint16 column, bool isDate) {
    trace::Procedure proc(QStringLiteral("modQuillonClientMain.ListViewSortOnNonStringField"));
    qint32 dummyIndex = -1;
    try {
        proc.step();
        trace2(proc.source(), QStringLiteral("Sorting listview: ") + list.objectName() + QStringLiteral(" on column ") +
                                  list.columnHeaders().Item(column).Text + QStringLiteral(", isDate = ") +
                                  (isDate ? QStringLiteral("True") : QStringLiteral("False")));
        list.setVisible(false);
        // Sorting stays off while the cells are filled, so rows do not change places during the
        // loop.
        list.setSorted(false);
        proc.step();
        list.columnHeaders().Add(kDummyCaption, kDummyWidth);
        dummyIndex = list.columnHeaders().Count() - 1;
        for (const auto& row : list.listItems()) {
            proc.step();
            // The row's own text is column 1, so column 3 is sub-item 2.
            const QString text = column == 1 ? row->Text() : row->SubItems(column - 1);
            row->setSubItems(dummyIndex, SortText(convertDateOrStringtDBl(text, isDate)));
        }
        proc.step();
        list.setSortKey(dummyIndex);
        list.setSortOrder(list.SortOrder() == 0 ? 1 : 0);
        list.setSorted(true);
        proc.step();
        removeDummyColumn(list, dummyIndex);
        list.setVisible(true);
    } catch (const rt::Error&) {
        logFailure(proc);
        // The list is never left hidden or with the dummy column showing.
        try {
            // dummyIndex is still -1 if the failure came before the column was added, and then
            // there is nothing to remove.
            if (dummyIndex >= 0) removeDummyColumn(list, dummyIndex);
        } catch (const rt::Error&) {
        }
        list.setVisible(true);
    }
}

}  // namespace modQuillonClientMain
