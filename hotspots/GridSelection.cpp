// The checked rows as lists of request parameters and field values.
#include "clsGrid.h"

#include "LibraryContext.h"

#include "shared/clientutil/modQuillonClientUtils.h"

namespace hotzone {
namespace {

// Pairs the checked rows with the columns a rule selects and returns them as parallel string
// lists. The three udtarrfn methods hand their rule to chosenColumns and get back records holding
// a column's position, which the bfn methods pass to fieldText to read the cell in each row. No
// result at all means the grid isn't initialized, an empty one that no column fits; the callers
// return false for both. The lists are filled through put, with an index that starts at 0.
const QString kNull = QStringLiteral("NULL");
const QString kNotInitialized = QStringLiteral("Function called but GridColumn collection isn't initialized.");

// A copy-list column counts only in the form of the value that is saved.
bool savedForm(const clsGridColumn& column) {
    // A field map of 0 passes whatever the subtype; any other needs the SaveAs subtype.
    return column.ccFieldMap() == 0 || column.ccSubFieldType() == SUBFIELDTYPE::SaveAs;
}

// Sets element n of an output list: the first element starts the list afresh.
void put(QStringList& list, qint32 n, const QString& value) {
    // Drops what the caller's list held before: a list of 5 old entries has 1 after the first put.
    // A list that gets no put keeps its old content.
    if (n == 0) list.clear();
    while (list.size() <= n) list.append(QString());
    list[n] = value;
}

}  // namespace

// The columns a rule chooses, in column order, each as its record; none when the grid was
// never initialized.
template <class Record, class Choose>
std::optional<std::vector<Record>> clsGrid::chosenColumns(const QString& procedureName, Choose choose) const {
    auto proc = procedure(QStringLiteral("clsGrid.") + procedureName);
    return proc.inner([&]() -> std::optional<std::vector<Record>> {
        if (!m_bInitialized || !m_colGridColumns) {
            logError(proc.source(), kNotInitialized);
            return std::nullopt;
        }
        std::vector<Record> chosen;
        // Counts every column, chosen or not, because the record must give the place in the whole
        // collection. If only the second and fourth of four columns are chosen, their positions
        // are 1 and 3.
        qint16 position = 0;
        for (const auto& column : *m_colGridColumns) {
            if (std::optional<Record> record = choose(*column, position)) chosen.push_back(*record);
            ++position;
        }
        return chosen;
    });
}

std::optional<std::vector<udt404GridColumn>> clsGrid::udtarrfn404GridColumns() const {
    return chosenColumns<udt404GridColumn>(
        QStringLiteral("udtarrfn404GridColumns"), [](const clsGridColumn& column, qint16 position) -> std::optional<udt404GridColumn> {
            // The text "NULL" stands for a column without a parameter name, so this is a string
            // comparison and not a test for an empty value.
            if (column.ParameterName() == kNull) return std::nullopt;
            return udt404GridColumn{position, column.ParameterName()};
        });
}

std::optional<std::vector<udt208GridColumn>> clsGrid::udtarrfn208UpdateColumns() const {
    return chosenColumns<udt208GridColumn>(
        QStringLiteral("udtarrfn208UpdateColumns"), [](const clsGridColumn& column, qint16 position) -> std::optional<udt208GridColumn> {
            // Requires the "NULL" name that udtarrfn404GridColumns rejects, so no column is in
            // both lists.
            if (column.FieldNumber() == 0 || column.ParameterName() != kNull || column.ConstrainsChoices() || !savedForm(column))
                return std::nullopt;
            return udt208GridColumn{position, column.FieldNumber()};
        });
}

std::optional<std::vector<udtUpdatableGridColumn>> clsGrid::udtarrfnUpdateColumns() const {
    return chosenColumns<udtUpdatableGridColumn>(
        QStringLiteral("udtarrfnUpdateColumns"),
        [](const clsGridColumn& column, qint16 position) -> std::optional<udtUpdatableGridColumn> {
            // The orderItemCode column qualifies even with field number 0 or when it constrains
            // choices, but it must still pass savedForm. The parameter name plays no part, so a
            // column chosen here may also be a 404 column.
            const bool updatable = (column.FieldNumber() != 0 && !column.ConstrainsChoices()) ||
                                   column.XMLFieldName() == QLatin1String("orderItemCode");
            if (!updatable || !savedForm(column)) return std::nullopt;
            return udtUpdatableGridColumn{position, column.FieldNumber(),
                                          column.Caption() + (column.IsVisible() ? QString() : QStringLiteral("(invisible)"))};
        });
}

bool clsGrid::bfnSelected404Parameters(QStringList& sParmNames, QStringList& sParmValues, qint32& lUBoundParmPairs) {
    auto proc = procedure(QStringLiteral("clsGrid.bfnSelected404Parameters"));
    // Set before any work, so the failures below leave -1, which a caller can tell apart from the
    // false returned when no row is checked.
    lUBoundParmPairs = -1;
    const auto columns = proc.inner([&]() -> std::optional<std::vector<udt404GridColumn>> {
        // Also protects the loop over m_objGridRows further down, which is reached only when
        // columns came back.
        if (!m_objGridRows) return std::nullopt;
        proc.step();
        return udtarrfn404GridColumns();
    });
    if (!columns) return false;
    if (columns->empty()) {
        logError(proc.source(), QStringLiteral("No array elements returned from udtarrfn404GridColumns.  ") +
                                    QStringLiteral("Error ") + QString::number(rt::err::SubscriptOutOfRange) +
                                    QStringLiteral(": ") + rt::standardErrorText(rt::err::SubscriptOutOfRange));
        return false;
    }
    const qint32 u = qint32(columns->size()) - 1;
    // Runs on across rows: 2 checked rows and 3 columns give 6 pairs, row by row, and an upper
    // bound of 5.
    qint32 n = 0;
    // A row counts as checked here exactly as CheckedRows counts it.
    for (const xml::Node& row : m_objGridRows.childNodes()) {
        if (!bfnCheckedRow(row)) continue;
        for (const udt404GridColumn& column : *columns) {
            put(sParmNames, n, column.sParmName);
            put(sParmValues, n, fieldText(row, column.nColNum));
            ++n;
        }
    }
    // With no checked row the caller still gets each parameter name once, with an empty value: 3
    // columns give a bound of 2. The result is false all the same.
    if (n == 0) {
        sParmNames.clear();
        sParmValues.clear();
        for (const udt404GridColumn& column : *columns) {
            sParmNames.append(column.sParmName);
            sParmValues.append(QString());
        }
        lUBoundParmPairs = u;
        return false;
    }
    lUBoundParmPairs = n - 1;
    return true;
}

// Gives one entry per column, not per cell, with the values of all checked rows joined in it. When
// it returns false, the lists and lUboundFields are as the caller left them.
bool clsGrid::bfnSelected208Fields(QStringList& sFieldNums, QStringList& sFieldValues, qint32& lUboundFields) {
    auto proc = procedure(QStringLiteral("clsGrid.bfnSelected208Fields"));
    const auto columns = proc.topLevel([&] {
        proc.step();
        return udtarrfn208UpdateColumns();
    });
    if (!columns || columns->empty()) return false;
    const xml::NodeList checked = CheckedRows();
    if (checked.length() == 0) return false;
    const qint32 u = qint32(columns->size()) - 1;
    for (qint32 j = 0; j <= u; ++j) {
        const udt208GridColumn& column = columns->at(size_t(j));
        put(sFieldNums, j, QString::number(column.lFieldNum));
        put(sFieldValues, j, QString());
        for (const xml::Node& row : checked) {
            // Each value is encoded, so a value holding "&" or "=" cannot add fields to the body.
            const QString value = modQuillonClientUtils::EncodeStringForHttp(fieldText(row, column.lColNum));
            if (sFieldValues[j].isEmpty())
                sFieldValues[j] = value;
            else
                sFieldValues[j] += QStringLiteral("&value=") + value;
        }
    }
    lUboundFields = u;
    return true;
}

// Gives one entry per checked row and column, row by row, in three lists that share an index.
// Values are the plain cell text, not encoded as in bfnSelected208Fields. On false the outputs
// stay untouched.
bool clsGrid::bfnUpdatableFields(QStringList& sFieldNums, QStringList& sFieldValues, QStringList& sFieldDescs,
                                 qint32& lUboundFields) {
    auto proc = procedure(QStringLiteral("clsGrid.bfnUpdatableFields"));
    const auto columns = proc.logged([&] {
        proc.step();
        return udtarrfnUpdateColumns();
    });
    if (!columns || columns->empty()) return false;
    const xml::NodeList checked = CheckedRows();
    if (checked.length() == 0) return false;
    qint32 n = 0;
    for (const xml::Node& row : checked)
        for (const udtUpdatableGridColumn& column : *columns) {
            put(sFieldNums, n, QString::number(column.lFieldNum));
            put(sFieldDescs, n, column.sCaption);
            put(sFieldValues, n, fieldText(row, column.lColNum));
            ++n;
        }
    // Both counts are above zero here, so the bound is at least 0; 2 rows and 3 columns give 5.
    lUboundFields = n - 1;
    return true;
}

}  // namespace hotzone
