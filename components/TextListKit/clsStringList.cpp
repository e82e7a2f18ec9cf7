/*
 * Holds one list of strings and answers prefix, exact and code-stripped lookups on it by position.
 * setStringList and TransferAppListBoxToStringList copy strings into an array of the object's own
 * through replaceOwnList, while AssignStringList looks at the caller's array in place; both ways
 * key the prefix index at once. Prefix lookups go through that index, exact ones through a binary
 * search on the entries as they stand, and the server-change lookup walks the list from its start.
 * A prefix lookup without a match still gives a usable position, where the other two give -1.
 */
#include "clsStringList.h"

#include "components/common/CallerLogs.h"
#include "platform/runtime/Convert.h"
#include "platform/runtime/Rounding.h"
#include "platform/forms/MousePointer.h"
#include "shared/trace/Procedure.h"
#include "shared/trace/modAppTrace.h"

#include <QListWidget>

using modArrayUtils::lfnCompareLowerCased;
using trace::Procedure;

namespace {
const QString kComponent = QStringLiteral("TextListKit");

// The midpoint of a binary search, halves to the even index.
qint32 midpoint(qint32 low, qint32 high) { return qint32(rt::roundHalfEven((double(low) + double(high)) / 2.0)); }

// Turns a failed conversion into error -1 with the offending text in its message, so that the
// report tells which target or entry was no number.
qint32 toLong(const QString& text) {
    try {
        return rt::CLng(text);
    } catch (const rt::Error&) {
        rt::raise(-1, QStringLiteral("Unable to convert ") + text + QStringLiteral(" to a long integer."));
    }
}
}  // namespace

clsStringList::clsStringList() : m_context(kComponent, kComponent) {}

clsStringList::~clsStringList() {
    Procedure proc(m_context, QStringLiteral("clsStringList.Class_Terminate"));
    proc.ignoring([&] {
        // A list of the object's own leaves here: the release step is for a view of a caller's
        // array.
        if (!m_aliased) return;
        modAppTrace::GlobalTrace(proc.source(), QStringLiteral("Before Clearing VarPtrStringArray(m_sStringList)"));
        modArrayUtils::PrepareArrayForRelease(m_list);
        modAppTrace::GlobalTrace(proc.source(), QStringLiteral("After Clearing VarPtrStringArray(m_sStringList)"));
    });
}

// Concerns logging alone: the list can be filled and searched without this call.
void clsStringList::Init(const QString& sGlobalLog, const QString& sGlobalSummaryLog, const QString& sLogFilePath,
                         TRACE_LEVEL eTraceLevel) {
    Procedure proc(m_context, QStringLiteral("clsStringList.Init"));
    proc.topLevel([&] { forms::DefaultPointerOnError pointer;
        components::adoptCallerLogs(m_context, kComponent, sGlobalLog, sGlobalSummaryLog, sLogFilePath, eTraceLevel);
    });
}

// The search reports its own errors: a procedure around it would only repeat its frame.
qint32 clsStringList::lfnFirstMatchingPrefix(QString& sTargetPrefix) { return lfnMatchingPrefixLocation(sTargetPrefix, 0); }

// The second argument is ignored. A list never given answers 0, which is also the answer for a
// match at the first entry and for a target before it, so a caller who needs a real match must
// compare the entry itself.
qint32 clsStringList::lfnMatchingPrefixLocation(QString& sTargetPrefix, qint32) {
    Procedure proc(m_context, QStringLiteral("clsStringList.lfnMatchingPrefixLocation"));
    return proc.topLevel([&] {
        return forms::defaultPointerOnError([&]() -> qint32 {
            if (!m_list.isArray()) return 0;
            return m_prefixIndex.firstMatching(m_list, sTargetPrefix);
        });
    });
}

// The two modes need different orders: text mode the order of lfnCompareLowerCased, long mode
// ascending numbers. The list 5, 12, 40 suits long mode, though as text "12" comes before "5".
qint32 clsStringList::lfnMatch(QString& sTarget, bool bMatchAsLong) {
    Procedure proc(m_context, QStringLiteral("clsStringList.lfnMatch"));
    qint32 result = -1;  // also the answer after a reported failure
    proc.topLevel([&] { forms::DefaultPointerOnError pointer;
        if (components::traceWanted(TRACE_LEVEL::tlHEAVYDEBUG))
            modAppTrace::GlobalTrace(QStringLiteral("clsStringList.lfnMatch"),
                                     QStringLiteral("Target string: ") + sTarget + QStringLiteral(". lLow: 0. lHigh: 0"),
                                     TRACE_LEVEL::tlHEAVYDEBUG);
        // A list never given is logged and answered with -1 instead of raising an error.
        if (!m_list.isArray()) {
            const rt::Error missing(rt::err::SubscriptOutOfRange, rt::standardErrorText(rt::err::SubscriptOutOfRange));
            modAppTrace::GlobalErrorsLog(QStringLiteral("clsStringList.lfnMatchLong"),
                                         QStringLiteral("Error ") + QString::number(missing.number()) +
                                             QStringLiteral(" retrieving lBound of StringList:\r\n") +
                                             missing.description(),
                                         2, true, true);
            return;
        }
        result = bMatchAsLong ? lfnMatchLong(sTarget) : lfnMatchText(sTarget);
    });
    return result;
}

namespace {
void traceProbe(qint32 mid, const QString& entry, qint32 rc) {
    // Leaves before the message is put together, since this runs at every probe of a search.
    if (!components::traceWanted(TRACE_LEVEL::tlHEAVYDEBUG)) return;
    modAppTrace::GlobalTrace(QStringLiteral("clsStringList.lfnMatch"),
                             QStringLiteral("lMid: ") + QString::number(mid) + QStringLiteral(". Comparing: ") + entry +
                                 QStringLiteral(". rc = ") + QString::number(rc),
                             TRACE_LEVEL::tlHEAVYDEBUG);
}

// Binary search for an entry that compares equal; -1 when none does.
template <class Compare>
qint32 binarySearch(const modArrayUtils::ArrayView<QString>& list, Compare&& compareWith) {
    qint32 low = list.lowerBound();
    qint32 high = list.upperBound();
    while (low <= high) {
        // Rounding to even keeps mid within the bounds: 0 and 3 give 1.5 and so 2, 0 and 1 give
        // 0.5 and so 0. As both branches below step past mid, the range shrinks each time and the
        // loop ends.
        const qint32 mid = midpoint(low, high);
        // The comparison must put the target first: a positive result means that the target lies
        // after the entry. Looking for 7 in 5, 12, 40 probes 12 (-1, high becomes 0), then 5 (1,
        // low becomes 1), and ends with -1.
        const qint32 rc = compareWith(list[mid]);
        traceProbe(mid, list[mid], rc);
        // Among equal entries this is the one probed first, not necessarily the first in the list.
        if (rc == 0) return mid;
        if (rc > 0)
            low = mid + 1;
        else
            high = mid - 1;
    }
    return -1;
}
}  // namespace

qint32 clsStringList::lfnMatchText(const QString& target) {
    Procedure proc(QStringLiteral("clsStringList.lfnMatch"));
    return proc.inner([&] { return binarySearch(m_list, [&](const QString& entry) { return lfnCompareLowerCased(target, entry); }); });
}

qint32 clsStringList::lfnMatchLong(const QString& target) {
    Procedure proc(QStringLiteral("clsStringList.lfnMatch"));
    return proc.inner([&] {
        // Converted once, ahead of the search, so a target that is no number fails before any
        // entry is read. Entries are converted as they are probed, so one that is no number fails
        // just when the search reaches it.
        const qint32 wanted = toLong(target);
        proc.step();
        return binarySearch(m_list, [&](const QString& entry) {
            const qint32 value = toLong(entry);
            // Compared, not subtracted: the difference of two distant values, such as 2147483647
            // and -1, does not fit in a qint32.
            return wanted < value ? -1 : (wanted > value ? 1 : 0);
        });
    });
}

// Despite the name the whole text must be equal, apart from case, not just its start. Entries are
// tried from the first on, so the list need not be sorted and the first of several equal
// candidates wins. The second argument is ignored.
qint32 clsStringList::lfnMatchingPrefixLocationServerChange(QString& sTargetPrefix, qint32, bool bDescriptionWithCode) {
    Procedure proc(m_context, QStringLiteral("clsStringList.lfnMatchingPrefixLocationServerChange"));
    qint32 result = -1;
    proc.topLevel([&] { forms::DefaultPointerOnError pointer;
        for (qint32 i = 0; i < m_list.count(); ++i) {
            const QString candidate = bDescriptionWithCode ? m_list[i] : sfnSubStringWithoutCode(m_list[i]);
            if (lfnCompareLowerCased(candidate, sTargetPrefix) == 0) {
                // The caller gets the full entry back, code included, even when the code was left
                // out of the comparison. Without a match the target keeps its text.
                sTargetPrefix = m_list[i];
                result = i;
                return;
            }
        }
    });
    return result;
}

QString clsStringList::sfnSubStringWithoutCode(const QString& s) {
    Procedure proc(QStringLiteral("clsStringList.sfnSubStringWithoutCode"));
    return proc.inner([&] {
        if (!bfnDescriptionContainsCode(s)) return s;
        // Cuts at the last " (", so "Smith (Jr) (44)" becomes "Smith (Jr)". A text such as "1234"
        // counts as holding a code but has no such mark, and comes back whole.
        const qsizetype at = s.toLower().lastIndexOf(QStringLiteral(" ("));
        return at < 0 ? s : s.left(at);
    });
}

bool clsStringList::bfnDescriptionContainsCode(const QString& sDesc) {
    Procedure proc(m_context, QStringLiteral("clsStringList.bfnDescriptionContainsCode"));
    return proc.inner([&] {
        // The search from the end starts at the last character, which an empty text lacks.
        if (sDesc.isEmpty()) rt::raise(rt::err::InvalidProcedureCall);
        // Everything from the last opening parenthesis to the end is tested once its parentheses
        // are gone: "Jones (12)" leaves "12". With no opening parenthesis the whole text is
        // tested, so "1234" counts as a code.
        const qsizetype open = sDesc.lastIndexOf(QLatin1Char('('));
        QString code = open < 0 ? sDesc : sDesc.mid(open);
        code.remove(QLatin1Char('(')).remove(QLatin1Char(')'));
        return rt::IsNumeric(code);
    });
}

// Hands out a copy: changes to the result do not reach the list.
QStringList clsStringList::StringList() {
    Procedure proc(m_context, QStringLiteral("clsStringList.StringList"));
    return proc.topLevel([&] { forms::DefaultPointerOnError pointer;
        QStringList copy;
        for (qint32 i = 0; i < m_list.count(); ++i) copy.append(m_list[i]);
        return copy;
    });
}

void clsStringList::replaceOwnList(std::vector<QString> entries) {
    // Replacing an alias lets go of the caller's array; the caller's strings stay as they are.
    m_aliased = false;
    m_list = modArrayUtils::ArrayView<QString>(std::make_shared<std::vector<QString>>(std::move(entries)));
    // Keys all the new entries in one pass; without it, a list as long as the last would get its
    // keys one probe at a time.
    m_prefixIndex.build(m_list);
}

void clsStringList::setStringList(const QVariant& vNewValue) {
    Procedure proc(m_context, QStringLiteral("clsStringList.StringList"));
    proc.topLevel([&] { forms::DefaultPointerOnError pointer;
        // Emptied before the value is checked, so a refused value leaves an empty list, not the
        // former strings.
        replaceOwnList({});
        // The type is tested because toStringList would also accept others, for example turning a
        // single string into a list of one.
        if (vNewValue.typeId() != QMetaType::QStringList)
            rt::raise(-1, QStringLiteral("Unexpected parameter passed to StringList property"), kComponent);
        const QStringList given = vNewValue.toStringList();
        replaceOwnList(std::vector<QString>(given.begin(), given.end()));
    });
}

void clsStringList::TransferAppListBoxToStringList(QListWidget& ctlAppListBox) {
    Procedure proc(m_context, QStringLiteral("clsStringList.TransferAppListBoxToStringList"));
    proc.topLevel([&] { forms::DefaultPointerOnError pointer;
        const qint16 count = qint16(ctlAppListBox.count());
        // An empty box leaves the present list, own or aliased, as it was.
        if (count <= 0) return;
        std::vector<QString> entries(static_cast<std::size_t>(count));
        for (qint16 i = 0; i < count; ++i) entries[std::size_t(i)] = ctlAppListBox.item(i)->text();
        replaceOwnList(std::move(entries));
    });
}

void clsStringList::ReplaceString(qint32 lIndex, const QString& sReplacementString) {
    Procedure proc(m_context, QStringLiteral("clsStringList.ReplaceString"));
    proc.topLevel([&] { forms::DefaultPointerOnError pointer;
        auto logged = [&](const QString& message) {
            modAppTrace::GlobalErrorsLog(QStringLiteral("clsStringList.ReplaceString"), message, 2, true, true);
        };
        if (!m_list.isArray()) {
            logged(QStringLiteral("No strings in StringList. Error ") + QString::number(rt::err::SubscriptOutOfRange) +
                   QStringLiteral(":\r\n") + rt::standardErrorText(rt::err::SubscriptOutOfRange));
            return;
        }
        // Both bounds are valid positions: four entries take 0 to 3. Any other index is logged and
        // nothing is written.
        if (lIndex < m_list.lowerBound() || lIndex > m_list.upperBound()) {
            logged(QStringLiteral("Index for string to be replaced is outside of range of array: ") +
                   QString::number(lIndex));
            return;
        }
        // Writes into the caller's array when the list is an alias. The entry keeps its place, so
        // the new text must fit the order there. The index needs no call: it still holds the old
        // string, sees other characters at the next probe and makes a new key.
        m_list[lIndex] = sReplacementString;
    });
}

void clsStringList::AssignStringList(const modArrayUtils::ArrayVar<QString>& ppSA) {
    Procedure proc(m_context, QStringLiteral("clsStringList.AssignStringList"));
    proc.inner([&] {
        // A null array is ignored and the present list stays.
        if (!ppSA) return;
        m_aliased = true;
        m_list = modArrayUtils::CopyOfStringArrayDescriptor1D(ppSA);
        m_prefixIndex.build(m_list);
    });
}

// Gives the array itself, not a copy, so another list assigned from it shares these entries.
modArrayUtils::ArrayVar<QString> clsStringList::ppStringListDescriptor() const { return m_list.array(); }
