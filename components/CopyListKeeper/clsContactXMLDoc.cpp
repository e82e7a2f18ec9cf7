/*
 * Answers for one contact file from either of two sources: the document parsed by the first Init,
 * or the heads that a streaming pass collected and the second Init takes over. Only count and
 * NodeText choose between the two, so the public getters behave alike on both. An Init has to come
 * first, since it also fixes whether the file is a master or a change file, which the row counters
 * check before they count.
 */
#include "clsContactXMLDoc.h"

#include "components/enums/SessionEnums.h"
#include "platform/runtime/Clock.h"
#include "shared/trace/Procedure.h"
#include "shared/trace/modAppTrace.h"

#include <QFileInfo>

using trace::Procedure;

// A folder of that name fails the test just as a missing path does, and raises the same error.
void clsContactXMLDoc::RequireFile(const QString& sFileName) {
    if (!QFileInfo(sFileName).isFile())
        rt::raise(qint32(QuillonErrors::qnErr_MissingContactXML),
                  sFileName + QStringLiteral(" does not exist.  Unable to parse contact information."),
                  QStringLiteral("clsContactXMLDocument.Init"));
}

void clsContactXMLDoc::Init(const QString& sFileName, bool bDeltas) {
    Procedure proc(QStringLiteral("clsContactXMLDoc.Init"));
    proc.inner([&] {
        m_deltas = bDeltas;
        // Heads left from an earlier Init would otherwise go on answering in place of the document
        // parsed below.
        m_heads.reset();
        RequireFile(sFileName);
        proc.step();
        m_document.Init(sFileName, QStringLiteral("InfoResponse"));
    });
}

// The file must still exist, though it is not opened here. m_document stays as it was, because it
// is not consulted while heads are set.
void clsContactXMLDoc::Init(const QString& sFileName, bool bDeltas, ContactFileHeads heads) {
    Procedure proc(QStringLiteral("clsContactXMLDoc.Init"));
    proc.inner([&] {
        m_deltas = bDeltas;
        RequireFile(sFileName);
        m_heads = std::move(heads);
    });
}

qint32 clsContactXMLDoc::count(const QString& path) const {
    if (!m_heads) return m_document.RetrieveNodeList(path).length();
    const auto found = m_heads->counts.find(path);
    // A path the pass never met has no entry; it counts as zero.
    return found == m_heads->counts.end() ? 0 : found->second;
}

qint32 clsContactXMLDoc::NumRowsInMaster() const {
    Procedure proc(QStringLiteral("clsContactXMLDoc.NumRowsInMaster"));
    return proc.inner([&] {
        // Raising keeps a wrong kind of file from passing as an empty one, which a count of 0
        // would suggest.
        if (m_deltas)
            rt::raise(-1, QStringLiteral("Unable to retrieve the number of total rows from a Delta contact file."),
                      QStringLiteral("clsContactXMLDoc.NumRowsInMaster"));
        return count(QStringLiteral("InfoResponse/Row"));
    });
}

qint32 clsContactXMLDoc::NumAdds() const {
    Procedure proc(QStringLiteral("clsContactXMLDoc.NumAdds"));
    return proc.inner([&] {
        if (!m_deltas)
            rt::raise(-1, QStringLiteral("Unable to retrieve the number of adds from a master contact file."),
                      QStringLiteral("clsContactXMLDoc.NumAdds"));
        return count(QStringLiteral("InfoResponse/Additions/ARow"));
    });
}

qint32 clsContactXMLDoc::NumDeletes() const {
    Procedure proc(QStringLiteral("clsContactXMLDoc.NumDeletes"));
    return proc.inner([&] {
        if (!m_deltas)
            rt::raise(-1, QStringLiteral("Unable to retrieve the number of deletes from a master contact file."),
                      QStringLiteral("clsContactXMLDoc.NumDeletes"));
        return count(QStringLiteral("InfoResponse/Deletions/DRow"));
    });
}

QString clsContactXMLDoc::NodeText(const QString& path) const {
    if (m_heads) {
        const auto found = m_heads->texts.find(path);
        // Trimmed here as in the branch below, so an element holding only blanks looks missing to
        // the rule getters and they fall back.
        return found == m_heads->texts.end() ? QString() : found->second.trimmed();
    }
    const xml::Node node = m_document.RetrieveNode(path);
    return node ? node.text().trimmed() : QString();
}

QString clsContactXMLDoc::DatabaseUpdateRule() const {
    Procedure proc(QStringLiteral("clsContactXMLDoc.DatabaseUpdateRule"));
    return proc.inner([&] {
        QString rule = NodeText(QStringLiteral("InfoResponse/ccSaveAsTemplate"));
        // The second element is tried only when the first is missing or blank. With neither there
        // is no built-in rule to use, unlike the two display rules.
        if (rule.isEmpty()) rule = NodeText(QStringLiteral("InfoResponse/ccInsertionTemplate"));
        if (rule.isEmpty())
            rt::raise(-1, QStringLiteral("Unable to retrieve template for database contact info updates"),
                      QStringLiteral("clsContactXMLDoc.DatabaseUpdateRule"));
        return rule;
    });
}

QString clsContactXMLDoc::LongDisplayRule() const {
    Procedure proc(QStringLiteral("clsContactXMLDoc.LongDisplayRule"));
    return proc.inner([&] {
        const QString rule = NodeText(QStringLiteral("InfoResponse/ccDisplayLongAsTemplate"));
        // The runs of blanks are literal text and stay when the fields around them are empty.
        // Without a middle initial and suffix, 1 + 4 + 3 = 8 blanks separate first name and
        // street.
        return rule.isEmpty() ? QStringLiteral(
                                    "{lastName}, {firstName} {middleInitial}    {suffix}   {street1} {street2} {city} "
                                    "{state} {zip}")
                              : rule;
    });
}

QString clsContactXMLDoc::ShortDisplayRule() const {
    Procedure proc(QStringLiteral("clsContactXMLDoc.ShortDisplayRule"));
    return proc.inner([&] {
        const QString rule = NodeText(QStringLiteral("InfoResponse/ccDisplayShortAsTemplate"));
        return rule.isEmpty() ? QStringLiteral("{firstName} {middleInitial} {lastName} {suffix}") : rule;
    });
}

QString clsContactXMLDoc::TimeStamp() const {
    Procedure proc(QStringLiteral("clsContactXMLDoc.TimeStamp"));
    return proc.inner([&] {
        QString stamp = NodeText(QStringLiteral("InfoResponse/timestamp"));
        if (!stamp.isEmpty()) {
            modAppTrace::GlobalTrace(proc.source(), QStringLiteral("TimeStamp in Delta XML is: ") + stamp);
            return stamp;
        }
        // The clock is read on each call, so two calls on a file without a stamp can return
        // different texts.
        stamp = rt::now().toString(QStringLiteral("MM/dd/yyyy HH:mm:ss"));
        modAppTrace::GlobalTrace(proc.source(), QStringLiteral("No timestamp supplied in Delta XML. Using local time: ") + stamp);
        return stamp;
    });
}
