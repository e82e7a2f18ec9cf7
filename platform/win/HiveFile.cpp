/*
 * Turns a registry tree into text and back. Writing goes depth first, so a key's line comes before
 * its values and its subkeys; parsing goes line by line and hangs each value on the key read last,
 * which makes the order of lines part of the format. parse keeps what it can and lists the damaged
 * lines, while deserialize is the strict form built on it. Percent-encoding keeps blanks,
 * backslashes and line ends out of names, so plain splitting is enough.
 */
#include "platform/win/HiveFile.h"

#include <cctype>


namespace win::detail {

std::shared_ptr<RegNode> RegNode::child(const QString& wanted) const {
    for (const auto& c : children)
        if (c->name.compare(wanted, Qt::CaseInsensitive) == 0) return c;
    return nullptr;
}

qsizetype RegNode::valueIndex(const QString& wanted) const {
    for (qsizetype i = 0; i < values.size(); ++i)
        if (values[i].name.compare(wanted, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

// The pointer leads into the values list, so adding or removing values can leave it dangling.
RegValue* RegNode::value(const QString& wanted) {
    const qsizetype i = valueIndex(wanted);
    return i < 0 ? nullptr : &values[i];
}

std::shared_ptr<RegNode> RegNode::copy() const {
    auto out = std::make_shared<RegNode>();
    out->name = name;
    out->values = values;
    // Assigning the child pointers would share the subtrees; copying each one lets the two trees
    // change apart.
    for (const auto& c : children) out->children << c->copy();
    return out;
}

namespace {
constexpr char header[] = "QUILLON-HIVE 1";

void write(const RegNode& node, const QByteArray& path, QByteArray& out) {
    out += "K " + path + '\n';
    for (const RegValue& v : node.values)
        out += "V " + v.name.toUtf8().toPercentEncoding() + ' ' + QByteArray::number(v.type) + ' ' + v.data.toHex() +
               '\n';
    for (const auto& c : node.children) {
        const QByteArray name = c->name.toUtf8().toPercentEncoding();
        // The top key has an empty path, so its children start without a backslash: "A", then
        // "A\B" below it.
        write(*c, path.isEmpty() ? name : path + '\\' + name, out);
    }
}
}  // namespace

QByteArray serialize(const RegNode& top) {
    QByteArray out = QByteArray(header) + '\n';
    write(top, {}, out);
    return out;
}

namespace {
bool isHex(const QByteArray& data) {
    // QByteArray::fromHex skips characters it cannot read, so bad digits must be caught here or
    // they would quietly shorten the data.
    if (data.size() % 2 != 0) return false;
    for (const char c : data)
        if (!std::isxdigit(static_cast<unsigned char>(c))) return false;
    return true;
}

// The key a "K" line names, made when missing; null when a name in its path is empty.
RegNode* keyOf(RegNode& top, const QByteArray& path) {
    RegNode* current = &top;
    if (path.isEmpty()) return current;
    for (const QByteArray& part : path.split('\\')) {
        const QString name = QString::fromUtf8(QByteArray::fromPercentEncoding(part));
        if (name.isEmpty()) return nullptr;
        // child ignores case, so "K a" and "K A" lead to one key, which keeps the spelling met
        // first.
        auto next = current->child(name);
        if (!next) {
            next = std::make_shared<RegNode>();
            next->name = name;
            current->children << next;
        }
        current = next.get();
    }
    return current;
}

// A "V" line's value; false when it does not parse.
bool valueOf(const QByteArray& fields, RegValue& value) {
    const QList<QByteArray> parts = fields.split(' ');
    // Empty data is written with a trailing blank, "V a 1 ", which splits into three parts; two
    // are accepted too, so the line still reads when that blank is lost.
    if (parts.size() < 2 || parts.size() > 3) return false;
    bool number = false;
    const uint type = parts[1].toUInt(&number);
    const QByteArray hex = parts.size() > 2 ? parts[2] : QByteArray();
    if (!number || !isHex(hex)) return false;
    value = RegValue{QString::fromUtf8(QByteArray::fromPercentEncoding(parts[0])), DWORD(type), QByteArray::fromHex(hex)};
    return true;
}
}  // namespace

ParsedHive parse(const QByteArray& text) {
    ParsedHive out;
    const QList<QByteArray> lines = text.split('\n');
    auto top = std::make_shared<RegNode>();
    RegNode* current = nullptr;  // null before the first key and after a damaged key line
    bool anyKey = false;
    if (lines.first().trimmed() != header) out.damagedLines << 1;
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QByteArray& line = lines[i];
        if (line.startsWith("K ") || line == "K") {
            current = keyOf(*top, line.mid(2));
            anyKey = anyKey || current;
            if (!current) out.damagedLines << i + 1;
        } else if (line.startsWith("V ")) {
            RegValue value;
            if (current && valueOf(line.mid(2), value)) current->values << value;
            else out.damagedLines << i + 1;
        } else if (!line.trimmed().isEmpty()) {
            out.damagedLines << i + 1;
        }
    }
    if (anyKey || out.damagedLines.isEmpty()) out.top = top;
    return out;
}

std::shared_ptr<RegNode> deserialize(const QByteArray& text) {
    ParsedHive parsed = parse(text);
    return parsed.damagedLines.isEmpty() ? parsed.top : nullptr;
}

}  // namespace win::detail
