#pragma once
// The sort of a report list on a column of numbers or dates: each row gets a dummy cell
// holding its value as fixed-width text, the list sorts on it, and the dummy column goes
// again. The list stays hidden meanwhile. Every call reverses the list's last order.
#include <QString>

namespace forms {
class ListView;
}

namespace modQuillonClientMain {

// column counts the headers from 1 (1 is the rows' own text).
void ListViewSortOnNonStringField(forms::ListView& list, qint16 column, bool isDate);
// The sort value of one cell: 0 for an empty text; a date the seconds from it until now
// (later dates are smaller), else its leading number. A failed conversion is logged and 0.
double convertDateOrStringtDBl(const QString& text, bool isDate);
// The dummy cell's text: ordered as text, it orders as the values, negative ones included.
QString SortText(double value);

}  // namespace modQuillonClientMain
