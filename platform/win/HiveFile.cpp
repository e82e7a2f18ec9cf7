#include "platform/win/HiveFile.h"

#include <QSaveFile>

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

RegValue* RegNode::value(const QString& wanted) {
    const qsizetype i = valueIndex(wanted);
    return i < 0 ? nullptr : &values[i];
}

std::shared_ptr<RegNode> RegNode::copy() const {
    auto out = std::make_shared<RegNode>();
    out->name = name;
    out->values = values;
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
        write(*c, path.isEmpty() ? name : path + '\\' + name, out);
    }
}
}  // namespace

QByteArray serialize(const RegNode& top) {
    QByteArray out = QByteArray(header) + '\n';
    write(top, {}, out);
    return out;
}

std::shared_ptr<RegNode> deserialize(const QByteArray& text) {
    const QList<QByteArray> lines = text.split('\n');
    if (lines.isEmpty() || lines.first().trimmed() != header) return nullptr;
    auto top = std::make_shared<RegNode>();
    RegNode* current = nullptr;
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QByteArray& line = lines[i];
        if (line.startsWith("K ") || line == "K") {
            current = top.get();
            const QByteArray path = line.mid(2);
            if (path.isEmpty()) continue;
            for (const QByteArray& part : path.split('\\')) {
                const QString name = QString::fromUtf8(QByteArray::fromPercentEncoding(part));
                auto next = current->child(name);
                if (!next) {
                    next = std::make_shared<RegNode>();
                    next->name = name;
                    current->children << next;
                }
                current = next.get();
            }
        } else if (line.startsWith("V ") && current) {
            const QList<QByteArray> fields = line.mid(2).split(' ');
            if (fields.size() < 2) return nullptr;
            current->values << RegValue{QString::fromUtf8(QByteArray::fromPercentEncoding(fields[0])),
                                        fields[1].toUInt(), fields.size() > 2 ? QByteArray::fromHex(fields[2]) : QByteArray()};
        } else if (!line.trimmed().isEmpty()) {
            return nullptr;
        }
    }
    return top;
}

bool writeFileAtomically(const QString& path, const QByteArray& content) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return false;
    file.write(content);
    return file.commit();  // QSaveFile syncs before it renames
}

}  // namespace win::detail
