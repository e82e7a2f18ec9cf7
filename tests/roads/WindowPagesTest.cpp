// Every window a typist opens has a help page of its own, with no X server: the windows as the
// roads' tables of the program's openers and windows name them by title, against the help set
// the build ships beside the programs, read here by its own lines.
#include "OpenerTable.h"
#include "WindowTable.h"

#include <QDir>
#include <QFileInfo>
#include <QMap>
#include <QTextStream>
#include <gtest/gtest.h>

namespace roads {
namespace {

// The titles the help set names windows by, with the page each opens.
QMap<QString, QString> pagesByWindowTitle(const QString& mapFile) {
    QFile file(mapFile);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) return {};
    QMap<QString, QString> pages, windows;
    QTextStream in(&file);
    while (!in.atEnd()) {
        const QString line = in.readLine();
        const QRegularExpressionMatch page = QRegularExpression(QStringLiteral("^(\\d+)=(.+)$")).match(line);
        const QRegularExpressionMatch window = QRegularExpression(QStringLiteral("^Window (.+)=(\\d+)$")).match(line);
        if (page.hasMatch()) pages[page.captured(1)] = QFileInfo(mapFile).dir().filePath(page.captured(2));
        if (window.hasMatch()) windows[window.captured(1)] = window.captured(2);
    }
    for (QString& context : windows) context = pages.value(context);
    return windows;
}

// A title the help set names matches the row's pattern: a title ending in "*" by what it
// begins with.
bool names(const QString& title, const QString& pattern) {
    if (!title.endsWith(QLatin1Char('*'))) return QRegularExpression(pattern).match(title).hasMatch();
    QString literal = pattern;
    literal.replace(QRegularExpression(QStringLiteral("\\\\(.)")), QStringLiteral("\\1"));
    return literal.startsWith(QLatin1Char('^') + title.chopped(1));
}

TEST(WindowPages, EveryWindowATypistOpensHasAPageOfItsOwn) {
    const QString helpSet = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalPath() + QStringLiteral("/QuillonMT.chm");
    const QMap<QString, QString> pages = pagesByWindowTitle(helpSet);
    ASSERT_FALSE(pages.isEmpty()) << helpSet.toStdString() << " names no window";
    std::vector<std::pair<QString, QString>> windows;  // name, title pattern
    for (const WindowExit& window : openedWindows()) windows.emplace_back(QLatin1String(window.name), QLatin1String(window.title));
    for (const WindowRow& row : everyWindow()) windows.emplace_back(QLatin1String(row.name), QLatin1String(row.title));
    // A panel or picker in the main window has no title (the main window's page is its help);
    // a message box is told by what it reads, under the program's title or any ("."); the help window is
    // the help's own contents.
    static const QRegularExpression noWindowOfItsOwn(QStringLiteral("^(|\\.|\\^Quillon[ _]MT\\$|\\^Quillon MT Help\\$)$"));
    for (const auto& [name, title] : windows) {
        if (noWindowOfItsOwn.match(title).hasMatch()) continue;
        const auto named = std::find_if(pages.keyValueBegin(), pages.keyValueEnd(), [&](const auto& page) { return names(page.first, title); });
        if (named == pages.keyValueEnd()) {
            ADD_FAILURE() << "the window " << name.toStdString() << " (" << title.toStdString() << ") has no help page";
            continue;
        }
        QFile page(named->second);
        ASSERT_TRUE(page.open(QIODevice::ReadOnly)) << name.toStdString() << ": " << named->second.toStdString() << " is not shipped";
        EXPECT_TRUE(QRegularExpression(QStringLiteral("<title>[^<]+</title>")).match(QString::fromUtf8(page.readAll())).hasMatch())
            << name.toStdString() << ": " << named->second.toStdString() << " has no title";
    }
}

}  // namespace
}  // namespace roads
