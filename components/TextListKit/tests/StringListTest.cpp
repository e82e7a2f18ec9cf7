/*
 * Exercises clsStringList through the object table, as a host would, with its logs in a temporary
 * folder and its prompts captured by a script. Most cases assign an array they keep hold of, so
 * they can change entries behind the list's back and see whether searches follow. Failures are
 * told apart by where they show up: a raised error that reaches the user appears in the scripted
 * prompts, a merely logged one in the detail log. The last case joins the in-place quicksort to
 * both searches, to prove that they agree on one order.
 */
#include "components/TextListKit/Registration.h"
#include "components/TextListKit/clsStringList.h"

#include "components/ArrayUtils/modQSort.h"
#include "platform/com/Factory.h"
#include "platform/prompt/Prompt.h"
#include "tests/support/TempFolder.h"

#include <QListWidget>
#include <gtest/gtest.h>

using modArrayUtils::ArrayVar;

namespace {
// Keeps the items in the order given and does not sort them: a test that searches must list them
// in order.
ArrayVar<QString> array(std::initializer_list<const char*> items) {
    auto a = modArrayUtils::newArray<QString>(qint32(items.size()));
    std::size_t i = 0;
    for (const char* item : items) (*a)[i++] = QString::fromUtf8(item);
    return a;
}

// Registers on every call, relying on a repeated registration doing no harm. Each call gives a
// separate list, and one made here directly has had no Init.
std::shared_ptr<clsStringList> createdList() {
    TextListKit::RegisterClasses();
    return com::create<clsStringList>(QStringLiteral("TextListKitV10.clsStringList"));
}

class StringListTest : public ::testing::Test {
protected:
    void SetUp() override {
        list->Init(folder.file(QStringLiteral("detail.log")), folder.file(QStringLiteral("summary.log")), folder.path(),
                  TRACE_LEVEL::tlNORMALLOG);
    }
    QString detailLog() const { return QString::fromUtf8(folder.read(QStringLiteral("detail.log"))); }

    // The order of these members matters: they are destroyed from the last to the first, so the
    // list, whose destructor traces, goes while the prompts and the log folder still exist.
    testsupport::TempFolder folder;
    prompt::Scripted prompts;
    prompt::ServiceOverride usePrompts{prompts};
    std::shared_ptr<clsStringList> list = createdList();
};
}  // namespace

TEST_F(StringListTest, PrefixSearchFindsTheFirstOfARunOrTheEntryBeforeTheGap) {
    // For "smithe" the search probes smithers (not before, high becomes 2), adams's neighbour
    // smith (before, low becomes 2) and stops at 2. "sz" falls in the gap after smithers and also
    // gives 2, while "0" sorts before everything and gives 0.
    ArrayVar<QString> names = array({"adams", "smith", "smithers", "taylor"});
    list->AssignStringList(names);
    const struct {
        const char* target;
        qint32 expected;
    } cases[] = {{"SMI", 1}, {"smithe", 2}, {"sz", 2}, {"zz", 3}, {"0", 0}, {"", 0}, {"adams", 0}, {"b", 0}, {"t", 3}};
    for (const auto& c : cases) {
        QString target = QString::fromUtf8(c.target);
        EXPECT_EQ(list->lfnFirstMatchingPrefix(target), c.expected) << c.target;
        // Another second argument must make no difference to the answer.
        EXPECT_EQ(list->lfnMatchingPrefixLocation(target, 1), c.expected) << c.target;
    }
}

// The prefix search compares keys made when the list was given: an entry the caller changes
// in place afterwards, and a change of the default locale, must not leave stale keys.
TEST_F(StringListTest, PrefixSearchFollowsTheCallersChangesAndTheLocale) {
    ArrayVar<QString> names = array({"adams", "smith", "taylor"});
    list->AssignStringList(names);
    QString bm = QStringLiteral("bm"), umlaut = QStringLiteral("\u00e4");
    EXPECT_EQ(list->lfnFirstMatchingPrefix(bm), 0);
    (*names)[1].replace(0, 1, QLatin1Char('b'));
    // The index shares the string, so the edit above had to move the entry to new characters. The
    // probe notices this and keys "bmith"; with the old key of "smith" the answer would have
    // stayed 0.
    EXPECT_EQ(list->lfnFirstMatchingPrefix(bm), 1);

    EXPECT_EQ(list->lfnFirstMatchingPrefix(umlaut), 0);  // a letter with its accent: an a here
    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::Swedish, QLocale::Sweden));  // there a letter after z
    const qint32 inSwedish = list->lfnFirstMatchingPrefix(umlaut);
    // Put back before the results are checked, so that the last search here and the tests that
    // follow run in the former locale.
    QLocale::setDefault(before);
    // No entry starts with the letter and all three sort before it, so the answer is the last one.
    EXPECT_EQ(inSwedish, 2);
    EXPECT_EQ(list->lfnFirstMatchingPrefix(umlaut), 0);
}

TEST_F(StringListTest, ExactSearchIgnoresCaseAndNeedsTheWholeEntry) {
    ArrayVar<QString> names = array({"adams", "smith", "smithers", "taylor"});
    list->AssignStringList(names);
    QString smith = QStringLiteral("Smith"), smit = QStringLiteral("smit"), taylor = QStringLiteral("TAYLOR");
    // The probes are smithers at 2, adams at 0 and then smith at 1, which also covers a midpoint
    // of 0.5 going to 0.
    EXPECT_EQ(list->lfnMatch(smith), 1);
    // A prefix search would take this target to smith; the exact one must not.
    EXPECT_EQ(list->lfnMatch(smit), -1);
    EXPECT_EQ(list->lfnMatch(taylor), 3);
}

// The numbers are ascending as numbers but not as text, so a search that compared them as text
// could miss entries.
TEST_F(StringListTest, NumericSearchComparesNumbersAndReportsTextThatIsNone) {
    ArrayVar<QString> ids = array({"5", "12", "40"});
    list->AssignStringList(ids);
    QString twelve = QStringLiteral("12"), seven = QStringLiteral("7"), x = QStringLiteral("x");
    EXPECT_EQ(list->lfnMatch(twelve, true), 1);
    EXPECT_EQ(list->lfnMatch(seven, true), -1);
    EXPECT_TRUE(prompts.shown().empty());
    // The answer is -1 as for 7, which is a number but absent; what sets the two apart is the
    // single prompt checked next.
    EXPECT_EQ(list->lfnMatch(x, true), -1);
    ASSERT_EQ(prompts.shown().size(), 1u);
    EXPECT_TRUE(prompts.shown()[0].text.contains(QStringLiteral("Unable to convert x to a long integer.")));
    EXPECT_TRUE(prompts.shown()[0].text.contains(QStringLiteral("TextListKit.clsStringList.lfnMatch")));
}

TEST_F(StringListTest, AnAliasSeesTheCallersReorderedEntriesAndWritesThrough) {
    // Assigned out of order on purpose: the swap sorts the array afterwards, so the match succeeds
    // only if the list reads the caller's entries and not a copy.
    ArrayVar<QString> names = array({"b", "a"});
    list->AssignStringList(names);
    std::swap((*names)[0], (*names)[1]);
    QString a = QStringLiteral("a");
    EXPECT_EQ(list->lfnMatch(a), 0);
    list->ReplaceString(1, QStringLiteral("c"));
    EXPECT_EQ((*names)[1], QStringLiteral("c"));

    auto second = createdList();
    // The second list takes the first one's array, and finding "c" shows that it sees the text
    // written through the first.
    second->AssignStringList(list->ppStringListDescriptor());
    QString c = QStringLiteral("c");
    EXPECT_EQ(second->lfnMatch(c), 1);
}

TEST_F(StringListTest, AListWithoutEntriesAnswersZeroAndMinusOneAndLogsTheBound) {
    QString target = QStringLiteral("a");
    EXPECT_EQ(list->lfnFirstMatchingPrefix(target), 0);
    EXPECT_EQ(list->lfnMatch(target), -1);
    EXPECT_TRUE(detailLog().contains(QStringLiteral("retrieving lBound of StringList:")));
    // A null array changes nothing, so the list still counts as never given and the exact search
    // still answers -1.
    list->AssignStringList(nullptr);
    EXPECT_EQ(list->lfnMatch(target), -1);
    // The missing list was logged, never shown to the user.
    EXPECT_TRUE(prompts.shown().empty());
}

TEST_F(StringListTest, ServerChangeMatchesWithOrWithoutTheCodeAndHandsBackTheEntry) {
    list->setStringList(QStringList{QStringLiteral("Cardiology (201)"), QStringLiteral("Radiology (7)")});
    QString target = QStringLiteral("cardiology");
    // Without the flag, "Cardiology (201)" is compared as "Cardiology", and the target is then
    // overwritten with the full entry.
    EXPECT_EQ(list->lfnMatchingPrefixLocationServerChange(target, 1, false), 0);
    EXPECT_EQ(target, QStringLiteral("Cardiology (201)"));
    QString withCode = QStringLiteral("Radiology (7)");
    EXPECT_EQ(list->lfnMatchingPrefixLocationServerChange(withCode, 1, true), 1);
    QString missing = QStringLiteral("Radiology");
    // With the flag the code is part of the comparison, so the bare name no longer matches and the
    // target must come back untouched.
    EXPECT_EQ(list->lfnMatchingPrefixLocationServerChange(missing, 1, true), -1);
    EXPECT_EQ(missing, QStringLiteral("Radiology"));
}

TEST_F(StringListTest, ACodeIsANumberInTheLastParentheses) {
    const struct {
        const char* text;
        bool code;
    } cases[] = {{"Jones (12)", true}, {"Jones (Jr)", false}, {"1234", true}, {"Smith, John (cardiology)", false},
                 {"Smith (Jr) (44)", true}};
    for (const auto& c : cases) EXPECT_EQ(list->bfnDescriptionContainsCode(QString::fromUtf8(c.text)), c.code) << c.text;
    // An empty text raises its error to the caller instead of giving false.
    EXPECT_THROW(list->bfnDescriptionContainsCode(QString()), rt::Error);
}

TEST_F(StringListTest, ReplaceOutsideTheListChangesNothingAndLogs) {
    list->setStringList(QStringList{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("d")});
    // The valid positions are 0 to 3.
    list->ReplaceString(7, QStringLiteral("z"));
    EXPECT_EQ(list->StringList(), (QStringList{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("d")}));
    EXPECT_TRUE(detailLog().contains(QStringLiteral("Index for string to be replaced is outside of range of array: 7")));
}

TEST_F(StringListTest, StringListRefusesAnythingButStringsAndIsLeftEmpty) {
    // Filled first, so that the empty list seen after the refusal shows that the old strings were
    // dropped.
    list->setStringList(QStringList{QStringLiteral("a")});
    list->setStringList(QVariant(5));
    EXPECT_TRUE(list->StringList().isEmpty());
    ASSERT_EQ(prompts.shown().size(), 1u);
    EXPECT_TRUE(prompts.shown()[0].text.contains(QStringLiteral("Unexpected parameter passed to StringList property")));
}

TEST_F(StringListTest, TakesTheItemsOfAListBox) {
    QListWidget box;
    box.addItems({QStringLiteral("alpha"), QStringLiteral("beta")});
    list->TransferAppListBoxToStringList(box);
    EXPECT_EQ(list->StringList(), (QStringList{QStringLiteral("alpha"), QStringLiteral("beta")}));
    QListWidget empty;
    list->TransferAppListBoxToStringList(empty);
    // The empty box must not clear the two entries taken before.
    EXPECT_EQ(list->StringList().size(), 2);
}

// The editor's contact panel sorts its names with the in-place quicksort, moving each
// name's contact ID along, and then searches them here: one comparison serves both.
TEST_F(StringListTest, EveryNameSortedInTheListOrderIsFoundByItsPrefixes) {
    std::vector<QString> names{QStringLiteral("O'Neil"), QStringLiteral("Oneida"), QStringLiteral("co-op"),
                               QStringLiteral("Coop"), QStringLiteral("\u00c9mile"), QStringLiteral("Ezra"),
                               QStringLiteral("de la Cruz"), QStringLiteral("DeLaney"), QStringLiteral("Zoe"),
                               QStringLiteral("adams"), QStringLiteral("Adams-Lee"), QStringLiteral("\u00e6sir"),
                               QStringLiteral("Smith, John"), QStringLiteral("Smith-Jones, Ann")};
    // The unsorted order is kept because the IDs start as positions in it.
    const std::vector<QString> given = names;
    std::vector<qint32> ids(names.size());
    for (std::size_t i = 0; i < ids.size(); ++i) ids[i] = qint32(i);
    // Must come before the sort, which then makes every move of a name on the IDs as well.
    modQSort::SetParallelArray(ids.data(), sizeof(qint32));
    modQSort::QuickSort(names.data(), qint32(names.size()), sizeof(QString), modArrayUtils::lfnCompareLowerCasedAt);
    // Each ID must still lead to its own name: ids[i] is where names[i] stood before the sort.
    for (std::size_t i = 0; i < names.size(); ++i) EXPECT_EQ(given[std::size_t(ids[i])], names[i]);

    auto shared = std::make_shared<std::vector<QString>>(names);
    list->AssignStringList(shared);
    for (qint32 i = 0; i < qint32(names.size()); ++i) {
        QString whole = names[std::size_t(i)];
        // Expecting exactly i also requires that no two names compare equal, not even "co-op" and
        // "Coop".
        EXPECT_EQ(list->lfnMatch(whole), i) << whole.toStdString();
        for (qsizetype length = 1; length <= whole.size(); ++length) {
            QString prefix = whole.left(length);
            const qint32 at = list->lfnFirstMatchingPrefix(prefix);
            ASSERT_GE(at, 0);
            // Compares the text found and not its position, as an earlier name may share the
            // prefix: "O" begins both "O'Neil" and "Oneida".
            EXPECT_EQ(modArrayUtils::lfnComparePrefixes(names[std::size_t(at)].left(length), prefix), 0)
                << prefix.toStdString();
        }
    }
}
