/*
 * Keeps the AutoCorrect entries in one process-wide list and writes a template's file. An entry
 * object carries a name alone and looks the stored entry up at each use of its value, format flag
 * or deletion, so it sees later changes and raises an error once the entry is gone. Names match
 * without regard to case.
 */
#include "Templates.h"

#include "Application.h"
#include "Document.h"
#include "platform/win/Files.h"
#include "platform/win/PrivateFiles.h"
#include "platform/win/ReplaceFile.h"
#include "rtf/Rtf.h"

#include <QFileInfo>

namespace word {
namespace {
using StoredEntry = StoredAutoCorrectEntry;
std::vector<StoredEntry>& entries() { return storedAutoCorrectEntries(); }
// The pointer leads into the vector, so it holds only until an entry is added or removed.
StoredEntry* find(const QString& name) { return const_cast<StoredEntry*>(findAutoCorrectEntry(name)); }
StoredEntry& existing(const QString& name) {
    StoredEntry* e = find(name);
    if (!e) rt::raise(err::RequestedMemberMissing, QStringLiteral("The requested member of the collection does not exist."));
    return *e;
}
void store(StoredEntry entry) {
    // Checked before the list is touched: a refused name, empty, over 31 characters or with a
    // space, changes nothing.
    if (entry.name.isEmpty() || entry.name.size() > 31 || entry.name.contains(QChar(' ')))
        rt::raise(err::ValueOutOfRange, QStringLiteral("Value out of range"));
    // A name that differs in case alone replaces the whole entry, its spelling and formats
    // included.
    if (StoredEntry* e = find(entry.name)) *e = std::move(entry);
    else entries().push_back(std::move(entry));
}
}  // namespace

QString UserTemplatesFolder() {
    const QString chosen = userOptions().DefaultFilePath(2);
    return chosen.isEmpty() ? win::applicationFolder() + QStringLiteral("/Templates") : chosen;
}

QString Template::Name() const { return QFileInfo(m_fullName).fileName(); }
QString Template::Path() const { return QFileInfo(m_fullName).absolutePath(); }

void Template::Save() {
    Story empty;
    empty.insert(0, QString(kParagraphMark), CharFormat{});
    win::makePrivateFolder(Path());
    win::replaceFile(m_fullName, rtf::write(empty));
    m_saved = true;
}

std::vector<StoredAutoCorrectEntry>& storedAutoCorrectEntries() {
    static std::vector<StoredAutoCorrectEntry> list;
    return list;
}

const StoredAutoCorrectEntry* findAutoCorrectEntry(const QString& name) {
    for (const StoredEntry& e : entries())
        if (e.name.compare(name, Qt::CaseInsensitive) == 0) return &e;
    return nullptr;
}

AutoCorrect& userAutoCorrect() {
    static AutoCorrect autoCorrect;
    return autoCorrect;
}

QString AutoCorrectEntry::Value() const { return existing(m_name).value; }
bool AutoCorrectEntry::RichText() const { return !existing(m_name).formats.empty(); }
void AutoCorrectEntry::Delete() {
    // Called for its error: erase_if would pass over a missing name in silence.
    existing(m_name);
    std::erase_if(entries(), [&](const StoredEntry& e) { return e.name.compare(m_name, Qt::CaseInsensitive) == 0; });
}

qint32 AutoCorrectEntries::Count() const { return qint32(entries().size()); }

std::shared_ptr<AutoCorrectEntry> AutoCorrectEntries::Add(const QString& name, const QString& value) {
    store({name, value, {}});
    return std::make_shared<AutoCorrectEntry>(name);
}

std::shared_ptr<AutoCorrectEntry> AutoCorrectEntries::AddRichText(const QString& name, const RangePtr& range) {
    const Story& story = range->Document()->story();
    StoredEntry entry{name, story.text(range->Start(), range->End()), {}};
    // One format for each character, parallel to the text; an empty range leaves none and reads as
    // plain.
    for (qint32 p = range->Start(); p < range->End(); ++p) entry.formats.push_back(story.formatAt(p));
    store(std::move(entry));
    return std::make_shared<AutoCorrectEntry>(name);
}

std::shared_ptr<AutoCorrectEntry> AutoCorrectEntries::Item(const QString& name) const {
    // Takes the stored spelling: asking for "TEH" where "teh" is kept gives an object named "teh".
    return std::make_shared<AutoCorrectEntry>(existing(name).name);
}

}  // namespace word
