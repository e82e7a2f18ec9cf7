/*
 * Ties together the three forms of one pick list: the visible list box, the parallel arrays of
 * descriptions and keys, and the string list that searches them. The steps have a fixed order:
 * AddListBox, then InitArraySize to count rows and create the arrays, then the streaming pass that
 * fills them, then FillListBox. Only after that can DescriptionIndex find a position, which Key
 * turns into the stored key. The same position must mean the same entry in both arrays, so they
 * are sorted together.
 */
#include "clsSearchList.h"

#include "components/TextListKit/clsStringList.h"
#include "platform/runtime/Convert.h"
#include "shared/editorutil/clsXMLDocument.h"
#include "shared/trace/Procedure.h"
#include "shared/trace/modAppTrace.h"

using modAppTrace::GlobalTrace;
using trace::Procedure;

namespace {
const QString crlf = QStringLiteral("\r\n");
// Longer lists get no taller than this many rows.
constexpr qint32 kMaxVisibleRows = 12;
constexpr float kListBoxMargin = 90;

// The explanation is the same whatever went wrong; only the inserted text tells the actual error.
QString configurationErrorText(const QString& topLevelText) {
    return QStringLiteral("QuillonMT has encountered the following error: ") + crlf + crlf + topLevelText + crlf + crlf +
           QStringLiteral("This error occurs when an institution's headers are not properly configured.  "
                          "The typical reason for this error is that a header has a \"Signing Clinician\" field "
                          "but the institution does not have a \"Signing Clinician\" security group.  To resolve this "
                          "problem, an administrator must either remove the \"Signing Clinician\" field from all "
                          "institution headers, or add a \"Signing Clinician\" security group to the institution and "
                          "assign members to that group.") +
           crlf + crlf + QStringLiteral("Quillon cannot run properly until this situation is resolved, and will now exit.");
}
}  // namespace

clsSearchList::clsSearchList() = default;
// Defined here, where clsStringList.h is included, so that the string list is destroyed with its
// full type known.
clsSearchList::~clsSearchList() = default;

// Has to run before InitArraySize, whose height calculation needs both the box and the character
// height fetched here.
void clsSearchList::AddListBox(header::HeaderHost& host, const QString& sTreeNode) {
    Procedure proc(QStringLiteral("clsSearchList.AddListBox"));
    proc.inner([&] {
        proc.step();
        // Kept beyond this call: FillListBox reports its failures through the host.
        m_host = &host;
        m_listBox = host.AddListBox(sTreeNode + QStringLiteral("List"));
        if (!m_listBox) rt::raise(rt::err::ObjectNotSet);
        m_listBox->setTabStop(false);
        m_charHeight = host.HeightOfChar();
    });
}

// Counts the row elements under the list's tree, so the tree and row names must be set by now.
// With 40 rows the last index is 39 and both arrays get 40 entries. With none the arrays stay
// unset, which FillListBox treats as an error.
void clsSearchList::InitArraySize(const clsXMLDocument& objDocument) {
    Procedure proc(QStringLiteral("clsSearchList.InitArraySize"));
    proc.inner([&] {
        proc.step();
        const qint32 rows =
            objDocument.RetrieveNodeList(QStringLiteral("InfoResponse/") + m_treeNode + QLatin1Char('/') + m_rowNode).length();
        if (rows > 0) {
            m_lastIndex = rows - 1;
            m_descriptions = modArrayUtils::newArray<QString>(rows);
            m_keys = modArrayUtils::newArray<QString>(rows);
        }
        proc.step();
        InitHeight(rows);
    });
}

void clsSearchList::InitHeight(qint32 lRows) {
    Procedure proc(QStringLiteral("clsSearchList.InitHeight"));
    proc.inner([&] {
        proc.step();
        if (!m_listBox) rt::raise(rt::err::ObjectNotSet);
        // At a character height of 200, 3 rows give 200 x 3 + 90 = 690, and 40 rows are held to 12
        // and give 2490.
        m_listBox->setHeight(m_charHeight * float(qMin(lRows, kMaxVisibleRows)) + kListBoxMargin);
        m_listBox->Refresh();
    });
}

// Does not let errors out: a failure is logged, shown through the host and ends in a cancelled
// login. A list without rows takes this path too.
void clsSearchList::FillListBox() {
    Procedure proc(QStringLiteral("clsSearchList.FillListBox"));
    try {
        proc.step();
        GlobalTrace(proc.source(), QStringLiteral("Before filling listbox (tree = ") + m_treeNode + QLatin1Char(')'));
        GlobalTrace(proc.source(), QStringLiteral("beginning sort"));
        // A list the file gave no rows was never sized: it has no first description.
        if (!m_descriptions || !m_keys) rt::raise(rt::err::SubscriptOutOfRange);
        // The keys go into the sort with the descriptions, because Key is asked with the position
        // of a description.
        modArrayUtils::BubbleSort(*m_descriptions, *m_keys, -1);
        GlobalTrace(proc.source(), QStringLiteral("finished sorting"));
        proc.step();
        if (!m_listBox) rt::raise(rt::err::ObjectNotSet);
        // Added after the sort, so the box receives the entries in array order.
        for (qint32 i = 0; i <= m_lastIndex; ++i) m_listBox->AddItem(m_descriptions->at(size_t(i)));
        m_listBox->Refresh();
        proc.step();
        // Also has to follow the sort, since the positions the string list finds are used as
        // indexes into the sorted arrays.
        AssociateWithStringList();
        GlobalTrace(proc.source(), QStringLiteral("After filling listbox (tree = ") + m_treeNode + QLatin1Char(')'));
    } catch (...) {
        const QString text = proc.topLevelText();
        modAppTrace::GlobalErrorsLog(proc.source(), text, 2);
        // Without a host, meaning AddListBox never ran, the failure is only logged.
        if (m_host) {
            m_host->ShowLongError(configurationErrorText(text));
            m_host->Fire_LoginCanceled();
        }
    }
}

void clsSearchList::AssociateWithStringList() {
    Procedure proc(QStringLiteral("clsSearchList.AssociateWithStringList"));
    proc.inner([&] {
        proc.step();
        const auto& logs = trace::current().appTrace();
        m_stringList = std::make_unique<clsStringList>();
        // A trace level of 0 or below is replaced by 2; a positive one is passed on.
        m_stringList->Init(logs.detailLogPath, logs.summaryLogPath, logs.logFolder,
                           TRACE_LEVEL(logs.traceLevel > 0 ? logs.traceLevel : 2));
        m_stringList->AssignStringList(m_descriptions);
    });
}

// Returns a position for Key, or -1 when a server-change search finds nothing. It raises
// ObjectNotSet until FillListBox has built the string list. The description is taken by reference,
// so pass a variable you can afford to have altered.
qint32 clsSearchList::DescriptionIndex(QString& sDescription, bool bServerChange) {
    Procedure proc(QStringLiteral("clsSearchList.DescriptionIndex"));
    return proc.logged([&] {
        proc.step();
        if (!m_stringList) rt::raise(rt::err::ObjectNotSet);
        // The plain search ends here: it shows no message, whatever the result.
        if (!bServerChange) return m_stringList->lfnMatchingPrefixLocation(sDescription, 1);
        const bool withCode = bfnDescriptionContainsCode(sDescription);
        const qint32 index = m_stringList->lfnMatchingPrefixLocationServerChange(sDescription, 1, withCode);
        if (index == -1)
            modAppTrace::MsgBox(QStringLiteral("Quillon could not find ") + sDescription +
                                    QStringLiteral(" among the values downloaded from the server. To fix this problem, "
                                                   "you should log out of Quillon and log back in."),
                                64, QStringLiteral("Error"), 5);
        // No entry's key stands for a description the list lacks.
        return index;
    });
}

// Raises on a position outside the array, -1 included, so callers check the result of
// DescriptionIndex first, as lookupDictationValue does.
QString clsSearchList::Key(qint32 lIndex) {
    Procedure proc(QStringLiteral("clsSearchList.Key"));
    return proc.logged([&] {
        proc.step();
        if (!m_keys || lIndex < 0 || lIndex >= qint32(m_keys->size())) rt::raise(rt::err::SubscriptOutOfRange);
        return m_keys->at(size_t(lIndex));
    });
}

void clsSearchList::ShowListBox() {
    Procedure proc(QStringLiteral("clsSearchList.ShowListBox"));
    proc.inner([&] {
        proc.step();
        if (!m_listBox) rt::raise(rt::err::ObjectNotSet);
        m_listBox->setVisible(true);
        m_listBox->ZOrder();
        m_listBox->Refresh();
    });
}

// Adding the same id again has no effect. The decimal text used as key is what
// getAssociatedSearchList looks for.
void clsSearchList::AddFieldTypeID(qint16 nFieldTypeID) {
    const QString key = QString::number(nFieldTypeID);
    if (m_associatedFieldTypeIDs.Contains(key)) return;
    m_associatedFieldTypeIDs.Add(nFieldTypeID, key);
    GlobalTrace(QStringLiteral("clsSearchList.AddFieldTypeID"), QStringLiteral("Added id: ") + key);
}

// Looks at what follows the last opening parenthesis: Cardiology (1234) leaves 1234 and gives
// true, Cardiology (West) gives false. Without a parenthesis the whole text is tested, so a bare
// 1234 counts as a code as well.
bool clsSearchList::bfnDescriptionContainsCode(const QString& sDescription) {
    const qsizetype open = sDescription.lastIndexOf(QLatin1Char('('));
    QString code = open < 0 ? sDescription : sDescription.mid(open);
    code.remove(QLatin1Char('(')).remove(QLatin1Char(')'));
    return !code.isEmpty() && rt::IsNumeric(code);
}

std::shared_ptr<clsSearchList> clsSearchLists::Add(std::shared_ptr<clsSearchList> objList) {
    Procedure proc(QStringLiteral("clsSearchLists.Add"));
    return proc.inner([&] {
        proc.step();
        // Lists are keyed by tree name, so the name must be set before the list is added.
        m_lists.Add(objList, objList->TreeNode());
        return objList;
    });
}

// Passes over lists that have no box yet, so it can be called before every AddListBox has run.
void clsSearchLists::HideAll() {
    for (const auto& list : m_lists)
        if (list->ListBox()) list->ListBox()->setVisible(false);
}
