#include "xmlParser.h"

#include "platform/forms/MousePointer.h"
#include "platform/runtime/Convert.h"
#include "platform/runtime/Dates.h"
#include "shared/trace/Procedure.h"

using trace::Procedure;

namespace {

QString variantText(const QVariant& value) {
    switch (value.typeId()) {
    case QMetaType::Bool: return rt::CStr(value.toBool());
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
    case QMetaType::Long:
    case QMetaType::LongLong:
    case QMetaType::ULong:
    case QMetaType::ULongLong: return rt::CStr(value.toLongLong()).trimmed();
    case QMetaType::Float:
    case QMetaType::Double: return rt::CStr(value.toDouble()).trimmed();
    case QMetaType::QDateTime: return rt::CStr(value.toDateTime());
    case QMetaType::QString: return value.toString();
    default: rt::raise(rt::err::TypeMismatch);
    }
}

bool isScalar(const QVariant& value) {
    switch (value.typeId()) {
    case QMetaType::UnknownType:
    case QMetaType::Nullptr:
    case QMetaType::QVariantList:
    case QMetaType::QStringList:
    case QMetaType::QVariantMap:
    case QMetaType::QObjectStar: return false;
    default: return !value.isNull() || value.typeId() == QMetaType::QString;
    }
}

}  // namespace

QString xmlParser::XMLDeclaration() {
    Procedure proc("xmlParser.XMLDeclaration");
    return proc.topLevel([&] {
        forms::DefaultPointerOnError pointer;
        return QStringLiteral("<?xml version=\"1.0\"?>");
    });
}

QString xmlParser::Parse(const QString& XMLSource, const QString& XMLName, qint16 Instance, const QVariant& Default) {
    Procedure proc("xmlParser.Parse");
    return proc.topLevel([&] {
        forms::DefaultPointerOnError pointer;
        proc.step();
        const QString fallback = variantText(Default);
        const QString opening = QLatin1Char('<') + XMLName;
        const QString closing = QStringLiteral("</") + XMLName + QLatin1Char('>');
        qsizetype start = 0;
        for (qint16 n = 1; n <= Instance; ++n) {
            const qsizetype at = XMLSource.indexOf(opening, start);
            if (at < 0) return fallback;
            if (XMLSource.mid(at + opening.size(), 2) == QLatin1String("/>")) return fallback;
            const qsizetype end = XMLSource.indexOf(QLatin1Char('>'), at + opening.size());
            start = end < 0 ? 0 : end + 1;
        }
        qint32 depth = 1;
        qsizetype i = start;
        for (; i < XMLSource.size(); ++i) {
            const QStringView here = QStringView(XMLSource).mid(i, closing.size());
            if (here == closing)
                --depth;
            else if (here.startsWith(opening))
                ++depth;
            if (depth == 0) break;
        }
        if (depth != 0) return fallback;
        const QString value = XMLSource.mid(start, i - start);
        return value == QLatin1String("null") ? QString() : value;
    });
}

QString xmlParser::Format(const QString& XMLName, const QVariant& XMLValue) {
    Procedure proc("xmlParser.Format");
    return proc.topLevel([&] {
        forms::DefaultPointerOnError pointer;
        proc.step();
        if (!isScalar(XMLValue)) return QString();
        return QLatin1Char('<') + XMLName + QLatin1Char('>') + variantText(XMLValue) + QStringLiteral("</") + XMLName +
               QLatin1Char('>');
    });
}
