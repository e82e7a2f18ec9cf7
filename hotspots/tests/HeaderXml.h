#pragma once
// Small header templates and grids, written as the server sends them.
#include <QByteArray>
#include <QString>
#include <QStringList>

namespace hotzone::testing {

// <region> with the given children, each "name=text".
inline QByteArray region(const QStringList& children) {
    QByteArray out = "<region>";
    for (const QString& child : children) {
        const qsizetype at = child.indexOf(QLatin1Char('='));
        const QByteArray name = child.left(at).toUtf8();
        out += "<" + name + ">" + child.mid(at + 1).toUtf8() + "</" + name + ">";
    }
    return out + "</region>";
}

inline QByteArray line(const QByteArray& content) { return "<line>" + content + "</line>"; }

inline QByteArray header(const QByteArray& lines) {
    return "<?xml version=\"1.0\"?>\n<Row><value>" + lines + "</value></Row>\n";
}

// A column definition: caption, guiType, isVisible, width and any further "name=text".
inline QByteArray column(const QString& caption, int guiType, bool visible, const QString& width = QStringLiteral("1"),
                         const QStringList& more = {}) {
    QByteArray out = "<column><columnHeader>" + caption.toUtf8() + "</columnHeader><guiType>" + QByteArray::number(guiType) +
                     "</guiType><isVisible>" + (visible ? "Y" : "N") + "</isVisible><width>" + width.toUtf8() + "</width>";
    for (const QString& child : more) {
        const qsizetype at = child.indexOf(QLatin1Char('='));
        const QByteArray name = child.left(at).toUtf8();
        out += "<" + name + ">" + child.mid(at + 1).toUtf8() + "</" + name + ">";
    }
    return out + "</column>";
}

inline QByteArray row(const QStringList& values) {
    QByteArray out = "<row>";
    for (const QString& v : values) out += "<fieldValue>" + v.toUtf8() + "</fieldValue>";
    return out + "</row>";
}

// A gridText element's content; rows are left out entirely when columnData is false.
inline QByteArray gridText(const QByteArray& columns, const QByteArray& rows, bool columnData = true) {
    return "<columnDefinitions>" + columns + "</columnDefinitions>" +
           (columnData ? "<columnData>" + rows + "</columnData>" : QByteArray());
}

}  // namespace hotzone::testing
