/*
 * Reads and edits the text forms of one header field directly in its fieldValuePair elements.
 * InitValue files each element under its type; UpdateFieldValue then keeps the first text in a
 * separate child, writes the new one, flags the element and tells the current header, and Reset
 * goes back to the kept text. The key has no element of its own but is a child of the Default
 * element, so ValuePairValue and UpdateFieldValue send Key requests there. The display and upload
 * types choose which form DisplayValue, UploadValue and Changed look at.
 */
#include "clsFieldValue.h"

#include "HeaderLinks.h"
#include "HeaderNodes.h"
#include "shared/editorutil/clsXMLDocument.h"
#include "shared/editorutil/modXMLUtilities.h"
#include "shared/trace/Procedure.h"
#include "shared/trace/modAppTrace.h"

using modAppTrace::GlobalTrace;
using modXMLUtilities::ChildNodeValue;
using modXMLUtilities::SetChildNodeValue;
using trace::Procedure;

namespace {
// Adds and lookups on m_valuePairNodes must share this text form of the type, or an element that
// is held would not be found.
QString keyOf(FieldValueType type) { return QString::number(qint32(type)); }
QString caseHeader(const char* name) { return QStringLiteral("clsFieldValue.") + QLatin1String(name); }
}  // namespace

bool clsFieldValue::holds(FieldValueType eType) const { return m_valuePairNodes.Contains(keyOf(eType)); }

const rt::Collection<xml::Node>* clsFieldValue::ValuePairNodes() const { return &m_valuePairNodes; }

// Asks holds first, so an absent form gives a null node the caller can test.
xml::Node clsFieldValue::Node(FieldValueType eType) const {
    return holds(eType) ? m_valuePairNodes.Item(keyOf(eType)) : xml::Node();
}

void clsFieldValue::InitKey(const QString& sKey) {
    Procedure proc(caseHeader("InitKey"));
    proc.topLevel([&] {
        proc.step();
        // The Default element must be held by now, since the key is written into it. This sets a
        // starting key: no originalKey is saved and the changed flag stays as it was.
        const xml::Node pair = m_valuePairNodes.Item(keyOf(FieldValueType::Default));
        SetChildNodeValue(pair, QStringLiteral("key"), sKey);
    });
}

void clsFieldValue::InitValue(xml::Node objValuePair, FieldValueType eType) {
    Procedure proc(caseHeader("InitValue"));
    proc.inner([&] {
        proc.step();
        // The first element of a type is held as it stands, with no flag set. For a type already
        // held the new element is not kept: only its value text is taken over, as an ordinary edit
        // with the old text saved.
        if (!holds(eType)) {
            // The element holds patient data: only the heavy-debug trace shows it.
            GlobalTrace(proc.source(), QStringLiteral("Initializing field: \r\n") + objValuePair.xml(),
                        TRACE_LEVEL::tlHEAVYDEBUG);
            m_valuePairNodes.Add(objValuePair, keyOf(eType));
            return;
        }
        proc.step();
        UpdateFieldValue(ChildNodeValue(objValuePair, QStringLiteral("value")), eType);
    });
}

xml::Node clsFieldValue::NewValuePair(const QString& sValue, FieldValueType eSubType) {
    Procedure proc(caseHeader("NewValuePair"));
    return proc.inner([&] {
        proc.step();
        // The arg calls bind to the last literal alone, so a value containing "%1" is not mistaken
        // for a placeholder. With field type 3 and subtype 2 the tail reads
        // <fieldTypeID>3</fieldTypeID><ccSubFieldType>2</ccSubFieldType>.
        const QString text = QStringLiteral("<fieldValuePair><value>") + modAppTrace::EncodeForInternalXML(sValue) +
                             QStringLiteral("</value><fieldTypeID>%1</fieldTypeID><ccSubFieldType>%2</ccSubFieldType>"
                                            "</fieldValuePair>")
                                 .arg(m_fieldTypeID)
                                 .arg(qint32(eSubType));
        clsXMLDocument doc;
        doc.LoadXMLFromMemory(text);
        return doc.RetrieveNode(QStringLiteral("fieldValuePair"));
    });
}

QString clsFieldValue::ValuePairValue(FieldValueType eType) {
    Procedure proc(caseHeader("ValuePairValue"));
    return proc.logged([&] {
        proc.step();
        if (m_valuePairNodes.Count() == 0) return QString();
        if (eType == FieldValueType::Key)
            return ChildNodeValue(m_valuePairNodes.Item(keyOf(FieldValueType::Default)), QStringLiteral("key"));
        return ChildNodeValue(m_valuePairNodes.Item(keyOf(eType)), QStringLiteral("value"));
    });
}

QString clsFieldValue::DisplayValue() {
    return m_valuePairNodes.Count() == 0 ? QString() : ValuePairValue(m_displayValueType);
}

QString clsFieldValue::UploadValue() {
    return m_valuePairNodes.Count() == 0 ? QString() : ValuePairValue(m_uploadValueType);
}

std::unique_ptr<clsFieldValStrings> clsFieldValue::FieldValueStrings() {
    Procedure proc(caseHeader("FieldValueStrings"));
    // Made outside the logged body, so the caller gets an object even when a step fails; it then
    // holds what was added up to that point.
    auto strings = std::make_unique<clsFieldValStrings>();
    proc.logged([&] {
        proc.step();
        // A field displayed in its Default form hands out that single string; any other display
        // type hands out the three named forms, whichever of them is displayed.
        if (m_displayValueType == FieldValueType::Default) {
            strings->Add(ValuePairValue(FieldValueType::Default), FieldValueType::Default);
            return;
        }
        for (FieldValueType type : {FieldValueType::displayAs, FieldValueType::DisplayLongAs, FieldValueType::SaveAs})
            strings->Add(ValuePairValue(type), type);
    });
    return strings;
}

// Touches the flag alone. The saved originalValue stays, so a Reset after this still returns to
// the first value.
void clsFieldValue::ClearChangeFlag(const xml::Node& objNode) {
    Procedure proc(QStringLiteral("clsFieldValue.ClearChangeFlag"));
    proc.inner([&] { SetChildNodeValue(objNode, QStringLiteral("changed"), QStringLiteral("n")); });
}

void clsFieldValue::ClearChangeFlags() {
    Procedure proc(QStringLiteral("clsFieldValue.ClearChangeFlags"));
    proc.inner([&] {
        for (const xml::Node& node : m_valuePairNodes) ClearChangeFlag(node);
    });
}

void clsFieldValue::Reset(bool bMarkAsChanged) {
    Procedure proc(caseHeader("Reset"));
    proc.inner([&] {
        for (const xml::Node& node : m_valuePairNodes) ResetNode(node, bMarkAsChanged);
    });
}

void clsFieldValue::ResetNode(const xml::Node& objNode, bool bMarkAsChanged) {
    Procedure proc(caseHeader("ResetNode"));
    proc.inner([&] {
        proc.step();
        // With nothing restored, the element keeps its flag and its key.
        if (!modHeaderNodes::RestoreSaved(objNode, QStringLiteral("originalValue"), QStringLiteral("value"))) return;
        SetChildNodeValue(objNode, QStringLiteral("changed"), bMarkAsChanged ? QStringLiteral("y") : QStringLiteral("n"));
        // The key goes back with the value only when the key is what gets uploaded, so that the
        // two keep matching.
        if (m_uploadValueType == FieldValueType::Key) ResetKeyValue(objNode);
    });
}

void clsFieldValue::ResetKeyValue(const xml::Node& objNode) {
    Procedure proc(caseHeader("ResetKeyValue"));
    proc.inner([&] {
        proc.step();
        modHeaderNodes::RestoreSaved(objNode, QStringLiteral("originalKey"), QStringLiteral("key"));
    });
}

void clsFieldValue::UpdateFieldValue(const QString& sValue, FieldValueType eType) {
    Procedure proc(caseHeader("UpdateFieldValue"));
    // A key edit is redirected to the Default element: updating to "17" with type Key writes its
    // key child and saves the former key in originalKey, leaving value and originalValue alone.
    const bool isKey = eType == FieldValueType::Key;
    const FieldValueType target = isKey ? FieldValueType::Default : eType;
    const QString valueChild = isKey ? QStringLiteral("key") : QStringLiteral("value");
    const QString savedChild = isKey ? QStringLiteral("originalKey") : QStringLiteral("originalValue");
    // Each step that fails is passed over; the rest still run.
    auto tryStep = [&](auto&& body) { proc.ignoring(body); };

    xml::Node element;
    bool held = false;
    proc.logged([&] {
        proc.step();
        held = holds(target);
        if (held) element = m_valuePairNodes.Item(keyOf(target));
    });
    if (!held) {
        tryStep([&] {
            GlobalTrace(proc.source(),
                        QStringLiteral("Updating type %1 value for fieldID: %2 but field is not there.")
                            .arg(qint32(target))
                            .arg(m_fieldTypeID),
                        TRACE_LEVEL::tlHEAVYDEBUG);
            // No endless recursion: the type is not held, so InitValue takes its adding branch and
            // does not call back here. The new element starts with this text as its first value,
            // without an originalValue.
            InitValue(NewValuePair(sValue, target), target);
        });
        return;
    }
    QString current;
    tryStep([&] { current = ChildNodeValue(element, valueChild); });
    // Setting the text already present is no edit: nothing is saved, flagged or flushed.
    if (current == sValue) {
        tryStep([&] {
            GlobalTrace(proc.source(),
                        QStringLiteral("Update value (") + sValue + QStringLiteral(") is the same as current fieldValuePair/value"),
                        TRACE_LEVEL::tlHEAVYDEBUG);
        });
        return;
    }
    // Must run before the value is overwritten, and only once per element. Going from "A" to "B"
    // saves "A"; going on to "C" finds the saved child and leaves it, so Reset returns to "A" and
    // not to "B".
    tryStep([&] {
        if (element.selectSingleNode(savedChild).isNull()) SetChildNodeValue(element, savedChild, current);
    });
    tryStep([&] { SetChildNodeValue(element, valueChild, sValue); });
    tryStep([&] { SetChildNodeValue(element, QStringLiteral("changed"), QStringLiteral("y")); });
    // Marked first and flushed second, so that the flushed state already carries the change.
    if (m_currentHeader) {
        tryStep([&] { m_currentHeader->MarkCurrentHeaderChanged(true); });
        tryStep([&] { m_currentHeader->FlushCurrentHeaderState(); });
    }
}

bool clsFieldValue::Changed() {
    Procedure proc(caseHeader("Changed"));
    return proc.topLevel([&] {
        proc.step();
        // Only the displayed form counts: a flag on another form's element does not show here, and
        // a field without the displayed form reads as unchanged.
        if (!holds(m_displayValueType)) return false;
        return ChildNodeValue(m_valuePairNodes.Item(keyOf(m_displayValueType)), QStringLiteral("changed")) ==
               QStringLiteral("y");
    });
}

void clsFieldValue::setChanged(bool bChanged) {
    Procedure proc(QStringLiteral("clsFieldValue.Changed"));
    proc.topLevel([&] {
        proc.step();
        if (!holds(m_displayValueType)) return;
        SetChildNodeValue(m_valuePairNodes.Item(keyOf(m_displayValueType)), QStringLiteral("changed"),
                          bChanged ? QStringLiteral("y") : QStringLiteral("n"));
    });
}
