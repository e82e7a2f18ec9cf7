// The five contact lists built from a 100,000-contact master file and a 5,000-row change
// file, from scratch and from the saved lists, each beside a raw pugixml load and walk of
// the same files (and a plain split of the saved lists); and a type-ahead prefix search
// over 100,000 names.
#include "bench/support/BenchFiles.h"
#include "components/ArrayUtils/modArrayUtils.h"
#include "components/CopyListKeeper/clsCCList.h"
#include "components/TextListKit/clsStringList.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <array>
#include <benchmark/benchmark.h>
#include <cstring>
#include <string>
#include <vector>
#include <pugixml.hpp>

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

QString buildLists(bool fromScratch) {
    clsCCList lists;
    lists.Init({}, {}, {}, appFolder(), QStringLiteral("1"), QStringLiteral("1"), TRACE_LEVEL::tlMINIMUM, QStringLiteral("R"));
    return lists.BuildContactLists(fromScratch);
}

void build(benchmark::State& state, bool fromScratch) {
    appFolder();  // the input files are made before the clock runs
    if (!fromScratch) buildLists(true);  // the saved lists
    for (auto _ : state) {
        const QString error = buildLists(fromScratch);
        if (!error.isEmpty()) state.SkipWithError(error.toStdString().c_str());
    }
}

// Every cell of every row: what a list build must at least read of a contact file.
std::size_t rawLoadAndWalk(const QString& path) {
    pugi::xml_document doc;
    doc.load_file(path.toStdString().c_str());
    std::size_t characters = 0;
    for (pugi::xml_node n = doc.document_element().first_child(); n; n = n.next_sibling()) {
        for (pugi::xml_node cell = n.first_child(); cell; cell = cell.next_sibling()) characters += std::strlen(cell.child_value());
        for (pugi::xml_node row = n.first_child(); row; row = row.next_sibling())  // Additions, Deletions
            for (pugi::xml_node cell = row.first_child(); cell; cell = cell.next_sibling())
                characters += std::strlen(cell.child_value());
    }
    return characters;
}

// The saved lists split into their five quoted entries per record.
std::size_t rawSplitSavedLists(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return 0;
    const QByteArray in = file.readAll();
    std::array<std::vector<std::string>, 5> lists;
    std::size_t list = 0;
    std::string entry;
    for (qsizetype i = 0; i < in.size(); ++i) {
        const char c = in[i];
        if (c == '"') {  // a quoted stretch, where "" stands for one quote
            while (++i < in.size()) {
                if (in[i] != '"')
                    entry += in[i];
                else if (i + 1 < in.size() && in[i + 1] == '"')
                    entry += in[++i];
                else
                    break;
            }
        } else if (c == ',' || c == '\n') {
            lists[list].push_back(std::move(entry));
            entry.clear();
            list = c == ',' ? list + 1 : 0;
        } else if (c != '\r') {
            entry += c;
        }
    }
    return lists[0].size();
}

QString inFolder(const char* name) { return appFolder() + QLatin1Char('/') + QLatin1String(name); }

void rawBuild(benchmark::State& state, bool fromScratch) {
    appFolder();
    if (!fromScratch) buildLists(true);
    for (auto _ : state) {
        benchmark::DoNotOptimize(fromScratch ? rawLoadAndWalk(inFolder("ContactList_1_1_R.xml"))
                                             : rawSplitSavedLists(inFolder("ContactList_1_1_R.lst")));
        benchmark::DoNotOptimize(rawLoadAndWalk(inFolder("ContactDeltas_1_1_R.xml")));
    }
}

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

const bool registered = [] {
    using benchmark::RegisterBenchmark;
    const auto ms = benchmark::kMillisecond;
    RegisterBenchmark("lists_from_scratch/wrapper", [](benchmark::State& s) { build(s, true); })->Unit(ms)->Iterations(3);
    RegisterBenchmark("lists_from_scratch/raw", [](benchmark::State& s) { rawBuild(s, true); })->Unit(ms)->Iterations(3);
    RegisterBenchmark("lists_from_saved/wrapper", [](benchmark::State& s) { build(s, false); })->Unit(ms)->Iterations(3);
    RegisterBenchmark("lists_from_saved/raw", [](benchmark::State& s) { rawBuild(s, false); })->Unit(ms)->Iterations(3);
    RegisterBenchmark("prefix_search_100000_names", BM_PrefixSearchOver100000Names)->Unit(benchmark::kMicrosecond);
    return true;
}();
}  // namespace

