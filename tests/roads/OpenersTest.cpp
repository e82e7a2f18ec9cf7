// The road's rows, with no X server: every row names a window the road knows or says why it
// opens none, and every opener of a window has a way a person opens it.
#include "OpenerTable.h"
#include "editor/toolbar/ToolKeys.h"
#include "tests/support/BesideTheTests.h"

#include <QRegularExpression>
#include <QSet>
#include <gtest/gtest.h>

namespace roads {
namespace {

const QString kTemplateKeys = testsupport::besideTheTests(QStringLiteral(QUILLON_SOURCE_FROM_THE_TESTS "/templates/shortcuts/QuillonShortCuts.dot.keys"));

// Whether every opener a person can reach has a row is read from the running program
// (ProgramOpenersTest, editor/app/tests); here the rows' windows and ways: a row that opens a
// window names one the road knows, and its opener has a key or a menu to open it by.
TEST(Openers, EveryRowThatOpensAWindowNamesOneTheRoadKnowsAndItsOpenerAWay) {
    for (const OpenerRow& row : openerRows()) {
        if (*row.window) {
            EXPECT_TRUE(openedWindow(QLatin1String(row.window))) << row.opener << " opens " << row.window << ", which the road does not know (tests/roads/OpenerTable.h, openedWindows)";
        } else {
            EXPECT_TRUE(*row.why) << row.opener << " opens nothing and says not why";
        }
    }
    QSet<QString> tools;
    for (const Opener& opener : programOpeners(kTemplateKeys)) {
        tools << opener.name;
        for (const OpenerRow* row : rowsOf(opener.name))
            EXPECT_FALSE(*row->window && opener.key.isEmpty() && opener.menu.isEmpty()) << opener.name.toStdString() << " opens a window by no key or menu";
    }
    // The template's keys are read: its file is there and holds its header summary.
    EXPECT_TRUE(tools.contains(QStringLiteral("Keys>ShowHeaderSummary"))) << "the shortcut template's keys were not read";
}

// The keys page lists each key of the toolbar with what it opens, a row of its table a key.
TEST(Openers, TheKeysPageListsEveryKeyOfTheToolbar) {
    QFile page(testsupport::besideTheTests(QStringLiteral(QUILLON_SOURCE_FROM_THE_TESTS "/docs/KEYS.md")));
    ASSERT_TRUE(page.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(page.readAll());
    for (const editor::toolbar::ToolKey& key : editor::toolbar::kToolKeys) {
        const QString row = QStringLiteral("\n| %1 |").arg(QString::fromUtf8(key.key).replace(QLatin1Char('\\'), QStringLiteral("\\\\")));
        EXPECT_TRUE(text.contains(row)) << key.key << " (tool " << key.tool << ") has no row in docs/KEYS.md's table of the toolbar's keys";
    }
}

// The keys a table of a page names in its first column ("Alt+I / Alt+M", "F4 / F5", "F7 /
// F8 (held)"), as xdotool presses them.
QSet<QString> keysOfTheTables(const QString& file) {
    QFile page(testsupport::besideTheTests(QStringLiteral(QUILLON_SOURCE_FROM_THE_TESTS "/") + file));
    if (!page.open(QIODevice::ReadOnly)) return {};
    static const QRegularExpression aKey(QStringLiteral("((?:(?:Alt|Ctrl|Shift)[+-])*(?:F\\d+|\\\\\\\\|[^\\s/|()]))(?=[\\s/|,(]|$)"));
    QSet<QString> keys;
    for (const QString& line : QString::fromUtf8(page.readAll()).split(QLatin1Char('\n'))) {
        if (!line.startsWith(QLatin1String("| "))) continue;
        const QString cell = line.section(QLatin1Char('|'), 1, 1).trimmed();
        for (auto match = aKey.globalMatch(cell); match.hasNext();) keys << xdotoolKey(match.next().captured(1).replace(QStringLiteral("\\\\"), QStringLiteral("\\")));
    }
    return keys;
}

// Every key an opener of the rows is opened by, as xdotool presses it, with the opener's name.
std::vector<std::pair<QString, QString>> keysTheRowsOpenBy() {
    std::vector<std::pair<QString, QString>> keys;
    for (const Opener& opener : programOpeners(kTemplateKeys))
        if (!opener.key.isEmpty()) keys.emplace_back(opener.key, opener.name);
    for (const WindowExit& window : openedWindows())
        if (*window.keys && !isFromAMenu(QLatin1String(window.keys))) keys.emplace_back(QLatin1String(window.keys), QLatin1String(window.name));
    return keys;
}

// The README's table of the keys a typist needs most and the keys page each name every key an
// opener of the rows is opened by.
TEST(Openers, TheReadmeAndTheKeysPageNameEveryKeyTheRowsOpenBy) {
    for (const char* file : {"README.md", "docs/KEYS.md"}) {
        const QSet<QString> named = keysOfTheTables(QLatin1String(file));
        ASSERT_FALSE(named.isEmpty()) << file << " holds no table of keys";
        for (const auto& [key, opener] : keysTheRowsOpenBy())
            EXPECT_TRUE(named.contains(key)) << file << "'s tables name no " << key.toStdString() << " (" << opener.toStdString() << ")";
    }
}

// The keys as a person presses them, from the captions' and the template's ways of naming them.
TEST(Openers, KeysAreReadAsXdotoolNamesThem) {
    const struct {
        QString named, expected;
    } captions[] = {
        {"Get Next Dictation (Alt+N)", "alt+n"},
        {"Click to Play Silent Parts of Dictation at Normal Speed  (Alt-S)", "alt+s"},
        {"Split Dictation (Alt+Shift+6) (WorkWatch Option)", "alt+shift+6"},
        {"Add In-text Error (Alt+\\)", "alt+backslash"},
        {"Retrieve High priority Dictation (Alt+Shift+!)", "alt+shift+1"},
        {"Highlight Next Revision (Ctrl+Shift+>)", "ctrl+shift+period"},
        {"Show Audio Progress ( Alt+1)", "alt+1"},
        {"Adjust Volume ( Alt+3 = Softer, Alt+4= Louder)", ""},
    };
    for (const auto& c : captions) EXPECT_EQ(captionKey(c.named).toStdString(), c.expected.toStdString()) << c.named.toStdString();
    EXPECT_EQ(templateKey(1349).toStdString(), "alt+shift+e");
    EXPECT_EQ(templateKey(837).toStdString(), "ctrl+shift+e");
    EXPECT_EQ(templateKey(115).toStdString(), "F4");
}

}  // namespace
}  // namespace roads
