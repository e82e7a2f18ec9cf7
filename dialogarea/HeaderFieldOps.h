#pragma once
// modCaseHeader's field-value, placement and date operations, shared by the header's
// dialogs, fields and grid.
#include "platform/forms/Control.h"
#include "platform/xml/Dom.h"
#include "shared/enums/HeaderFieldEnums.h"

#include <QString>

namespace modCaseHeader {

struct RECT {
    qint32 Left = 0, Top = 0, Right = 0, Bottom = 0;
};

// The text of the node's value and the form its ccSubFieldType names.
void GetFieldValue(const xml::Node& objNode, QString& sValue, FieldValueType& eValueType);
// 0 when missing or not numeric; overflow (error 6) beyond 16 bits.
qint16 CCSubFieldType(const xml::Node& objNode);
FieldValueType GetFieldValueType(qint16 nSubType);
// A new fieldValuePair element, the value escaped for XML.
xml::Node FieldValuePairNode(const QString& sValue, qint32 lCCSubFieldType, qint16 nFieldTypeID);
// A text box's or a label's place.
void PositionControl(forms::Control& objControl, const RECT& rect);
// Left and top 50, as wide as the screen less 100 twips.
void SizeControlToForm(forms::Control& objControl);
// A date as it stands, or once a trailing ".0" is cut from the caller's text.
bool ValidDate(QString& sText);
// A valid date cut to the length of the session's date format; else empty.
QString sfnFormattedDate(QString& sText);

}  // namespace modCaseHeader
