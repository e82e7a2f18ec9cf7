/*
 * Tests the keyed Collection and the VbArray, chiefly at their edges. Failing calls go through
 * errorOf, whose result is compared with a runtime error number: 9 for a position or subscript out
 * of range, 5 for an unknown key or contradictory arguments, 457 for a key in use. The statements
 * of a test build on the state left by those before them, so their order matters.
 */
#include "platform/runtime/Collection.h"
#include "platform/runtime/VbArray.h"

#include "ErrorOf.h"

#include <gtest/gtest.h>
#include <functional>

namespace {
QStringList contents(const rt::Collection<QString>& c) {
    QStringList out;
    for (const QString& item : c) out << item;
    return out;
}
}  // namespace

TEST(Collection, KeysIgnoreCaseAndPositionsStartAtOne) {
    rt::Collection<QString> c;
    c.Add("first", "DBR00001");
    c.Add("second", "dbr00002");
    c.Add("unkeyed");
    EXPECT_EQ(c.Count(), 3);
    EXPECT_EQ(c.Item(1), "first");
    EXPECT_EQ(c.Item("dbr00001"), "first");
    EXPECT_EQ(c["DBR00002"], "second");
    EXPECT_TRUE(c.Contains("Dbr00001"));
    // The unkeyed item must not be reachable under an empty key.
    EXPECT_FALSE(c.Contains(""));
    // Item hands out a reference, so a change made by key shows by position.
    c.Item("DBR00001") = "changed";
    EXPECT_EQ(c.Item(1), "changed");

    EXPECT_EQ(errorOf([&] { c.Add("again", "DbR00001"); }), 457);
    // The refused Add must leave the collection as it was.
    EXPECT_EQ(c.Count(), 3);
    EXPECT_EQ(errorOf([&] { c.Item(0); }), 9);
    EXPECT_EQ(errorOf([&] { c.Item(4); }), 9);
    EXPECT_EQ(errorOf([&] { c.Item("missing"); }), 5);
    EXPECT_EQ(errorOf([&] { c.Remove("missing"); }), 5);
    EXPECT_EQ(errorOf([&] { c.Remove(7); }), 9);
}

TEST(Collection, InsertBeforeAfterAndRemove) {
    rt::Collection<QString> c;
    c.Add("b", "kb");
    c.Add("a", "ka", 1);        // before position 1
    c.Add("d", "kd");
    c.Add("c", "kc", "KD");     // before key
    // The order so far is a, b, c, d.
    c.Add("e", {}, {}, "kd");   // after key
    c.Add("a2", {}, {}, 1);     // after position 1
    EXPECT_EQ(contents(c), (QStringList{"a", "a2", "b", "c", "d", "e"}));
    // A position before and one after cannot both be given.
    EXPECT_EQ(errorOf([&] { c.Add("x", {}, 1, 2); }), 5);
    EXPECT_EQ(errorOf([&] { c.Add("x", {}, 7); }), 9);
    EXPECT_EQ(errorOf([&] { c.Add("x", {}, "nokey"); }), 5);

    c.Remove("KB");
    // Position 1 is counted after the first removal and holds "a".
    c.Remove(1);
    EXPECT_EQ(contents(c), (QStringList{"a2", "c", "d", "e"}));
    EXPECT_FALSE(c.Contains("kb"));
    c.Add("b again", "kB");  // a removed key can be used again
    EXPECT_EQ(c.Item(5), "b again");
    // The copy owns its items: neither the change made in it nor the later Clear of c crosses
    // over.
    rt::Collection<QString> copy = c;
    copy.Item("kb") = "changed in the copy";
    EXPECT_EQ(c.Item("kb"), "b again");
    c.Clear();
    EXPECT_EQ(c.Count(), 0);
    EXPECT_EQ(copy.Count(), 5);
    EXPECT_FALSE(c.Contains("ka"));
}

TEST(VbArray, BoundsAndPreserve) {
    rt::VbArray<int> a;
    EXPECT_FALSE(a.IsDimensioned());
    EXPECT_EQ(errorOf([&] { a.UBound(); }), 9);
    a.ReDim(1, 3);
    EXPECT_EQ(a.LBound(), 1);
    EXPECT_EQ(a.UBound(), 3);
    a(1) = 10;
    a(3) = 30;
    EXPECT_EQ(errorOf([&] { a(0); }), 9);
    EXPECT_EQ(errorOf([&] { a(4); }), 9);
    a.ReDimPreserve(5);
    EXPECT_EQ(a(1), 10);
    EXPECT_EQ(a(3), 30);
    // Elements gained by growing hold T{}, which is 0 for int.
    EXPECT_EQ(a(5), 0);
    a.ReDimPreserve(1, 1);
    EXPECT_EQ(a.Count(), 1);
    EXPECT_EQ(errorOf([&] { a.ReDimPreserve(0, 4); }), 9);  // the lower bound cannot move
    a.ReDim(-2, 2);
    EXPECT_EQ(a(-2), 0);
    EXPECT_EQ(a.Count(), 5);
    // No elements, yet UBound answers with 0 + 0 - 1. An upper bound of -2 would need a negative
    // size and raises error 9.
    a.ReDim(0, -1);
    EXPECT_EQ(a.UBound(), -1);
    EXPECT_EQ(errorOf([&] { a.ReDim(0, -2); }), 9);
    a.Erase();
    EXPECT_FALSE(a.IsDimensioned());
}
