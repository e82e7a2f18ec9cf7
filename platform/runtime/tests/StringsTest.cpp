/*
 * Checks the rt string functions against literal results: searching, cutting, replacing,
 * splitting, joining, trimming and comparing. Positions count from 1, and 0 means not found.
 * Binary comparison is case-sensitive and Text comparison is not. A start past the end gives an
 * empty or zero answer, whereas a start of 0 or a negative length raises 5.
 */
#include "platform/runtime/Error.h"
#include "platform/runtime/Strings.h"

#include "ErrorOf.h"

#include <gtest/gtest.h>
#include <functional>

using rt::Compare;

TEST(Strings, PositionsAreOneBased) {
    // An empty sought text is found at the start position itself, as long as that lies within the
    // text: start 2 in "abc" gives 2, start 4 gives 0.
    const struct { qint32 start; const char* text; const char* sought; Compare compare; qint32 at; } inStr[] = {
        {1, "abcabc", "b", Compare::Binary, 2}, {3, "abcabc", "b", Compare::Binary, 5},
        {1, "abcabc", "B", Compare::Binary, 0}, {1, "abcabc", "B", Compare::Text, 2},
        {1, "", "a", Compare::Binary, 0},       {2, "abc", "", Compare::Binary, 2},
        {4, "abc", "", Compare::Binary, 0},     {9, "abc", "a", Compare::Binary, 0},
    };
    for (const auto& c : inStr) EXPECT_EQ(rt::InStr(c.start, c.text, c.sought, c.compare), c.at) << c.text << c.start;
    EXPECT_EQ(rt::InStr("a\\b\\c", "\\"), 2);
    EXPECT_EQ(errorOf([] { rt::InStr(0, "abc", "a"); }), 5);

    // A start of -1 means the end of the text. The whole match has to end at or before the start:
    // "bc" at 5 in "abcabc" ends at 6, so start 5 finds the one at 2 and start 6 the one at 5. A
    // start beyond the text finds nothing.
    const struct { const char* text; const char* sought; qint32 start; qint32 at; } inStrRev[] = {
        {"a\\b\\c", "\\", -1, 4}, {"a\\b\\c", "\\", 3, 2}, {"abcabc", "bc", 5, 2},
        {"abcabc", "bc", 6, 5},   {"abc", "x", -1, 0},     {"abc", "", 2, 2},
        {"abc", "a", 4, 0},       {"", "a", -1, 0},
    };
    for (const auto& c : inStrRev) EXPECT_EQ(rt::InStrRev(c.text, c.sought, c.start), c.at) << c.text << c.start;
    EXPECT_EQ(rt::InStrRev("ABCabc", "a", -1, Compare::Text), 4);
    // Only -1 has a special meaning; 0 is an error.
    EXPECT_EQ(errorOf([] { rt::InStrRev("abc", "a", 0); }), 5);
}

TEST(Strings, PiecesOfText) {
    EXPECT_EQ(rt::Mid("abcdef", 2, 3), "bcd");
    EXPECT_EQ(rt::Mid("abcdef", 4), "def");
    EXPECT_EQ(rt::Mid("abcdef", 9), "");
    // A length that runs past the end is cut to what is there.
    EXPECT_EQ(rt::Mid("abcdef", 5, 10), "ef");
    EXPECT_EQ(rt::Left("abc", 5), "abc");
    EXPECT_EQ(rt::Right("abc", 2), "bc");
    EXPECT_EQ(rt::Right("Local_12.DOC", 4), ".DOC");
    EXPECT_EQ(errorOf([] { rt::Mid("abc", 0); }), 5);
    EXPECT_EQ(errorOf([] { rt::Mid("abc", 1, -2); }), 5);
    EXPECT_EQ(errorOf([] { rt::Left("abc", -1); }), 5);
    EXPECT_EQ(errorOf([] { rt::Right("abc", -1); }), 5);
}

TEST(Strings, ReplaceSplitJoin) {
    EXPECT_EQ(rt::Replace("a-b-c", "-", "+"), "a+b+c");
    // The last two arguments are the start and the greatest number of replacements, with -1 for no
    // limit.
    EXPECT_EQ(rt::Replace("a-b-c", "-", "+", 1, 1), "a+b-c");
    EXPECT_EQ(rt::Replace("abcabc", "a", "x", 3), "cxbc");  // the text from the start on
    EXPECT_EQ(rt::Replace("ABCabc", "b", "", 1, -1, Compare::Text), "ACac");
    // Inserted text is not searched again; otherwise replacing "a" by "aa" would never finish.
    EXPECT_EQ(rt::Replace("aaa", "a", "aa"), "aaaaaa");
    EXPECT_EQ(rt::Replace("abc", "", "x"), "abc");
    EXPECT_EQ(rt::Replace("abc", "b", "x", 5), "");

    // Neighbouring separators keep the empty piece between them.
    EXPECT_EQ(rt::Split("a,b,,c", ","), (QStringList{"a", "b", "", "c"}));
    // With a limit, the last piece holds the rest of the text, separators included.
    EXPECT_EQ(rt::Split("a,b,c", ",", 2), (QStringList{"a", "b,c"}));
    EXPECT_EQ(rt::Split("aXbxc", "x", -1, Compare::Text), (QStringList{"a", "b", "c"}));
    // An empty text gives an empty list, not a list with one empty piece; an empty separator,
    // next, gives the whole text as one piece.
    EXPECT_EQ(rt::Split("", ","), QStringList());
    EXPECT_EQ(rt::Split("abc", ""), QStringList{"abc"});
    EXPECT_EQ(rt::Split("one two"), (QStringList{"one", "two"}));
    EXPECT_EQ(rt::Split("a,b", ",", 0), QStringList());
    EXPECT_EQ(rt::Join({"a", "b", "c"}, "&"), "a&b&c");
    EXPECT_EQ(rt::Join({"a", "b"}), "a b");
}

TEST(Strings, TrimOnlyBlanksAndCompare) {
    EXPECT_EQ(rt::Trim("  a b  "), "a b");
    // Tabs and line ends are not blanks and stay.
    EXPECT_EQ(rt::Trim("\ta\r\n"), "\ta\r\n");
    EXPECT_EQ(rt::LTrim("  a  "), "a  ");
    EXPECT_EQ(rt::RTrim("  a  "), "  a");
    EXPECT_EQ(rt::Trim("   "), "");
    // In binary order "a" (97) comes after "A" (65), so the answer is 1; it gives only the order,
    // not the distance.
    EXPECT_EQ(rt::StrComp("abc", "ABC"), 1);
    EXPECT_EQ(rt::StrComp("ABC", "abc"), -1);
    EXPECT_EQ(rt::StrComp("abc", "ABC", Compare::Text), 0);
    EXPECT_EQ(rt::StrComp("abc", "abd", Compare::Text), -1);
}

TEST(Strings, DecimalDigitsAreAsciiDigitsOnly) {
    EXPECT_TRUE(rt::IsDecimalDigits(QStringLiteral("0")));
    EXPECT_TRUE(rt::IsDecimalDigits(QStringLiteral("4711")));
    for (const char* text : {"", " 1", "1 ", "-5", "2x0", "../1", "1.0"})
        EXPECT_FALSE(rt::IsDecimalDigits(QString::fromLatin1(text))) << text;
    // Qt's own QChar::isDigit accepts these Arabic-Indic digits, so a check built on it would fail
    // here.
    EXPECT_FALSE(rt::IsDecimalDigits(QString::fromUtf8("\u0661\u0662"))) << "digits of another script";
}
