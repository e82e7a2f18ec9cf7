#pragma once
// The tree of one hive and its file (internal).
//
// The file is text: a first line "QUILLON-HIVE 1", then a "K" line per key (its path
// below the hive's top, names percent-encoded and joined by "\") followed by a "V" line
// per value (name percent-encoded, type, data in hexadecimal). Keys and values keep
// the order they were created in.
#include "platform/win/Types.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <memory>

namespace win::detail {

struct RegValue {
    QString name;
    DWORD type = 0;
    QByteArray data;
};

struct RegNode {
    QString name;
    QList<std::shared_ptr<RegNode>> children;
    QList<RegValue> values;

    std::shared_ptr<RegNode> child(const QString& name) const;
    RegValue* value(const QString& name);
    qsizetype valueIndex(const QString& name) const;
    std::shared_ptr<RegNode> copy() const;
};

QByteArray serialize(const RegNode& top);

// What a hive's text holds. A damaged line is skipped only where that changes no other
// key: a value line that does not parse is dropped alone, and a key line that does not
// parse (an empty name among them) is dropped with the value lines that follow it, which
// would otherwise join the key before it. The header counts as one line.
struct ParsedHive {
    std::shared_ptr<RegNode> top;  // null when nothing in the text reads as a hive
    QList<qsizetype> damagedLines;  // 1-based
};
ParsedHive parse(const QByteArray& text);
// The tree of an undamaged hive; nothing (a null pointer) when any line is damaged.
std::shared_ptr<RegNode> deserialize(const QByteArray& text);

}  // namespace win::detail
