/*
 * Keeps a template's key bindings in a JSON file beside it and tells whether they have changed
 * since. Loading and saving both end by taking a snapshot of the live bindings, and the change
 * test compares the live bindings with it. The snapshots are shared by the whole process and keyed
 * by the template path in lower case.
 */
#include "TemplateKeyFile.h"

#include "KeyBindings.h"
#include "platform/win/ReplaceFile.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <map>

namespace word {
namespace {

using Snapshot = std::vector<std::tuple<qint32, QString, qint32>>;

std::map<QString, Snapshot>& snapshots() {
    static std::map<QString, Snapshot> all;
    return all;
}

// Copies the values out, so that later edits of a binding leave the snapshot as it was. The order
// of the bindings counts in the comparison.
Snapshot snapshotOf(const KeyBindings& bindings) {
    Snapshot taken;
    for (const auto& b : bindings) taken.emplace_back(b->KeyCode, b->Command, b->KeyCategory);
    return taken;
}

}  // namespace

bool IsTemplateFile(const QString& path) {
    const QString suffix = QFileInfo(path).suffix().toLower();
    return suffix == QLatin1String("dot") || suffix == QLatin1String("dotx") || suffix == QLatin1String("dotm");
}

QString KeyBindingsFilePath(const QString& templatePath) { return templatePath + QStringLiteral(".keys"); }

void LoadTemplateKeyBindings(const QString& templatePath) {
    KeyBindings& bindings = keyBindingsOf(templatePath);
    bindings.ClearAll();
    QFile file(KeyBindingsFilePath(templatePath));
    if (file.open(QIODevice::ReadOnly)) {
        for (const QJsonValue& value : QJsonDocument::fromJson(file.readAll()).array()) {
            const QJsonObject b = value.toObject();
            // An entry without a category gets 2.
            bindings.Add(b.value(QStringLiteral("category")).toInt(2), b.value(QStringLiteral("command")).toString(),
                         b.value(QStringLiteral("keyCode")).toInt());
        }
    }
    // Taken from the bindings rather than the file, so what Add makes of an entry does not read as
    // a change.
    snapshots()[templatePath.toLower()] = snapshotOf(bindings);
}

void SaveTemplateKeyBindings(const QString& templatePath) {
    const KeyBindings& bindings = keyBindingsOf(templatePath);
    QJsonArray list;
    for (const auto& b : bindings)
        list.append(QJsonObject{{QStringLiteral("keyCode"), b->KeyCode}, {QStringLiteral("command"), b->Command},
                                {QStringLiteral("category"), b->KeyCategory}});
    win::replaceFile(KeyBindingsFilePath(templatePath), QJsonDocument(list).toJson(QJsonDocument::Indented));
    snapshots()[templatePath.toLower()] = snapshotOf(bindings);
}

bool TemplateKeyBindingsChanged(const QString& templatePath) {
    const auto it = snapshots().find(templatePath.toLower());
    // A template neither loaded nor saved so far has no snapshot and reads as unchanged.
    return it != snapshots().end() && it->second != snapshotOf(keyBindingsOf(templatePath));
}

}  // namespace word
