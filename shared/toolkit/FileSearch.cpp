/*
 * findEntries splits its search string at the last slash, lists that one folder without descending
 * into subfolders, and keeps the entries whose names pass matchesPattern, which turns the wildcard
 * pattern into a regular expression.
 */
#include "FileSearch.h"

#include <QDir>
#include <QDirIterator>
#include <QRegularExpression>

namespace toolkit {

bool matchesPattern(const QString& name, const QString& pattern) {
    // Translated like other patterns, "*.*" would demand a dot and miss a name such as "README".
    if (pattern == QStringLiteral("*.*") || pattern == QStringLiteral("*")) return true;
    // Only "*" and "?" are wild; brackets and the rest stand for themselves.
    QString expression;
    for (const QChar c : pattern) {
        if (c == QLatin1Char('*'))
            expression += QStringLiteral(".*");
        else if (c == QLatin1Char('?'))
            expression += QLatin1Char('.');
        else
            expression += QRegularExpression::escape(QString(c));
    }
    // Anchoring makes the whole name count: "a?.txt" takes "AB.txt" but not "ab.txt.bak".
    const QRegularExpression re(QRegularExpression::anchoredPattern(expression),
                                QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    return re.match(name).hasMatch();
}

std::vector<FoundEntry> findEntries(const QString& searchPattern) {
    const qsizetype slash = searchPattern.lastIndexOf(QLatin1Char('/'));
    // The slash stays in the folder part, so "/x*" searches "/" and not an empty path.
    const QString folder = slash < 0 ? QStringLiteral(".") : searchPattern.left(slash + 1);
    const QString pattern = searchPattern.mid(slash + 1);
    std::vector<FoundEntry> found;
    if (pattern.isEmpty()) return found;
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    while (it.hasNext()) {
        const QFileInfo info = it.nextFileInfo();
        if (matchesPattern(info.fileName(), pattern)) found.push_back({info.fileName(), info.isDir()});
    }
    return found;
}

}  // namespace toolkit
