/*
 * Turns option text into a QVariant and back through two switches over Conv, leaving the parsing
 * and its errors to the runtime's conversion functions.
 */
#include "TypedValue.h"

#include "platform/runtime/Convert.h"
#include "platform/runtime/Error.h"

namespace QNMTState::typed {

QVariant fromText(Conv conversion, const QString& text) {
    switch (conversion) {
    case Conv::String: return text;
    case Conv::Variant: return QVariant(text);
    case Conv::Boolean: return rt::CBool(text);
    case Conv::Integer: return qint32(rt::CInt(text));
    case Conv::Long: return rt::CLng(text);
    case Conv::Double: return rt::CDbl(text);
    }
    return {};
}

QString toText(Conv conversion, const QVariant& value) {
    switch (conversion) {
    case Conv::Boolean: return rt::CStr(value.toBool());
    case Conv::Integer:
    case Conv::Long: return rt::CStr(qint32(value.toInt()));
    case Conv::Double: return rt::CStr(value.toDouble());
    case Conv::String: return value.toString();
    case Conv::Variant: break;
    }
    // Variant breaks out of the switch to here. A value with no text form, such as a map, raises a
    // type mismatch and is not stored as empty text.
    if (!value.canConvert<QString>()) rt::raise(rt::err::TypeMismatch);
    return value.toString();
}

}  // namespace QNMTState::typed
