// The five contact lists built from a 100,000-contact master file and a 5,000-row change
// file, from scratch and from the saved lists; and a type-ahead prefix search over
// 100,000 names.
#include "bench/support/BenchFiles.h"
#include "components/ArrayUtils/modArrayUtils.h"
#include "components/CopyListKeeper/clsCCList.h"
#include "components/TextListKit/clsStringList.h"

#include <QFileInfo>
#include <algorithm>
#include <benchmark/benchmark.h>

namespace {
constexpr int kMasters = 100000;
constexpr int kAdditions = 4000;  // half of them change a master, half are new
constexpr int kDeletions = 1000;

QByteArray contactRow(const char* element, int id) {
    const QByteArray n = QByteArray::number(id);
    return QByteArray("  <") + element + "><contactID>" + n + "</contactID><lastName>Last" + n +
           "</lastName><firstName>First</firstName><middleInitial>Q</middleInitial><suffix/><street1>" + n +
           " Main Street</street1><street2/><city>Springfield</city><state>IL</state><zip>62701</zip></" + element +
           ">\n";
}

QByteArray masterFile() {
    QByteArray xml = "<?xml version=\"1.0\"?>\n<InfoResponse>\n";
    for (int i = 0; i < kMasters; ++i) xml += contactRow("Row", i * 10);
    return xml + "</InfoResponse>\n";
}

QByteArray deltaFile() {
    QByteArray xml = "<?xml version=\"1.0\"?>\n<InfoResponse>\n  <timestamp>12/01/2025 08:00:00</timestamp>\n"
                     "  <ccSaveAsTemplate>{contactID}|{lastName}|{firstName}</ccSaveAsTemplate>\n  <Additions>\n";
    for (int i = 0; i < kAdditions; ++i) xml += contactRow("ARow", i * 25 + (i % 2 ? 5 : 0));
    xml += "  </Additions>\n  <Deletions>\n";
    for (int i = 0; i < kDeletions; ++i)
        xml += "    <DRow><contactID>" + QByteArray::number(i * 970 + 3) + "</contactID></DRow>\n";
    return xml + "  </Deletions>\n</InfoResponse>\n";
}

const QString& appFolder() {
    static const QString folder = [] {
        const QString master = bench::inputFile(QStringLiteral("ContactList_1_1_R.xml"), masterFile());
        bench::inputFile(QStringLiteral("ContactDeltas_1_1_R.xml"), deltaFile());
        return QFileInfo(master).path();
    }();
    return folder;
}

void build(benchmark::State& state, bool fromScratch) {
    const QString folder = appFolder();
    if (!fromScratch) {
        clsCCList first;
        first.Init({}, {}, {}, folder, QStringLiteral("1"), QStringLiteral("1"), TRACE_LEVEL::tlMINIMUM, QStringLiteral("R"));
        first.BuildContactLists(true);
    }
    for (auto _ : state) {
        clsCCList lists;
        lists.Init({}, {}, {}, folder, QStringLiteral("1"), QStringLiteral("1"), TRACE_LEVEL::tlMINIMUM, QStringLiteral("R"));
        const QString error = lists.BuildContactLists(fromScratch);
        if (!error.isEmpty()) state.SkipWithError(error.toStdString().c_str());
        benchmark::DoNotOptimize(lists.NumContacts());
    }
}

void BM_BuildContactListsFromScratch(benchmark::State& state) { build(state, true); }
void BM_BuildContactListsFromSavedLists(benchmark::State& state) { build(state, false); }

void BM_PrefixSearchOver100000Names(benchmark::State& state) {
    auto names = std::make_shared<std::vector<QString>>();
    for (int i = 0; i < kMasters; ++i) names->push_back(QStringLiteral("Name%1, First").arg(i * 7919 % 1000003));
    std::sort(names->begin(), names->end(),
              [](const QString& a, const QString& b) { return modArrayUtils::lfnCompareLowerCased(a, b) < 0; });
    clsStringList list;
    list.Init({}, {}, {}, TRACE_LEVEL::tlMINIMUM);
    list.AssignStringList(names);
    std::vector<QString> targets;
    for (int i = 0; i < 64; ++i) targets.push_back(QStringLiteral("name%1").arg(i * 15485863 % 1000003).left(6));
    std::size_t next = 0;
    for (auto _ : state) {
        QString target = targets[next++ % targets.size()];
        benchmark::DoNotOptimize(list.lfnFirstMatchingPrefix(target));
    }
}
}  // namespace

BENCHMARK(BM_BuildContactListsFromScratch)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_BuildContactListsFromSavedLists)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_PrefixSearchOver100000Names)->Unit(benchmark::kMicrosecond);
