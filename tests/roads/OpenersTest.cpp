// The road's rows against the program's openers, with no X server: every opener the program's
// tables hold has a row saying what it opens, every row names an opener and a window the road
// knows, and every opener of a window has a way a person opens it.
#include "OpenerTable.h"
#include "tests/support/BesideTheTests.h"

#include <QSet>
#include <gtest/gtest.h>

namespace roads {
namespace {

const QString kTemplateKeys = testsupport::besideTheTests(QStringLiteral(QUILLON_SOURCE_FROM_THE_TESTS "/templates/shortcuts/QuillonShortCuts.dot.keys"));

TEST(Openers, EveryOpenerOfTheProgramHasARowAndEveryRowAnOpener) {
    const std::vector<Opener> openers = programOpeners(kTemplateKeys);
    QSet<QString> names;
    for (const Opener& opener : openers) {
        names << opener.name;
        const std::vector<const OpenerRow*> rows = rowsOf(opener.name);
        EXPECT_FALSE(rows.empty()) << "the program's opener " << opener.name.toStdString() << " has no row";
        for (const OpenerRow* row : rows)
            if (*row->window) {
                EXPECT_TRUE(openedWindow(QLatin1String(row->window))) << opener.name.toStdString() << " opens " << row->window << ", which the road does not know";
                EXPECT_FALSE(opener.key.isEmpty() && opener.menu.isEmpty()) << opener.name.toStdString() << " opens a window by no key or menu";
            } else {
                EXPECT_TRUE(*row->why) << opener.name.toStdString() << " opens nothing and says not why";
            }
    }
    for (const OpenerRow& row : openerRows()) EXPECT_TRUE(names.contains(QLatin1String(row.opener))) << "the row " << row.opener << " names no opener of the program";
    // The template's keys are read, not missed: its file is there and holds its header summary.
    EXPECT_TRUE(names.contains(QStringLiteral("Keys>ShowHeaderSummary"))) << "the shortcut template's keys were not read";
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
