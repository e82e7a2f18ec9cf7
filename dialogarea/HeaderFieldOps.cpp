/*
 * Reads case-header field values from XML nodes and builds new ones, places controls, and tests
 * and shortens dates. GetFieldValue gets the sub-type number through CCSubFieldType and turns it
 * into an enum with GetFieldValueType. sfnFormattedDate relies on ValidDate, which may shorten the
 * caller's string. Formatting a valid date needs the session state, and sizing a control needs the
 * container form; each raises error 91 without it.
 */
#include "HeaderFieldOps.h"

#include "clsContainerForm.h"
#include "modCaseHeader.h"
#include "dialogarea/EditorFace.h"
#include "platform/runtime/Convert.h"
#include "platform/runtime/Dates.h"
#include "platform/runtime/Error.h"
#include "shared/editorutil/clsXMLDocument.h"
#include "shared/trace/Procedure.h"
#include "shared/trace/modAppTrace.h"

#include <memory>

namespace modCaseHeader {

namespace {
constexpr double kFormMargin = 50;
}  // namespace

void GetFieldValue(const xml::Node& objNode, QString& sValue, FieldValueType& eValueType) {
    trace::Procedure proc(QStringLiteral("modCaseHeader.GetFieldValue"));
    proc.inner([&] {
        const xml::Node value = objNode.selectSingleNode(QStringLiteral("value"));
        // A node without a value child gives empty text, the same as an empty value element.
        sValue = value ? value.text() : QString();
        eValueType = GetFieldValueType(CCSubFieldType(objNode));
    });
}

qint16 CCSubFieldType(const xml::Node& objNode) {
    trace::Procedure proc(QStringLiteral("modCaseHeader.CCSubFieldType"));
    return proc.inner([&]() -> qint16 {
        const xml::Node sub = objNode.selectSingleNode(QStringLiteral("ccSubFieldType"));
        if (!sub || !rt::IsNumeric(sub.text())) return 0;
        return rt::CInt(sub.text());
    });
}

FieldValueType GetFieldValueType(qint16 nSubType) {
    // Only 0 to 3 are cast; 4 or -1 from the XML gives Default.
    return nSubType >= 0 && nSubType <= 3 ? FieldValueType(nSubType) : FieldValueType::Default;
}

xml::Node FieldValuePairNode(const QString& sValue, qint32 lCCSubFieldType, qint16 nFieldTypeID) {
    trace::Procedure proc(QStringLiteral("modCaseHeader.FieldValuePairNode"));
    return proc.inner([&] {
        const QString text = QStringLiteral("<fieldValuePair><value>%1</value><fieldTypeID>%2</fieldTypeID>"
                                            "<ccSubFieldType>%3</ccSubFieldType></fieldValuePair>")
                                 .arg(modAppTrace::EncodeForInternalXML(sValue))
                                 .arg(nFieldTypeID)
                                 .arg(lCCSubFieldType);
        clsXMLDocument objXML;
        objXML.LoadXMLFromMemory(text);
        return objXML.RetrieveNode(QStringLiteral("fieldValuePair"));
    });
}

void PositionControl(forms::Control& objControl, const RECT& rect) {
    objControl.setTop(rect.Top);
    objControl.setLeft(rect.Left);
    // Bottom and Right are edges, not sizes: Left 100 and Right 400 give a width of 300.
    objControl.setHeight(rect.Bottom - rect.Top);
    objControl.setWidth(rect.Right - rect.Left);
}

void SizeControlToForm(forms::Control& objControl) {
    trace::Procedure proc(QStringLiteral("modCaseHeader.SizeControlToForm"));
    proc.inner([&] {
        clsContainerForm* form = ContainerForm();
        if (!form) throw rt::Error(91, QStringLiteral("Object variable or With block variable not set"));
        objControl.setTop(kFormMargin);
        objControl.setLeft(kFormMargin);
        // Taking the margin twice leaves 50 on both sides: a width of 15360 becomes 15260.
        objControl.setWidth(form->Width() - 2 * kFormMargin);
    });
}

bool ValidDate(QString& sText) {
    if (rt::IsDate(sText)) return true;
    if (sText.isEmpty() || !sText.endsWith(QStringLiteral(".0"))) return false;
    // The cut stays in the caller's string even when the second test fails: "abc.0" comes back as
    // "abc" with false.
    sText.chop(2);
    return rt::IsDate(sText);
}

QString sfnFormattedDate(QString& sText) {
    trace::Procedure proc(dialogarea::areaContext(), QStringLiteral("modCaseHeader.sfnFormattedDate"));
    return proc.logged([&]() -> QString {
        // Tested before the session state is fetched, so text that is no date gives an empty
        // result even when there is no state.
        if (!ValidDate(sText)) return {};
        DialogState* state = StateMain();
        if (!state) throw rt::Error(91, QStringLiteral("Object variable or With block variable not set"));
        // Cuts by length alone and reorders nothing: with a ten-character format "01/02/2024
        // 10:30" becomes "01/02/2024", and text shorter than the format stays whole.
        return sText.left(state->GetDateCustomFormat(gui::gtDate, false).size());
    });
}

}  // namespace modCaseHeader
