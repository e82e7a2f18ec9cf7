// Merging the change file's additions and deletions into the master lists, by contact ID.
#include "SaxHandlers.h"
#include "clsCCList.h"
#include "shared/trace/Procedure.h"
#include "shared/trace/modAppTrace.h"

#include <limits>
#include <optional>

using trace::Procedure;

namespace {
// A contact ID: decimal digits with an optional sign, blanks around them allowed, of 32
// bits. Read digit by digit: the runtime's conversion costs more than the merge around it.
std::optional<qint32> contactIdNumber(QStringView text) {
    // Most IDs have no blanks to trim, which the runtime's trim, out of line, costs as much as the digits.
    const bool blankEnds = !text.isEmpty() && (text.front().isSpace() || text.back().isSpace());
    const QStringView trimmed = blankEnds ? text.trimmed() : text;
    const bool negative = trimmed.startsWith(QLatin1Char('-'));
    const qsizetype first = negative || trimmed.startsWith(QLatin1Char('+')) ? 1 : 0;
    if (first == trimmed.size()) return std::nullopt;
    constexpr qint64 kLargest = qint64(std::numeric_limits<qint32>::max()) + 1;
    qint64 value = 0;
    for (qsizetype i = first; i < trimmed.size(); ++i) {
        const char16_t c = trimmed[i].unicode();
        if (c < u'0' || c > u'9') return std::nullopt;
        value = value * 10 + (c - u'0');
        if (value > kLargest) return std::nullopt;
    }
    if (negative) value = -value;
    if (value >= kLargest) return std::nullopt;
    return qint32(value);
}

qint32 requireContactId(QStringView text) {
    const std::optional<qint32> id = contactIdNumber(text);
    if (!id) rt::raise(rt::err::TypeMismatch);
    return *id;
}
}  // namespace

void clsCCList::AssignMasterRowToFinalList(qint32& finalIndex, qint32 masterIndex) {
    for (std::size_t list = 0; list < m_finalLists.size(); ++list)
        m_finalLists[list]->at(std::size_t(finalIndex)) = std::move(m_masterLists[list]->at(std::size_t(masterIndex)));
    ++finalIndex;
}

bool clsCCList::FinalRowEqualsMaster(qint32 finalIndex, qint32 masterIndex) const {
    for (std::size_t list = 0; list < m_finalLists.size(); ++list)
        if (m_finalLists[list]->at(std::size_t(finalIndex)) != m_masterLists[list]->at(std::size_t(masterIndex)))
            return false;
    return true;
}

// Returns false when the merge failed; the failure is logged, not raised, and the final
// lists then hold what was merged before it.
bool clsCCList::MergeDeltas(clsSaxContentHandler& handler) {
    Procedure proc(QStringLiteral("clsCCList.MergeDeltas"));
    const QString& source = proc.source();
    qint32 finalIndex = 0;
    modArrayUtils::ArrayView<QString> deletes;
    auto settle = [&] {
        // The final lists hold exactly the entries written: rows dropped for a missing or
        // non-numeric ID, and a merge cut short, leave no empty entries at the end.
        if (m_finalLists[0] && qint32(m_finalLists[0]->size()) != finalIndex)
            for (auto& list : m_finalLists) list->resize(std::size_t(finalIndex));
        m_finalCount = finalIndex;
        modArrayUtils::PrepareArrayForRelease(deletes);
        m_matrix = nullptr;
        // What the final lists did not take of the masters goes now, before they are saved.
        for (auto& list : m_masterLists) list.reset();
    };
    // The final entries that are the master entries at the same place, unchanged. A master
    // already moved on compares as empty, unlike every final entry (its contact ID is not).
    qint32 asMaster = 0;
    const bool ok = proc.logged([&]() -> bool {
        m_finalCount = 0;
        for (auto& list : m_finalLists) list.reset();
        qint32 total = m_masterCount + m_addCount;
        if (total < 0) {
            total = 0;
            modAppTrace::GlobalErrorsLog(source,
                                         QStringLiteral("More deleted contacts than additions and masters: D=") +
                                             QString::number(m_deleteCount) + QStringLiteral(". A=") +
                                             QString::number(m_addCount) + QStringLiteral(". M=") +
                                             QString::number(m_masterCount),
                                         2, true, true);
        }
        if (total == 0) return true;
        proc.step();
        for (auto& list : m_finalLists) list = modArrayUtils::newArray<QString>(total);

        if (m_addCount == 0 && m_deleteCount == 0) {
            if (m_masterCount > 0)
                for (std::size_t list = 0; list < m_finalLists.size(); ++list)
                    modArrayUtils::TransferArrayDescriptor1D(m_finalLists[list], m_masterLists[list]);
            finalIndex = m_masterCount;
            return true;
        }

        bool deletionsPending = m_deleteCount > 0;
        if (deletionsPending) deletes = modArrayUtils::CopyOfStringArrayDescriptor1D(handler.ppDeletes());
        bool additionsPending = false;
        qint32 idColumn = 0;
        if (m_addCount > 0) {
            m_matrix = &handler;
            m_matrixColumns = handler.NumColumns();
            proc.step();
            idColumn = NodeIndex(QStringLiteral("contactID"), true);
            additionsPending = true;
        }
        qint32 deleteIndex = 0;
        qint32 addIndex = 0;
        auto additionId = [&] { return requireContactId(MatrixText(addIndex, idColumn, true)); };
        auto addRow = [&] {
            const qint32 at = finalIndex;
            AddRow(finalIndex, addIndex, idColumn, true);
            if (finalIndex > at && at < m_masterCount && FinalRowEqualsMaster(at, at)) ++asMaster;
        };

        // All additions after the last master: the masters move as one block.
        if (additionsPending && m_masterCount > 0) {
            const QString first = MatrixText(0, idColumn, true);
            const QString last = m_masterLists[3]->at(std::size_t(m_masterCount - 1));
            const std::optional<qint32> firstId = contactIdNumber(first);
            const std::optional<qint32> lastId = contactIdNumber(last);
            if (firstId && lastId) {
                if (*firstId > *lastId) additionsPending = false;
            } else {
                modAppTrace::GlobalErrorsLog(
                    source, QStringLiteral("Error ") + QString::number(rt::err::TypeMismatch) + QStringLiteral(": ") +
                                rt::standardErrorText(rt::err::TypeMismatch) + QStringLiteral(" at line ") +
                                QString::number(proc.line()) + QStringLiteral("\r\n\t\t\tCurNodeMatrix = ") + first +
                                QStringLiteral(".  LastSortedID: ") + last,
                    2, true, true);
            }
        } else if (m_masterCount <= 0) {
            additionsPending = false;
        }

        if (!additionsPending && !deletionsPending) {
            if (m_masterCount >= 1) {
                for (std::size_t list = 0; list < m_finalLists.size(); ++list) {
                    qint32 count = m_masterCount;
                    modArrayUtils::TransferArrayElements(m_finalLists[list], m_masterLists[list], count);
                }
                finalIndex = m_masterCount;
                asMaster = m_masterCount;
            }
        } else {
            qint32 addId = additionsPending ? additionId() : 0;
            qint32 deleteId = deletionsPending ? requireContactId(deletes[0]) : 0;
            auto nextDeletion = [&] {
                ++deleteIndex;
                if (deleteIndex < m_deleteCount)
                    deleteId = requireContactId(deletes[deleteIndex]);
                else
                    deletionsPending = false;
            };
            for (qint32 i = 0; i < m_masterCount; ++i) {
                proc.step();
                const std::optional<qint32> master = contactIdNumber(m_masterLists[3]->at(std::size_t(i)));
                if (!master) continue;
                bool dropped = false;
                while (deletionsPending) {
                    if (deleteId == *master) {
                        nextDeletion();
                        dropped = true;
                        break;
                    }
                    if (deleteId > *master) break;
                    while (deletionsPending && deleteId < *master) nextDeletion();
                }
                if (dropped) continue;
                if (!additionsPending || addId > *master) {
                    if (finalIndex == i) ++asMaster;
                    AssignMasterRowToFinalList(finalIndex, i);
                    continue;
                }
                proc.step();
                addRow();
                if (addId < *master) --i;  // an equal ID replaces the master: it is not copied
                ++addIndex;
                if (addIndex >= m_addCount)
                    additionsPending = false;
                else
                    addId = additionId();
            }
        }
        modAppTrace::GlobalTrace(source, QStringLiteral("Appending additions at the end of the final contact list. Final "
                                                        "contact index = ") +
                                             QString::number(finalIndex) + QStringLiteral(". CurAdd = ") +
                                             QString::number(addIndex));
        proc.step();
        for (; addIndex < m_addCount; ++addIndex) addRow();
        m_finalListsAsSaved = asMaster == finalIndex && finalIndex == m_masterCount;
        return true;
    });
    settle();
    return ok;
}
