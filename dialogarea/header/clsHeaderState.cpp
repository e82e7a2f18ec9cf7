// The header state's load, field lookups, changed flag, recorded update and flush.
#include "clsHeaderState.h"

#include "platform/runtime/Convert.h"
#include "shared/editorutil/TraceLevel.h"
#include "shared/editorutil/modXMLUtilities.h"
#include "shared/trace/Procedure.h"
#include "shared/trace/modAppTrace.h"

#include <QElapsedTimer>

using modAppTrace::GlobalTrace;
using trace::Procedure;

// Looked up afresh on each call, so it follows whatever document m_doc holds. It is the parent
// under which changed and UpdateState are created when the file lacks them.
xml::Node clsHeaderState::root() const { return m_doc.RetrieveNode(QStringLiteral("InfoResponse")); }

// Loads the document, then binds the node handles the other methods work on, so it has to run
// before them. The file read and the file written differ: with sPath ending in 12.xml, later
// flushes go to 12HeaderState.xml. The match is case-sensitive.
void clsHeaderState::Init(const QString& sPath) {
    Procedure proc(QStringLiteral("clsHeaderState.Init"));
    proc.inner([&] {
        proc.step();
        QString writeBack = sPath;
        writeBack.replace(QStringLiteral(".xml"), QStringLiteral("HeaderState.xml"), Qt::CaseSensitive);
        GlobalTrace(proc.source(), QStringLiteral("Loading ") + sPath + QStringLiteral(" into ") + writeBack);
        proc.step();
        m_doc.Init(sPath, QStringLiteral("InfoResponse"));
        // The write-back path must be set before InitStateChangeNode, because that call may
        // already flush.
        m_doc.setConfigFile(writeBack);
        proc.step();
        InitStateChangeNode();
        m_fieldValuePairNodes = m_doc.RetrieveNodeList(QStringLiteral("InfoResponse/dictation/fieldValuePair"));
        // Stays null when the file has no dictation element. Init accepts that, but the field
        // methods then raise ObjectNotSet.
        m_dictation = m_doc.RetrieveNode(QStringLiteral("InfoResponse/dictation"));
        InitUtteranceID();
        m_searchResults = m_doc.RetrieveNode(QStringLiteral("InfoResponse/searchResults"));
        proc.step();
        CreateColumnMap();
    });
}

// Makes sure a changed node exists, so that Changed and setChanged have something to work on. A
// file without one gets it with the text n, and the new node is written out at once. An existing
// node keeps its value, so a y saved earlier survives a reload.
void clsHeaderState::InitStateChangeNode() {
    Procedure proc(QStringLiteral("clsHeaderState.InitStateChangeNode"));
    proc.logged([&] {
        proc.step();
        m_changed = m_doc.RetrieveNode(QStringLiteral("InfoResponse/changed"));
        if (m_changed.isNull()) {
            proc.step();
            m_changed = m_doc.AppendChildFromParent(root(), QStringLiteral("changed"), QStringLiteral("n"));
            Flush();
        }
    });
}

void clsHeaderState::InitUtteranceID() {
    Procedure proc(QStringLiteral("clsHeaderState.InitUtteranceID"));
    proc.logged([&] {
        proc.step();
        const xml::Node id = m_doc.RetrieveNode(QStringLiteral("InfoResponse/dictation/utteranceID"));
        // A missing utteranceID is no error: m_utteranceID keeps the value it had, which is empty
        // on a first load.
        if (id.isNull()) return;
        m_utteranceID = id.text();
        GlobalTrace(proc.source(), QStringLiteral("Current utteranceID: ") + m_utteranceID);
    });
}

namespace {
// An XPath relative to the dictation node. The id is quoted, so it is compared as text: id 12
// gives fieldValuePair[fieldTypeID='12'].
QString fieldPath(qint16 id) { return QStringLiteral("fieldValuePair[fieldTypeID='%1']").arg(id); }
}  // namespace

// Appends without looking for a pair of the same fieldTypeID. Lookups take the first match in
// document order, so an earlier pair would still be the one read; FieldExists tells beforehand.
void clsHeaderState::AddFieldValuePair(xml::Node objFieldValuePair) {
    Procedure proc(QStringLiteral("clsHeaderState.AddFieldValuePair"));
    proc.logged([&] {
        proc.step();
        if (m_dictation.isNull()) rt::raise(rt::err::ObjectNotSet);
        m_dictation.appendChild(objFieldValuePair);
    });
}

bool clsHeaderState::FieldExists(qint16 nFieldTypeID) {
    Procedure proc(QStringLiteral("clsHeaderState.FieldExists"));
    return proc.logged([&] {
        proc.step();
        if (m_dictation.isNull()) rt::raise(rt::err::ObjectNotSet);
        return !m_dictation.selectSingleNode(fieldPath(nFieldTypeID)).isNull();
    });
}

// Gives an empty string when no pair has this id. A caller that must tell a missing field from a
// blank one needs FieldExists.
QString clsHeaderState::FieldValue(qint16 nFieldTypeID) {
    Procedure proc(QStringLiteral("clsHeaderState.FieldValue"));
    return proc.logged([&] {
        proc.step();
        if (m_dictation.isNull()) rt::raise(rt::err::ObjectNotSet);
        const xml::Node pair = m_dictation.selectSingleNode(fieldPath(nFieldTypeID));
        return pair.isNull() ? QString() : modXMLUtilities::ChildNodeValue(pair, QStringLiteral("value"));
    });
}

QString clsHeaderState::CurrentFieldValue(qint32 eFieldTypeID) {
    Procedure proc(QStringLiteral("clsHeaderState.CurrentFieldValue"));
    return proc.logged([&] {
        proc.step();
        // FieldValue takes a 16-bit id, so the 32-bit one is converted through rt::CInt first.
        const QString value = FieldValue(rt::CInt(double(eFieldTypeID)));
        if (editorutil::traceLevel() == 4)
            GlobalTrace(proc.source(), QStringLiteral("FieldValue for field %1: ").arg(eFieldTypeID) + value);
        return value;
    });
}

// Changes the node in memory only; the file follows at the next Flush. Without an utteranceID node
// nothing is set and none is created.
void clsHeaderState::SetUtteranceID(const QString& sNewID) {
    Procedure proc(QStringLiteral("clsHeaderState.SetUtteranceID"));
    proc.logged([&] {
        proc.step();
        xml::Node id = m_doc.RetrieveNode(QStringLiteral("InfoResponse/dictation/utteranceID"));
        if (id.isNull()) return;
        id.setText(sNewID);
        GlobalTrace(proc.source(), QStringLiteral("Applied new utteranceID (") + sNewID +
                                       QStringLiteral(") to header xml file: ") + m_doc.ConfigFile());
    });
}

bool clsHeaderState::Changed() {
    Procedure proc(QStringLiteral("clsHeaderState.Changed"));
    return proc.logged([&] {
        proc.step();
        if (m_changed.isNull()) rt::raise(rt::err::ObjectNotSet);
        // Only the exact text y counts as changed; n, an empty node or a capital Y all read as
        // false.
        return m_changed.text() == QStringLiteral("y");
    });
}

// Sets the flag in the document without writing it, so callers flush when it has to last.
void clsHeaderState::setChanged(bool bChanged) {
    Procedure proc(QStringLiteral("clsHeaderState.Changed"));
    proc.logged([&] {
        proc.step();
        if (m_changed.isNull()) rt::raise(rt::err::ObjectNotSet);
        m_changed.setText(bChanged ? QStringLiteral("y") : QStringLiteral("n"));
    });
}

// Keeps one recorded update under UpdateState: the node is created on first use, and later calls
// replace what it holds.
void clsHeaderState::AddPostedUpdate(xml::Node objUpdate) {
    Procedure proc(QStringLiteral("clsHeaderState.AddPostedUpdate"));
    proc.logged([&] {
        proc.step();
        xml::Node state = m_doc.RetrieveNode(QStringLiteral("InfoResponse/UpdateState"));
        if (state.isNull()) {
            state = m_doc.AppendChildFromParent(root(), QStringLiteral("UpdateState"));
        } else {
            // The earlier record is found by its element name, dictation. An update with another
            // name would not be replaced by the next call but kept beside it.
            const xml::Node earlier = state.selectSingleNode(QStringLiteral("dictation"));
            if (!earlier.isNull()) state.removeChild(earlier);
        }
        proc.step();
        state.appendChild(objUpdate);
    });
}

void clsHeaderState::Flush() {
    Procedure proc(QStringLiteral("clsHeaderState.Flush"));
    proc.logged([&] {
        proc.step();
        // With flushing switched off the call is dropped, not postponed: nothing remembers that a
        // write was asked for.
        if (!m_doFlush) return;
        QElapsedTimer timer;
        timer.start();
        m_doc.WriteObjectToConfigFile();
        GlobalTrace(proc.source(), QString::number(timer.elapsed()) + QStringLiteral(" ms."));
    });
}

// Formats the document as it stands in memory, including changes not yet flushed.
QString clsHeaderState::FormattedXML() {
    Procedure proc(QStringLiteral("clsHeaderState.FormattedXML"));
    return proc.logged([&] {
        proc.step();
        return m_doc.sfnFormattedDocument(0, true, true);
    });
}
