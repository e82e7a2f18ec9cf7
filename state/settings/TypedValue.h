#pragma once
// The conversions between an option's stored text and its typed value that both option
// objects' properties use: Booleans "True"/"False" (any case) or a number, whole numbers
// rounded halves to even, doubles in the user's locale.
#include <QString>
#include <QVariant>
#include <type_traits>

namespace QNMTState::typed {

enum class Conv { String, Boolean, Integer, Long, Double, Variant };

// The typed value of a text; raises the runtime's type-mismatch or overflow error.
QVariant fromText(Conv conversion, const QString& text);
// The text a typed value is stored as.
QString toText(Conv conversion, const QVariant& value);

enum class Validated { No, Get, GetLet };

// One row of a typed-property table: the property, its option, how its text converts and
// is checked, how its get and let fail, and its departure from the pattern (Hook).
template <class Failure, class Hook>
struct AccessorRow {
    const char* name;
    qint32 option;
    Conv conversion;
    const char* readDefault;
    Validated validated;
    Failure getFailure;
    Failure letFailure;
    Hook hook;
    const char* checkName;  // the name the check shows; empty: the property's name

    QString nameText() const { return QString::fromLatin1(*checkName ? checkName : name); }
    QString source(const char* owner) const { return QString::fromLatin1(owner) + QLatin1Char('.') + QString::fromLatin1(name); }
};

template <class T>
T fromVariant(const QVariant& value) {
    if constexpr (std::is_enum_v<T>) return static_cast<T>(value.toInt());
    else if constexpr (std::is_same_v<T, QVariant>) return value;
    else return value.value<T>();
}

template <class T>
QVariant toVariant(T value) {
    if constexpr (std::is_enum_v<T>) return qint32(value);
    else return QVariant::fromValue(value);
}

}  // namespace QNMTState::typed
