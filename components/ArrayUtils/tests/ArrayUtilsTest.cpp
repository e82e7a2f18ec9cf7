/*
 * Exercises the array helpers from the outside: views that share an owner's array, the two ways of
 * handing elements over, the locale comparison with its prefix keys, and the bubble sort. The
 * array tests build their input with strings() and then look at both sides of a call, since what
 * the source is left with matters as much as what the destination receives. Failures are checked
 * by the number or text of the raised rt::Error. The collation test changes the process-wide
 * default locale and has to put it back before it ends.
 */
#include "components/ArrayUtils/modArrayUtils.h"

#include <QLocale>
#include <gtest/gtest.h>
#include <string>
#include <string_view>
#include <vector>

using namespace modArrayUtils;

namespace {
// Builds a zero-based array with one element for each literal, read as UTF-8, so accented text can
// be given as escaped bytes.
ArrayVar<QString> strings(std::initializer_list<const char*> items) {
    auto array = newArray<QString>(qint32(items.size()));
    std::size_t i = 0;
    for (const char* item : items) (*array)[i++] = QString::fromUtf8(item);
    return array;
}
}  // namespace

TEST(ArrayView, AnEmptyVariableGivesAViewOfNoArrayWithoutRaising) {
    ArrayVar<QString> none;
    ArrayView<QString> view = CopyOfStringArrayDescriptor1D(none);
    EXPECT_FALSE(view.isArray());
    EXPECT_EQ(view.count(), 0);
    // FAIL() returns from the test rather than throwing, so the handler below sees nothing but
    // errors raised by lowerBound().
    try {
        view.lowerBound();
        FAIL() << "no array has no bounds";
    } catch (const rt::Error& e) {
        EXPECT_EQ(e.number(), rt::err::SubscriptOutOfRange);
    }
}

TEST(ArrayView, ReadsAndWritesTheOwnersElementsAndOutlivesTheOwnersNextArray) {
    ArrayVar<QString> owner = strings({"a", "b", "c"});
    ArrayView<QString> view = CopyOfStringArrayDescriptor1D(owner);
    EXPECT_EQ(view.count(), 3);
    EXPECT_EQ(view.upperBound(), 2);
    view[1] = QStringLiteral("B");
    EXPECT_EQ((*owner)[1], QStringLiteral("B"));

    // Assigning to the owner makes it hold another array and leaves the old one unchanged, so the
    // view still has three elements: index 2 reads "c" and index 3, one past the upper bound,
    // raises.
    owner = strings({"x"});  // the owner rebuilds; the alias still shows the array it was given
    EXPECT_EQ(view[2], QStringLiteral("c"));
    EXPECT_THROW(view[3], rt::Error);
    // Releasing detaches the view alone; the owner's new array must still be readable afterwards.
    PrepareArrayForRelease(view);
    EXPECT_FALSE(view.isArray());
    EXPECT_EQ((*owner)[0], QStringLiteral("x"));
}

TEST(TransferArrayDescriptor1D, PassesTheArrayAndFailsWithoutOne) {
    ArrayVar<QString> source = strings({"a", "b"});
    ArrayVar<QString> destination;
    TransferArrayDescriptor1D(destination, source);
    EXPECT_FALSE(source);
    ASSERT_TRUE(destination);
    EXPECT_EQ(destination->size(), 2u);
    // The first transfer emptied the source, so repeating it has no array to pass. That is an
    // error even though the destination still holds one.
    try {
        TransferArrayDescriptor1D(destination, source);
        FAIL();
    } catch (const rt::Error& e) {
        EXPECT_EQ(e.number(), -1);
        EXPECT_TRUE(e.description().contains(QStringLiteral("Raised at line ")));
    }
}

TEST(TransferArrayElements, MovesAllForANegativeCountAndRefusesASmallDestination) {
    ArrayVar<QString> source = strings({"a", "b", "c"});
    ArrayVar<QString> destination = newArray<QString>(4);
    // The count is both input and output: -1 asks for the whole source and comes back as 3, the
    // number moved. The destination may be larger than that, here 4.
    qint32 count = -1;
    TransferArrayElements(destination, source, count);
    EXPECT_EQ(count, 3);
    EXPECT_EQ((*destination)[2], QStringLiteral("c"));
    EXPECT_TRUE((*source)[0].isEmpty());  // each string keeps one owner

    ArrayVar<QString> small = newArray<QString>(2);
    ArrayVar<QString> three = strings({"a", "b", "c"});
    count = 3;
    try {
        TransferArrayElements(small, three, count);
        FAIL();
    } catch (const rt::Error& e) {
        EXPECT_EQ(e.number(), -1);
        EXPECT_TRUE(e.description().startsWith(QStringLiteral(
            "Unable to move array elements because destination array is too small to hold 3 elements.")));
    }
    // The size is checked before the first move: with room for 2 and a count of 3, neither array
    // has changed, rather than two elements having gone across.
    EXPECT_TRUE((*small)[0].isEmpty());
    EXPECT_EQ((*three)[0], QStringLiteral("a"));
}

TEST(LfnCompareStrings, OrdersByTheLocaleWithSymbolsFirst) {
    // The expected values are exactly -1, 0 or 1, not just a sign. In the last row the literal is
    // split after the escape because "c" is a hex digit and would otherwise be read as part of it.
    struct Case {
        const char* a;
        const char* b;
        qint32 expected;
    } cases[] = {
        {"", "", 0},        {"", "a", -1},       {"a", "", 1},         {"abc", "abd", -1},
        {"b", "a", 1},      {"co-op", "coop", -1}, {"o'neil", "oneil", -1}, {"-", "0", -1},
        {"9", "a", -1},     {"\xc3\xa9" "clair", "ezra", -1},  // é sorts with e, not after z
    };
    for (const Case& c : cases)
        EXPECT_EQ(lfnCompareStrings(QString::fromUtf8(c.a), QString::fromUtf8(c.b)), c.expected) << c.a << " / " << c.b;
    EXPECT_EQ(lfnCompareLowerCased(QStringLiteral("SMITH"), QStringLiteral("smith")), 0);
}

// The keys of plain ASCII texts are put together from the characters' own keys where no
// contraction of the locale can occur; a Czech "ch" is one letter after "h", and a
// contraction that needs a character outside ASCII (an "l" with a middle dot) leaves "l" alone.
// Outside a contraction the key of a text's start begins the key of the text.
TEST(PrefixCollation, KeysCompareAsTheTextsInTheLocaleAndAStartsKeyBeginsTheTextsKey) {
    // contracts marks a locale in which the start-of-key check is skipped: cutting the Czech "ch"
    // to "c" splits one letter, so the key of "c" need not begin the key of "ch".
    const struct {
        QLocale locale;
        std::vector<const char*> texts;
        bool contracts;
    } cases[] = {
        {QLocale(QLocale::English, QLocale::UnitedStates),
         {"name14", "name4", "Lloyd", "l\xc2\xb7l", "llama", "o'neil", "co-op", "coop", "4", "Zoe", "\xc3\xa9mile"},
         false},
        {QLocale(QLocale::Czech, QLocale::CzechRepublic), {"chata", "hrad", "cizi", "ch", "h", "i", "Chrudim"}, true},
        // A locale taken again after another keeps its own keys.
        {QLocale(QLocale::English, QLocale::UnitedStates), {"chata", "hrad", "cizi", "ch", "h", "i"}, false},
    };
    // A default-constructed QLocale copies the current default, which is set again at the end so
    // that later tests do not run under the last case's locale. The checks in between are EXPECTs,
    // which do not leave the test early, so the restore is reached after a mismatch too.
    const QLocale before;
    for (const auto& c : cases) {
        QLocale::setDefault(c.locale);
        PrefixCollation collation;
        for (const char* a : c.texts) {
            const QString first = QString::fromUtf8(a);
            // appendKey adds to the string it is given, so whole and start begin empty; a reused
            // string would still carry the previous key in front.
            std::string whole, start;
            collation.appendKey(first, whole);
            collation.appendKey(first.left(first.size() - 1), start);
            if (!c.contracts) {
                EXPECT_TRUE(std::string_view(whole).starts_with(start)) << a;
            }
            for (const char* b : c.texts) {
                std::string other;
                collation.appendKey(QString::fromUtf8(b), other);
                // std::string compares char values as unsigned bytes, which key bytes above 127
                // depend on. The result may be any negative or positive number, so it is folded to
                // -1, 0 or 1 before it is matched with the direct comparison.
                const int bytes = whole.compare(other);
                EXPECT_EQ(bytes < 0 ? -1 : (bytes > 0 ? 1 : 0), lfnComparePrefixes(first, QString::fromUtf8(b)))
                    << c.locale.name().toStdString() << ": " << a << " / " << b;
            }
        }
    }
    QLocale::setDefault(before);
}

TEST(BubbleSort, SortsTheKeysWithTheDescriptions) {
    std::vector<QString> descriptions{QStringLiteral("Zeta"), QStringLiteral("alpha"), QStringLiteral("Beta")};
    std::vector<QString> keys{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")};
    // Here -1 sorts the whole vector. Case is ignored, since by character code "Beta" would come
    // before "alpha", and the keys 1, 2, 3 follow their descriptions to 2, 3, 1.
    BubbleSort(descriptions, keys, -1);
    EXPECT_EQ(descriptions, (std::vector<QString>{QStringLiteral("alpha"), QStringLiteral("Beta"), QStringLiteral("Zeta")}));
    EXPECT_EQ(keys, (std::vector<QString>{QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("1")}));
}
