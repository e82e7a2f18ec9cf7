/*
 * Checks a string collection that is addressed either by key or by position. Each test fills a
 * collection of its own, and the helpers turn a thrown error into its number and an iteration into
 * a plain list, so that failures and order can be compared directly. The first test also captures
 * trace output in a temporary folder, because adding an entry must leave its text in the trace.
 */
#include "shared/editorutil/clsCollectionOfStrings.h"
#include "TraceCapture.h"

#include <gtest/gtest.h>

namespace {
// Returns 0 when the body does not throw, so a test that expects an error number also fails when
// nothing was raised.
qint32 errorNumber(const std::function<void()>& body) {
    try {
        body();
    } catch (const rt::Error& e) {
        EXPECT_TRUE(e.description().contains("Raised at line ")) << e.description().toStdString();
        return e.number();
    }
    return 0;
}
QStringList all(const clsCollectionOfStrings& c) {
    QStringList out;
    for (const QString& s : c) out << s;
    return out;
}
}  // namespace

TEST(clsCollectionOfStrings, KeysIgnoreCaseAndErrorsKeepTheirNumbers) {
    testsupport::TempFolder folder;
    TraceCapture traces(folder, 4);
    clsCollectionOfStrings c;
    EXPECT_EQ(c.Add("Cardiology", "Cardiology"), "Cardiology");
    EXPECT_TRUE(traces.contains("clsCollectionOfStrings.Add: Adding string with ID = Cardiology: \r\nCardiology"));
    EXPECT_TRUE(traces.contains("clsCollectionOfStrings.Add: After add.  m_colString(Cardiology): \r\nCardiology"));
    EXPECT_EQ(errorNumber([&] { c.Add("other", "CARDIOLOGY"); }), rt::err::KeyAlreadyAssociated);
    EXPECT_EQ(c.Count(), 1);
    EXPECT_EQ(c.item("cardiology"), "Cardiology");
    EXPECT_EQ(c.item(QString("CARDIOLOGY")), "Cardiology");

    struct Case {
        rt::CollectionIndex index;
        qint32 number;
    };
    // Positions count from 1, so with a single entry both 0 and 2 lie outside, while an unknown
    // key gives a different error number.
    for (const Case& bad : {Case{"missing", rt::err::InvalidProcedureCall}, Case{0, rt::err::SubscriptOutOfRange},
                            Case{2, rt::err::SubscriptOutOfRange}}) {
        EXPECT_EQ(errorNumber([&] { c.item(bad.index); }), bad.number);
        EXPECT_EQ(errorNumber([&] { c.Remove(bad.index); }), bad.number);
    }
    // Neither the refused duplicate nor the failed removals may have changed the collection.
    EXPECT_EQ(c.Count(), 1);
}

TEST(clsCollectionOfStrings, RemovingMovesLaterEntriesUp) {
    clsCollectionOfStrings c;
    c.Add("one", "1");
    c.Add("two", "2");
    c.Add("three", "3");
    c.Remove(2);
    EXPECT_EQ(c.Count(), 2);
    EXPECT_EQ(all(c), QStringList({"one", "three"}));
    EXPECT_EQ(c.item(2), "three");
    c.Remove("1");
    EXPECT_EQ(all(c), QStringList({"three"}));
    // A removed key is free to be used again, and its new entry goes to the end.
    c.Add("two again", "2");
    EXPECT_EQ(all(c), QStringList({"three", "two again"}));
}
