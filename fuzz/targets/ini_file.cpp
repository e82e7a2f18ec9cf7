// INI files: whatever a file holds reads without harm, what it reads writes into a new file
// and reads back the same, and a value written under names taken from the input reads back
// under those names. Values read back as the profile rules give them (blanks around them
// and one pair of enclosing quotes dropped).
#include "fuzz/FuzzSupport.h"
#include "platform/win/IniFiles.h"

#include <QFile>

using namespace win;

namespace {
constexpr DWORD kBuffer = 1 << 20;

QStringList names(const QString& section, const QString& file) {
    QString all;
    GetPrivateProfileString(section, QString(), QString(), all, kBuffer, file);
    QStringList out = all.split(QChar(0));
    out.removeLast();  // after the last NUL
    // A name given twice (in any case) names the first of them to the readers and writers.
    QStringList once;
    for (const QString& name : out)
        if (!once.contains(name.trimmed(), Qt::CaseInsensitive)) once << name.trimmed();
    return once;
}

QString value(const QString& section, const QString& key, const QString& file) {
    QString out;
    GetPrivateProfileString(section, key, QStringLiteral("<missing>"), out, kBuffer, file);
    return out;
}

// A value as a reader gets it back once it has been written.
QString asRead(QString text) {
    text = text.trimmed();
    if (text.size() >= 2 && text.startsWith(QLatin1Char('"')) && text.endsWith(QLatin1Char('"'))) text = text.mid(1, text.size() - 2);
    return text;
}

// Everything the file holds as the readers see it; with `written`, as they would see it
// once written again.
QString contentOf(const QString& file, bool written = false) {
    QString out;
    for (const QString& section : names(QString(), file))
        for (const QString& key : names(section, file)) {
            const QString text = value(section, key, file);
            out += section + QLatin1Char('|') + key + QLatin1Char('=') + (written ? asRead(text) : text) + QLatin1Char('\n');
        }
    return out;
}

bool plainLine(const QString& text) {
    return !text.contains(QChar(0)) && !text.contains(QLatin1Char('\n')) && !text.contains(QLatin1Char('\r'));
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzsupport::initialise();
    const QByteArray input = fuzzsupport::bytes(data, size);
    if (input.contains('\0')) return 0;  // names come back separated by NULs
    const QString original = fuzzsupport::scratchFile(QStringLiteral("original.ini"), input);
    const QString copy = fuzzsupport::scratchFolder() + QStringLiteral("/copy.ini");
    if (original.isEmpty()) return 0;
    QFile::remove(copy);
    const QString before = contentOf(original, true);
    for (const QString& section : names(QString(), original))
        for (const QString& key : names(section, original))
            WritePrivateProfileString(section, key, value(section, key, original), copy);
    fuzzsupport::expectSame("what an INI file reads survives a write", before, contentOf(copy));

    // Names and a value from the input's first three lines, written into an empty file.
    const QStringList lines = QString::fromUtf8(input).split(QLatin1Char('\n'));
    if (lines.size() < 3) return 0;
    const QString section = lines[0], key = lines[1], text = lines[2];
    if (!plainLine(section) || !plainLine(key) || !plainLine(text) || section.contains(QLatin1Char(']')) ||
        key.contains(QLatin1Char('=')) || section.trimmed().startsWith(QLatin1Char('[')) ||
        key.trimmed().startsWith(QLatin1Char('[')) || key.trimmed().startsWith(QLatin1Char(';')))
        return 0;
    QFile::remove(copy);
    if (!WritePrivateProfileString(section, key, text, copy)) return 0;
    fuzzsupport::expectSame("a value written reads back under its names", asRead(text), value(section, key, copy));
    return 0;
}
