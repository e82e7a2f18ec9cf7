/*
 * Keeps the AutoCorrect entries and options in a JSON file between runs. Loading and saving work
 * on the shared state behind userAutoCorrect and storedAutoCorrectEntries, and both walk kOptions,
 * so an option listed there is read and written under the same name. The text of an entry is
 * stored plainly, and a formatted entry carries a rich-text copy as well, from which only the
 * formats are taken back. UseLastingAutoCorrect ties the two halves to an application: load first,
 * then save at each quit.
 */
#include "AutoCorrectFile.h"

#include "Application.h"
#include "Document.h"
#include "Templates.h"
#include "platform/runtime/Error.h"
#include "platform/win/PrivateFiles.h"
#include "platform/win/ReplaceFile.h"
#include "rtf/Rtf.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace word {
namespace {

// The options in the order the file keeps them.
const std::pair<const char*, bool AutoCorrect::*> kOptions[] = {
    {"CorrectInitialCaps", &AutoCorrect::CorrectInitialCaps},
    {"CorrectSentenceCaps", &AutoCorrect::CorrectSentenceCaps},
    {"CorrectDays", &AutoCorrect::CorrectDays},
    {"CorrectCapsLock", &AutoCorrect::CorrectCapsLock},
    {"ReplaceText", &AutoCorrect::ReplaceText},
    {"ReplaceTextFromSpellingChecker", &AutoCorrect::ReplaceTextFromSpellingChecker},
    {"CorrectKeyboardSetting", &AutoCorrect::CorrectKeyboardSetting},
};

// A formatted entry keeps its text with its formats as a rich-text document.
QString richText(const StoredAutoCorrectEntry& entry) {
    Story story;
    story.insertFormatted(0, entry.value, entry.formats);
    // Latin-1 maps each byte to one character, so toLatin1 in formatsOf gets the same bytes back.
    return QString::fromLatin1(rtf::write(story));
}

std::vector<CharFormat> formatsOf(const QString& rich, const QString& value) {
    Story story;
    rtf::read(rich.toLatin1(), story);
    std::vector<CharFormat> formats;
    // The result has one format for each character of the value, whatever the rich text holds: a
    // value of five characters with a story of four gets a default format for the fifth. Extra
    // characters in the story, such as a closing paragraph mark, are ignored.
    for (qint32 p = 0; p < qint32(value.size()); ++p) formats.push_back(p < story.length() ? story.formatAt(p) : CharFormat{});
    return formats;
}

}  // namespace

QString OfficeFolder() {
    return UserTemplatesFolder().replace(QStringLiteral("Templates"), QStringLiteral("Office"), Qt::CaseInsensitive);
}

QString AutoCorrectFilePath() { return OfficeFolder() + QStringLiteral("/MSO1033.acl"); }

void LoadAutoCorrectFile(const QString& path) {
    // Everything is read into locals and assigned at the end, so an error on the way leaves the
    // held entries and options untouched. If there is no file, these empty and default values are
    // what gets assigned.
    AutoCorrect options;
    std::vector<StoredAutoCorrectEntry> entries;
    QFile file(path);
    if (file.exists()) {
        if (!file.open(QIODevice::ReadOnly)) rt::raise(5, QStringLiteral("The AutoCorrect list cannot be read: ") + path);
        QJsonParseError parsed;
        const QJsonObject root = QJsonDocument::fromJson(file.readAll(), &parsed).object();
        if (parsed.error != QJsonParseError::NoError)
            rt::raise(5, QStringLiteral("The AutoCorrect list is damaged: ") + path);
        const QJsonObject stored = root.value(QStringLiteral("options")).toObject();
        // An option that is absent or not a boolean keeps its default.
        for (const auto& [name, member] : kOptions)
            options.*member = stored.value(QLatin1String(name)).toBool(options.*member);
        for (const QJsonValue& value : root.value(QStringLiteral("entries")).toArray()) {
            const QJsonObject e = value.toObject();
            StoredAutoCorrectEntry entry{e.value(QStringLiteral("name")).toString(), e.value(QStringLiteral("value")).toString(), {}};
            if (e.contains(QStringLiteral("rtf"))) entry.formats = formatsOf(e.value(QStringLiteral("rtf")).toString(), entry.value);
            entries.push_back(std::move(entry));
        }
    }
    userAutoCorrect() = options;
    storedAutoCorrectEntries() = std::move(entries);
}

void SaveAutoCorrectFile(const QString& path) {
    QJsonObject options;
    for (const auto& [name, member] : kOptions) options.insert(QLatin1String(name), userAutoCorrect().*member);
    QJsonArray entries;
    for (const StoredAutoCorrectEntry& entry : storedAutoCorrectEntries()) {
        QJsonObject e{{QStringLiteral("name"), entry.name}, {QStringLiteral("value"), entry.value}};
        // The key is written only for entries with formats; loading takes its absence to mean an
        // unformatted entry.
        if (!entry.formats.empty()) e.insert(QStringLiteral("rtf"), richText(entry));
        entries.append(e);
    }
    // The folder has to be there before the file can be put in it, which matters at the first
    // save.
    win::makePrivateFolder(QFileInfo(path).path());
    win::replaceFile(path, QJsonDocument(QJsonObject{{QStringLiteral("options"), options}, {QStringLiteral("entries"), entries}})
                                      .toJson(QJsonDocument::Indented));
}

com::Subscription UseLastingAutoCorrect(Application& application) {
    // An error here leaves before the subscription is made, so a list that could not be read is
    // not overwritten by this subscription at quit.
    LoadAutoCorrectFile();
    return application.QuitEvent.subscribe([] { SaveAutoCorrectFile(); });
}

}  // namespace word
