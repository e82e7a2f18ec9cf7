/*
 * Checks the raw-memory quicksort through its two linked arrays: names are sorted while a parallel
 * array of identifiers has to follow the same exchanges. An identifier is the one-based starting
 * position of its name, so original[id - 1] tells whether a pair stayed together, whatever order
 * equal names end in. The cases cover small inputs with exact results, a large input with many
 * duplicates, and a comparison that raises in mid-sort.
 */
#include "components/ArrayUtils/modQSort.h"
#include "platform/runtime/Error.h"

#include <QStringList>
#include <gtest/gtest.h>
#include <random>

namespace {
struct Sorted {
    std::vector<QString> names;
    std::vector<qint32> ids;
    qint32 comparisons = 0;
};
Sorted sortWithIds(std::vector<QString> names) {
    Sorted s{std::move(names), {}, 0};
    for (qint32 i = 1; i <= qint32(s.names.size()); ++i) s.ids.push_back(i);
    // The address is taken after the last push_back, because a growing vector may move its
    // elements and leave the sort with an old pointer.
    modQSort::SetParallelArray(s.ids.data(), sizeof(qint32));
    modQSort::QuickSort(s.names.data(), qint32(s.names.size()), sizeof(QString), [&](const void* a, const void* b) {
        ++s.comparisons;
        return modQSort::lfnCompareNoCase(a, b);
    });
    return s;
}
}  // namespace

TEST(modQSort, SortsNamesAndMovesTheirIdentifiersInStep) {
    struct Case {
        std::vector<QString> names;
        std::vector<QString> sorted;
        std::vector<qint32> ids;
    };
    // For three equal names the middle one is first exchanged with the last, giving 1, 3, 2; the
    // comparisons then find nothing to move, so that order stays.
    const std::vector<Case> cases = {
        {{"C", "a", "B"}, {"a", "B", "C"}, {2, 3, 1}},
        {{"x", "x", "x"}, {"x", "x", "x"}, {1, 3, 2}},  // not stable, as the exchanges fall
        {{"b", "a"}, {"a", "b"}, {2, 1}},
        {{"a", "b"}, {"a", "b"}, {1, 2}},
        {{"only"}, {"only"}, {1}},
        {{}, {}, {}},
    };
    for (const Case& c : cases) {
        const Sorted s = sortWithIds(c.names);
        EXPECT_EQ(s.names, c.sorted);
        EXPECT_EQ(s.ids, c.ids);
        // Fewer than two elements return before the comparison is called, and two are settled by a
        // single call without a split.
        if (c.names.size() < 2) {
            EXPECT_EQ(s.comparisons, 0);
        } else if (c.names.size() == 2) {
            EXPECT_EQ(s.comparisons, 1);
        }
    }
}

TEST(modQSort, LargeInputsSortAndKeepPairsTogether) {
    // The fixed seed gives the same input on each run. With 700 possible numbers for 5000 names,
    // duplicates are certain.
    std::mt19937 random(7);
    std::vector<QString> names;
    for (int i = 0; i < 5000; ++i) names.push_back(QString("Name%1").arg(random() % 700));
    // A range of equal elements shrinks by just one per pass, so this run costs about two million
    // comparisons, while recursing into the smaller part keeps the stack shallow.
    for (int i = 0; i < 2000; ++i) names.push_back("same");  // a run of equal elements
    const std::vector<QString> original = names;
    const Sorted s = sortWithIds(names);
    for (size_t i = 1; i < s.names.size(); ++i) ASSERT_LE(s.names[i - 1].toLower(), s.names[i].toLower());
    for (size_t i = 0; i < s.names.size(); ++i) ASSERT_EQ(s.names[i], original[size_t(s.ids[i] - 1)]);
}

TEST(modQSort, AComparisonErrorEndsTheSortWithBothArraysAlike) {
    std::vector<QString> names = {"d", "c", "b", "a", "e"};
    std::vector<qint32> ids = {1, 2, 3, 4, 5};
    modQSort::SetParallelArray(ids.data(), sizeof(qint32));
    qint32 calls = 0;
    try {
        modQSort::QuickSort(names.data(), 5, sizeof(QString), [&](const void* a, const void* b) {
            // By the third call one exchange has been made: "b" went to the end as the pivot,
            // giving d, c, e, a, b with identifiers 1, 2, 5, 4, 3. The check at the end therefore
            // sees a changed order, not the untouched input.
            if (++calls == 3) rt::raise(13, "stop", "comparer");
            return modQSort::lfnCompareNoCase(a, b);
        });
        FAIL();
    } catch (const rt::Error& e) {
        EXPECT_EQ(e.number(), 13);
        EXPECT_EQ(e.description(), "stop");
        EXPECT_EQ(e.source(), "comparer");
    }
    const std::vector<QString> start = {"d", "c", "b", "a", "e"};
    for (size_t i = 0; i < names.size(); ++i) EXPECT_EQ(names[i], start[size_t(ids[i] - 1)]);
}
