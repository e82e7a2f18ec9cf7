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
// Nothing (a null pointer) when the text is not a hive.
std::shared_ptr<RegNode> deserialize(const QByteArray& text);

// Replaces the file atomically (write, sync, rename).
bool writeFileAtomically(const QString& path, const QByteArray& content);

}  // namespace win::detail
