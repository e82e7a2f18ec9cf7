// clsXMLDocument beside raw pugixml on the same inputs: a dictation record and a 20 MB
// contact list, each loaded, queried and rewritten in the system's file layout. The
// wrapper's rewrite replaces the file atomically and syncs it (a file must never be lost);
// the plain raw rewrite does neither, so each rewrite is also timed beside a raw one that
// replaces the file the same way ("_durable"), which compares like with like. Those rewrite
// the same bytes each time, which a replace notices; "_changed" changes one value before
// each rewrite, so that every one is a full atomic replace, beside a raw one in plain durable
// calls. Both run their two sides in turn (bench::alternate), as their syncs swing with the load.
// Each rewrite case starts from the same state, whatever ran before it: its output files
// gone and nothing left to write back.
#include "bench/support/Alternated.h"
#include "bench/support/BenchFiles.h"
#include "platform/win/PrivateFiles.h"
#include "shared/editorutil/clsXMLDocument.h"

#include <array>
#include <benchmark/benchmark.h>
#include <fstream>
#include <functional>
#include <pugixml.hpp>
#include <string>
#include <utility>

namespace {

QByteArray recordFile() {
    QByteArray xml = "<?xml version=\"1.0\" standalone=\"yes\" ?>\r\n<Row>\r\n";
    for (int i = 0; i < 70; ++i)
        xml += "    <field" + QByteArray::number(i) + ">value " + QByteArray::number(i * 37) + "</field" +
               QByteArray::number(i) + ">\r\n";
    xml += "    <utteranceID>123456</utteranceID>\r\n    <DownLoads>\r\n";
    for (int i = 0; i < 4; ++i) xml += "        <fileName>123456_" + QByteArray::number(i) + ".wav</fileName>\r\n";
    xml += "    </DownLoads>\r\n    <Notes>first line&#13;\nsecond line</Notes>\r\n</Row>\r\n";
    return xml;
}

QByteArray contactFile() {
    QByteArray xml = "<?xml version=\"1.0\" standalone=\"yes\" ?>\r\n<InfoResponse>\r\n";
    xml.reserve(21 * 1024 * 1024);
    for (int i = 0; xml.size() < 20 * 1024 * 1024; ++i) {
        const QByteArray n = QByteArray::number(i);
        xml += "    <Row>\r\n        <contactID>" + n + "</contactID>\r\n        <lastName>Last" + n +
               "</lastName>\r\n        <firstName>First</firstName>\r\n        <title>Dr.</title>\r\n"
               "        <address>" + n + " Main Street</address>\r\n        <city>Springfield</city>\r\n"
               "        <state>IL</state>\r\n        <zip>62701</zip>\r\n        <phone>555-0100</phone>\r\n"
               "        <fax/>\r\n    </Row>\r\n";
    }
    xml += "</InfoResponse>\r\n";
    return xml;
}

const QString& recordPath() {
    static const QString path = bench::inputFile("record.cfg", recordFile());
    return path;
}
const QString& contactPath() {
    static const QString path = bench::inputFile("contacts.xml", contactFile());
    return path;
}

// The system's layout written straight from pugixml, for the raw side of a rewrite.
struct StringWriter : pugi::xml_writer {
    std::string* out;
    void write(const void* data, size_t size) override { out->append(static_cast<const char*>(data), size); }
};
void rawLines(pugi::xml_node parent, int indent, std::string& out) {
    StringWriter writer;
    writer.out = &out;
    for (pugi::xml_node node : parent.children()) {
        const std::string prefix(size_t(indent), ' ');
        if (node.first_child() && node.first_child().type() != pugi::node_pcdata) {
            out += prefix + '<' + node.name() + ">\r\n";
            rawLines(node, indent + 4, out);
            out += prefix + "</" + node.name() + ">\r\n";
        } else {
            out += prefix;
            node.print(writer, "", pugi::format_raw);
            out += "\r\n";
        }
    }
}
enum class Write { Plain, Replace, Durable };  // ofstream; the system's replace; plain durable calls
// Returns the size written; `expected` (the last one) is reserved, so that a large file is
// not copied again and again as it grows, as the wrapper does not copy its own.
std::size_t rawWrite(const pugi::xml_document& doc, const std::string& path, Write how, std::size_t expected = 0) {
    const pugi::xml_node root = doc.document_element();
    std::string out;
    out.reserve(expected);
    out += "<?xml version=\"1.0\" standalone=\"yes\" ?>\r\n<" + std::string(root.name()) + ">\r\n";
    rawLines(root, 4, out);
    out += "</" + std::string(root.name()) + ">\r\n";
    if (how == Write::Replace)
        win::replaceFileAtomically(QString::fromStdString(path), QByteArray::fromRawData(out.data(), qsizetype(out.size())));
    else if (how == Write::Durable)
        bench::writeDurably(QString::fromStdString(path), out);
    else
        std::ofstream(path, std::ios::binary) << out;
    return out.size();
}

// ---- load

void wrapperLoad(benchmark::State& state, const QString& path, const QString& root) {
    for (auto _ : state) {
        clsXMLDocument doc;
        doc.Init(path, root);
        benchmark::DoNotOptimize(doc);
    }
}
void rawLoad(benchmark::State& state, const QString& path) {
    const std::string file = path.toStdString();
    for (auto _ : state) {
        pugi::xml_document doc;
        benchmark::DoNotOptimize(doc.load_file(file.c_str(), pugi::parse_default | pugi::parse_comments));
    }
}

// ---- query: one field by path, and every row's name through a node list

void wrapperQueryRecord(benchmark::State& state) {
    clsXMLDocument doc;
    doc.Init(recordPath(), "Row");
    for (auto _ : state) {
        // The path as the system's callers pass it: a literal, not converted per call.
        benchmark::DoNotOptimize(doc.RetrieveNode(QStringLiteral("Row/utteranceID")).text());
        qint16 count = 0;
        benchmark::DoNotOptimize(doc.GetDownloadNames(count));
    }
}
void rawQueryRecord(benchmark::State& state) {
    pugi::xml_document doc;
    doc.load_file(recordPath().toStdString().c_str());
    // The children walked, as a careful pugixml user finds a known path.
    for (auto _ : state) {
        const pugi::xml_node row = doc.child("Row");
        benchmark::DoNotOptimize(std::string(row.child("utteranceID").child_value()));
        std::vector<std::string> names;
        for (pugi::xml_node n = row.child("DownLoads").child("fileName"); n; n = n.next_sibling("fileName"))
            names.emplace_back(n.child_value());
        benchmark::DoNotOptimize(names);
    }
}
void wrapperQueryContacts(benchmark::State& state) {
    clsXMLDocument doc;
    doc.Init(contactPath(), "InfoResponse");
    for (auto _ : state) {
        qint64 total = 0;
        // The name as the system's callers pass it: a literal, not converted per call.
        for (const xml::Node& row : doc.RetrieveNodeList("InfoResponse/Row"))
            total += doc.ChildNodeValue(row, QStringLiteral("lastName")).size();
        benchmark::DoNotOptimize(total);
    }
}
void rawQueryContacts(benchmark::State& state) {
    pugi::xml_document doc;
    doc.load_file(contactPath().toStdString().c_str());
    for (auto _ : state) {
        qint64 total = 0;
        for (pugi::xpath_node row : doc.select_nodes("InfoResponse/Row"))
            total += qint64(std::string(row.node().select_node("lastName").node().child_value()).size());
        benchmark::DoNotOptimize(total);
    }
}

// ---- rewrite in the system's layout

// The value changed before a "_changed" rewrite, at a place of the file given by a path
// from the document (root included), resolved once before the clock runs: the first row,
// one in the middle or the last, as an edit anywhere in a record or list changes it. Of one
// length, so that after the first rewrite only the bytes change, not the size.
struct Changed {
    QString next() { return QString::number(1000000 + ++count); }
    int count = 0;
};

// One rewrite of each side, from the document loaded before the clock runs; `changed`
// given, that value changes before each.
class WrapperRewrite {
public:
    WrapperRewrite(const QString& path, const QString& root, const char* changed) : m_out(bench::outputFile("wrapper.out")) {
        m_doc.Init(path, root);
        if (changed) m_changed = m_doc.RetrieveNode(QString::fromLatin1(changed));
    }
    void operator()() {
        // Set on the node: assigning a property would also write the document back at once.
        if (m_changed) m_changed.setText(m_value.next());
        m_doc.WriteObjectToConfigFile(m_out);
    }

private:
    clsXMLDocument m_doc;
    xml::Node m_changed;
    QString m_out;
    Changed m_value;
};
class RawRewrite {
public:
    RawRewrite(const QString& path, Write how, const char* changed)
        : m_out(bench::outputFile("raw.out").toStdString()), m_how(how) {
        m_doc.load_file(path.toStdString().c_str());
        if (changed) m_changed = m_doc.select_node(changed).node();
    }
    void operator()() {
        if (m_changed) m_changed.text().set(m_value.next().toStdString().c_str());
        m_written = rawWrite(m_doc, m_out, m_how, m_written);
    }

private:
    pugi::xml_document m_doc;
    pugi::xml_node m_changed;
    std::string m_out;
    Write m_how;
    Changed m_value;
    std::size_t m_written = 0;
};

void startRewrite(const QString& path) { bench::startAfresh({bench::outputFile("wrapper.out"), bench::outputFile("raw.out")}, path); }

void wrapperRewrite(benchmark::State& state, const QString& path, const QString& root) {
    startRewrite(path);
    WrapperRewrite rewrite(path, root, nullptr);
    for (auto _ : state) rewrite();
}
void rawRewrite(benchmark::State& state, const QString& path, Write how) {
    startRewrite(path);
    RawRewrite rewrite(path, how, nullptr);
    for (auto _ : state) rewrite();
}
// Each side's rewrite in turn, from the same start, as their syncs swing with the load: a
// full replace in plain durable calls beside the wrapper's where a value changes, and where
// none does the same replace as the wrapper's, which finds the file already written.
void alternatedRewrite(benchmark::State& state, const QString& path, const QString& root, const char* changed) {
    startRewrite(path);
    WrapperRewrite wrapper(path, root, changed);
    RawRewrite raw(path, changed ? Write::Durable : Write::Replace, changed);
    bench::alternate(state, std::ref(wrapper), std::ref(raw));
}

// Pairs enough for a steady median: a record's save takes milliseconds, the contacts' tenths of a second.
constexpr int kRecordPairs = 200;
constexpr int kContactPairs = 30;

const bool registered = [] {
    using benchmark::RegisterBenchmark;
    // A few microseconds each: each side's best of five runs, so that a moment's load on
    // the machine does not make the ratio.
    RegisterBenchmark("record_load/wrapper", [](benchmark::State& s) { wrapperLoad(s, recordPath(), "Row"); })->Repetitions(5);
    RegisterBenchmark("record_load/raw", [](benchmark::State& s) { rawLoad(s, recordPath()); })->Repetitions(5);
    RegisterBenchmark("record_query/wrapper", wrapperQueryRecord)->Repetitions(5);
    RegisterBenchmark("record_query/raw", rawQueryRecord)->Repetitions(5);
    RegisterBenchmark("record_rewrite/wrapper", [](benchmark::State& s) { wrapperRewrite(s, recordPath(), "Row"); });
    RegisterBenchmark("record_rewrite/raw", [](benchmark::State& s) { rawRewrite(s, recordPath(), Write::Plain); });
    RegisterBenchmark("record_rewrite_durable/alternated",
                      [](benchmark::State& s) { alternatedRewrite(s, recordPath(), "Row", nullptr); })
        ->Iterations(kRecordPairs);
    // The changed value's place: the first, a middle and the last row of each file.
    constexpr std::array<std::pair<const char*, const char*>, 3> recordPlaces{
        {{"first", "Row/field0"}, {"middle", "Row/field35"}, {"last", "Row/DownLoads/fileName[last()]"}}};
    for (const auto& [place, changed] : recordPlaces)
        RegisterBenchmark((std::string("record_rewrite_changed_") + place + "/alternated").c_str(),
                          [changed](benchmark::State& s) { alternatedRewrite(s, recordPath(), "Row", changed); })
            ->Iterations(kRecordPairs);
    const auto large = benchmark::kMillisecond;
    RegisterBenchmark("contacts_load/wrapper", [](benchmark::State& s) { wrapperLoad(s, contactPath(), "InfoResponse"); })
        ->Unit(large);
    RegisterBenchmark("contacts_load/raw", [](benchmark::State& s) { rawLoad(s, contactPath()); })->Unit(large);
    RegisterBenchmark("contacts_query/wrapper", wrapperQueryContacts)->Unit(large);
    RegisterBenchmark("contacts_query/raw", rawQueryContacts)->Unit(large);
    RegisterBenchmark("contacts_rewrite/wrapper", [](benchmark::State& s) { wrapperRewrite(s, contactPath(), "InfoResponse"); })
        ->Unit(large);
    RegisterBenchmark("contacts_rewrite/raw", [](benchmark::State& s) { rawRewrite(s, contactPath(), Write::Plain); })->Unit(large);
    RegisterBenchmark("contacts_rewrite_durable/alternated",
                      [](benchmark::State& s) { alternatedRewrite(s, contactPath(), "InfoResponse", nullptr); })
        ->Unit(large)
        ->Iterations(kContactPairs);
    constexpr std::array<std::pair<const char*, const char*>, 3> contactPlaces{
        {{"first", "InfoResponse/Row/contactID"},
         {"middle", "InfoResponse/Row[position() = round(last() div 2)]/contactID"},
         {"last", "InfoResponse/Row[last()]/contactID"}}};
    for (const auto& [place, changed] : contactPlaces)
        RegisterBenchmark((std::string("contacts_rewrite_changed_") + place + "/alternated").c_str(),
                          [changed](benchmark::State& s) { alternatedRewrite(s, contactPath(), "InfoResponse", changed); })
            ->Unit(large)
            ->Iterations(kContactPairs);
    return true;
}();

}  // namespace
