#include "Spelling.h"

#include "Application.h"
#include "AutoCorrectFile.h"
#include "story/WordBreak.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QDateTime>
#include <QSet>
#include <QStringDecoder>
#include <algorithm>
#include <chrono>
#include <future>
#include <hunspell/hunspell.hxx>
#include <map>
#include <memory>
#include <vector>

namespace word {
namespace {
// The dictionaries as read: the checker and the word lists it took, as they were then.
struct Loaded {
    std::unique_ptr<Hunspell> hunspell;
    std::map<QString, QDateTime> files;
};

struct Checker {
    std::unique_ptr<Hunspell> hunspell;
    std::map<QString, QDateTime> files;
    QSet<QString> ignored;               // Ignore All, for this session
    std::future<Loaded> reading;         // begun ahead of the first check, off its thread
};

Checker& checker() {
    static Checker instance;
    return instance;
}

// One word a line, in UTF-8 or (after its byte-order mark) UTF-16; a hunspell list's count
// line and a word's flags are left out.
void addWordsOf(Loaded& loaded, const QString& path) {
    loaded.files[path] = QFileInfo(path).lastModified();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return;
    const QByteArray bytes = file.readAll();
    auto encoding = QStringConverter::encodingForData(bytes);
    QStringDecoder decode(encoding.value_or(QStringConverter::Utf8));
    const QString text = decode(bytes);
    for (const QString& line : text.split(QLatin1Char('\n'))) {
        const QString word = line.section(QLatin1Char('/'), 0, 0).trimmed().remove(QChar(0xFEFF));
        bool number = false;
        word.toLongLong(&number);
        if (!word.isEmpty() && !number) loaded.hunspell->add(word.toStdString());
    }
}

// Edits (a letter added, dropped, changed, or two side by side swapped) that turn one word
// into the other, capitals aside.
qint32 editsBetween(const QString& typed, const QString& other) {
    const QString a = typed.toLower(), b = other.toLower();
    const qsizetype n = a.size(), m = b.size();
    std::vector<std::vector<qint32>> d(size_t(n + 1), std::vector<qint32>(size_t(m + 1)));
    for (qsizetype i = 0; i <= n; ++i) d[size_t(i)][0] = qint32(i);
    for (qsizetype j = 0; j <= m; ++j) d[0][size_t(j)] = qint32(j);
    for (qsizetype i = 1; i <= n; ++i)
        for (qsizetype j = 1; j <= m; ++j) {
            const size_t x = size_t(i), y = size_t(j);
            d[x][y] = std::min({d[x - 1][y] + 1, d[x][y - 1] + 1, d[x - 1][y - 1] + (a[i - 1] == b[j - 1] ? 0 : 1)});
            if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1]) d[x][y] = std::min(d[x][y], d[x - 2][y - 2] + 1);
        }
    return d[size_t(n)][size_t(m)];
}

// A typing slip is one or two edits, three in a long word; a word farther off is another
// word (a drug for a diagnosis), which one Enter must not put in.
qint32 slipLimit(const QString& typed) { return typed.size() <= 4 ? 1 : typed.size() <= 8 ? 2 : 3; }

// What is to be read: the dictionary's files and the word lists the user's options name, asked
// on the caller's thread (the options are the application's).
struct Sources {
    QByteArray aff, dic;
    QStringList wordLists;
};

Sources sources() {
    QString dir = qEnvironmentVariable("QUILLON_HUNSPELL_DIR");
    if (dir.isEmpty()) dir = QStringLiteral("/usr/share/hunspell");
    Sources s{QFile::encodeName(dir + QStringLiteral("/en_US.aff")), QFile::encodeName(dir + QStringLiteral("/en_US.dic")), {}};
    if (!QFile::exists(QString::fromLocal8Bit(s.dic)))
        rt::raise(err::CommandNotAvailable, QStringLiteral("The proofing tools are not available: no dictionary in ") + dir);
    const CustomDictionaries custom;
    for (qint32 i = 1; i <= custom.Count(); ++i) s.wordLists << custom.Item(i)->FullName();
    s.wordLists << userDictionaryPath();
    return s;
}

Loaded read(const Sources& s) {
    Loaded loaded{std::make_unique<Hunspell>(s.aff.constData(), s.dic.constData()), {}};
    for (const QString& path : s.wordLists) addWordsOf(loaded, path);
    return loaded;
}

Hunspell& load() {
    Checker& c = checker();
    if (c.hunspell) return *c.hunspell;
    Loaded loaded = c.reading.valid() ? c.reading.get() : read(sources());
    c.hunspell = std::move(loaded.hunspell);
    c.files = std::move(loaded.files);
    return *c.hunspell;
}
}  // namespace

bool spelledRight(const QString& word) {
    for (const QChar c : word)
        if (c.isDigit()) return true;
    return checker().ignored.contains(word) || load().spell(word.toStdString());
}

QStringList suggestionsFor(const QString& word) {
    QStringList out;
    for (const std::string& s : load().suggest(word.toStdString()))
        if (const QString suggestion = QString::fromStdString(s); editsBetween(word, suggestion) <= slipLimit(word))
            out << suggestion;
    return out;
}

void ignoreEverywhere(const QString& word) { checker().ignored.insert(word); }

void acceptWordsOf(const QString& text) {
    for (const Span& w : wordSpans(text, 0, qint32(text.size())))
        if (const QString word = text.mid(w.start, w.end - w.start).trimmed(); !word.isEmpty() && word.at(0).isLetter())
            ignoreEverywhere(word);
}

QString userDictionaryPath() { return OfficeFolder() + QStringLiteral("/CUSTOM.DIC"); }

void addToUserDictionary(const QString& word) {
    const QString path = userDictionaryPath();
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    if (!file.open(QIODevice::Append) || file.write(word.toUtf8() + '\n') < 0)
        rt::raise(75, QStringLiteral("Path/File access error: ") + path);
    load().add(word.toStdString());
}

void readDictionariesAhead() {
    Checker& c = checker();
    if (c.hunspell || c.reading.valid()) return;
    try {
        c.reading = std::async(std::launch::async, read, sources());
    } catch (const rt::Error&) {
        // No dictionary: the check itself says so.
    }
}

bool dictionariesReady() {
    const Checker& c = checker();
    return !c.reading.valid() || c.reading.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

void reloadDictionaries() {
    Checker& c = checker();
    if (c.reading.valid()) c.reading.wait();
    c.reading = {};
    c.hunspell.reset();
    c.files.clear();
}

void reloadChangedDictionaries() {
    for (const auto& [path, modified] : checker().files)
        if (QFileInfo(path).lastModified() != modified) return reloadDictionaries();
}

}  // namespace word
