/*
 * Tests how an expansion with typed instructions becomes a formatted AutoCorrect entry. init()
 * gives the builder a kind, a new document and a callback for refusals; parse() then feeds it one
 * expansion under the name "ab". A success is found in the process-wide stored entries, a refusal
 * in m_unresolved, which keeps growing when a test calls init() again.
 */
#include "tools/correctionloader/clsFormatExpansion.h"

#include "platform/word/Application.h"
#include "platform/word/Templates.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

namespace {

class FormatExpansion : public ::testing::Test {
protected:
    FormatExpansion() { word::storedAutoCorrectEntries().clear(); }
    void init(EXPANDER_TYPE kind) {
        m_builder.Init(kind, m_word.Documents().Add(QString(), false),
                       [this](const QString& a, const QString& e, const QString& r) { m_unresolved << a + "|" + e + "|" + r; });
    }
    // Gives the first entry of that name, or null. formats() uses the result unchecked, so a test
    // has to know that the entry exists.
    const word::StoredAutoCorrectEntry* entry(const QString& name) const {
        for (const auto& e : word::storedAutoCorrectEntries())
            if (e.name == name) return &e;
        return nullptr;
    }
    void parse(const QString& expansion) {
        // The builder is used again for each expansion, so it is reset before each one.
        m_builder.Reset();
        m_builder.Parse("ab", expansion);
    }
    // "b" for a bold character, "i" italic, "u" underlined, "." plain.
    QString formats(const QString& name) const {
        QString marks;
        // One mark per stored character format. Bold is asked first, then italic, then underline,
        // so a character with several shows only the first.
        for (const auto& f : entry(name)->formats) marks += f.bold ? 'b' : f.italic ? 'i' : f.underline ? 'u' : '.';
        return marks;
    }

    testsupport::TempFolder m_folder;
    word::Application m_word;
    clsFormatExpansion m_builder;
    QStringList m_unresolved;
};

TEST_F(FormatExpansion, ShortCutInstructionsFormatTheTextBetweenThem) {
    init(EXPANDER_TYPE::etShortCut);
    struct Case {
        QString expansion, text, formats;
    };
    // In "x{y{CTRL B}z{CTRL B}" the first brace is never closed before another opens, so "x{y"
    // stays text and only "z" is bold. Every case is stored as "ab", so each one must replace the
    // entry before it.
    const Case cases[] = {
        {"{CTRL B}word{CTRL B} plain", "word plain", "bbbb......"},
        {"{ctrl b}x{Ctrl B}y", "xy", "b."},
        {"{CTRL I}i{CTRL I}{CTRL U}u{CTRL U}", "iu", "iu"},
        {"a{TAB}b", "a\tb", "..."},
        // The word processor makes a typed line feed a paragraph break.
        {"a{ENTER}b", "a\rb", "..."},
        {"x{y{CTRL B}z{CTRL B}", "x{yz", "...b"},
        {"open { never closed", "open { never closed", "..................."},
        {QString(300, 'w'), QString(300, 'w'), QString(300, '.')},
    };
    for (const Case& c : cases) {
        parse(c.expansion);
        ASSERT_NE(entry("ab"), nullptr) << c.expansion.toStdString();
        EXPECT_EQ(entry("ab")->value, c.text) << c.expansion.toStdString();
        EXPECT_EQ(formats("ab"), c.formats) << c.expansion.toStdString();
    }
    EXPECT_TRUE(m_unresolved.isEmpty()) << m_unresolved.join("\n").toStdString();
}

TEST_F(FormatExpansion, AnUnknownInstructionLeavesTheEntryUnresolved) {
    init(EXPANDER_TYPE::etShortCut);
    // The blank after the brace makes the instruction unknown. In the next line "<word>" spoils
    // the whole expansion although its {CTRL B} pair is good, and {TAB}, known to ShortCut, is
    // refused for Dictaphone. The last part of each row is the instruction refused.
    parse("{ CTRL B}word");
    parse("<word> and {CTRL B}x{CTRL B}");
    init(EXPANDER_TYPE::etDictaphone);
    parse("a{TAB}b");
    EXPECT_EQ(m_unresolved, (QStringList{"ab|{ CTRL B}word|{ CTRL B}", "ab|<word> and {CTRL B}x{CTRL B}|<word>", "ab|a{TAB}b|{TAB}"}));
    EXPECT_EQ(entry("ab"), nullptr);
}

TEST_F(FormatExpansion, DictaphoneInstructionsTakeBracesAndAngleBrackets) {
    init(EXPANDER_TYPE::etDictaphone);
    // Either bracket and any case will do, even mixed in one pair. "one" and the break give four
    // plain marks, "two" three bold ones, " three" six plain ones.
    parse("one<ENTER>{Bold on}two<bold OFF> three");
    EXPECT_EQ(entry("ab")->value, "one\rtwo three");
    EXPECT_EQ(formats("ab"), "....bbb......");
}

TEST_F(FormatExpansion, WhichExpansionsTakeTheFormattedRoute) {
    init(EXPANDER_TYPE::etShortCut);
    EXPECT_TRUE(m_builder.IsSpecialField("{CTRL B}x"));
    // Both braces are there but in the wrong order, so they enclose nothing.
    EXPECT_FALSE(m_builder.IsSpecialField("} {"));
    EXPECT_FALSE(m_builder.IsSpecialField("<ENTER>"));
    // Length alone decides here: 255 characters stay plain, 256 do not.
    EXPECT_FALSE(m_builder.IsSpecialField(QString(255, 'a')));
    EXPECT_TRUE(m_builder.IsSpecialField(QString(256, 'a')));
    init(EXPANDER_TYPE::etDictaphone);
    EXPECT_TRUE(m_builder.IsSpecialField("<ENTER>"));
}

}  // namespace
