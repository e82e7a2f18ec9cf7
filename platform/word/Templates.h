#pragma once
// Templates, the Normal template and the AutoCorrect entries; like the options they
// outlast one application object.
#include "Range.h"

#include <map>

namespace word {

// The user-templates folder that holds Normal.dot: Options.DefaultFilePath(2), else
// "Templates" in the system's application folder, where the user's other files are.
QString UserTemplatesFolder();

class Template {
public:
    explicit Template(QString fullName) : m_fullName(std::move(fullName)) {}
    QString Name() const;
    QString Path() const;
    QString FullName() const { return m_fullName; }
    bool Saved() const { return m_saved; }
    void SetSaved(bool saved) { m_saved = saved; }
    // Writes the template file (an empty rich-text document naming no template), making
    // its folder when it is missing, as a first save of the Normal template does.
    void Save();

private:
    QString m_fullName;
    bool m_saved = true;
};

class AutoCorrectEntry {
public:
    AutoCorrectEntry(QString name) : m_name(std::move(name)) {}
    QString Name() const { return m_name; }
    QString Value() const;
    bool RichText() const;
    void Delete();

private:
    QString m_name;
};

class AutoCorrectEntries {
public:
    qint32 Count() const;
    std::shared_ptr<AutoCorrectEntry> Add(const QString& name, const QString& value);
    // Keeps the range's formats with its text.
    std::shared_ptr<AutoCorrectEntry> AddRichText(const QString& name, const RangePtr& range);
    std::shared_ptr<AutoCorrectEntry> Item(const QString& name) const;
};

struct AutoCorrect {
    bool CorrectInitialCaps = true;
    bool CorrectSentenceCaps = true;
    bool CorrectDays = true;
    bool CorrectCapsLock = true;
    bool ReplaceText = true;
    bool ReplaceTextFromSpellingChecker = true;
    bool CorrectKeyboardSetting = false;
    AutoCorrectEntries Entries() const { return {}; }
};
AutoCorrect& userAutoCorrect();

// ---- The AutoCorrect entries as kept, for the user's AutoCorrect list file (AutoCorrectFile.h).
struct StoredAutoCorrectEntry {
    QString name;
    QString value;
    std::vector<CharFormat> formats;  // empty for a plain entry
};
std::vector<StoredAutoCorrectEntry>& storedAutoCorrectEntries();
// The entry of a name, its case ignored; none when there is no such entry.
const StoredAutoCorrectEntry* findAutoCorrectEntry(const QString& name);

}  // namespace word
