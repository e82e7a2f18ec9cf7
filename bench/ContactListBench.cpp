// The five contact lists built from a 100,000-contact master file and a 5,000-row change
// file, from scratch, from the saved lists again (which the change file leaves as they are)
// and from saved lists that the change file changes, each beside a raw pugixml load and walk
// of the same files (and a plain split of the saved lists, which for the build that changes
// them are also saved again, durably); the build from scratch also beside a raw side that
// writes the lists it saves ("_durable"); and a type-ahead prefix search over 100,000 names
// beside a plain binary search of the same names. The build from scratch and the search
// also run at 10,000, 100,000 and 1,000,000 contacts, for how their cost grows.
#include "bench/support/BenchFiles.h"
#include "components/ArrayUtils/modArrayUtils.h"
#include "components/CopyListKeeper/clsCCList.h"
#include "components/TextListKit/clsStringList.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <array>
#include <benchmark/benchmark.h>
#include <cctype>
#include <cstring>
#include <map>
#include <string>
#include <vector>
#include <pugixml.hpp>

namespace {
constexpr int kMasters = 100000;
constexpr int kAdditions = 4000;  // half of them change a master, half are new
constexpr int kDeletions = 1000;
constexpr int kSizes[] = {10000, 100000, 1000000};  // contacts, and names searched

QByteArray contactRow(const char* element, int id, const char* firstName = "First") {
    const QByteArray n = QByteArray::number(id);
    return QByteArray("  <") + element + "><contactID>" + n + "</contactID><lastName>Last" + n + "</lastName><firstName>" +
           firstName + "</firstName><middleInitial>Q</middleInitial><suffix/><street1>" + n +
           " Main Street</street1><street2/><city>Springfield</city><state>IL</state><zip>62701</zip></" + element +
           ">\n";
}

// Written row by row, so that the run's peak memory is the builds'.
void writeMasterFile(const QString& path, int masters = kMasters) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return;
    file.write("<?xml version=\"1.0\"?>\n<InfoResponse>\n");
    for (int i = 0; i < masters; ++i) file.write(contactRow("Row", i * 10));
    file.write("</InfoResponse>\n");
}

// Masters have the IDs 0, 10, 20 ...: an even addition changes one, an odd one is new,
// and every deletion takes a master.
QByteArray deltaFile(int additions, int deletions) {
    QByteArray xml = "<?xml version=\"1.0\"?>\n<InfoResponse>\n  <timestamp>12/01/2025 08:00:00</timestamp>\n"
                     "  <ccSaveAsTemplate>{contactID}|{lastName}|{firstName}</ccSaveAsTemplate>\n  <Additions>\n";
    for (int i = 0; i < additions; ++i)
        xml += i % 2 ? contactRow("ARow", i * 25 + 3) : contactRow("ARow", i * 25, "Changed");
    xml += "  </Additions>\n  <Deletions>\n";
    for (int i = 0; i < deletions; ++i)
        xml += "    <DRow><contactID>" + QByteArray::number(i * 970 + 10) + "</contactID></DRow>\n";
    return xml + "  </Deletions>\n</InfoResponse>\n";
}

// Institution 1 is built from scratch and again from the lists it saved; institution 2
// from the saved lists of a build without changes (those of institution 0), which the
// change file then changes.
const QString& appFolder() {
    static const QString folder = [] {
        const QString master = bench::outputFile(QStringLiteral("ContactList_1_1_R.xml"));
        writeMasterFile(master);
        QFile::copy(master, bench::outputFile(QStringLiteral("ContactList_0_1_R.xml")));
        bench::inputFile(QStringLiteral("ContactDeltas_0_1_R.xml"), deltaFile(0, 0));
        bench::inputFile(QStringLiteral("ContactDeltas_2_1_R.xml"), deltaFile(kAdditions, kDeletions));
        return QFileInfo(bench::inputFile(QStringLiteral("ContactDeltas_1_1_R.xml"), deltaFile(kAdditions, kDeletions))).path();
    }();
    return folder;
}

QString inFolder(const QString& name) { return appFolder() + QLatin1Char('/') + name; }
QString savedFile(const char* institution, const char* extension) {
    return inFolder(QStringLiteral("ContactList_%1_1_R.%2").arg(QLatin1String(institution), QLatin1String(extension)));
}
constexpr const char* kSavedFiles[] = {"lst", "num", "ts"};

QString buildLists(const char* institution, bool fromScratch) {
    clsCCList lists;
    lists.Init({}, {}, {}, appFolder(), QLatin1String(institution), QStringLiteral("1"), TRACE_LEVEL::tlMINIMUM,
               QStringLiteral("R"));
    return lists.BuildContactLists(fromScratch);
}

enum class Start { Scratch, Saved, SavedToChange };

// The input files, and for a build from them the saved lists, made before the clock runs.
bool prepared(benchmark::State& state, Start start) {
    appFolder();
    if (start == Start::Scratch) return true;
    static const QString error = [] {
        const QString first = buildLists("1", true);
        return first.isEmpty() ? buildLists("0", true) : first;
    }();
    if (!error.isEmpty()) state.SkipWithError(error.toStdString().c_str());
    return error.isEmpty();
}

// What a build finds before it starts, as in use: no saved lists for a build from
// scratch, and for a build that changes the saved lists those of the build without changes.
void setUp(benchmark::State& state, Start start) {
    if (start == Start::Saved) return;
    state.PauseTiming();
    for (const char* extension : kSavedFiles) {
        if (start == Start::Scratch) {
            QFile::remove(savedFile("1", extension));
        } else {
            QFile::remove(savedFile("2", extension));
            QFile::copy(savedFile("0", extension), savedFile("2", extension));
        }
    }
    state.ResumeTiming();
}

const char* institutionOf(Start start) { return start == Start::SavedToChange ? "2" : "1"; }

void build(benchmark::State& state, Start start) {
    if (!prepared(state, start)) return;
    for (auto _ : state) {
        setUp(state, start);
        const QString error = buildLists(institutionOf(start), start == Start::Scratch);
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

using RawLists = std::array<std::vector<std::string>, 5>;

// The saved lists split into their five quoted entries per record.
RawLists rawSplitSavedLists(const QString& path) {
    RawLists lists;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return lists;
    const QByteArray in = file.readAll();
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
    return lists;
}

// The raw side's saved files ("raw.<extension>"), as the least a durable save of several
// files in one folder does: each written and synced, then the folder synced once.
void writeListsDurably(const QList<std::pair<QString, QByteArray>>& files) {
    for (const auto& [extension, bytes] : files) bench::writeSynced(bench::outputFile(QStringLiteral("raw.") + extension), bytes);
    bench::syncFolder(QFileInfo(bench::outputFile(QStringLiteral("raw"))).absolutePath());
}

// The lists saved again as a build that changes them must: the list file, its count and
// its time stamp, each replaced durably in plain system calls.
void rawSaveDurably(const RawLists& lists) {
    std::string out;
    for (std::size_t record = 0; record < lists[0].size(); ++record) {
        for (std::size_t list = 0; list < lists.size(); ++list) {
            out += list ? ",\"" : "\"";
            for (const char c : lists[list][record]) {
                if (c == '"') out += c;
                out += c;
            }
            out += '"';
        }
        out += "\r\n";
    }
    writeListsDurably({{QStringLiteral("lst"), QByteArray::fromStdString(out)},
                       {QStringLiteral("num"), QByteArray::number(qsizetype(lists[0].size())) + "\r\n"},
                       {QStringLiteral("ts"), "12/01/2025 08:00:00\r\n"}});
}

// The saved lists of a build from scratch, as it wrote them.
QList<QByteArray> savedLists() {
    QList<QByteArray> saved;
    for (const char* extension : kSavedFiles) {
        QFile file(savedFile("1", extension));
        saved.append(file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray());
    }
    return saved;
}

// With `durable`, a build from scratch also writes the lists it saves, in the same bytes.
void rawBuild(benchmark::State& state, Start start, bool durable = false) {
    if (!prepared(state, durable ? Start::Saved : start)) return;
    const QString delta = inFolder(QStringLiteral("ContactDeltas_1_1_R.xml"));
    QList<std::pair<QString, QByteArray>> saved;
    if (durable)
        for (const QByteArray& bytes : savedLists()) saved.append({QLatin1String(kSavedFiles[saved.size()]), bytes});
    for (auto _ : state) {
        if (start == Start::Scratch) {
            benchmark::DoNotOptimize(rawLoadAndWalk(inFolder(QStringLiteral("ContactList_1_1_R.xml"))));
            if (durable) writeListsDurably(saved);
        } else {
            const RawLists lists = rawSplitSavedLists(savedFile(start == Start::Saved ? "1" : "0", "lst"));
            if (start == Start::SavedToChange) rawSaveDurably(lists);
            benchmark::DoNotOptimize(lists[0].size());
        }
        benchmark::DoNotOptimize(rawLoadAndWalk(delta));
    }
}

// ---- how the cost grows with the number of contacts

// Institution <n>: a master file of n contacts and a change file in proportion to it.
const char* grownInstitution(int contacts) {
    static std::map<int, std::string> made;
    auto [at, fresh] = made.try_emplace(contacts, std::to_string(contacts));
    if (fresh) {
        const QString name = QString::fromStdString(at->second);
        writeMasterFile(inFolder(QStringLiteral("ContactList_%1_1_R.xml").arg(name)), contacts);
        QFile deltas(inFolder(QStringLiteral("ContactDeltas_%1_1_R.xml").arg(name)));
        if (deltas.open(QIODevice::WriteOnly))
            deltas.write(deltaFile(contacts / (kMasters / kAdditions), contacts / (kMasters / kDeletions)));
    }
    return at->second.c_str();
}

void buildGrown(benchmark::State& state) {
    appFolder();
    const char* institution = grownInstitution(int(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        for (const char* extension : kSavedFiles) QFile::remove(savedFile(institution, extension));
        state.ResumeTiming();
        const QString error = buildLists(institution, true);
        if (!error.isEmpty()) state.SkipWithError(error.toStdString().c_str());
    }
}

constexpr int kPrefixTargets = 64;
QString nameOf(int i) { return QStringLiteral("Name%1, First").arg(i * 7919 % 1000003); }
QString prefixTarget(int i) { return QStringLiteral("name%1").arg(i * 15485863 % 1000003).left(6); }

void prefixSearch(benchmark::State& state, int count) {
    auto names = std::make_shared<std::vector<QString>>();
    for (int i = 0; i < count; ++i) names->push_back(nameOf(i));
    std::sort(names->begin(), names->end(),
              [](const QString& a, const QString& b) { return modArrayUtils::lfnCompareLowerCased(a, b) < 0; });
    clsStringList list;
    list.Init({}, {}, {}, TRACE_LEVEL::tlMINIMUM);
    list.AssignStringList(names);
    std::vector<QString> targets;
    for (int i = 0; i < kPrefixTargets; ++i) targets.push_back(prefixTarget(i));
    std::size_t next = 0;
    // The call takes the typed text by reference, as the type-ahead hands it over: no copy
    // (whose shared count the raw side's plain string does not have) is timed with it.
    for (auto _ : state) benchmark::DoNotOptimize(list.lfnFirstMatchingPrefix(targets[next++ % targets.size()]));
}

// What a prefix search must at least do: a binary search of the lower-cased names, in
// byte order, for the first that starts with the lower-cased prefix. (This row's target
// is its own time, under 2 µs; the ratio says how far it is from the least.)
void rawPrefixSearch(benchmark::State& state) {
    std::vector<std::string> names;
    for (int i = 0; i < kMasters; ++i) names.push_back(nameOf(i).toLower().toStdString());
    std::sort(names.begin(), names.end());
    std::vector<std::string> targets;
    for (int i = 0; i < kPrefixTargets; ++i) targets.push_back(prefixTarget(i).toStdString());
    std::size_t next = 0;
    for (auto _ : state) {
        std::string target = targets[next++ % targets.size()];
        std::transform(target.begin(), target.end(), target.begin(), [](unsigned char c) { return char(std::tolower(c)); });
        const auto found = std::lower_bound(names.begin(), names.end(), target);
        const bool matches = found != names.end() && std::string_view(*found).starts_with(target);
        benchmark::DoNotOptimize(matches ? found - names.begin() : -1);
    }
}

const bool registered = [] {
    using benchmark::RegisterBenchmark;
    const auto ms = benchmark::kMillisecond;
    const struct {
        const char* name;
        Start start;
    } builds[] = {{"lists_from_scratch", Start::Scratch},
                  {"lists_from_saved", Start::Saved},
                  {"lists_from_saved_changed", Start::SavedToChange}};
    // Each side's best of three runs: a build is a few tenths of a second of CPU, which the
    // machine's other work stretches by as much as the two sides differ.
    RegisterBenchmark("lists_from_scratch_durable/wrapper", [](benchmark::State& s) { build(s, Start::Scratch); })
        ->Unit(ms)
        ->Iterations(3)
        ->Repetitions(3);
    RegisterBenchmark("lists_from_scratch_durable/raw", [](benchmark::State& s) { rawBuild(s, Start::Scratch, true); })
        ->Unit(ms)
        ->Iterations(3)
        ->Repetitions(3);
    for (const auto& [name, start] : builds) {
        RegisterBenchmark((std::string(name) + "/wrapper").c_str(), [start](benchmark::State& s) { build(s, start); })
            ->Unit(ms)
            ->Iterations(3);
        RegisterBenchmark((std::string(name) + "/raw").c_str(), [start](benchmark::State& s) { rawBuild(s, start); })
            ->Unit(ms)
            ->Iterations(3);
    }
    RegisterBenchmark("prefix_search_100000_names/wrapper", [](benchmark::State& s) { prefixSearch(s, kMasters); })
        ->Unit(benchmark::kMicrosecond);
    RegisterBenchmark("prefix_search_100000_names/raw", rawPrefixSearch)->Unit(benchmark::kMicrosecond);
    for (const int size : kSizes) {
        RegisterBenchmark("lists_from_scratch/by_size", buildGrown)->Arg(size)->Unit(ms)->Iterations(1);
        RegisterBenchmark("prefix_search/by_size", [](benchmark::State& s) { prefixSearch(s, int(s.range(0))); })
            ->Arg(size)
            ->Unit(benchmark::kMicrosecond);
    }
    return true;
}();
}  // namespace

