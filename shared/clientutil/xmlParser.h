#pragma once
// Single XML elements read and written by plain text search, without a parser: the n-th
// element of a name in a server answer, or one name/value element.
#include <QString>
#include <QVariant>
#include <QtGlobal>

class xmlParser {
public:
    // "<?xml version="1.0"?>".
    QString XMLDeclaration();
    // The text inside the Instance-th (from 1) element XMLName, nesting of the same name
    // counted; Default when there is none, "" for the text "null".
    QString Parse(const QString& XMLSource, const QString& XMLName, qint16 Instance, const QVariant& Default);
    // "<name>value</name>" for a number, Boolean, date or text; "" for anything else.
    QString Format(const QString& XMLName, const QVariant& XMLValue);
};
