/*
 * Turns an errors log into a shorter document in one pass started by Init. The log's text is
 * parsed into m_errors, the first element of each key is collected in m_distinct while repeats
 * raise its count, and the collected elements are then cloned into m_refined. ErrorsXML renders
 * m_refined, so it has something to give only after an Init that got that far.
 */
#include "clsUploadErrors.h"

#include "platform/runtime/Error.h"
#include "shared/editorutil/clsXMLDocument.h"
#include "shared/trace/Procedure.h"
#include "shared/trace/modAppTrace.h"

#include <QFile>
#include <QHash>

namespace logshipper {
namespace {
// Longer keys are cut here, so two errors that agree in their first 5000 characters count as the
// same error.
constexpr qsizetype kMaxKeyLength = 5000;
}

clsUploadErrors::clsUploadErrors() = default;
// Defined here because the header only forward-declares clsXMLDocument, and the unique_ptr members
// need the complete type to delete it.
clsUploadErrors::~clsUploadErrors() = default;

void clsUploadErrors::Init(const QString& sErrorLog) {
    trace::Procedure proc("clsUploadErrors.Init");
    proc.inner([&] {
        QFile file(sErrorLog);
        // Returning here leaves m_refined null on a new object, which ErrorsXML answers with an
        // empty string.
        if (!file.exists()) {
            modAppTrace::GlobalErrorsLog(proc.source(), QStringLiteral("Errors log does not exist: ") + sErrorLog);
            return;
        }
        proc.step();
        if (!file.open(QIODevice::ReadOnly)) rt::raise(rt::err::PathFileAccessError, file.errorString());
        // The tracing module never closes the root while the log is open for appending.
        const QString text = QString::fromUtf8(file.readAll()) + QStringLiteral("</Errors>");
        m_errors = std::make_unique<clsXMLDocument>();
        proc.step();
        m_errors->LoadXMLFromMemory(text);
        proc.step();
        CreateRefinedErrorXML();
    });
}

void clsUploadErrors::CreateRefinedErrorXML() {
    trace::Procedure proc("clsUploadErrors.CreateRefinedErrorXML");
    proc.inner([&] {
        proc.step();
        // Must come first: the loop below copies what this call leaves in m_distinct, with the
        // counts already raised.
        CreateUniqueErrorsCollection();
        m_refined = std::make_unique<clsXMLDocument>();
        proc.step();
        m_refined->Init(modAppTrace::AppPath() + QStringLiteral("/Logs/refinederrors.xml"), QStringLiteral("Errors"));
        xml::Node root = m_refined->RetrieveNode(QStringLiteral("Errors"));
        for (const xml::Node& error : m_distinct) {
            // A deep copy takes the child elements along and leaves the parsed tree in m_errors as
            // it is.
            xml::Node copy = error.cloneNode(true);
            root.appendChild(copy);
        }
    });
}

void clsUploadErrors::CreateUniqueErrorsCollection() {
    trace::Procedure proc("clsUploadErrors.CreateUniqueErrorsCollection");
    proc.inner([&] {
        m_distinct.clear();
        // Maps a key to an index in m_distinct rather than to an element's address, because
        // push_back may move the elements.
        QHash<QString, qsizetype> byKey;
        proc.step();
        for (const xml::Node& error : m_errors->RetrieveNodeList(QStringLiteral("Errors/error"))) {
            const QString key = ErrorNodeKey(error);
            if (const auto known = byKey.constFind(key); known != byKey.constEnd()) {
                // A repeat adds one whatever its own count says: three equal errors with count 1
                // become one element with count 3.
                IncrementCount(m_distinct[*known]);
            } else {
                byKey.insert(key, qsizetype(m_distinct.size()));
                m_distinct.push_back(error);
            }
        }
    });
}

void clsUploadErrors::IncrementCount(xml::Node objNode) {
    trace::Procedure proc("clsUploadErrors.IncrementCount");
    proc.logged([&] {
        xml::Node count = objNode.selectSingleNode(QStringLiteral("count"));
        // An element without a count is still kept as distinct; its repeats are just not counted.
        if (!count) return;
        bool ok = false;
        const qint32 value = count.text().trimmed().toInt(&ok);
        proc.step();
        // Empty or non-numeric text ends the whole condensing with an error instead of restarting
        // the count.
        if (!ok) rt::raise(rt::err::TypeMismatch);
        count.setText(QString::number(value + 1));
    });
}

QString clsUploadErrors::ChildNodeText(const xml::Node& objNode, const QString& sChild, bool bNumeric) {
    // An absent child, or a numeric one with unsuitable text, enters the key as a marker such as
    // <lineNumber/>, so it differs from a child that is present but empty.
    const QString missing = QLatin1Char('<') + sChild + QStringLiteral("/>");
    const xml::Node child = objNode.selectSingleNode(sChild);
    if (!child) return missing;
    QString text = child.text();
    // Texts that differ only in tab against space give the same key.
    text.replace(QLatin1Char('\t'), QLatin1Char(' '));
    if (bNumeric && !modAppTrace::bfnGoodDataType(text, modAppTrace::NodeKind::Numeric)) return missing;
    return text;
}

QString clsUploadErrors::ErrorNodeKey(const xml::Node& objNode) {
    trace::Procedure proc("clsUploadErrors.ErrorNodeKey");
    return proc.inner([&] {
        const QString key = ChildNodeText(objNode, QStringLiteral("component"), false) +
                            ChildNodeText(objNode, QStringLiteral("module"), false) +
                            ChildNodeText(objNode, QStringLiteral("member"), false) +
                            ChildNodeText(objNode, QStringLiteral("lineNumber"), true) +
                            ChildNodeText(objNode, QStringLiteral("errorDescription"), false);
        return key.left(kMaxKeyLength);
    });
}

QString clsUploadErrors::ErrorsXML() const {
    trace::Procedure proc("clsUploadErrors.ErrorsXML");
    return proc.inner([&] {
        if (!m_refined || m_refined->RetrieveNodeList(QStringLiteral("Errors/error")).length() == 0) return QString();
        proc.step();
        return m_refined->sfnFormattedDocument(0, true, false);
    });
}

}  // namespace logshipper
